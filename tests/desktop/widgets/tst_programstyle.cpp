// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QtTest>

#include "widgets/ProgramStyle.h"

using namespace Qt::StringLiterals;

// The program's style draws the menu bar's extension picture itself, so that
// building the main window's menu bar loads no image plugin.
class TestProgramStyle : public QObject {
  Q_OBJECT

  static bool ImagePluginLoaded() {
    // Linux lists here every file mapped into the process, loaded plugins with their paths
    // included. Where the list cannot be opened the answer is false.
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
  }

 private slots:
  void menuBarLoadsNoImagePlugin() {
    // Set before the menu bar is built, so that the bar uses this style from the start. The
    // application takes ownership of it.
    QApplication::setStyle(new ProgramStyle);
    QMenuBar bar;
    bar.addMenu(u"ファイル(&F)"_s);
    QVERIFY(!ImagePluginLoaded());
  }

  void extensionPicturesAreDrawn_data() {
    QTest::addColumn<QStyle::StandardPixmap>("picture");
    QTest::newRow("horizontal") << QStyle::SP_ToolBarHorizontalExtensionButton;
    QTest::newRow("vertical") << QStyle::SP_ToolBarVerticalExtensionButton;
  }
  void extensionPicturesAreDrawn() {
    QFETCH(QStyle::StandardPixmap, picture);
    const QImage image = ProgramStyle().standardIcon(picture).pixmap(16, 16).toImage();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0;
    // The two bounds rule out a blank picture and a filled block: more than 10 inked pixels, but
    // fewer than 16 * 16 / 2 = 128.
    QVERIFY(inked > 10);
    QVERIFY(inked < 16 * 16 / 2);
  }
};

QTEST_MAIN(TestProgramStyle)
#include "tst_programstyle.moc"
