// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/CellGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "widgets/CellGridAccessible.h"

namespace {
// Draws a table of texts and moves a current cell and a scroll position over it. Cells lie row by
// row in one array, and cellRect is the single source of geometry: painting, hit testing and
// partial repaints go through it. Setters that change sizes end in updateSize, which resizes the
// widget, brings the scroll position back into range and repaints. The scroll bar and the top row
// drive each other through setTopRow, which stops when nothing changes. Cell changes are also
// passed to a listening screen reader.
constexpr int kDefaultColumnWidth = 64;
constexpr int kDefaultRowHeight = 16;
constexpr int kTextMargin = 2;
}  // namespace

CellGrid::CellGrid(int rows, int columns, QWidget* parent)
    : QWidget(parent),
      rows_(rows),
      columns_(columns),
      rowHeight_(kDefaultRowHeight),
      columnWidths_(columns, kDefaultColumnWidth),
      alignments_(columns, Qt::AlignLeft | Qt::AlignVCenter),
      cells_(rows * columns) {
  CellGridAccessible::InstallFactory();
  setFocusPolicy(Qt::StrongFocus);
  updateSize();
}

void CellGrid::setFixedRows(int count) {
  fixedRows_ = count;
  // The old top row might now be a fixed row, so scrolling restarts just below the fixed ones.
  topRow_ = count;
  updateSize();
}

void CellGrid::setFixedColumns(int count) {
  fixedColumns_ = count;
  update();
}

void CellGrid::setColumnWidth(int column, int pixels) {
  columnWidths_[column] = pixels;
  updateSize();
}

void CellGrid::setRowHeight(int pixels) {
  rowHeight_ = pixels;
  updateSize();
}

void CellGrid::setColumnAlignment(int column, Qt::Alignment alignment) {
  alignments_[column] = alignment | Qt::AlignVCenter;
  update();
}

void CellGrid::setViewSize(const QSize& size) {
  viewSize_ = size;
  // The bar is made and connected once; later calls only change the size.
  if (!scrollBar_) {
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setSingleStep(1);
    connect(scrollBar_, &QScrollBar::valueChanged, this, &CellGrid::setTopRow);
  }
  updateSize();
}

int CellGrid::scrollBarWidth() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void CellGrid::setTopRow(int row) {
  row = qBound(fixedRows_, row, lastTopRow());
  if (row == topRow_) return;
  topRow_ = row;
  // The bar answers with valueChanged, which calls this method again; topRow_ is already set by
  // then, so that call returns at the equality test.
  if (scrollBar_) scrollBar_->setValue(row);
  update();
  emit topRowChanged();
}

int CellGrid::visibleRows() const {
  if (!viewSize_.isValid()) return rows_ - fixedRows_;
  // One pixel goes to the top line and each row takes its height plus one line. A height of 100
  // with rows of 16 gives 99 / 17 = 5 rows, so 4 remain under one fixed row.
  return qMax(0, (viewSize_.height() - 1) / (rowHeight_ + 1) - fixedRows_);
}

void CellGrid::ensureRowVisible(int row) {
  if (row >= fixedRows_ && row < topRow_) setTopRow(row);
  // Puts the row last in view: with rows 1 to 4 shown, asking for row 10 makes row 7 the top one.
  if (row >= topRow_ + visibleRows()) setTopRow(row - visibleRows() + 1);
}

// With 20 rows, one of them fixed, and 4 visible this is 16, so that rows 16 to 19 fill the view.
// When all rows fit it equals the fixed row count and nothing scrolls.
int CellGrid::lastTopRow() const { return qMax(fixedRows_, rows_ - visibleRows()); }

bool CellGrid::isRowShown(int row) const {
  return row < fixedRows_ || (row >= topRow_ && row < topRow_ + visibleRows());
}

void CellGrid::setText(int row, int column, const QString& text) {
  QString& cell = cells_[row * columns_ + column];
  // An unchanged text costs no repaint and is not told to the screen reader.
  if (cell == text) return;
  cell = text;
  update(cellRect(row, column));
  NotifyCell(row, column, QAccessible::NameChanged);
}

// The cell must exist, since cellRect indexes the column widths unchecked. Setting the same cell
// again emits nothing.
void CellGrid::setCurrentCell(int row, int column) {
  if (row == currentRow_ && column == currentColumn_) return;
  update(cellRect(currentRow_, currentColumn_).adjusted(-1, -1, 1, 1));
  currentRow_ = row;
  currentColumn_ = column;
  // Must precede the next cellRect, whose result depends on the top row.
  ensureRowVisible(row);
  update(cellRect(row, column).adjusted(-1, -1, 1, 1));
  if (hasFocus()) NotifyCell(row, column, QAccessible::Focus);
  emit currentCellChanged();
}

void CellGrid::NotifyCell(int row, int column, QAccessible::Event change) {
  // Avoids building accessible objects while nobody listens.
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
  QAccessibleEvent event(grid->tableInterface()->cellAt(row, column), change);
  QAccessible::updateAccessibility(&event);
}

QPoint CellGrid::cellBeside(int row, int column, int arrowKey) const {
  switch (arrowKey) {
    case Qt::Key_Up: row = qMax(fixedRows_, row - 1); break;
    case Qt::Key_Down: row = qMin(rows_ - 1, row + 1); break;
    case Qt::Key_Left: column = qMax(fixedColumns_, column - 1); break;
    case Qt::Key_Right: column = qMin(columns_ - 1, column + 1); break;
    default: break;
  }
  return {column, row};
}

QRect CellGrid::cellRect(int row, int column) const {
  int x = 1;
  for (int c = 0; c < column; ++c) x += columnWidths_[c] + 1;
  const int line = row < fixedRows_ ? row : fixedRows_ + row - topRow_;
  const int y = 1 + line * (rowHeight_ + 1);
  return {x, y, columnWidths_[column], rowHeight_};
}

QPoint CellGrid::cellAt(const QPoint& point) const {
  for (int r = 0; r < rows_; ++r) {
    if (!isRowShown(r)) continue;
    for (int c = 0; c < columns_; ++c) {
      // The extra pixel gives each cell the grid line at its right and bottom, so no gaps lie
      // between cells; only the outer left and top lines belong to none.
      if (cellRect(r, c).adjusted(0, 0, 1, 1).contains(point)) return {c, r};
    }
  }
  return {-1, -1};
}

QSize CellGrid::sizeHint() const {
  if (viewSize_.isValid()) return viewSize_;
  // Three columns of 64 give 1 + 3 * 65 = 196 pixels, the first being the left line.
  int width = 1;
  for (int w : columnWidths_) width += w + 1;
  return {width, 1 + rows_ * (rowHeight_ + 1)};
}

void CellGrid::updateSize() {
  setFixedSize(sizeHint());
  updateScrollBar();
  update();
}

void CellGrid::updateScrollBar() {
  if (!scrollBar_) return;
  setTopRow(topRow_);  // back into the range the new size allows
  const int width = scrollBarWidth();
  // Leaves one pixel free at the top, right and bottom for the frame that paintEvent draws.
  scrollBar_->setGeometry(viewSize_.width() - 1 - width, 1, width, viewSize_.height() - 2);
  scrollBar_->setRange(fixedRows_, lastTopRow());
  scrollBar_->setPageStep(qMax(1, visibleRows()));
  scrollBar_->setValue(topRow_);
  scrollBar_->setVisible(lastTopRow() > fixedRows_);
}

void CellGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.color(QPalette::Base));
  painter.setPen(pal.color(QPalette::Dark));
  // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is shrunk to
  // stay inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  for (int r = 0; r < rows_; ++r) {
    if (!isRowShown(r)) continue;
    for (int c = 0; c < columns_; ++c) {
      const QRect cell = cellRect(r, c);
      const bool fixed = r < fixedRows_ || c < fixedColumns_;
      if (fixed) painter.fillRect(cell, pal.color(QPalette::Button));
      painter.setPen(pal.color(QPalette::Mid));
      painter.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + 1);
      painter.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
      painter.setPen(pal.color(fixed ? QPalette::ButtonText : QPalette::Text));
      // Header rows keep their captions at the left, where their leading blanks place them.
      const Qt::Alignment alignment =
          r < fixedRows_ ? Qt::AlignLeft | Qt::AlignVCenter : alignments_[c];
      painter.drawText(cell.adjusted(kTextMargin, 0, -kTextMargin, 0), alignment, text(r, c));
    }
  }

  if (hasFocus() && isRowShown(currentRow_)) {
    painter.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
    painter.drawRect(cellRect(currentRow_, currentColumn_).adjusted(0, 0, -1, -1));
  }
}

void CellGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const QPoint to = cellBeside(currentRow_, currentColumn_, event->key());
      setCurrentCell(to.y(), to.x());
      return;
    }
    default:
      // Key events arrive accepted. Clearing that first lets the test after the signal show
      // whether a receiver took the key.
      event->ignore();
      emit keyPressed(event);
      if (!event->isAccepted()) QWidget::keyPressEvent(event);
  }
}

void CellGrid::MoveToCellAt(const QPoint& point) {
  const QPoint cell = cellAt(point);
  // A miss is (-1, -1), which fails this test just as a fixed cell does.
  if (cell.y() >= fixedRows_ && cell.x() >= fixedColumns_) setCurrentCell(cell.y(), cell.x());
}

void CellGrid::mousePressEvent(QMouseEvent* event) {
  // A right press moves too, so that a popup opened by it acts on the cell
  // under the pointer.
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
    MoveToCellAt(event->position().toPoint());
  emit mousePressed(event->button(), event->globalPosition().toPoint());
}

void CellGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  MoveToCellAt(event->position().toPoint());
  emit cellDoubleClicked();
}

void CellGrid::wheelEvent(QWheelEvent* event) {
  if (scrollBar_ && scrollBar_->isVisible()) {
    // The bar turns the wheel step into a new value, which reaches setTopRow through valueChanged.
    QApplication::sendEvent(scrollBar_, event);
  } else {
    QWidget::wheelEvent(event);
  }
}

void CellGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The dotted frame of the current cell is drawn only while the grid has the focus.
  update();
}

void CellGrid::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}
