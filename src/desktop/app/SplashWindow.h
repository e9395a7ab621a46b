// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>

// The splash window shown while the main window loads: no caption, the
// splash picture from the top-left corner on a pale yellow ground.
class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  SplashWindow();

  // Centres the window on the screen and shows it without waiting.
  void ShowCentered();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};
