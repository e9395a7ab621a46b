// SPDX-License-Identifier: GPL-3.0-or-later
#include "feeds/FeedFileCommands.h"

#include "core/Files.h"
#include "core/Platform.h"
#include "core/Store.h"
#include "feeds/FeedFile.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the feed file commands: it asks about unsaved changes, gets a path, and has the library
// loaded from or saved to it. The commands that change files meet in SwitchToFeedFile, which works
// through the store's CurrentFoodFile because LoadFeedFile takes its path from there.
// FoodFileChanged decides whether the user is asked at all, and a successful load or save clears
// it.
FileDialogRequest FeedFileRequest(const QString& title, const QString& initialName) {
  FileDialogRequest request;
  request.title = title;
  request.filter = u"飼料成分ファイル(RVF)|*.rvf|全てのファイル|*.*|"_s;
  request.defaultExt = u"RVF"_s;
  request.initialName = initialName;
  return request;
}

// Unsaved library changes are about to be dropped: true when the user goes on.
bool ConfirmDroppingChanges() {
  if (!store().FoodFileChanged) return true;
  return platform().ShowMessage(u"飼料成分の変更を記憶してません.\n処理を続けますか？"_s, u"確認"_s,
                                MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

void ShowFeedFileMessage(const QString& text) {
  platform().ShowMessage(text, u"Ruvo Win"_s, MsgButtons::Ok, MsgIcon::Exclamation);
}

}  // namespace

void SwitchToFeedFile(const QString& path) {
  Store& s = store();
  const QString previous = s.CurrentFoodFile;
  // Set before the load, which reads whatever CurrentFoodFile names; a failed load leaves the
  // library alone, so putting the old path back restores the earlier state.
  s.CurrentFoodFile = path;
  QString why;
  if (LoadFeedFile(&why)) return;  // it has cleared FoodFileChanged and FeedFileUnread
  s.CurrentFoodFile = previous;
  ShowFeedFileMessage(FeedFileReadFailure(path, why));
}

bool SaveOrDropFeedChanges() {
  if (!store().FoodFileChanged) return true;
  const QString question =
      u"飼料ライブラリの変更をまだ保存していません。\r"
      u"飼料成分ファイルを読み込み直すと、この変更は消えます。\r\r"
      u"はい：変更を保存してから読み込み直す\r"
      u"いいえ：変更を捨てて読み込み直す\r"
      u"キャンセル：読み込み直さずに戻る"_s;
  switch (platform().ShowMessage(question, u"確認"_s, MsgButtons::YesNoCancel, MsgIcon::Question,
                                 MsgAnswer::Cancel)) {
    // Dropping needs no work here: the flag stays set until the load that follows replaces the
    // library and clears it.
    case MsgAnswer::No: return true;
    case MsgAnswer::Yes: break;
    // Cancel and every other answer leave the library as it is.
    default: return false;
  }
  // Saves with the default UnreadFeedFile::Ask, so a second question can follow when the current
  // file could not be read.
  switch (SaveFeedFile()) {
    case FeedFileSave::Written: return true;
    case FeedFileSave::Failed: ShowFeedFileWriteError(); return false;
    case FeedFileSave::Kept: return false;  // the user keeps the unread file
  }
  return false;
}

void ShowFeedFileWriteError() {
  ShowFeedFileMessage(u"飼料成分ファイルを書き込めません。\r"_s + store().CurrentFoodFile);
}

QString FeedFileReadFailure(const QString& path, const QString& why) {
  const QString failure = u"飼料成分ファイルを読み込めませんでした。\r"_s + path;
  return why.isEmpty() ? failure : failure + u'\r' + why;
}

void WriteFeedFileCommand() {
  if (platform().ShowMessage(u"飼料成分ファイルを更新します。"_s, u"成分ファイル更新"_s,
                             MsgButtons::OkCancel, MsgIcon::None) != MsgAnswer::Ok) {
    return;
  }
  // A file that could not be read and that the user keeps needs no word more.
  if (SaveFeedFile() == FeedFileSave::Failed) ShowFeedFileWriteError();
}

void NewFeedFileCommand() {
  if (!ConfirmDroppingChanges()) return;
  FileDialogRequest request = FeedFileRequest(u"新規飼料成分ファイル作成"_s, u"新規.RVF"_s);
  // The chosen file is emptied below, so an existing one needs the user's consent in the dialog.
  request.confirmOverwrite = true;
  const std::optional<QString> path = platform().AskSaveFileName(request);
  if (!path) return;
  // Created before the switch, because SwitchToFeedFile has to read it. With no records in it, the
  // load leaves records 1..300 free. When creation fails, the current file and library are
  // untouched.
  if (!ReplaceFile(*path, QByteArray())) {
    ShowFeedFileMessage(u"飼料成分ファイルを作成できません。\r"_s + *path);
    return;
  }
  SwitchToFeedFile(*path);
}

void ChangeFeedFileCommand() {
  // This only asks; nothing is dropped yet. If the user then cancels the file dialog, the unsaved
  // changes and their flag are still there.
  if (!ConfirmDroppingChanges()) return;
  FileDialogRequest request = FeedFileRequest(u"飼料成分ファイル読込"_s, store().CurrentFoodFile);
  request.fileMustExist = true;
  const std::optional<QString> path = platform().AskOpenFileName(request);
  if (path) SwitchToFeedFile(*path);
}

void OpenFeedFileCommand(const QString& path) {
  if (ConfirmDroppingChanges()) SwitchToFeedFile(path);
}
