// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/CellGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimerEvent>
#include <utility>

#include "widgets/CellGridAccessible.h"

namespace {
constexpr int kDefaultColumnWidth = 64;
constexpr int kDefaultRowHeight = 16;
constexpr int kTextMargin = 2;
// How long the changed cells of a moment are gathered before a screen reader
// hears of them.
constexpr int kAnnounceDelayMs = 150;
// The width of the frame around the current cell while the grid has the focus.
constexpr int kFocusFrameWidth = 2;
}  // namespace

CellGrid::CellGrid(int rows, int columns, QWidget* parent)
    : QWidget(parent),
      rows_(rows),
      columns_(columns),
      rowHeight_(kDefaultRowHeight),
      columnWidths_(columns, kDefaultColumnWidth),
      alignments_(columns, Qt::AlignLeft | Qt::AlignVCenter),
      cells_(rows * columns),
      changeNoted_(rows * columns, false) {
  CellGridAccessible::InstallFactory();
  setFocusPolicy(Qt::StrongFocus);
  updateSize();
}

void CellGrid::setFixedRows(int count) {
  fixedRows_ = count;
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
  if (scrollBar_) scrollBar_->setValue(row);
  update();
  emit topRowChanged();
}

int CellGrid::visibleRows() const {
  if (!viewSize_.isValid()) return rows_ - fixedRows_;
  return qMax(0, (viewSize_.height() - 1) / (rowHeight_ + 1) - fixedRows_);
}

void CellGrid::ensureRowVisible(int row) {
  if (row >= fixedRows_ && row < topRow_) setTopRow(row);
  if (row >= topRow_ + visibleRows()) setTopRow(row - visibleRows() + 1);
}

int CellGrid::lastTopRow() const { return qMax(fixedRows_, rows_ - visibleRows()); }

bool CellGrid::isRowShown(int row) const {
  return row < fixedRows_ || (row >= topRow_ && row < topRow_ + visibleRows());
}

void CellGrid::setText(int row, int column, const QString& text) {
  QString& cell = cells_[row * columns_ + column];
  if (cell == text) return;
  cell = text;
  update(cellRect(row, column));
  NoteNameChange(row, column);
}

CellGrid::CellReading CellGrid::cellReading(int row, int column) const {
  if (cellReader_ && row >= fixedRows_ && column >= fixedColumns_) {
    return cellReader_(*this, row, column);
  }
  return {text(row, column), {}};
}

void CellGrid::setCurrentCell(int row, int column) {
  if (row == currentRow_ && column == currentColumn_) return;
  update(cellRect(currentRow_, currentColumn_).adjusted(-1, -1, 1, 1));
  currentRow_ = row;
  currentColumn_ = column;
  ensureRowVisible(row);
  update(cellRect(row, column).adjusted(-1, -1, 1, 1));
  if (hasFocus()) NotifyCell(row, column, QAccessible::Focus);
  emit currentCellChanged();
}

void CellGrid::NotifyCell(int row, int column, QAccessible::Event change) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
  QAccessibleInterface* cell = grid ? grid->tableInterface()->cellAt(row, column) : nullptr;
  if (!cell) return;
  QAccessibleEvent event(cell, change);
  QAccessible::updateAccessibility(&event);
}

void CellGrid::NotifyCurrentCellFocusLater() {
  if (!QAccessible::isActive()) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (hasFocus()) NotifyCell(currentRow_, currentColumn_, QAccessible::Focus);
      },
      Qt::QueuedConnection);
}

void CellGrid::NoteNameChange(int row, int column) {
  if (!QAccessible::isActive()) return;
  const int index = row * columns_ + column;
  if (changeNoted_[index]) return;
  changeNoted_[index] = true;
  changedCells_.append(index);
  if (!announceTimer_.isActive()) announceTimer_.start(kAnnounceDelayMs, this);
}

void CellGrid::AnnounceNameChanges() {
  const QVector<int> cells = std::exchange(changedCells_, {});
  for (int index : cells) {
    changeNoted_[index] = false;
    NotifyCell(index / columns_, index % columns_, QAccessible::NameChanged);
  }
}

void CellGrid::timerEvent(QTimerEvent* event) {
  if (event->timerId() != announceTimer_.timerId()) return QWidget::timerEvent(event);
  announceTimer_.stop();
  AnnounceNameChanges();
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
      if (cellRect(r, c).adjusted(0, 0, 1, 1).contains(point)) return {c, r};
    }
  }
  return {-1, -1};
}

QSize CellGrid::sizeHint() const {
  if (viewSize_.isValid()) return viewSize_;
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
  scrollBar_->setGeometry(viewSize_.width() - 1 - width, 1, width, viewSize_.height() - 2);
  scrollBar_->setRange(fixedRows_, lastTopRow());
  scrollBar_->setPageStep(qMax(1, visibleRows()));
  scrollBar_->setValue(topRow_);
  scrollBar_->setVisible(lastTopRow() > fixedRows_);
}

void CellGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QPalette& pal = palette();
  const QRegion& region = event->region();
  const QRect dirty = region.boundingRect();
  painter.fillRect(dirty, pal.color(QPalette::Base));
  painter.setPen(pal.color(QPalette::Dark));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  // Only the cells the paint request reaches are drawn: a recalculation
  // repaints the cells whose text changed, not the whole grid.
  for (int r = 0; r < rows_; ++r) {
    if (!isRowShown(r)) continue;
    const QRect rowArea = cellRect(r, 0).adjusted(0, 0, 0, 1);
    if (rowArea.bottom() < dirty.top() || rowArea.top() > dirty.bottom()) continue;
    for (int c = 0; c < columns_; ++c) {
      const QRect cell = cellRect(r, c);
      if (!region.intersects(cell.adjusted(0, 0, 1, 1))) continue;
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

  // The current cell of a focused grid: a solid frame in the selection
  // colour, which every palette, a high-contrast one too, sets apart from
  // the cells' background.
  if (hasFocus() && isRowShown(currentRow_)) {
    const int half = kFocusFrameWidth / 2;
    painter.setPen(QPen(pal.color(QPalette::Highlight), kFocusFrameWidth, Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cellRect(currentRow_, currentColumn_).adjusted(half, half, -half, -half));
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
      event->ignore();
      emit keyPressed(event);
      if (!event->isAccepted()) QWidget::keyPressEvent(event);
  }
}

void CellGrid::MoveToCellAt(const QPoint& point) {
  const QPoint cell = cellAt(point);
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
    QApplication::sendEvent(scrollBar_, event);
  } else {
    QWidget::wheelEvent(event);
  }
}

void CellGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update(cellRect(currentRow_, currentColumn_).adjusted(-1, -1, 1, 1));
  NotifyCurrentCellFocusLater();
}

void CellGrid::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update(cellRect(currentRow_, currentColumn_).adjusted(-1, -1, 1, 1));
}
