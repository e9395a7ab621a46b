// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/KeyPreview.h"

#include <QKeyEvent>
#include <QWidget>

// The window becomes the parent, so the filter lives as long as the window does.
KeyPreview::KeyPreview(QWidget* window, Handler onPress, Handler onRelease)
    : QObject(window), onPress_(std::move(onPress)), onRelease_(std::move(onRelease)) {
  watch(window);
  for (QWidget* control : window->findChildren<QWidget*>()) watch(control);
}

void KeyPreview::watch(QWidget* control) { control->installEventFilter(this); }

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (!control) return false;
  // A key the control ignores goes on to its parent, so if that is watched too, the handler can
  // meet the same press again with another control.
  if (event->type() == QEvent::KeyPress && onPress_) {
    return onPress_(control, static_cast<QKeyEvent*>(event));
  }
  if (event->type() == QEvent::KeyRelease && onRelease_) {
    return onRelease_(control, static_cast<QKeyEvent*>(event));
  }
  return false;
}
