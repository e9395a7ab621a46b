// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Label.h"

#include <QMouseEvent>

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
  // Directly connected slots run before QLabel's own handling, which every button gets.
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QLabel::mouseDoubleClickEvent(event);
}
