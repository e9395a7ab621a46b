/*
 * Shows a frameless splash window in the middle of the primary screen and paints its border and
 * two lines of text.
 */
#include "core/FrmStart.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "core/Fonts.h"
#include "core/Twips.h"

using namespace Qt::StringLiterals;

FrmStart::FrmStart() {
  setObjectName(u"FrmStart"_s);
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  setFixedSize(TwipsSize(2985, 1485));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 192));
  setPalette(pal);
  setAutoFillBackground(true);
}

void FrmStart::ShowCentered() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  show();
}

void FrmStart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(96, 64, 32), 2));
  // The pen is 2 pixels wide and centred on the outline; the inset keeps its outer half inside the
  // window.
  painter.drawRect(rect().adjusted(1, 1, -2, -2));
  painter.setFont(PGothicFont(16, true));
  // Each text rectangle gives up a third of the height: at 99 pixels the lines centre near 33 and
  // 66.
  painter.drawText(rect().adjusted(0, 0, 0, -height() / 3), Qt::AlignCenter, u"RUVO WIN32"_s);
  painter.setFont(GothicFont(10.5));
  painter.drawText(rect().adjusted(0, height() / 3, 0, 0), Qt::AlignCenter, u"乳牛飼料計算"_s);
}
