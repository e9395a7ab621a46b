// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/CsvExport.h"

#include "core/Files.h"
#include "core/Platform.h"
#include "core/Store.h"
#include "exchange/FeedCsv.h"
#include "exchange/ResultTables.h"

using namespace Qt::StringLiterals;

CsvEncoding CsvEncodingOfType(int type) {
  return type == 1 ? CsvEncoding::Cp932 : CsvEncoding::Utf8;
}

void ExportCsvCommand(const CsvRows& table, const QString& title, const QString& initialName) {
  FileDialogRequest request;
  request.title = title;
  request.filter =
      u"CSV UTF-8 (BOM付き)|*.csv|CSV Shift_JIS (コードページ932)|*.csv|全てのファイル|*.*|"_s;
  request.defaultExt = u"csv"_s;
  request.initialName = initialName;
  request.confirmOverwrite = true;
  const std::optional<SaveFileChoice> chosen = platform().AskSaveFileAndType(request);
  if (!chosen) return;

  bool complete = true;
  const QByteArray bytes = CsvBytes(table, CsvEncodingOfType(chosen->type), &complete);
  if (!ReplaceFile(chosen->path, bytes)) {
    platform().ShowMessage(u"ファイルを書き込めません。\r"_s + chosen->path, u"File Error"_s,
                           MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  if (!complete) {
    platform().ShowMessage(u"Shift_JIS にない文字を ? にして書き出しました。\r"_s + chosen->path,
                           u"Ruvo Win"_s, MsgButtons::Ok, MsgIcon::Information);
  }
}

void ExportFeedLibraryCommand() {
  ExportCsvCommand(FeedLibraryTable(store().FeedTable), u"飼料ライブラリのCSV書出"_s,
                   u"飼料ライブラリ.csv"_s);
}

void ExportResultsCommand() {
  ExportCsvCommand(ResultTable(), u"計算結果のCSV書出"_s, u"計算結果.csv"_s);
}

void ExportMixingSheetCommand() {
  ExportCsvCommand(MixingSheetTable(), u"配合表のCSV書出"_s, u"配合表.csv"_s);
}

void ExportClipsCommand(const Clips& clips) {
  ExportCsvCommand(ClipTable(clips), u"クリップのCSV書出"_s, u"クリップ.csv"_s);
}
