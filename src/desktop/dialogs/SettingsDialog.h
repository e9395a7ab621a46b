// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <array>
#include <utility>
#include <vector>

#include "core/Store.h"
#include "nutrition/CowLimits.h"

class QCheckBox;
class QKeyEvent;
class TextBox;

// The initial settings dialog "初期設定": designer's name, default cow, feed
// and plan files and two options. OK writes the settings file at once and
// switches to the chosen files.
class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SettingsDialog(QWidget* parent = nullptr);

 private:
  // A box of the default cow: the field it edits and the value whose limits
  // keep a value in the box when it is left (DefaultBox) and let OK store it
  // (Take).
  struct CowBox {
    TextBox* box;
    double CowState::*field;
    CowValue value;
  };

  void CreateControls();
  void CreateCowFrame();
  void CreateFileFrame();
  void CreateOptionFrame();
  void ShowSettings();
  bool PreviewKeyPress(QWidget* control, QKeyEvent* event);
  void CheckLeftCowBox(const CowBox& cowBox);
  void ChooseFile(TextBox* box, const QString& title, const QString& filter,
                  const QString& defaultExt, const QString& initialName);
  void StoreSettings();

  TextBox* TxtUserName = nullptr;
  QCheckBox* ChkNin = nullptr;
  TextBox* TxtFood = nullptr;
  TextBox* TxtSekkei = nullptr;
  QCheckBox* chkFoodSave = nullptr;
  QCheckBox* chkClip = nullptr;
  // Weight, parity, milk and fat, in the order OK stores them.
  std::array<CowBox, 4> cowBoxes_{};
  // Where Enter moves the focus from each control of the cow fields.
  std::vector<std::pair<QWidget*, QWidget*>> enterMoves_;
};
