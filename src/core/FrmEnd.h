#pragma once

#include <QDialog>

// The exit dialog "Ruvo Win32 の終了", shown by the exit sequence when the
// feed library or the ration has unsaved changes. OK (after saving the
// library when that option is chosen) clears FoodFileChanged and
// RationChanged; Cancel leaves them set, and the program goes on.
class frmEnd : public QDialog {
  Q_OBJECT

 public:
  explicit frmEnd(QWidget* parent = nullptr);
};
