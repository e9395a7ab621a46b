// SPDX-License-Identifier: GPL-3.0-or-later
// The program as it starts, quitting as soon as the main window with its
// first results has been painted: one start for the start-up timing.
#include <QApplication>

#include "QuitAfterPaint.h"
#include "app/MainWindow.h"
#include "app/Program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplication();
  const std::unique_ptr<MainWindow> main = StartProgram();
  if (!main) return 1;
  new QuitAfterPaint(main.get());
  main->update();
  return QApplication::exec();
}
