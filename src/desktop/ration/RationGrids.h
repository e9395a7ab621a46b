// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "widgets/CellEditor.h"

class CellGrid;
class KeyPreview;
class QAction;
class QKeyEvent;
class QMenu;

// The two ration grids of the main window (slots 1 to 10 on the left, 11 to
// 20 on the right) with the amount editor laid over an amount cell and the
// grids' popup menu "給与飼料操作". Every change of the ration is followed by
// Recalculate and a request to show the results.
class RationGrids : public QWidget {
  Q_OBJECT

 public:
  explicit RationGrids(QWidget* parent = nullptr);

  // Sizes the grids and writes the slot numbers, as the main window does
  // once while it loads.
  void LayOut();
  // Rewrites the name and amount cells of all 20 slots from the ration;
  // afterwards the current cell of both grids is the first number cell.
  void RefreshRationGrids();

  CellGrid* grid(int number) const { return grdKyuyo[number - 1]; }
  TextBox* amountEditor() const { return txtKyuyo; }
  QMenu* popupMenu() const { return R_menu; }

 signals:
  // The results of the last calculation are to be shown.
  void showResultsRequested();

 private:
  enum Column { kNumberColumn = 0, kNameColumn = 1, kAmountColumn = 2 };

  int SlotOf(int gridNumber, int row) const { return row + 1 + 10 * (gridNumber - 1); }
  CellGrid* ActiveCellGrid() const { return grid(ActiveGrid); }
  void NoteActiveCell();
  void RestoreActiveCell();
  void RecalculateAndShow();

  bool OnKeyPress(QWidget* control, QKeyEvent* event);
  bool OnKeyRelease(QWidget* control, QKeyEvent* event);
  bool OnGridKeyPress(int gridNumber, QKeyEvent* event);
  void OnGridMousePressed(int gridNumber, Qt::MouseButton button, const QPoint& globalPos);
  void DeleteOnKeyRelease();

  // `typed` is the key typed on an amount cell that the editor starts with.
  void OpenRationCell(QChar typed = {});
  void ChooseFeedForCurrentSlot();
  void OpenAmountEditor(QChar typed);
  void CommitAmountEditor();

  bool AskDeleteSlot(int slot);
  void EmptySlot(int slot);

  void ShowPopup(const QPoint& globalPos);
  void OnPopupShowFeed();
  void OnPopupClearAmounts();
  void OnPopupDeleteFeed();
  void OnPopupDeleteAll();

  std::array<CellGrid*, 2> grdKyuyo{};
  CellEditor* txtKyuyo;
  QMenu* R_menu;
  QAction* mnuSelect;
  QAction* mnuViewFood;
  QAction* mnuClear;
  QAction* mnuDelete;
  QAction* mnuAllClear;
  KeyPreview* keys_;

  int ActiveGrid = 1;
  int ActiveRow = 0;
  int ActiveCol = 0;
  // The popup's "飼料選択" was chosen: the feed is chosen once the popup has closed.
  bool popupSelectRequested_ = false;
  // The slot (1..20) of the cell the last key, press or edit was on.
  int CurrentSlot = 1;
};
