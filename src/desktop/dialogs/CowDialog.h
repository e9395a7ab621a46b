// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <array>

#include "core/Store.h"
#include "nutrition/CowLimits.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class TextBox;

// The cow-state dialog: the current cow's weight, parity, milk, fat and late
// pregnancy. OK stores them into the current cow.
class CowDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CowDialog(QWidget* parent = nullptr);

 private:
  // A box of the current cow: the field it edits and the value whose limits
  // keep a typed value in the box (Confirm) and let OK store it (Take).
  struct CowBox {
    TextBox* box;
    double CowState::*field;
    CowValue value;
  };

  void CreateControls();
  void ShowCow();
  bool PreviewKeyPress(QWidget* control, QKeyEvent* event);
  void CheckCowBox(const CowBox& cowBox);
  void StoreCow();

  // Weight, parity, milk and fat, in the order Enter walks them.
  std::array<CowBox, 4> cowBoxes_{};
  QCheckBox* ChkNin = nullptr;
  QLabel* firstCaption_ = nullptr;
};
