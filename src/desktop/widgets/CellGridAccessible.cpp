// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/CellGridAccessible.h"

#include "widgets/CellGrid.h"

using namespace Qt::StringLiterals;

namespace {

// What an empty cell under the header rows reads as.
const QString kEmptyCellName = u"空き"_s;

// Qt asks factories with the class name of the object and then with those of its base classes, so
// a subclass of CellGrid is served once its base name comes up. Null leaves the object to other
// factories.
QAccessibleInterface* CreateCellGridAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(CellGrid::staticMetaObject.className())) return nullptr;
  auto* grid = qobject_cast<CellGrid*>(object);
  return grid ? new CellGridAccessible(grid) : nullptr;
}

}  // namespace

CellGridAccessible::CellGridAccessible(CellGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {}

CellGridAccessible::~CellGridAccessible() {
  // The cells were registered by this table and have no widget whose end would remove them, so
  // they go with it here.
  for (QAccessible::Id id : std::as_const(cellIds_)) QAccessible::deleteAccessibleInterface(id);
  if (noCellId_) QAccessible::deleteAccessibleInterface(noCellId_);
}

void CellGridAccessible::InstallFactory() {
  // Every grid's constructor calls this; the static makes the installation happen once.
  static const bool installed = [] {
    QAccessible::installFactory(CreateCellGridAccessible);
    return true;
  }();
  Q_UNUSED(installed);
}

CellGrid* CellGridAccessible::grid() const { return static_cast<CellGrid*>(widget()); }

void* CellGridAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast matters: the result travels as a void pointer, so it must already point at the table
  // part of this object.
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

int CellGridAccessible::rowCount() const { return grid()->rowCount(); }

int CellGridAccessible::columnCount() const { return grid()->columnCount(); }

int CellGridAccessible::childCount() const { return rowCount() * columnCount(); }

int CellGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  // Only this table's own cells have a place in it.
  if (!child) return -1;
  const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
  // A caption cell has row -1 and fails hasCell. Comparing with the cached object also turns away
  // a cell of another grid that has the same row and column.
  if (!cell || !grid()->hasCell(cell->rowIndex(), cell->columnIndex()) ||
      CellInterface(cell->rowIndex(), cell->columnIndex()) != child) {
    return -1;
  }
  return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* CellGridAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // Reverses indexOfChild: in a grid of three columns, index 7 is row 2, column 1, as 2 * 3 + 1 =
  // 7.
  return CellInterface(index / columnCount(), index % columnCount());
}

QAccessibleInterface* CellGridAccessible::childAt(int x, int y) const {
  // Screen readers ask in screen coordinates, while the grid's hit test takes its own.
  const QPoint cell = grid()->cellAt(grid()->mapFromGlobal(QPoint(x, y)));
  return cell.y() < 0 ? nullptr : CellInterface(cell.y(), cell.x());
}

QAccessibleInterface* CellGridAccessible::focusChild() const {
  // Without the grid's own focus, no cell counts as focused, and the base class answers for child
  // widgets.
  if (!grid()->hasFocus()) return QAccessibleWidget::focusChild();
  return CellInterface(grid()->currentRow(), grid()->currentColumn());
}

QAccessibleInterface* CellGridAccessible::cellAt(int row, int column) const {
  if (grid()->hasCell(row, column)) return CellInterface(row, column);
  // Positions off the grid share one invisible object, made at the first such request, so that the
  // caller gets an interface instead of null.
  if (!noCellId_) {
    noCellId_ = QAccessible::registerAccessibleInterface(new NoCellAccessible(grid()));
  }
  return QAccessible::accessibleInterface(noCellId_);
}

QAccessibleInterface* CellGridAccessible::columnCaptionCell(int column) const {
  if (!grid()->hasColumnHeaders() || !grid()->hasCell(0, column)) return nullptr;
  // Row -1 marks a caption that belongs to a column but to no row of the grid.
  return CellInterface(-1, column);
}

// Creates each cell object on first use and returns the same one afterwards; indexOfChild relies
// on that identity. The id is kept rather than the pointer, because the object is registered with
// QAccessible, which looks it up.
QAccessibleInterface* CellGridAccessible::CellInterface(int row, int column) const {
  // Captions take the negative keys, column 0 being -1 and column 2 being -3, so they cannot meet
  // a real cell's key, which starts at 0.
  const int index = row < 0 ? -1 - column : row * columnCount() + column;
  if (const auto found = cellIds_.constFind(index); found != cellIds_.constEnd()) {
    return QAccessible::accessibleInterface(*found);
  }
  auto* cell = new CellGridCellAccessible(grid(), row, column);
  cellIds_.insert(index, QAccessible::registerAccessibleInterface(cell));
  return cell;
}

// The grid has no selection of its own; its current cell stands for it.
QList<QAccessibleInterface*> CellGridAccessible::selectedCells() const {
  return {cellAt(grid()->currentRow(), grid()->currentColumn())};
}

QString CellGridAccessible::columnDescription(int column) const {
  if (!grid()->hasCell(0, column)) return {};
  // Captions set on the grid win over the header rows' texts, which are otherwise joined from top
  // to bottom with the blank ones left out.
  if (grid()->hasColumnHeaders()) return grid()->columnHeader(column);
  QStringList captions;
  for (int r = 0; r < grid()->fixedRows(); ++r) captions << grid()->text(r, column).trimmed();
  captions.removeAll(QString());
  return captions.join(u' ');
}

QString CellGridAccessible::rowDescription(int row) const {
  if (!grid()->hasCell(row, 0)) return {};
  QStringList captions;
  // Joins the texts of the fixed columns from left to right, so a grid without any gives an empty
  // description.
  for (int c = 0; c < grid()->fixedColumns(); ++c) captions << grid()->text(row, c).trimmed();
  captions.removeAll(QString());
  return captions.join(u' ');
}

QAccessible::State NoCellAccessible::state() const {
  QAccessible::State state;
  state.invisible = true;
  state.offscreen = true;
  return state;
}

QAccessibleInterface* NoCellAccessible::table() const {
  return table_ ? QAccessible::queryAccessibleInterface(table_) : nullptr;
}

CellGridCellAccessible::CellGridCellAccessible(CellGrid* grid, int row, int column)
    : grid_(grid), row_(row), column_(column) {}

void* CellGridCellAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableCellInterface) {
    return static_cast<QAccessibleTableCellInterface*>(this);
  }
  return nullptr;
}

QWindow* CellGridCellAccessible::window() const {
  // The cell has no window of its own and reports that of the grid's top-level widget, which is
  // null until a native window exists.
  return grid_ ? grid_->window()->windowHandle() : nullptr;
}

QString CellGridCellAccessible::text(QAccessible::Text type) const {
  if (!grid_) return {};
  // Answered before cellReading, because a caption has no cell in the grid to read.
  if (row_ < 0) return type == QAccessible::Name ? grid_->columnHeader(column_) : QString();
  const bool header = row_ < grid_->fixedRows() || column_ < grid_->fixedColumns();
  const CellGrid::CellReading reading = grid_->cellReading(row_, column_);
  switch (type) {
    case QAccessible::Name:
      // Blanks alone count as empty, but a name with content is returned untrimmed.
      if (!reading.name.trimmed().isEmpty()) return reading.name;
      if (!header) return kEmptyCellName;
      // An empty header cell (a corner) reads as its column's caption.
      return row_ < grid_->fixedRows() ? grid_->columnHeader(column_) : reading.name;
    case QAccessible::Description: return reading.description;
    default: return {};
  }
}

QRect CellGridCellAccessible::rect() const {
  // A caption is not drawn anywhere, so it has no rectangle.
  if (!grid_ || row_ < 0) return {};
  const QRect cell = grid_->cellRect(row_, column_);
  return {grid_->mapToGlobal(cell.topLeft()), cell.size()};
}

QAccessible::Role CellGridCellAccessible::role() const {
  // Tested before the columns, so a corner cell, fixed both ways, is a column header.
  if (grid_ && row_ < grid_->fixedRows()) return QAccessible::ColumnHeader;  // a caption too
  if (grid_ && column_ < grid_->fixedColumns()) return QAccessible::RowHeader;
  return QAccessible::Cell;
}

QAccessible::State CellGridCellAccessible::state() const {
  QAccessible::State state;
  if (!grid_) return state;
  // A caption's row of -1 is below any fixed row count, so it counts as fixed even in a grid
  // without header rows.
  const bool fixed = row_ < grid_->fixedRows() || column_ < grid_->fixedColumns();
  state.focusable = !fixed;
  state.selectable = !fixed;
  state.selected = isSelected();
  state.focused = state.selected && grid_->hasFocus();
  // The row test is skipped for captions, which are never scrolled; their visibility follows the
  // grid alone.
  state.invisible = !grid_->isVisible() || (row_ >= 0 && !grid_->isRowShown(row_));
  state.offscreen = state.invisible;
  return state;
}

bool CellGridCellAccessible::isSelected() const {
  return grid_ && grid_->currentRow() == row_ && grid_->currentColumn() == column_;
}

// Every cell of a column, a header row's too, names the column's headers:
// a screen reader asks the first row's cell for the column's header.
QList<QAccessibleInterface*> CellGridCellAccessible::columnHeaderCells() const {
  QList<QAccessibleInterface*> headers;
  // A caption is itself the header, so it names none.
  if (!grid_ || row_ < 0) return headers;
  if (grid_->hasColumnHeaders()) {
    const auto* table = static_cast<CellGridAccessible*>(this->table());
    // The table found through the grid is the one CellGridAccessible that keeps the caption
    // objects, hence the plain cast.
    return {table->columnCaptionCell(column_)};
  }
  for (int r = 0; r < grid_->fixedRows(); ++r) headers << tableInterface()->cellAt(r, column_);
  return headers;
}

// Every cell of a row, a header column's too, names the row's headers.
QList<QAccessibleInterface*> CellGridCellAccessible::rowHeaderCells() const {
  QList<QAccessibleInterface*> headers;
  if (!grid_ || row_ < 0) return headers;
  // Goes through cellAt, so the headers are the table's own cached cells.
  for (int c = 0; c < grid_->fixedColumns(); ++c) headers << tableInterface()->cellAt(row_, c);
  return headers;
}

QAccessibleInterface* CellGridCellAccessible::table() const {
  // Qt keeps one interface per object, so this finds the table that made the cell.
  return grid_ ? QAccessible::queryAccessibleInterface(grid_) : nullptr;
}

// Needs a living grid: table() is null without one, so callers check grid_ first.
QAccessibleTableInterface* CellGridCellAccessible::tableInterface() const {
  return table()->tableInterface();
}
