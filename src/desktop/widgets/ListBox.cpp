// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ListBox.h"

void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The list view's own handler reports the new entry as focused whether or
  // not the list has the focus; without the focus only the view's common
  // handling runs.
  if (hasFocus()) {
    QListWidget::currentChanged(current, previous);
  } else {
    QAbstractItemView::currentChanged(current, previous);
  }
}
