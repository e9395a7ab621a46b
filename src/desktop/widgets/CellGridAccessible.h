// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class CellGrid;

// A grid as a table for screen readers: its cells are the table's children,
// read row by row, the fixed rows and columns are their headers (or the
// column captions the grid was given) and the current cell is the one
// selected cell. Every index a screen reader passes is checked: one outside
// the grid gets an empty answer. cellAt outside the grid gives a cell of no
// place, no text and no extent rather than null, since the desktop's
// accessibility bridge asks some requests' answers of the cell it returns
// without checking it.
class CellGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit CellGridAccessible(CellGrid* grid);
  // Deletes the cells handed out, which the accessibility cache holds by id.
  ~CellGridAccessible() override;

  // Makes every CellGrid answer with this interface; the first grid calls it.
  static void InstallFactory();

  void* interface_cast(QAccessible::InterfaceType type) override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override { return 1; }
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  CellGrid* grid() const;
  // The interface of (row, column), made on first use; row -1 is the column
  // caption that the grid does not show.
  QAccessibleInterface* CellInterface(int row, int column) const;

 public:
  // The caption of a column given apart from the grid's rows, or null.
  QAccessibleInterface* columnCaptionCell(int column) const;

 private:
  // By row * columns + column; a column caption by -1 - column.
  mutable QHash<int, QAccessible::Id> cellIds_;
  // The answer of cellAt outside the grid, made on first use.
  mutable QAccessible::Id noCellId_ = 0;
};

// What cellAt answers for a place outside its table (a grid, a list): a
// cell of no text, no place and no extent, in the table but not one of its
// children.
class NoCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  explicit NoCellAccessible(QWidget* table) : table_(table) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }
  bool isValid() const override { return !table_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return table(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override;

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return -1; }
  int rowIndex() const override { return -1; }
  int columnExtent() const override { return 0; }
  int rowExtent() const override { return 0; }
  QAccessibleInterface* table() const override;

 private:
  QPointer<QWidget> table_;
};

// One cell of a CellGrid: its shown text is its name, 「空き」 for an empty
// cell under the header rows. Row -1 is a column caption the grid does not
// show (CellGrid::setColumnHeaders).
class CellGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellGridCellAccessible(CellGrid* grid, int row, int column);

  void* interface_cast(QAccessible::InterfaceType type) override;

  bool isValid() const override { return !grid_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return table(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;

  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  QAccessibleTableInterface* tableInterface() const;

  QPointer<CellGrid> grid_;
  int row_;
  int column_;
};
