// SPDX-License-Identifier: GPL-3.0-or-later
#include "feeds/FeedLibraryList.h"

#include <QKeyEvent>

#include "core/Store.h"
#include "feeds/LibraryFeeds.h"
#include "widgets/KeyPreview.h"

FeedLibraryList::FeedLibraryList(QWidget* parent) : ListBox(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAccessibleName(QStringLiteral(u"飼料リスト"));
  // Adding in code order fixes the rule the other methods rely on: code n sits in row n - 1.
  for (int code = 1; code <= kFeedCount; ++code) addItem(LibraryEntryText(code));
}

int FeedLibraryList::SelectedCode() const {
  // The selection is read, not the current row, since Qt can have a current item that is not
  // selected.
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? 0 : row(selected.first()) + 1;
}

void FeedLibraryList::SelectCode(int code) { setCurrentRow(code - 1); }

void FeedLibraryList::RewriteEntry(int code) { item(code - 1)->setText(LibraryEntryText(code)); }

bool FeedLibraryList::MoveFeed(int code, int step) {
  const int to = code + step;
  // The exchange comes first, because RewriteEntry reads the new texts from the library.
  if (code == 0 || !ExchangeLibraryFeeds(code, to)) return false;
  RewriteEntry(code);
  RewriteEntry(to);
  SelectCode(to);
  return true;
}

void FeedLibraryList::keyPressEvent(QKeyEvent* event) {
  const bool up = event->key() == Qt::Key_Up;
  // MoveFeed runs only once the key and modifier match. If it refuses, as for Shift+Up on code 1,
  // the base class gets the key.
  if ((up || event->key() == Qt::Key_Down) && IsShiftOnly(event->modifiers()) &&
      MoveFeed(SelectedCode(), up ? -1 : 1)) {
    event->accept();
    return;
  }
  ListBox::keyPressEvent(event);
}
