// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "app/AboutBox.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "plans/PlanFile.h"
#include "startup/CommandLine.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

// The program's start as an installed program makes it: no settings file
// beside the program (this test's folder), a user of a fresh account started
// from the launcher in the home folder.
class TestStartUp : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qputenv("HOME", home_.root().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home_.path(u".config"_s).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home_.path(u".local/share"_s).toLocal8Bit());
    NameApplication();
    QVERIFY2(!QFileInfo::exists(SettingsPathIn(QCoreApplication::applicationDirPath())),
             "a settings file beside the test makes it a portable copy");
  }

  // The about box shows the version that --version prints.
  void aboutBoxShowsTheVersion() {
    const QString version = CommandLine::VersionText().section(u' ', 1);
    QVERIFY(!version.isEmpty());
    AboutBox about;
    QCOMPARE(about.findChild<QLabel*>(u"lblVersion"_s)->text(), u"Version "_s + version);
  }

  void firstRunPlacesTheFilesInTheUsersFolders() {
    const QDir program(QCoreApplication::applicationDirPath());
    const QStringList besideProgram = program.entryList();
    QDir::setCurrent(home_.root());
    ResetStore();
    ScriptedPlatform& ui = InstallScriptedPlatform();
    const std::unique_ptr<MainWindow> main = StartProgram();
    QVERIFY(main);
    QCOMPARE(ui.messages.size(), 1);  // the first-run box, answered OK
    QCOMPARE(home_.read(u".config/ruvo/ruvo_win.ini"_s), SettingsFileBytes(FirstRunSettings()));
    QCOMPARE(QFileInfo(home_.path(u"Documents/RuvoWin/Food.rvf"_s)).size(), 0);
    QCOMPARE(QFileInfo(home_.path(u"Documents/RuvoWin/Sekkei.rvp"_s)).size(), kPlanFileSize);
    QCOMPARE(QDir(home_.root()).entryList(QDir::Files), QStringList());
    QCOMPARE(program.entryList(), besideProgram);
  }

  // Files named on the command line are this run's files; the settings keep
  // the user's usual ones. A missing one is reported and left to the settings.
  void filesNamedOnTheCommandLine_data() {
    QTest::addColumn<bool>("planExists");
    QTest::newRow("both exist") << true;
    QTest::newRow("plan file missing") << false;
  }

  void filesNamedOnTheCommandLine() {
    QFETCH(bool, planExists);
    TempDir farm;
    const QString feeds = farm.write(u"farm.rvf"_s, "");
    const QString plans = farm.path(u"farm.rvp"_s);
    if (planExists) QVERIFY(CreatePlanFile(plans));
    // The user has run the program before.
    QVERIFY(QDir().mkpath(home_.path(u".config/ruvo"_s)));
    home_.write(u".config/ruvo/ruvo_win.ini"_s, SettingsFileBytes(FirstRunSettings()));
    ResetStore();
    ScriptedPlatform& ui = InstallScriptedPlatform();
    const std::unique_ptr<MainWindow> main = StartProgram({feeds, plans});
    QVERIFY(main);
    QCOMPARE(ui.messages.size(), planExists ? 0 : 1);
    QCOMPARE(store().CurrentFoodFile, feeds);
    QCOMPARE(store().CurrentSekkeiFile, planExists ? plans : u"Sekkei.rvp"_s);
    QCOMPARE(store().Settings.FoodFile, u"Food.rvf"_s);
    QCOMPARE(store().Settings.SekkeiFile, u"Sekkei.rvp"_s);
  }

 private:
  TempDir home_;
};

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
