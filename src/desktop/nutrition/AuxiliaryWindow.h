// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>

#include "core/Store.h"
#include "widgets/Controls.h"
#include "widgets/Placement.h"
#include "widgets/Twips.h"

// A small fixed-size tool window beside the main window that keeps its place
// in two settings fields (twips): it opens where it was last closed and
// writes its place back whenever it closes. Escape brings the main window to
// the front and leaves this window open.
class AuxiliaryWindow : public QWidget {
 public:
  // The settings fields that hold the window's top and left edge.
  using Position = float AppSettings::*;

 protected:
  AuxiliaryWindow(QWidget* parent, const QString& name, const QString& caption, const QSizeF& twips,
                  Position top, Position left)
      : QWidget(parent), top_(top), left_(left) {
    SetUpFixedWindow(this, name, caption, twips, WindowKind::Tool);
    const AppSettings& settings = store().Settings;
    PlaceFrame(this, TwipsPoint(settings.*left_, settings.*top_));
  }

  void closeEvent(QCloseEvent* event) override {
    AppSettings& settings = store().Settings;
    settings.*top_ = static_cast<float>(PixelsToTwipsY(y()));
    settings.*left_ = static_cast<float>(PixelsToTwipsX(x()));
    QWidget::closeEvent(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    QWidget* main = MainWindowWidget();
    if (event->key() != Qt::Key_Escape || !main) {
      QWidget::keyPressEvent(event);
      return;
    }
    main->raise();
    main->activateWindow();
  }

 private:
  Position top_;
  Position left_;
};
