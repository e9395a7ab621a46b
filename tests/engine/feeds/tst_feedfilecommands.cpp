// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/Cp932.h"
#include "core/Store.h"
#include "feeds/FeedFile.h"
#include "feeds/FeedFileCommands.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

namespace {
// Drives the feed file commands for writing, changing and creating a file as a user would, with
// the dialogs answered by a ScriptedPlatform. Before each test, init loads a file of two feeds, so
// the library and the file agree at the start. A test then queues the answers, runs a command and
// checks the recorded messages, the files on disk and the store. Answers are used up in the order
// they were queued, so they must match the order in which a command asks.
const QByteArray kOneFeed = EncodeCp932(u"\"乾草\",88,10,5,50,2.2,1.8,0.5,0.3,30,35,60,40\r\n"_s);
// Starts with the bytes of kOneFeed, so removing feed 2 from the loaded library and saving must
// give exactly kOneFeed. It has to stand below kOneFeed, which is initialised first.
const QByteArray kTwoFeeds =
    kOneFeed + EncodeCp932(u"\"配合\",87,18,14,75,3.3,2.7,1,0.7,8,10,25,60\r\n"_s);
}  // namespace

class TestFeedFileCommands : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  ScriptedPlatform* ui_ = nullptr;

 private slots:
  void init() {
    // A new folder for each test; the assignment destroys the one of the test before, with its
    // files.
    dir_ = std::make_unique<TempDir>();
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    store().CurrentFoodFile = dir_->write(u"Food.rvf"_s, kTwoFeeds);
    QVERIFY(LoadFeedFile());
    // Set after ResetStore, which would clear it. The tests for changing and creating a file use
    // this name to see that the ration is left alone.
    store().Ration[1].Name = u"ration feed"_s;
    store().Ration[1].Values[kDM] = 50;
  }

  void writeAsksFirst() {
    store().FeedTable[2].Clear();
    store().FoodFileChanged = 1;
    // One answer for each of the two calls: Cancel must leave both feeds in the file, then Ok
    // writes the library without feed 2.
    ui_->messageAnswers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    WriteFeedFileCommand();
    QCOMPARE(dir_->read(u"Food.rvf"_s), kTwoFeeds);
    QCOMPARE(ui_->messages[0].text, u"飼料成分ファイルを更新します。"_s);
    QCOMPARE(ui_->messages[0].title, u"成分ファイル更新"_s);
    QCOMPARE(ui_->messages[0].buttons, MsgButtons::OkCancel);
    WriteFeedFileCommand();
    QCOMPARE(dir_->read(u"Food.rvf"_s), kOneFeed);
    QCOMPARE(store().FoodFileChanged, std::int16_t(0));
  }

  // A save that fails is told, and the library stays marked as changed.
  void writeFailureIsReported() {
    store().CurrentFoodFile = dir_->path(u"no-such-folder/Food.rvf"_s);
    store().FoodFileChanged = 1;
    WriteFeedFileCommand();
    // The first message is the confirmation, which goes ahead on its default answer as none is
    // queued; the second reports the failure with the path.
    QCOMPARE(ui_->messages.size(), 2);
    QVERIFY(ui_->messages[1].text.contains(u"no-such-folder"_s));
    QCOMPARE(store().FoodFileChanged, std::int16_t(1));
  }

  // A feed file that could not be read at start is written by the command
  // only on the user's word; keeping it is no write error.
  void writeKeepsAnUnreadFileUnlessTheUserReplacesIt() {
    // The library still holds the two feeds loaded by init, so replacing this file drops the cut
    // record and leaves kTwoFeeds.
    const QByteArray unread = kTwoFeeds + "\"cut\",1,2\r\n";
    dir_->write(u"Food.rvf"_s, unread);
    store().FeedFileUnread = true;
    store().FoodFileChanged = 1;
    ui_->messageAnswers = {MsgAnswer::Ok};  // then Enter on the question
    WriteFeedFileCommand();
    QCOMPARE(ui_->messages.size(), 2);
    QCOMPARE(ui_->messages[1].title, u"確認"_s);
    QCOMPARE(ui_->messages[1].defaultAnswer, MsgAnswer::No);
    QCOMPARE(dir_->read(u"Food.rvf"_s), unread);
    QCOMPARE(store().FoodFileChanged, std::int16_t(1));

    ui_->messageAnswers = {MsgAnswer::Ok, MsgAnswer::Yes};
    WriteFeedFileCommand();
    // The recorded messages are not cleared between the two calls, so the confirmation and the
    // question of the second call bring the count from 2 to 4.
    QCOMPARE(ui_->messages.size(), 4);
    QCOMPARE(dir_->read(u"Food.rvf"_s), kTwoFeeds);
    QCOMPARE(store().FoodFileChanged, std::int16_t(0));
    QVERIFY(!store().FeedFileUnread);
  }

  // Switching to a file that reads lifts the guard over the one that did
  // not; a switch that fails leaves the guard on the file still current.
  void switchingDecidesWhetherTheGuardStays_data() {
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<bool>("guarded");
    QTest::newRow("to a file that reads") << kOneFeed << false;
    QTest::newRow("to a file that does not read") << QByteArray("\"cut\",1,2\r\n") << true;
  }
  void switchingDecidesWhetherTheGuardStays() {
    QFETCH(QByteArray, other);
    QFETCH(bool, guarded);
    const QByteArray unread = kTwoFeeds + "\"cut\",1,2\r\n";
    dir_->write(u"Food.rvf"_s, unread);
    store().FeedFileUnread = true;
    // Food.rvf is current and marked as unread at this point. If the other file reads, it becomes
    // the current one and the mark goes; if not, both stay.
    SwitchToFeedFile(dir_->write(u"Other.rvf"_s, other));
    // Drops what the switch itself may have reported, so that the count below covers the write
    // command alone.
    ui_->messages.clear();

    ui_->messageAnswers = {MsgAnswer::Ok};  // then Enter on a question
    WriteFeedFileCommand();
    // Two messages are the confirmation and the question about the unread file; without the guard
    // the confirmation is enough.
    QCOMPARE(ui_->messages.size(), guarded ? 2 : 1);
    // Food.rvf must survive in both rows: in the first the write goes to Other.rvf, in the second
    // Enter keeps the unread file.
    QCOMPARE(dir_->read(u"Food.rvf"_s), unread);
    QCOMPARE(dir_->read(u"Other.rvf"_s), other);
    QCOMPARE(store().FeedFileUnread, guarded);
  }

  void changeAsksAboutUnsavedChanges() {
    store().FoodFileChanged = 1;
    ui_->messageAnswers = {MsgAnswer::No};
    ChangeFeedFileCommand();
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].text, u"飼料成分の変更を記憶してません.\n処理を続けますか？"_s);
    QCOMPARE(ui_->messages[0].title, u"確認"_s);
    QCOMPARE(ui_->messages[0].buttons, MsgButtons::YesNo);
    QCOMPARE(ui_->messages[0].icon, MsgIcon::Question);
    // The No must end the command before the file dialog opens.
    QVERIFY(ui_->fileRequests.isEmpty());
  }

  void changeLoadsTheChosenFile() {
    const QString other = dir_->write(u"Other.rvf"_s, kOneFeed);
    // No message answer is needed, as the load in init left no unsaved changes to ask about.
    ui_->fileAnswers = {other};
    ChangeFeedFileCommand();
    const FileDialogRequest& request = ui_->fileRequests.at(0);
    QCOMPARE(request.title, u"飼料成分ファイル読込"_s);
    QCOMPARE(request.filter, u"飼料成分ファイル(RVF)|*.rvf|全てのファイル|*.*|"_s);
    QCOMPARE(request.defaultExt, u"RVF"_s);
    QCOMPARE(request.initialName, dir_->path(u"Food.rvf"_s));
    QVERIFY(request.fileMustExist);
    QCOMPARE(store().CurrentFoodFile, other);
    // The chosen file has one feed, so the second feed of the old library must be gone.
    QVERIFY(store().FeedTable[2].IsFree());
    QCOMPARE(store().Ration[1].Name, u"ration feed"_s);  // the ration is not touched
    QCOMPARE(store().Settings.FoodFile, QString());      // nor the settings
  }

  void changeToUnreadableFileKeepsEverything() {
    const QString broken = dir_->write(u"Broken.rvf"_s, "\"cut\",1,2\r\n");
    store().FoodFileChanged = 1;
    // Yes passes the question about unsaved changes; the load then fails and is told in a second
    // message. File, library and changed mark must all be as before, so the changes can still be
    // saved.
    ui_->messageAnswers = {MsgAnswer::Yes};
    ui_->fileAnswers = {broken};
    ChangeFeedFileCommand();
    QCOMPARE(store().CurrentFoodFile, dir_->path(u"Food.rvf"_s));
    QCOMPARE(store().FeedTable[2].Name, u"配合"_s);
    QCOMPARE(store().FoodFileChanged, std::int16_t(1));
    QCOMPARE(ui_->messages.size(), 2);
    QVERIFY(ui_->messages[1].text.contains(u"Broken.rvf"_s));
  }

  void changeToAUtf8FileSaysWhy() {
    const QString utf8 = dir_->write(u"Utf8.rvf"_s, "\xef\xbb\xbf" + kOneFeed);
    ui_->fileAnswers = {utf8};
    ChangeFeedFileCommand();
    // Nothing is unsaved, so the failure is the sole message, with the cause that the load gave as
    // its last line.
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].text,
             u"飼料成分ファイルを読み込めませんでした。\r"_s + utf8 +
                 u"\rこのファイルは UTF-8 です。Shift_JIS で保存し直してください。"_s);
    QCOMPARE(store().CurrentFoodFile, dir_->path(u"Food.rvf"_s));
  }

  void changeCancelledChangesNothing() {
    // With no file answer queued the dialog counts as cancelled.
    ChangeFeedFileCommand();
    QCOMPARE(ui_->fileRequests.size(), 1);
    QCOMPARE(store().CurrentFoodFile, dir_->path(u"Food.rvf"_s));
    QCOMPARE(store().FeedTable[1].Name, u"乾草"_s);
  }

  void newCreatesAnEmptyFile() {
    // The chosen file already has a feed in it, so the test shows that creating a file empties an
    // existing one and the library with it.
    const QString existing = dir_->write(u"New.RVF"_s, kOneFeed);
    ui_->fileAnswers = {existing};
    NewFeedFileCommand();
    const FileDialogRequest& request = ui_->fileRequests.at(0);
    QCOMPARE(request.title, u"新規飼料成分ファイル作成"_s);
    QCOMPARE(request.initialName, u"新規.RVF"_s);
    QVERIFY(request.confirmOverwrite);
    QVERIFY(!request.fileMustExist);
    QCOMPARE(dir_->read(u"New.RVF"_s), QByteArray());
    QCOMPARE(store().CurrentFoodFile, existing);
    for (int code = 1; code <= kFeedCount; ++code) QVERIFY(store().FeedTable[code].IsFree());
    QCOMPARE(store().Ration[1].Name, u"ration feed"_s);
  }
};

QTEST_GUILESS_MAIN(TestFeedFileCommands)
#include "tst_feedfilecommands.moc"
