// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class FeedLibraryList;
class QKeyEvent;
class QListWidget;
class QPushButton;
class TextBox;

// The feed selection dialog "給与飼料選択": the feed library on the left, the
// 20 ration slots on the right; feeds are put into slots by code and slot
// number, slots are emptied, and library feeds are edited and moved. It works
// on the store directly; the caller recalculates when it closes.
class FeedSelectionDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FeedSelectionDialog(QWidget* parent = nullptr);

  // Every way of closing ends here: the selected library entry is remembered
  // for the next opening.
  void done(int result) override;

 private:
  void CreateControls();
  void CreateLibraryFrame();
  void CreateRationFrame();
  void CreateConnectingLines();
  void FillRationList();
  void SelectRememberedEntry();

  bool PreviewKeyPress(QWidget* control, QKeyEvent* event);

  // The boxes and the lists follow each other.
  void ShowSelectedCode(int row);
  void ShowSelectedSlot(int row);
  void OnCodeChanged();
  void OnSlotChanged();
  void CheckLeftCode();
  void CheckLeftSlot();
  void RefuseLeftBox(TextBox* box, const QString& message);

  // The commands.
  void SelectIfFeedNamed();
  void PutFeedIntoSlot();
  void DeleteSlot();
  void DeleteAllSlots();
  void EditFeed();

  int CodeInBox() const;
  int SlotInBox() const;
  void RewriteRationEntry(int slot, const QString& text);

  FeedLibraryList* LstFood = nullptr;
  QListWidget* LstKyuyo = nullptr;
  TextBox* TxtCode = nullptr;
  TextBox* TxtNumber = nullptr;
  QPushButton* CmdEdit = nullptr;
  QPushButton* CmdDelete = nullptr;
  QPushButton* CmdSelect = nullptr;
  // Set while the focus is put back into a refused box, so that the control
  // it briefly went to is not checked on the way.
  bool pullingFocusBack_ = false;
};
