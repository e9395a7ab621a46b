// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "optimiser/LeastCost.h"

class CellGrid;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class TextBox;

// The least-cost design dialog "最小費用設計": the bounds of the nutrients and
// ratios, each occupied slot's price, limits and lock; 計算 (or Enter in a
// box) designs the cheapest ration and shows it beside the current one, with
// the rounded cost beside the exact optimum and a grid of what each binding
// bound and each slot's price does to it; when no amounts meet the bounds, it
// tells each bound out of reach with the best value it can reach and what
// stops it, and shows the nearest ration. 適用 accepts the design (a nearest
// ration only after the user confirms it); the caller then takes
// designedRation(), bounds() and slotLimits().
class LeastCostDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LeastCostDialog(const DesignInput& start, QWidget* parent = nullptr);

  // The bounds and the slots' limits as the dialog holds them at 適用.
  const LeastCostBounds& bounds() const { return input_.bounds; }
  const SlotLimitTable& slotLimits() const { return input_.limits; }
  // The designed ration, amounts rounded as shown.
  const RationSlots& designedRation() const { return result_->ration; }

 private:
  struct LimitBoxes {
    BoundRef low;  // what the boxes hold: kind and index
    TextBox* lowBox;
    TextBox* highBox;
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

  QWidget* CreateTables();
  void CreateBoundRows(QGridLayout* grid);
  void CreateSlotRows(QGridLayout* grid);
  TextBox* NumberBox(const QString& objectName, const QString& accessibleName);
  void ShowBounds(const LeastCostBounds& bounds);
  void ShowCurrent();
  // Reads the boxes into input_; false when a box holds no number within its
  // range or a lower limit exceeds its upper one (the user has been told,
  // the box has the focus).
  bool TakeBoxes();
  void Calculate();
  void ShowDesign();
  void ShowSensitivity();
  void RestoreDefaults();
  void ForgetDesign();
  void Apply();
  void FitScreen();

  DesignInput input_;
  std::vector<LimitBoxes> boundRows_;
  std::vector<SlotRow> slotRows_;
  QLabel* LblNowCost = nullptr;
  QLabel* LblNewCost = nullptr;
  QLabel* LblExactCost = nullptr;
  QLabel* LblOutcome = nullptr;
  CellGrid* GrdBinding = nullptr;
  QPushButton* CmdApply = nullptr;
  std::optional<DesignResult> result_;
};
