// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt Widgets program that shows one window and quits once it has
// been painted: the yardstick for the program's start-up.
#include <QApplication>
#include <QLabel>

#include "QuitAfterPaint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("Ruvo"));
  window.resize(584, 390);
  new QuitAfterPaint(&window);
  window.show();
  return QApplication::exec();
}
