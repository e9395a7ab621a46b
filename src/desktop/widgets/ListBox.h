// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

// A list whose current entry is reported to a screen reader as the focus only
// while the list has the focus. A box that moves the list's current entry
// as the adviser types into it keeps the focus to itself.
class ListBox : public QListWidget {
  Q_OBJECT

 public:
  using QListWidget::QListWidget;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};
