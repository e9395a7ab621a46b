// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "mixing/FollowingWindow.h"

class CellGrid;
class NumberField;
class QLabel;
class QPushButton;

// The mixing sheet "配合表": the ration on screen loaded for a group of cows
// in batches within the mixer, each feed with its kg per batch and the
// scale's reading in loading order. The head count, the mixer's capacity and
// the loss are kept in the settings; the loading order and today's DM of a
// feed for the run. A tool window beside the main window.
class MixingSheetWindow : public FollowingWindow {
  Q_OBJECT

 public:
  explicit MixingSheetWindow(QWidget* parent = nullptr);

  // Shows the sheet of the last calculation's ration.
  void Follow() override;

 private:
  void OnInputsChanged();
  void OnRowChanged();
  void OnTodayDmChanged(std::optional<double> dm);
  // Moves the current feed one place earlier (-1) or later (+1) in the loading order.
  void MoveFeed(int step);

  NumberField* head_;
  NumberField* capacity_;
  NumberField* loss_;
  NumberField* todayDm_;
  QLabel* LblBatches = nullptr;
  CellGrid* GrdMixing = nullptr;
  QPushButton* CmdUp = nullptr;
  QPushButton* CmdDown = nullptr;
  // The slots of the grid's feed rows, in loading order.
  std::vector<int> slots_;
};
