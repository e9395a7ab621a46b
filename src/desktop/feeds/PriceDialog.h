// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class CellEditor;
class CellGrid;
class QKeyEvent;
class QLabel;
class QPushButton;

// The price dialog "飼料価格": package size and package price of every
// ration slot, edited in place, with the cost per day and per kg. When it
// closes, every slot's price per kg is set from its price row.
class PriceDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PriceDialog(QWidget* parent = nullptr);

  // Every way of closing ends here.
  void done(int result) override;

 private:
  void CreateGrid();
  void CreateControlsUnderGrid();
  // Writes the slots' price rows into the grid; empty slots lose theirs.
  void FillGrid();
  void RefreshCostLabels();

  void OnGridKey(QKeyEvent* event);
  // Opens the editor on the current cell when it is a price cell of an
  // occupied slot; `typed` is the key typed on the grid.
  void OpenPriceEditor(QChar typed = {});
  void AcceptOnEnter();
  void StoreEditedPrice();

  CellGrid* GrdCost = nullptr;
  CellEditor* TxtInput = nullptr;
  QLabel* LblTotalCost = nullptr;
  QLabel* LblTanka = nullptr;
  QPushButton* CmdCancel = nullptr;
};
