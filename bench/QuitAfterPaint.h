// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

// Ends the application once `window` has been painted for the first time:
// the moment a user would see it. It leaves the event loop with exit(), not
// quit(): quit() closes every window first, and the program's main window
// would run its exit sequence (saving the feed library and the settings
// file), which is no part of the start.
class QuitAfterPaint : public QObject {
 public:
  explicit QuitAfterPaint(QWidget* window) : QObject(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    return false;
  }
};
