// SPDX-License-Identifier: GPL-3.0-or-later
#include "mixing/FollowingWindow.h"

#include "widgets/CellGrid.h"

// Brings a window up to date as it opens: Follow runs before the base class handles the show
// event. On closing, the base class stores the window's place first, so it is already saved when
// closed is emitted. Derived constructors lay out a grid with AddGrid, and their Follow hands it
// to FillGrid.
void FollowingWindow::showEvent(QShowEvent* event) {
  Follow();
  AuxiliaryWindow::showEvent(event);
}

void FollowingWindow::closeEvent(QCloseEvent* event) {
  AuxiliaryWindow::closeEvent(event);
  emit closed();
}

CellGrid* FollowingWindow::AddGrid(const QString& name, const QString& accessibleName,
                                   const QPoint& twips, int rows,
                                   const std::vector<int>& columnWidths) {
  auto* grid = new CellGrid(rows, static_cast<int>(columnWidths.size()), this);
  grid->setObjectName(name);
  grid->setAccessibleName(accessibleName);
  grid->move(TwipsPoint(twips.x(), twips.y()));
  grid->setRowHeight(TwipsToPixelsY(240));
  for (int c = 0; c < static_cast<int>(columnWidths.size()); ++c) {
    grid->setColumnWidth(c, TwipsToPixelsX(columnWidths[c]));
    if (c > 0) grid->setColumnAlignment(c, Qt::AlignRight);
  }
  return grid;
}

void FollowingWindow::FillGrid(CellGrid* grid, const QStringList& heading,
                               const std::vector<QStringList>& rows) {
  for (int c = 0; c < grid->columnCount(); ++c) {
    grid->setText(0, c, c < heading.size() ? heading[c] : QString());
    for (int r = 1; r < grid->rowCount(); ++r) {
      const std::size_t row = static_cast<std::size_t>(r - 1);
      // Row 0 is the heading, so grid row 3 shows rows[2]. Cells without data are blanked to clear
      // earlier text, and rows beyond the grid's are not shown.
      grid->setText(r, c, row < rows.size() && c < rows[row].size() ? rows[row][c] : QString());
    }
  }
}
