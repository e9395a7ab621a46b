// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class FeedLibraryList;
class QAction;
class QMenu;
class QMouseEvent;
class QKeyEvent;

// The ration operation window "給与飼料操作(nn)": the whole feed library as
// one list, from which a feed is chosen into the ration slot it was opened for. Library
// feeds can also be edited and moved up and down from here.
class RationFeedPicker : public QDialog {
  Q_OBJECT

 public:
  // Opens for ration slot `slot` (1..20).
  explicit RationFeedPicker(int slot, QWidget* parent = nullptr);

  // Every way of closing (a feed chosen, Escape, the close box) ends here:
  // the window's place and size and the list's top row are remembered.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreatePopupMenu();
  void PlaceWindow();

  bool OnKeyPress(QWidget* control, QKeyEvent* event);
  bool OnListMousePress(QMouseEvent* event);

  void ChooseSelectedFeed();
  void EditSelectedFeed();

  int TopRow() const;

  int slot_;
  FeedLibraryList* LstFood;
  QMenu* MnuRight;
  QAction* MnuSelect;
  QAction* MnuSeibun;
};
