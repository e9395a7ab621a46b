// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "optimiser/LeastCost.h"

class CellGrid;
class QCheckBox;
class QLabel;
class QPushButton;
class TextBox;

// The least-cost design dialog "最小費用設計": the bounds of the nutrients and
// ratios, each occupied slot's price, limits and lock; 計算 designs the
// cheapest ration and shows it beside the current one with what each binding
// bound costs, or, when no amounts meet the bounds, the nearest ration and the
// bounds it misses. 適用 accepts the design (a nearest ration only after the
// user confirms it); the caller then takes designedRation() and bounds().
class LeastCostDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LeastCostDialog(const DesignInput& start, QWidget* parent = nullptr);

  // The bounds as the dialog holds them at 適用.
  const LeastCostBounds& bounds() const { return input_.bounds; }
  // The designed ration, amounts rounded as shown.
  const RationSlots& designedRation() const { return result_->ration; }

 private:
  struct LimitBoxes {
    TextBox* low;
    TextBox* high;
    QLabel* now;
    QLabel* designed;
  };
  struct SlotRow {
    int slot;
    TextBox* min;
    TextBox* max;
    QCheckBox* lock;
    QLabel* now;
    QLabel* designed;
  };

  void CreateBoundRows(class QGridLayout* grid);
  void CreateSlotRows(class QGridLayout* grid);
  void ShowBounds();
  void ShowCurrent();
  // Reads the boxes into input_; false when a lower limit exceeds its upper
  // limit (the user has been told, the box has the focus).
  bool TakeBoxes();
  void Calculate();
  void ShowDesign();
  void ForgetDesign();
  void Apply();

  DesignInput input_;
  std::array<LimitBoxes, kNutrientCount + 1> nutrientRows_{};
  std::array<LimitBoxes, DesignRatio::Count> ratioRows_{};
  std::vector<SlotRow> slotRows_;
  QLabel* LblNowCost = nullptr;
  QLabel* LblNewCost = nullptr;
  QLabel* LblOutcome = nullptr;
  CellGrid* GrdBinding = nullptr;
  QPushButton* CmdApply = nullptr;
  std::optional<DesignResult> result_;
};
