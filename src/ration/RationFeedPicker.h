#pragma once

#include <QDialog>

class QAction;
class QListWidget;
class QMenu;
class QMouseEvent;
class QKeyEvent;

// The ration operation window "給与飼料操作(nn)": the whole feed library as
// one list, from which a feed is chosen into ration slot CurrentSlot. Library
// feeds can also be edited and moved up and down from here.
class RationFeedPicker : public QDialog {
  Q_OBJECT

 public:
  explicit RationFeedPicker(QWidget* parent = nullptr);

  // Every way of closing (a feed chosen, Escape, the close box) ends here:
  // the window's place and size and the list's top row are remembered.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreatePopupMenu();
  void PlaceWindow();
  void FillList();

  bool OnKeyPress(QWidget* control, QKeyEvent* event);
  bool OnListMousePress(QMouseEvent* event);

  void ChooseSelectedFeed();
  void EditSelectedFeed();
  bool MoveSelectedFeed(int step);

  // Code (1..300) of the selected entry, 0 when none is selected.
  int SelectedCode() const;
  void SelectEntry(int code);
  void RewriteEntry(int code);
  int TopRow() const;

  QListWidget* LstFood;
  QMenu* MnuRight;
  QAction* MnuSelect;
  QAction* MnuSeibun;
};
