/*
 * Runs OpenSettings on a program folder without a settings file, once with the opening message
 * cancelled and otherwise with no answer scripted, and checks which files appear. Each test uses
 * two temporary folders: one is passed in and receives ruvo_win.ini, the other is made the current
 * folder and is where Food.rvf and Sekkei.rvp are looked for. The store and the platform are
 * shared by the whole process, so init() renews both before each test.
 */
#include <QtTest>

#include "app/FirstRun.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "plans/PlanFile.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

class TestFirstRun : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    ResetStore();
    InstallScriptedPlatform();
  }

  void firstRunRefusedWritesNothing() {
    TempDir program;
    TempDir work;
    QDir::setCurrent(work.root());
    ScriptedPlatform& ui = InstallScriptedPlatform();
    ui.messageAnswers = {MsgAnswer::Cancel};
    QVERIFY(!OpenSettings(program.root()));
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].title, u"Ruvo Win"_s);
    QCOMPARE(ui.messages[0].buttons, MsgButtons::OkCancel);
    QCOMPARE(ui.messages[0].text,
             u"           はじめまして！\r      Ruvo Win32 へようこそ\r\r"
             "    初期ファイルを作成します"_s);
    QVERIFY(QDir(program.root()).isEmpty());
    QVERIFY(QDir(work.root()).isEmpty());
  }

  void firstRunCreatesTheFiles() {
    TempDir program;
    TempDir work;
    work.write(u"Food.rvf"_s, "\"kept\",1,2,3,4,5,6,7,8,9,10,11,12\r\n");
    QDir::setCurrent(work.root());
    QVERIFY(OpenSettings(program.root()));
    QCOMPARE(program.read(u"ruvo_win.ini"_s), SettingsFileBytes(FirstRunSettings()));
    QCOMPARE(store().Settings.SettingsPath, program.path(u"ruvo_win.ini"_s));
    QCOMPARE(work.read(u"Food.rvf"_s), QByteArray("\"kept\",1,2,3,4,5,6,7,8,9,10,11,12\r\n"));
    QCOMPARE(QFileInfo(work.path(u"Sekkei.rvp"_s)).size(), kPlanFileSize);

    // The next start reads the file and asks nothing.
    ScriptedPlatform& ui = InstallScriptedPlatform();
    // Without this the values compared below could be left over from the first call instead of
    // read from the file.
    ResetStore();
    QVERIFY(OpenSettings(program.root()));
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(store().Settings.DefaultCow.Fat, 3.5);
    QCOMPARE(store().Settings.Mt, 1000.0f);
  }

  void firstRunCreatesEmptyFeedFile() {
    TempDir program;
    TempDir work;
    QDir::setCurrent(work.root());
    QVERIFY(OpenSettings(program.root()));
    // QFileInfo reports size 0 for a missing file too, so existence is checked on its own.
    QVERIFY(QFileInfo::exists(work.path(u"Food.rvf"_s)));
    QCOMPARE(QFileInfo(work.path(u"Food.rvf"_s)).size(), 0);
  }
};

QTEST_GUILESS_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
