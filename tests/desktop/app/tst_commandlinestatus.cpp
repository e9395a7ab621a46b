// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "support/TempDir.h"

using namespace Qt::StringLiterals;

// The program started where there is no display (a terminal over ssh, a
// script): what it prints, where, and its exit status. It never aborts, and
// it writes nothing into the home folder.
class TestCommandLineStatus : public QObject {
  Q_OBJECT

 private slots:
  void withoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // the start of standard output
    QTest::addColumn<QString>("err");  // the start of standard error
    // A null string marks a stream that must stay empty; an empty one would not do, since every
    // text starts with it.
    const QString none;
    const QString version = u"ruvo " RUVO_VERSION "\n"_s;
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << u"使い方: ruvo "_s << none;
    // Help wins over the unknown option before it, so the status is 0 and not 2.
    QTest::newRow("-h beside a mistake")
        << QStringList{u"--bogus"_s, u"-h"_s} << 0 << u"使い方: ruvo "_s << none;
    QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << version << none;
    QTest::newRow("-v") << QStringList{u"-v"_s} << 0 << version << none;
    QTest::newRow("unknown option")
        << QStringList{u"--bogus"_s} << 2 << none << u"ruvo: --bogus: "_s;
    QTest::newRow("a file of another kind")
        << QStringList{u"notes.txt"_s} << 2 << none << u"ruvo: notes.txt: "_s;
    // No plans.rvp is put in the working folder, yet the display is what the program complains of.
    QTest::newRow("nothing wrong but the display")
        << QStringList{u"plans.rvp"_s} << 2 << none << u"ruvo: 画面に接続できません。"_s;
    QTest::newRow("X11 asked for")
        << QStringList{u"-platform"_s, u"xcb"_s} << 2 << none << u"ruvo: 画面に接続できません。"_s;
  }

  void withoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    TempDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The test may itself run on a desktop; an inherited variable could lead the program to a
    // display or choose its platform plugin.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    // This folder is named but not created, so anything the program writes into it shows at the
    // end as the folder's existence.
    environment.insert(u"HOME"_s, home.path(u"home"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, home.path(u"home/.config"_s));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home.root());
    program.start(QStringLiteral(RUVO_PROGRAM), arguments);
    // A program that found a display and stayed open would fail here after 10 seconds.
    QVERIFY(program.waitForFinished(10000));
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    const QString complained = QString::fromUtf8(program.readAllStandardError());
    // Comes before the exit code, which has no meaning after a crash such as an abort.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QVERIFY2(out.isNull() ? printed.isEmpty() : printed.startsWith(out), qPrintable(printed));
    QVERIFY2(err.isNull() ? complained.isEmpty() : complained.startsWith(err),
             qPrintable(complained));
    QVERIFY(!QFileInfo::exists(home.path(u"home"_s)));
  }
};

QTEST_GUILESS_MAIN(TestCommandLineStatus)
#include "tst_commandlinestatus.moc"
