// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

struct RationSlot;
class QKeyEvent;

// The feed component display "飼料成分値": shows the name and the 12 values
// of a ration slot. It writes nothing.
class FeedDisplayDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FeedDisplayDialog(const RationSlot& shown, QWidget* parent = nullptr);

 private:
  bool PreviewKeyPress(QKeyEvent* event);
};
