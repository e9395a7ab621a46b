// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mixing/FollowingWindow.h"

class CellGrid;
class NumberField;

// Income over feed cost "経済性": the cow's milk, its revenue at the milk
// price, the ration's daily cost, their difference, the feed cost ratio and
// the feed cost per kg of milk, for one cow and for the mixing sheet's group.
// The milk price is kept in the settings. A tool window beside the main window.
class EconomicsWindow : public FollowingWindow {
  Q_OBJECT

 public:
  explicit EconomicsWindow(QWidget* parent = nullptr);

  // Shows the figures of the last calculation.
  void Follow() override;

 private:
  NumberField* milkPrice_;
  CellGrid* GrdEconomics = nullptr;
};
