// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QtTest>

#include "widgets/Pictures.h"

// On a screen of twice the density the pictures are drawn with twice the
// pixels, not enlarged from a picture of the logical size.
class TestPictures : public QObject {
  Q_OBJECT

 private slots:
  void drawnAtTheScreensPixelRatio_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("cow") << Picture::Cow << QSize(48, 48);
    QTest::newRow("program icon") << Picture::ProgramIcon << QSize(32, 32);
    QTest::newRow("OK") << Picture::OkButton << QSize(40, 24);
    QTest::newRow("splash") << Picture::Splash << QSize(199, 99);
  }
  void drawnAtTheScreensPixelRatio() {
    QFETCH(Picture, picture);
    QFETCH(QSize, size);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    const QPixmap drawn = PictureAt(picture, size);
    QCOMPARE(drawn.devicePixelRatio(), 2.0);
    QCOMPARE(drawn.size(), size * 2);
    QCOMPARE(drawn.deviceIndependentSize(), QSizeF(size));
    // The drawing fills the whole picture, not its top-left quarter.
    const QImage image = drawn.toImage();
    bool inkInLowerRight = false;
    for (int y = image.height() / 2; y < image.height() && !inkInLowerRight; ++y)
      for (int x = image.width() / 2; x < image.width() && !inkInLowerRight; ++x)
        inkInLowerRight = qAlpha(image.pixel(x, y)) > 0;
    QVERIFY(inkInLowerRight);
  }
};

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  TestPictures test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_pictures.moc"
