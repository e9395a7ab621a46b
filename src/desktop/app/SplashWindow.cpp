// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SplashWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "widgets/Pictures.h"
#include "widgets/Twips.h"

using namespace Qt::StringLiterals;

// Builds a frameless window of fixed size whose picture is made once, at the window's own size, so
// that painting only copies it.
SplashWindow::SplashWindow() {
  setObjectName(u"FrmStart"_s);
  // The picture draws the product name as outlines; a screen reader reads it here.
  setAccessibleName(u"RUVO WIN32 乳牛飼料計算"_s);
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  const QSize size = TwipsSize(2985, 1485);
  setFixedSize(size);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 192));
  setPalette(pal);
  setAutoFillBackground(true);
  picture_ = PictureAt(Picture::Splash, size);
}

void SplashWindow::ShowCentered() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Splits the spare room evenly: a 200 pixel wide window on a 1920 pixel wide screen starting
    // at 0 goes to 860. Without a screen it shows unmoved.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  show();
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}
