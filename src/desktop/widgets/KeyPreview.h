// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <Qt>
#include <functional>

class QKeyEvent;
class QWidget;

// True when Shift is held without Ctrl or Alt (a keypad key may be involved).
inline bool IsShiftOnly(Qt::KeyboardModifiers modifiers) {
  return (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

// Lets a window see the key presses and releases of its controls before the
// controls do. The handler returns true when it has consumed the key.
class KeyPreview : public QObject {
 public:
  using Handler = std::function<bool(QWidget* control, QKeyEvent* event)>;

  // Watches `window` and every control it holds now.
  KeyPreview(QWidget* window, Handler onPress, Handler onRelease = {});

  // Watches a control added later.
  void watch(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Handler onPress_;
  Handler onRelease_;
};
