// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>
#include <QVector>
#include <QWidget>

class QKeyEvent;
class QScrollBar;

// A grid of text cells with fixed header rows and columns, column widths and
// alignments, and a current cell. By default the grid is exactly as large as
// its cells plus one pixel for each grid line. A grid given a view size keeps
// that size; when its rows do not all fit, a vertical scroll bar stands at
// its right edge and the rows under the fixed rows scroll.
class CellGrid : public QWidget {
  Q_OBJECT

 public:
  CellGrid(int rows, int columns, QWidget* parent = nullptr);

  int rowCount() const { return rows_; }
  int columnCount() const { return columns_; }

  // Header rows and columns at the top and left, drawn in the button colour.
  // Changing the fixed rows scrolls back to the first row under them.
  void setFixedRows(int count);
  void setFixedColumns(int count);
  int fixedRows() const { return fixedRows_; }
  int fixedColumns() const { return fixedColumns_; }

  void setColumnWidth(int column, int pixels);
  int columnWidth(int column) const { return columnWidths_[column]; }
  // Every row has the same height.
  void setRowHeight(int pixels);
  int rowHeight() const { return rowHeight_; }
  // The alignment of a column's cells below the header rows.
  void setColumnAlignment(int column, Qt::Alignment alignment);

  // Fixes the grid's outer size, scroll bar included.
  void setViewSize(const QSize& size);
  // The width the vertical scroll bar takes.
  int scrollBarWidth() const;

  // The first row shown under the fixed rows. It never goes so far that
  // the last row rises above the bottom of the grid.
  int topRow() const { return topRow_; }
  void setTopRow(int row);
  // How many rows under the fixed rows are wholly shown.
  int visibleRows() const;
  // Scrolls as little as needed for a row to be wholly shown.
  void ensureRowVisible(int row);
  // A fixed row, or a row under them that is wholly shown.
  bool isRowShown(int row) const;

  void setText(int row, int column, const QString& text);
  QString text(int row, int column) const { return cells_[row * columns_ + column]; }

  // Making a cell current scrolls its row into view.
  void setCurrentCell(int row, int column);
  int currentRow() const { return currentRow_; }
  int currentColumn() const { return currentColumn_; }

  // The cell an arrow key moves to from a cell: one step, but never into
  // the fixed cells or off the grid. x = column, y = row.
  QPoint cellBeside(int row, int column, int arrowKey) const;

  // The cell's rectangle in the grid's coordinates, without its grid lines.
  // A row scrolled out of view lies outside the grid's area for rows.
  QRect cellRect(int row, int column) const;

  // The shown cell under a point, or (-1, -1).
  QPoint cellAt(const QPoint& point) const;  // x = column, y = row

  QSize sizeHint() const override;

 signals:
  void currentCellChanged();
  void topRowChanged();
  // A mouse button went down on the grid (after a left press moved the current cell).
  void mousePressed(Qt::MouseButton button, const QPoint& globalPos);
  void cellDoubleClicked();
  // A key other than the arrows reached the grid. A receiver that acts on it
  // accepts the event; an event left ignored goes on to the grid's parent.
  void keyPressed(QKeyEvent* event);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Arrow keys move the current cell within the grid.
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void updateSize();
  // The scroll bar's place, range and visibility after a change of size or rows.
  void updateScrollBar();
  int lastTopRow() const;
  // Tells a screen reader, while one listens, about a change of a cell.
  void NotifyCell(int row, int column, QAccessible::Event change);
  // A left press or double-click makes the cell under the pointer current.
  void MoveToCellAt(const QPoint& point);

  int rows_;
  int columns_;
  int fixedRows_ = 1;
  int fixedColumns_ = 1;
  int rowHeight_;
  QVector<int> columnWidths_;
  QVector<Qt::Alignment> alignments_;
  QVector<QString> cells_;
  int currentRow_ = 0;
  int currentColumn_ = 0;
  int topRow_ = 1;
  QSize viewSize_;                   // invalid: the size of all the cells
  QScrollBar* scrollBar_ = nullptr;  // only on a grid given a view size
};
