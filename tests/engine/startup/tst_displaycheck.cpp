// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "startup/DisplayCheck.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

// Whether a start may make its QApplication, from the environment a terminal,
// a script over ssh or a desktop gives it. X11 display ":N" is reached
// through its socket; none here is numbered that high.
class TestDisplayCheck : public QObject {
  Q_OBJECT

 private slots:
  // The first four columns are the -platform option and three environment variables; a null string
  // leaves its variable unset. The {runtime} part is filled in by reach, which creates the folder.
  void reach_data() {
    QTest::addColumn<QString>("platformOption");
    QTest::addColumn<QString>("qpaPlatform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("reachable");
    const QString none;
    const QString socket = u"{runtime}/wayland-7"_s;
    QTest::newRow("nothing: a terminal over ssh") << none << none << none << none << false;
    QTest::newRow("DISPLAY empty") << none << none << u""_s << none << false;
    QTest::newRow("X11 server gone") << none << none << u":64999"_s << none << false;
    // A display with a host name has no local socket to look for, so it counts as reachable.
    QTest::newRow("X11 on another host") << none << none << u"remote:10.0"_s << none << true;
    QTest::newRow("DISPLAY not a display") << none << none << u"nonsense"_s << none << false;
    // A bare name is looked up in XDG_RUNTIME_DIR, while the next row gives the full path.
    QTest::newRow("Wayland socket by name") << none << none << none << u"wayland-7"_s << true;
    QTest::newRow("Wayland socket by path") << none << none << none << socket << true;
    QTest::newRow("Wayland socket gone") << none << none << none << u"wayland-8"_s << false;
    QTest::newRow("offscreen by environment") << none << u"offscreen"_s << none << none << true;
    // With DISPLAY unset, xcb would be unreachable, so the result is true only if the option
    // overrides the environment. "option before environment" below tests the opposite way round.
    QTest::newRow("offscreen by option") << u"offscreen"_s << u"xcb"_s << none << none << true;
    QTest::newRow("vnc with its settings") << u"vnc:size=800x600"_s << none << none << none << true;
    // The Wayland socket exists but must not help, because xcb alone was asked for.
    QTest::newRow("xcb asked, no X11") << none << u"xcb"_s << none << u"wayland-7"_s << false;
    QTest::newRow("option before environment")
        << u"xcb"_s << u"offscreen"_s << none << none << false;
    // wayland fails for want of WAYLAND_DISPLAY, then xcb succeeds through remote:0.
    QTest::newRow("a list, the second reachable")
        << none << u"wayland;xcb"_s << u"remote:0"_s << none << true;
  }

  void reach() {
    QFETCH(QString, platformOption);
    QFETCH(QString, qpaPlatform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(bool, reachable);
    TempDir runtime;
    // A plain file is enough to play the socket, as the rows naming it expect true.
    runtime.write(u"wayland-7"_s, "");
    // Unsetting matters as much as setting: the rows share one process, so a value from an earlier
    // row or from the desktop running the tests would otherwise leak in.
    const auto set = [](const char* name, const QString& value) {
      if (value.isNull()) {
        qunsetenv(name);
      } else {
        qputenv(name, value.toLocal8Bit());
      }
    };
    set("QT_QPA_PLATFORM", qpaPlatform);
    set("DISPLAY", display);
    set("WAYLAND_DISPLAY", wayland.replace(u"{runtime}"_s, runtime.root()));
    set("XDG_RUNTIME_DIR", runtime.root());
    QCOMPARE(CanReachDisplay(platformOption), reachable);
  }
};

QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
