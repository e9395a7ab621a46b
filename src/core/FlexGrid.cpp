/*
 * Draws a table of texts with one-pixel grid lines and keeps one current cell, moved by arrow
 * keys, mouse or code. cellRect is the single source of geometry: painting, hit testing and
 * partial repaints all go through it, and sizeHint has to add up the same widths and lines. Key
 * and mouse moves end in setCurrentCell, which repaints and signals just when the cell really
 * changes.
 */
#include "core/FlexGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kDefaultColumnWidth = 64;
constexpr int kDefaultRowHeight = 16;
constexpr int kTextMargin = 2;
}  // namespace

FlexGrid::FlexGrid(int rows, int columns, QWidget* parent)
    : QWidget(parent),
      rows_(rows),
      columns_(columns),
      rowHeight_(kDefaultRowHeight),
      columnWidths_(columns, kDefaultColumnWidth),
      alignments_(columns, Qt::AlignLeft | Qt::AlignVCenter),
      cells_(rows * columns) {
  setFocusPolicy(Qt::StrongFocus);
  updateSize();
}

void FlexGrid::setFixedRows(int count) {
  fixedRows_ = count;
  update();
}

void FlexGrid::setFixedColumns(int count) {
  fixedColumns_ = count;
  update();
}

void FlexGrid::setColumnWidth(int column, int pixels) {
  columnWidths_[column] = pixels;
  updateSize();
}

void FlexGrid::setRowHeight(int pixels) {
  rowHeight_ = pixels;
  updateSize();
}

void FlexGrid::setColumnAlignment(int column, Qt::Alignment alignment) {
  // Vertical centring is added to whatever the caller passes, so callers need give the horizontal
  // part only.
  alignments_[column] = alignment | Qt::AlignVCenter;
  update();
}

void FlexGrid::setText(int row, int column, const QString& text) {
  // Cells are stored row by row: with 5 columns, row 2, column 3 is index 2 * 5 + 3 = 13. Row and
  // column must lie inside the grid.
  QString& cell = cells_[row * columns_ + column];
  if (cell == text) return;
  cell = text;
  update(cellRect(row, column));
}

void FlexGrid::setCurrentCell(int row, int column) {
  if (row == currentRow_ && column == currentColumn_) return;
  // The old cell is repainted to erase its focus frame, before the current position is
  // overwritten; the extra pixel on each side takes in the grid lines.
  update(cellRect(currentRow_, currentColumn_).adjusted(-1, -1, 1, 1));
  currentRow_ = row;
  currentColumn_ = column;
  update(cellRect(row, column).adjusted(-1, -1, 1, 1));
  emit currentCellChanged();
}

// Each cell is followed by a one-pixel line, and the outer border takes the first pixel. At the
// default sizes, row 2, column 1 starts at x = 1 + 65 = 66 and y = 1 + 2 * 17 = 35.
QRect FlexGrid::cellRect(int row, int column) const {
  int x = 1;
  for (int c = 0; c < column; ++c) x += columnWidths_[c] + 1;
  const int y = 1 + row * (rowHeight_ + 1);
  return {x, y, columnWidths_[column], rowHeight_};
}

QPoint FlexGrid::cellAt(const QPoint& point) const {
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      // The line to the right of and below a cell counts as part of it, so a click between two
      // cells still hits one.
      if (cellRect(r, c).adjusted(0, 0, 1, 1).contains(point)) return {c, r};
    }
  }
  // Column and row of -1 mean no cell; MoveToCellAt rejects them because they lie below the fixed
  // counts.
  return {-1, -1};
}

QSize FlexGrid::sizeHint() const {
  int width = 1;
  for (int w : columnWidths_) width += w + 1;
  return {width, 1 + rows_ * (rowHeight_ + 1)};
}

void FlexGrid::updateSize() {
  setFixedSize(sizeHint());
  update();
}

void FlexGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.color(QPalette::Base));
  painter.setPen(pal.color(QPalette::Dark));
  // A one-pixel pen draws the right and bottom edges one pixel outside the given rectangle, hence
  // the -1.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      const QRect cell = cellRect(r, c);
      const bool fixed = r < fixedRows_ || c < fixedColumns_;
      if (fixed) painter.fillRect(cell, pal.color(QPalette::Button));
      painter.setPen(pal.color(QPalette::Mid));
      painter.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + 1);
      painter.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
      painter.setPen(pal.color(fixed ? QPalette::ButtonText : QPalette::Text));
      painter.drawText(cell.adjusted(kTextMargin, 0, -kTextMargin, 0), alignments_[c],
                       text(r, c));
    }
  }

  if (hasFocus()) {
    painter.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
    painter.drawRect(cellRect(currentRow_, currentColumn_).adjusted(0, 0, -1, -1));
  }
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  int row = currentRow_;
  int column = currentColumn_;
  switch (event->key()) {
    // Moves stop at the fixed cells and at the grid's edges; a key that changes nothing emits no
    // signal.
    case Qt::Key_Up: row = qMax(fixedRows_, row - 1); break;
    case Qt::Key_Down: row = qMin(rows_ - 1, row + 1); break;
    case Qt::Key_Left: column = qMax(fixedColumns_, column - 1); break;
    case Qt::Key_Right: column = qMin(columns_ - 1, column + 1); break;
    // Other keys go to the base class, which ignores them so that the parent can handle them.
    default: QWidget::keyPressEvent(event); return;
  }
  setCurrentCell(row, column);
}

void FlexGrid::MoveToCellAt(const QPoint& point) {
  const QPoint cell = cellAt(point);
  if (cell.y() >= fixedRows_ && cell.x() >= fixedColumns_) setCurrentCell(cell.y(), cell.x());
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) MoveToCellAt(event->position().toPoint());
  // Sent for every button and after the move, so a receiver already sees the new current cell on a
  // left click.
  emit mousePressed(event->button(), event->globalPosition().toPoint());
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  MoveToCellAt(event->position().toPoint());
  emit cellDoubleClicked();
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The dotted frame is drawn only with focus, so gaining or losing focus needs a repaint.
  update();
}

void FlexGrid::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}
