// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/ListBox.h"

class QKeyEvent;

// The feed library as a list of its 300 entries, "000 name", one per code.
// Shift+Up and Shift+Down exchange the selected feed with its neighbour and
// keep the selection on the moved feed.
class FeedLibraryList : public ListBox {
  Q_OBJECT

 public:
  explicit FeedLibraryList(QWidget* parent = nullptr);

  // Code (1..300) of the selected entry, 0 when none is selected.
  int SelectedCode() const;
  void SelectCode(int code);

  // Shows library feed `code` as the library now holds it.
  void RewriteEntry(int code);

  // Exchanges library feed `code` with its neighbour `step` away (name and
  // 12 values, setting FoodFileChanged), rewrites both entries and selects
  // the moved feed. Returns whether a move took place: nothing moves past
  // code 1 or 300, nor from code 0.
  bool MoveFeed(int code, int step);

 protected:
  // A Shift+arrow that moved the feed is consumed, so that the list does not
  // move the selection away from it again.
  void keyPressEvent(QKeyEvent* event) override;
};
