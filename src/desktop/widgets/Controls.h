// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <utility>

#include "widgets/Twips.h"

class QLabel;
enum class Picture;

// Creates a control of type T on `parent` (T's constructor takes `args`, then
// the parent), names it and places it at `twips`, a rectangle in twips.
template <typename T, typename... Args>
T* AddControl(QWidget* parent, const QString& name, const QRect& twips, Args&&... args) {
  auto* control = new T(std::forward<Args>(args)..., parent);
  control->setObjectName(name);
  control->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return control;
}

// A label that shows `picture` drawn at the label's size.
QLabel* AddPicture(QWidget* parent, const QString& name, const QRect& twips, Picture picture);

// A dialog, or a tool window: a small window with a narrow title bar that
// stays beside the main window.
enum class WindowKind { Dialog, Tool };

// Sets up a window of a fixed inner size given in twips: its name, caption,
// a title bar with the close button only, and the Gothic font of 9.75 points.
// Either kind takes its own keys while it is the active window.
void SetUpFixedWindow(QWidget* window, const QString& name, const QString& caption,
                      const QSizeF& twips, WindowKind kind = WindowKind::Dialog);
