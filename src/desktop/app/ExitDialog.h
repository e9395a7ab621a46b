// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

// The exit dialog "Ruvo Win32 の終了", shown by the exit sequence when the
// feed library or the ration has unsaved changes. OK (after saving the
// library when that option is chosen) clears FoodFileChanged and
// RationChanged; Cancel leaves them set, and the program goes on.
class ExitDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ExitDialog(QWidget* parent = nullptr);

 private:
  // Words the message and the choices for the unsaved work at hand.
  void ShowUnsavedWork();
  void CmdOkClick();

  QLabel* lblEnd;
  QLabel* lblHidden;
  QRadioButton* optEnd1;  // update the feed component file, then end
  QRadioButton* optEnd0;  // end without updating
  QPushButton* cmdOk;
  QPushButton* cmdCancel;
};
