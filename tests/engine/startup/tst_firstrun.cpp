// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/SettingsFile.h"
#include "core/Store.h"
#include "plans/PlanFile.h"
#include "startup/FilePlaces.h"
#include "startup/FirstRun.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

// Runs OpenSettings in temporary folders and checks the files it leaves on disk, the settings in
// the global store and the messages shown. Its argument pairs a settings folder with a data
// folder; when the data folder is empty, the feed and plan files go to the current folder, so the
// tests set that folder before the call. A later start is imitated within one test by resetting
// the store and opening the settings again. ChooseFilePlaces, which decides on the two folders, is
// tested separately with a table.
class TestFirstRun : public QObject {
  Q_OBJECT

 private slots:
  // The store is global and outlives a test, so without the reset settings opened by one test
  // would show up in the next.
  void init() {
    ResetStore();
    InstallScriptedPlatform();
  }

  // Cancel in the greeting makes OpenSettings return false before it has written anything, in the
  // program's folder or in the working folder.
  void firstRunRefusedWritesNothing() {
    TempDir program;
    TempDir work;
    QDir::setCurrent(work.root());
    ScriptedPlatform& ui = InstallScriptedPlatform();
    // Queues the answer for the first message box, so it has to be set before OpenSettings runs.
    ui.messageAnswers = {MsgAnswer::Cancel};
    QVERIFY(!OpenSettings({program.root(), {}}));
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
    // A feed file that is already there, with a recognisable line, to show that a first run does
    // not overwrite it.
    work.write(u"Food.rvf"_s, "\"kept\",1,2,3,4,5,6,7,8,9,10,11,12\r\n");
    QDir::setCurrent(work.root());
    QVERIFY(OpenSettings({program.root(), {}}));
    QCOMPARE(program.read(u"ruvo_win.ini"_s), SettingsFileBytes(FirstRunSettings()));
    QCOMPARE(store().Settings.SettingsPath, program.path(u"ruvo_win.ini"_s));
    QCOMPARE(work.read(u"Food.rvf"_s), QByteArray("\"kept\",1,2,3,4,5,6,7,8,9,10,11,12\r\n"));
    // The plan file was missing, so it is created at its full fixed size, unlike a new feed file,
    // which has length 0.
    QCOMPARE(QFileInfo(work.path(u"Sekkei.rvp"_s)).size(), kPlanFileSize);

    // The next start reads the file and asks nothing.
    ScriptedPlatform& ui = InstallScriptedPlatform();
    // Drops what the first start left in memory, so the second has to read the settings file
    // again.
    ResetStore();
    QVERIFY(OpenSettings({program.root(), {}}));
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(store().Settings.DefaultCow.Fat, 3.5);
    QCOMPARE(store().Settings.Mt, 1000.0f);
  }

  void firstRunCreatesEmptyFeedFile() {
    TempDir program;
    TempDir work;
    QDir::setCurrent(work.root());
    QVERIFY(OpenSettings({program.root(), {}}));
    QVERIFY(QFileInfo::exists(work.path(u"Food.rvf"_s)));
    QCOMPARE(QFileInfo(work.path(u"Food.rvf"_s)).size(), 0);
  }

  void placesOfTheFiles_data() {
    QTest::addColumn<QString>("besideProgram");
    QTest::addColumn<bool>("portable");
    QTest::newRow("settings file beside the program") << u"file"_s << true;
    QTest::newRow("nothing beside the program") << QString() << false;
    // Only a regular file marks a portable installation; checking for the bare name would take
    // this folder for one.
    QTest::newRow("a folder of the settings file's name") << u"folder"_s << false;
  }

  void placesOfTheFiles() {
    QFETCH(QString, besideProgram);
    QFETCH(bool, portable);
    TempDir program;
    if (besideProgram == u"file") program.write(u"ruvo_win.ini"_s, "[User]\r\n");
    if (besideProgram == u"folder") QDir(program.root()).mkdir(u"ruvo_win.ini"_s);
    // The two /home/u paths need not exist, since the results are only compared as text.
    const FilePlaces places =
        ChooseFilePlaces(program.root(), u"/home/u/.config/ruvo"_s, u"/home/u/Documents"_s);
    if (portable) {
      QCOMPARE(places.settingsFolder, program.root());
      // An empty data folder tells OpenSettings to use the working folder.
      QCOMPARE(places.dataFolder, QString());
    } else {
      QCOMPARE(places.settingsFolder, u"/home/u/.config/ruvo"_s);
      // The settings folder is used as given, while the documents folder gets a RuvoWin subfolder.
      QCOMPARE(places.dataFolder, u"/home/u/Documents/RuvoWin"_s);
    }
  }

  // The installed program's first start from the launcher, in the home folder.
  void installedFirstRunKeepsTheFilesInTheUsersFolders() {
    TempDir home;
    QDir::setCurrent(home.root());
    // None of these folders exists yet, so OpenSettings has to create both levels of each path.
    const FilePlaces places{home.path(u"config/ruvo"_s), home.path(u"Documents/RuvoWin"_s)};
    QVERIFY(OpenSettings(places));
    QCOMPARE(store().Settings.SettingsPath, home.path(u"config/ruvo/ruvo_win.ini"_s));
    QCOMPARE(home.read(u"config/ruvo/ruvo_win.ini"_s), SettingsFileBytes(FirstRunSettings()));
    QCOMPARE(QFileInfo(home.path(u"Documents/RuvoWin/Food.rvf"_s)).size(), 0);
    QCOMPARE(QFileInfo(home.path(u"Documents/RuvoWin/Sekkei.rvp"_s)).size(), kPlanFileSize);
    // Just the two folders may appear at the top, so a feed or plan file left loose in the home
    // folder fails here. QDir sorts by name ignoring case, which puts config before Documents.
    QCOMPARE(QDir(home.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{u"config"_s, u"Documents"_s}));

    // A later start from another folder, after the data folder was removed:
    // the relative names lead into the data folder again.
    TempDir elsewhere;
    QDir::setCurrent(elsewhere.root());
    QVERIFY(QDir(places.dataFolder).removeRecursively());
    ResetStore();
    ScriptedPlatform& ui = InstallScriptedPlatform();
    QVERIFY(OpenSettings(places));
    QVERIFY(ui.messages.isEmpty());
    // A relative name is resolved against the current folder, so this holds only if OpenSettings
    // has recreated the data folder and moved into it from elsewhere.
    QCOMPARE(QFileInfo(store().Settings.SekkeiFile).absoluteFilePath(),
             home.path(u"Documents/RuvoWin/Sekkei.rvp"_s));
    QVERIFY(QDir(elsewhere.root()).isEmpty());
  }

  // The refusal has to take effect before any folder is made, not merely before the files are
  // written.
  void installedFirstRunRefusedMakesNoFolder() {
    TempDir home;
    QDir::setCurrent(home.root());
    InstallScriptedPlatform().messageAnswers = {MsgAnswer::Cancel};
    QVERIFY(!OpenSettings({home.path(u"config/ruvo"_s), home.path(u"Documents/RuvoWin"_s)}));
    QVERIFY(QDir(home.root()).isEmpty());
  }

  // A file where the documents folder should be: the feed and plan files are
  // not created loose in the working folder instead.
  void installedFirstRunWithoutDataFolderCreatesNoLooseFiles() {
    TempDir home;
    QDir::setCurrent(home.root());
    // A file of this name makes it impossible to create Documents/RuvoWin.
    home.write(u"Documents"_s, "");
    ScriptedPlatform& ui = InstallScriptedPlatform();
    // The missing data folder does not stop the start: the settings are still written and the call
    // returns true.
    QVERIFY(OpenSettings({home.path(u"config/ruvo"_s), home.path(u"Documents/RuvoWin"_s)}));
    // The first message is the greeting, the second reports the folder.
    QCOMPARE(ui.messages.size(), 2);
    QCOMPARE(ui.messages[1].text,
             u"データフォルダを作成できません。\r"_s + home.path(u"Documents/RuvoWin"_s));
    QVERIFY(QFileInfo::exists(home.path(u"config/ruvo/ruvo_win.ini"_s)));
    QCOMPARE(QDir(home.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{u"config"_s, u"Documents"_s}));
  }
};

QTEST_GUILESS_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
