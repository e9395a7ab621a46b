// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemView;

// Only the control with the keyboard focus says it is focused. Makes every
// list view and tree view of the program (its lists, the help's contents,
// the lists of its combo boxes and of the file dialogs) answer a screen
// reader with the interfaces below: they read as Qt's own do, but an entry
// says it is focused only while its view has the keyboard focus and the
// entry is the current one, so a list whose current entry follows a box
// being typed into leaves the focus to the box. The viewport of a scrolled
// control (a text browser) no longer says it is focused beside its control.
// Once per program, at start.
void InstallItemViewAccessibility();

// A list or tree view as a table for screen readers. Its children are read
// row by row; a tree's first row is its header's captions, and its rows
// are the entries shown, in the order shown. Every index a screen reader
// passes is checked: one outside the view gets an empty answer.
class ItemViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ItemViewAccessible(QAbstractItemView* view);
  // Deletes the entries handed out, which the accessibility cache holds by id.
  ~ItemViewAccessible() override;

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessibleInterface* parent() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override;
  int selectedRowCount() const override;
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override;
  QList<int> selectedRows() const override;
  bool isColumnSelected(int column) const override;
  bool isRowSelected(int row) const override;
  bool selectRow(int row) override;
  bool selectColumn(int column) override;
  bool unselectRow(int row) override;
  bool unselectColumn(int column) override;
  void modelChange(QAccessibleTableModelChangeEvent*) override;

  QAbstractItemView* view() const;
  // The entry of `index` shown in the view; -1 for a hidden or foreign one.
  int RowOf(const QModelIndex& index) const;

 private:
  // The model index of the entry in row `row` of the rows shown, or none.
  QModelIndex IndexAt(int row, int column) const;
  int HeaderRows() const;
  // The child at `index` (a header caption or an entry), made on first use.
  QAccessibleInterface* ChildAt(int index) const;
  QAccessibleInterface* EntryOf(const QModelIndex& index) const;
  bool Select(int row, int column, QItemSelectionModel::SelectionFlags flags);

  // By child index; an entry is made anew when its index moved away.
  mutable QHash<int, QAccessible::Id> childIds_;
  // The answer of cellAt outside the view, made on first use.
  mutable QAccessible::Id noCellId_ = 0;
};

// One entry of a list or tree view: its text is the model's accessible text
// or shown text.
class ItemAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
 public:
  ItemAccessible(QAbstractItemView* view, const QModelIndex& index);

  void* interface_cast(QAccessible::InterfaceType type) override;
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return table(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text type, const QString& text) override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;

  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return index_.column(); }
  int rowIndex() const override;
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

  QStringList actionNames() const override { return {toggleAction()}; }
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  const QPersistentModelIndex& index() const { return index_; }

 private:
  QPointer<QAbstractItemView> view_;
  QPersistentModelIndex index_;
};

// The caption of one column of a tree view, from its header.
class ItemViewCaptionAccessible : public QAccessibleInterface {
 public:
  ItemViewCaptionAccessible(QAbstractItemView* view, int column);

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
  QAccessible::State state() const override;

  int column() const { return column_; }

 private:
  QPointer<QAbstractItemView> view_;
  int column_;
};
