// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nutrition/AuxiliaryWindow.h"

class CellGrid;

// The supplementary table "補助表": NR, DM/BW, TDN/BW and DCP/W of the left
// grid, the right grid and the whole ration, each with its reference range.
// A tool window beside the main window; it stores its position when it closes.
class SupplementaryTableWindow : public AuxiliaryWindow {
  Q_OBJECT

 public:
  explicit SupplementaryTableWindow(QWidget* parent = nullptr);

  // Fills the grid from the last calculation.
  void FillHojoTable();

 signals:
  // The window was closed (by its close box, the view menu or the exit).
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The grid fills itself again whenever it receives the keyboard focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CellGrid* GrdHojo = nullptr;
};
