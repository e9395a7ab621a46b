// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "startup/CommandLine.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;
using Request = CommandLine::Request;

class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  void init() { InstallScriptedPlatform(); }

  void parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("feedFile");
    QTest::addColumn<QString>("planFile");
    const QString none;
    QTest::newRow("nothing") << QStringList{} << Request::Start << none << none;
    QTest::newRow("--help") << QStringList{u"--help"_s} << Request::Help << none << none;
    QTest::newRow("-h") << QStringList{u"-h"_s} << Request::Help << none << none;
    QTest::newRow("--version") << QStringList{u"--version"_s} << Request::Version << none << none;
    QTest::newRow("-v") << QStringList{u"-v"_s} << Request::Version << none << none;
    QTest::newRow("help beside a mistake")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"--help"_s} << Request::Help << none
        << none;
    QTest::newRow("unknown option")
        << QStringList{u"--bogus"_s} << Request::Mistake << none << none;
    QTest::newRow("plan file") << QStringList{u"plans.rvp"_s} << Request::Start << none
                               << u"{work}/plans.rvp"_s;
    QTest::newRow("feed file, capital extension, roundabout name")
        << QStringList{u"farm/../FEEDS.RVF"_s} << Request::Start << u"{work}/FEEDS.RVF"_s << none;
    QTest::newRow("one of each") << QStringList{u"/a/b.rvf"_s, u"c.rvp"_s} << Request::Start
                                 << u"/a/b.rvf"_s << u"{work}/c.rvp"_s;
    QTest::newRow("two plan files")
        << QStringList{u"a.rvp"_s, u"b.rvp"_s} << Request::Mistake << none << u"{work}/a.rvp"_s;
    QTest::newRow("a clip file") << QStringList{u"clips.rvc"_s} << Request::Mistake << none << none;
    QTest::newRow("no extension") << QStringList{u"rvp"_s} << Request::Mistake << none << none;
  }

  // Names are made absolute against the working folder ({work}) of the
  // moment, before the program changes it.
  void parse() {
    QFETCH(QStringList, arguments);
    QFETCH(Request, request);
    QFETCH(QString, feedFile);
    QFETCH(QString, planFile);
    TempDir work;
    QDir::setCurrent(work.root());
    CommandLine line;
    QCOMPARE(line.Parse(QStringList{u"ruvo"_s} + arguments), request);
    QCOMPARE(line.mistake().isEmpty(), request != Request::Mistake);
    QCOMPARE(line.files().feedFile, feedFile.replace(u"{work}"_s, work.root()));
    QCOMPARE(line.files().planFile, planFile.replace(u"{work}"_s, work.root()));
  }

  void missingFileIsReportedAndLeftToTheSettings() {
    TempDir folder;
    const QString feeds = folder.write(u"feeds.rvf"_s, "");
    const QString plans = folder.path(u"plans.rvp"_s);
    ScriptedPlatform& ui = InstallScriptedPlatform();
    const StartFiles files = ExistingStartFiles({feeds, plans});
    QCOMPARE(files.feedFile, feeds);
    QCOMPARE(files.planFile, QString());
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, u"ファイルが見つかりません。\r"_s + plans);
  }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
