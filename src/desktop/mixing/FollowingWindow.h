// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <vector>

#include "nutrition/AuxiliaryWindow.h"

class CellGrid;

// A tool window beside the main window that shows what follows from the
// last calculation: the main window calls Follow after every calculation
// while the window is open, and the window follows when it is shown.
class FollowingWindow : public AuxiliaryWindow {
  Q_OBJECT

 public:
  // Shows the window's figures of the last calculation.
  virtual void Follow() = 0;

 signals:
  // The window was closed (by its close box, the view menu or the exit).
  void closed();
  // An input of the window changed: the window has followed it, and other
  // windows that show figures of the same inputs follow too.
  void inputsChanged();

 protected:
  using AuxiliaryWindow::AuxiliaryWindow;

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  // A grid of `rows` rows (one heading row) and `columnWidths` in twips,
  // the first column's cells left-aligned and the others right-aligned,
  // named `name` for the program and `accessibleName` for screen readers.
  CellGrid* AddGrid(const QString& name, const QString& accessibleName, const QPoint& twips,
                    int rows, const std::vector<int>& columnWidths);
  // Puts `heading` into row 0 and `rows` under it; the rows below them blank.
  static void FillGrid(CellGrid* grid, const QStringList& heading,
                       const std::vector<QStringList>& rows);
};
