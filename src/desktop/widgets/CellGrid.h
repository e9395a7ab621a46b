// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QBasicTimer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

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

  // Whether (row, column) is a cell of the grid.
  bool hasCell(int row, int column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
  }

  void setText(int row, int column, const QString& text);
  QString text(int row, int column) const { return cells_[row * columns_ + column]; }

  // The captions a screen reader gives the columns where the grid's header
  // rows do not name them: a grid without header rows, or one whose header
  // row shows values. Without them the header rows' texts are the captions.
  void setColumnHeaders(const QStringList& headers) { columnHeaders_ = headers; }
  bool hasColumnHeaders() const { return !columnHeaders_.isEmpty(); }
  QString columnHeader(int column) const { return columnHeaders_.value(column); }

  // What a screen reader reads for a cell: its value as the name and, apart
  // from it, what the cell shows besides (a reference range, a unit).
  struct CellReading {
    QString name;
    QString description;
  };
  using CellReader = std::function<CellReading(const CellGrid& grid, int row, int column)>;
  // Replaces the reading of every cell under the header rows, which is its
  // shown text alone.
  void setCellReader(CellReader reader) { cellReader_ = std::move(reader); }
  CellReading cellReading(int row, int column) const;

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
  void timerEvent(QTimerEvent* event) override;

 private:
  void updateSize();
  // The scroll bar's place, range and visibility after a change of size or rows.
  void updateScrollBar();
  int lastTopRow() const;
  // Tells a screen reader, while one listens, about a change of a cell.
  void NotifyCell(int row, int column, QAccessible::Event change);
  // Tells a screen reader which cell has the focus, once the grid's own
  // focus has been announced.
  void NotifyCurrentCellFocusLater();
  // Notes a cell whose text changed; the screen reader hears of it once,
  // with the others changed in the same moment (a burst of keys recalculates
  // many times, and each cell is told once per round, not once per key).
  void NoteNameChange(int row, int column);
  void AnnounceNameChanges();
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
  QStringList columnHeaders_;
  CellReader cellReader_;
  QVector<int> changedCells_;  // by row * columns + column, not yet announced
  QVector<bool> changeNoted_;  // by the same index: in changedCells_
  QBasicTimer announceTimer_;
  QSize viewSize_;                   // invalid: the size of all the cells
  QScrollBar* scrollBar_ = nullptr;  // only on a grid given a view size
};
