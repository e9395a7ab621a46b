// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/Store.h"
#include "plans/PlanFile.h"
#include "plans/PlanFileCommands.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

// Drives the commands that create or choose a plan file, with scripted dialog answers in place of
// a user. Each test queues answers, runs a command, then checks the recorded request, the files
// and the current file name in the store. init must come first, as it supplies the folder, the
// store and the platform.
class TestPlanFileCommands : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  ScriptedPlatform* ui_ = nullptr;

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    store().CurrentSekkeiFile = u"Sekkei.rvp"_s;
  }

  // RationChanged stays 1: switching files does not count as saving the ration.
  void newCreatesEmptyPlansAndSwitches() {
    const QString path = dir_->path(u"新規.RVP"_s);
    store().RationChanged = 1;
    ui_->fileAnswers = {path};
    NewPlanFileCommand();
    const FileDialogRequest& request = ui_->fileRequests.at(0);
    QCOMPARE(request.title, u"新規設計ファイル作成"_s);
    QCOMPARE(request.filter, u"設計ファイル(RVP)|*.rvp|全てのファイル|*.*|"_s);
    QCOMPARE(request.defaultExt, u"RVP"_s);
    QCOMPARE(request.initialName, u"新規.RVP"_s);
    QVERIFY(request.confirmOverwrite);
    QCOMPARE(QFileInfo(path).size(), kPlanFileSize);
    QCOMPARE(store().CurrentSekkeiFile, path);
    QCOMPARE(store().RationChanged, std::int16_t(1));
    QVERIFY(ui_->messages.isEmpty());
  }

  void newThatCannotBeWrittenKeepsTheOldFile() {
    // The folder named missing does not exist, so the file cannot be created.
    ui_->fileAnswers = {dir_->path(u"missing/new.rvp"_s)};
    NewPlanFileCommand();
    QCOMPARE(store().CurrentSekkeiFile, u"Sekkei.rvp"_s);
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].text, u"ファイルエラーです。"_s);
  }

  // The chosen file is neither read nor checked, so content that is no plan file is accepted and
  // stays unchanged.
  void changeOnlySwitches() {
    const QString other = dir_->write(u"other.rvp"_s, "not read");
    // Answers are used in order: the empty one is a cancelled dialog, which keeps the old name.
    ui_->fileAnswers = {std::nullopt, other};
    ChangePlanFileCommand();
    QCOMPARE(store().CurrentSekkeiFile, u"Sekkei.rvp"_s);
    ChangePlanFileCommand();
    QCOMPARE(ui_->fileRequests[1].title, u"設計ファイル読込"_s);
    QCOMPARE(ui_->fileRequests[1].initialName, u"Sekkei.rvp"_s);
    QVERIFY(ui_->fileRequests[1].fileMustExist);
    QCOMPARE(store().CurrentSekkeiFile, other);
    QCOMPARE(dir_->read(u"other.rvp"_s), QByteArray("not read"));
  }
};

QTEST_GUILESS_MAIN(TestPlanFileCommands)
#include "tst_planfilecommands.moc"
