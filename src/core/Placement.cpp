/*
 * Keeps a guarded pointer to the main window and positions other windows against it. The QPointer
 * turns null when that window is destroyed, and placement then does nothing.
 */
#include "core/Placement.h"

#include <QPointer>
#include <QWidget>

#include "core/Twips.h"

namespace {
QPointer<QWidget>& Main() {
  static QPointer<QWidget> main;
  return main;
}
}  // namespace

void SetMainWindow(QWidget* window) { Main() = window; }

QWidget* MainWindow() { return Main(); }

void PlaceFromMain(QWidget* window, double twipsDown, double twipsRight) {
  if (!Main()) return;
  const QPoint origin = Main()->frameGeometry().topLeft();
  window->move(origin + QPoint(TwipsToPixelsX(twipsRight), TwipsToPixelsY(twipsDown)));
}

void CenterOverMain(QWidget* window) {
  if (!Main()) return;
  const QRect main = Main()->frameGeometry();
  const QSize size = window->frameGeometry().size();
  // A main window 800 wide at 100 puts a 300 wide one at 350.
  window->move(main.left() + (main.width() - size.width()) / 2,
               main.top() + (main.height() - size.height()) / 2);
}
