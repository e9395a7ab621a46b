// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ItemViewAccessible.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QListView>
#include <QTreeView>

#include "widgets/CellGridAccessible.h"

namespace {

// Presents Qt's list and tree views to screen readers as tables, and keeps a scroll area's
// viewport from reporting the focus. One factory picks the interface for an object; the view's
// interface then numbers its children row by row, with a tree's column captions as an extra first
// row. Queries by place, focus or selection are turned from a model index into a shown row, then
// into a child number, and end in one method that makes the child or finds it again. Children are
// registered with Qt's accessibility cache, and the view's interface keeps their ids and deletes
// them.
const QTreeView* AsTree(const QAbstractItemView* view) {
  return qobject_cast<const QTreeView*>(view);
}

// The viewport of a scrolled control (a text browser, a scroll area): its
// control is focused through it, so Qt's own interface says the viewport is
// focused too, and a screen reader searching for the focus finds an object
// of no name inside the control.
class ViewportAccessible : public QAccessibleWidget {
 public:
  // Every other answer stays that of QAccessibleWidget; state() alone differs.
  explicit ViewportAccessible(QWidget* viewport) : QAccessibleWidget(viewport) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focused = false;
    return state;
  }
};

// Having a scroll area as parent is not enough, since the area can have other child widgets; the
// widget must be the very one the area scrolls. A null or parentless widget gives false.
bool IsViewport(const QWidget* widget) {
  const auto* area = widget ? qobject_cast<QAbstractScrollArea*>(widget->parentWidget()) : nullptr;
  return area && area->viewport() == widget;
}

// Null means that this factory has no answer, and Qt goes on to its other factories and the base
// classes. The class name is ignored because the casts already match subclasses on the first call.
// The views are tested before the viewports, though the viewport of a list or tree also passes
// IsViewport and so gets the focus-free interface.
QAccessibleInterface* CreateItemViewAccessible(const QString&, QObject* object) {
  // Asked once per class of the object's class chain, most derived first.
  if (qobject_cast<QListView*>(object) || qobject_cast<QTreeView*>(object))
    return new ItemViewAccessible(static_cast<QAbstractItemView*>(object));
  auto* widget = qobject_cast<QWidget*>(object);
  return IsViewport(widget) ? new ViewportAccessible(widget) : nullptr;
}

// The first entry a tree shows, or none.
QModelIndex FirstShown(const QTreeView* tree) {
  const QAbstractItemModel* model = tree->model();
  const QModelIndex root = tree->rootIndex();
  for (int row = 0; row < model->rowCount(root); ++row) {
    if (!tree->isRowHidden(row, root)) return model->index(row, 0, root);
  }
  return {};
}

// Reads an entry's text as Qt's own item views do: the accessible text, or
// else the shown text.
QString EntryText(const QAbstractItemModel* model, const QModelIndex& index,
                  QAccessible::Text type) {
  switch (type) {
    case QAccessible::Name: {
      const QString text = model->data(index, Qt::AccessibleTextRole).toString();
      return text.isEmpty() ? model->data(index, Qt::DisplayRole).toString() : text;
    }
    case QAccessible::Description:
      return model->data(index, Qt::AccessibleDescriptionRole).toString();
    default: return {};
  }
}

}  // namespace

// The initializer of the static runs once, so later calls do nothing.
void InstallItemViewAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(CreateItemViewAccessible);
    return true;
  }();
  Q_UNUSED(installed);
}

// The role is fixed here from the type of the view; the other methods ask AsTree again each time
// they need the difference.
ItemViewAccessible::ItemViewAccessible(QAbstractItemView* view)
    : QAccessibleWidget(view, AsTree(view) ? QAccessible::Tree : QAccessible::List) {}

ItemViewAccessible::~ItemViewAccessible() {
  // The cache owns registered interfaces, so they must be deleted by id; otherwise they would stay
  // registered after their table is gone.
  for (QAccessible::Id id : std::as_const(childIds_)) QAccessible::deleteAccessibleInterface(id);
  if (noCellId_) QAccessible::deleteAccessibleInterface(noCellId_);
}

QAbstractItemView* ItemViewAccessible::view() const {
  return static_cast<QAbstractItemView*>(widget());
}

void* ItemViewAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast must come before the pointer becomes void*: the table interface is a separate base
  // with an address of its own, and the caller casts the void* straight back to that type.
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

// The list of a combo box belongs to the box, not to the popup that holds it.
QAccessibleInterface* ItemViewAccessible::parent() const {
  QWidget* holder = view()->parentWidget();
  // The popup's class is private to Qt, so it can only be known by its class name. Its parent
  // widget is the combo box.
  if (holder && holder->parentWidget() &&
      qstrcmp(holder->metaObject()->className(), "QComboBoxPrivateContainer") == 0) {
    return QAccessible::queryAccessibleInterface(holder->parentWidget());
  }
  return QAccessibleWidget::parent();
}

// The offset between table rows and child rows. A tree has one caption row before its entries, so
// table row 0 is child row 1; in a list the two are equal.
int ItemViewAccessible::HeaderRows() const { return AsTree(view()) ? 1 : 0; }

int ItemViewAccessible::columnCount() const {
  return view()->model() ? view()->model()->columnCount(view()->rootIndex()) : 0;
}

// A list's rows are the model's rows under the root. A tree's rows are the entries shown now, at
// all depths, so the count changes when a branch opens or shuts and is found by walking them each
// time.
int ItemViewAccessible::rowCount() const {
  const QAbstractItemModel* model = view()->model();
  if (!model) return 0;
  const QTreeView* tree = AsTree(view());
  if (!tree) return model->rowCount(view()->rootIndex());
  int rows = 0;
  for (QModelIndex index = FirstShown(tree); index.isValid(); index = tree->indexBelow(index))
    ++rows;
  return rows;
}

// Turns a table row, without the caption row, into a model index. In a tree it takes `row` steps
// down from the first shown entry, so with a first branch open that has two children, row 2 is its
// second child. A row past the last shown entry ends the walk with an invalid index.
QModelIndex ItemViewAccessible::IndexAt(int row, int column) const {
  const QAbstractItemModel* model = view()->model();
  if (!model || row < 0 || column < 0 || column >= columnCount()) return {};
  const QTreeView* tree = AsTree(view());
  if (!tree) return model->index(row, column, view()->rootIndex());
  QModelIndex index = FirstShown(tree);
  for (int i = 0; i < row && index.isValid(); ++i) index = tree->indexBelow(index);
  return index.isValid() ? index.siblingAtColumn(column) : QModelIndex();
}

// The inverse of IndexAt, or -1 for an index that is invalid, of another model or not shown. In a
// list that means an entry not directly under the root; in a tree, one the walk never meets, such
// as an entry in a shut branch.
int ItemViewAccessible::RowOf(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != view()->model()) return -1;
  const QTreeView* tree = AsTree(view());
  if (!tree) return index.parent() == view()->rootIndex() ? index.row() : -1;
  // The walk runs over column 0, so an index of another column is compared by its row's first
  // entry.
  const QModelIndex entry = index.siblingAtColumn(0);
  int row = 0;
  for (QModelIndex shown = FirstShown(tree); shown.isValid(); shown = tree->indexBelow(shown)) {
    if (shown == entry) return row;
    ++row;
  }
  return -1;
}

// A tree of two columns that shows three entries has (3 + 1) * 2 = 8 children, a list of three
// rows and one column has 3.
int ItemViewAccessible::childCount() const { return (rowCount() + HeaderRows()) * columnCount(); }

// Makes or finds the child of a number. In a tree of two columns, child 5 is child row 2, column
// 1, and so table row 1; children 0 and 1 are the captions. With no columns it returns before the
// division.
QAccessibleInterface* ItemViewAccessible::ChildAt(int index) const {
  const int columns = columnCount();
  if (index < 0 || columns == 0) return nullptr;
  const int row = index / columns;
  const int column = index % columns;
  QModelIndex entry;
  if (row >= HeaderRows()) {
    entry = IndexAt(row - HeaderRows(), column);
    if (!entry.isValid()) return nullptr;
  }
  // Children are kept by place, not by entry. A known child is reused if it is a caption or still
  // stands for the entry now at that place; otherwise it is deleted and the new id replaces the
  // old one, so pointers to the former child must not be kept.
  if (const auto found = childIds_.constFind(index); found != childIds_.constEnd()) {
    QAccessibleInterface* known = QAccessible::accessibleInterface(*found);
    // The entry at a place changes when a tree opens or shuts a branch.
    const auto* item = dynamic_cast<ItemAccessible*>(known);
    if (known && (!item || item->index() == entry)) return known;
    QAccessible::deleteAccessibleInterface(*found);
  }
  QAccessibleInterface* made =
      row < HeaderRows()
          ? static_cast<QAccessibleInterface*>(new ItemViewCaptionAccessible(view(), column))
          : new ItemAccessible(view(), entry);
  childIds_.insert(index, QAccessible::registerAccessibleInterface(made));
  return made;
}

// Common way from a model index to its child, used for the point, the focus and the selection. An
// invalid index, as indexAt gives over empty space, has no row and so gives null.
QAccessibleInterface* ItemViewAccessible::EntryOf(const QModelIndex& index) const {
  const int row = RowOf(index);
  if (row < 0) return nullptr;
  return ChildAt((row + HeaderRows()) * columnCount() + index.column());
}

// Sets the upper bound; ChildAt refuses negative numbers itself.
QAccessibleInterface* ItemViewAccessible::child(int index) const {
  return index < childCount() ? ChildAt(index) : nullptr;
}

// Reverses ChildAt. A caption's number is its column, because captions fill the first child row;
// an entry in table row 1, column 1 of a two-column tree gives (1 + 1) * 2 + 1 = 5. A child of
// another parent, or an entry no longer shown, gives -1.
int ItemViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!child || const_cast<QAccessibleInterface*>(child)->parent() != this) return -1;
  if (const auto* caption = dynamic_cast<const ItemViewCaptionAccessible*>(child))
    return caption->column();
  const auto* item = dynamic_cast<const ItemAccessible*>(child);
  const int row = item ? RowOf(item->index()) : -1;
  return row < 0 ? -1 : (row + HeaderRows()) * columnCount() + item->index().column();
}

QAccessibleInterface* ItemViewAccessible::childAt(int x, int y) const {
  const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
  return EntryOf(view()->indexAt(at));
}

QAccessibleInterface* ItemViewAccessible::focusChild() const {
  return view()->hasFocus() ? EntryOf(view()->currentIndex()) : nullptr;
}

// Rows here leave out the captions: cellAt(0, 0) of a two-column tree is child 2.
QAccessibleInterface* ItemViewAccessible::cellAt(int row, int column) const {
  if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount())
    return ChildAt((row + HeaderRows()) * columnCount() + column);
  // The desktop's accessibility bridge reads the answer without checking it.
  if (!noCellId_) {
    noCellId_ = QAccessible::registerAccessibleInterface(new NoCellAccessible(view()));
  }
  return QAccessible::accessibleInterface(noCellId_);
}

QString ItemViewAccessible::columnDescription(int column) const {
  if (!view()->model() || column < 0 || column >= columnCount()) return {};
  return view()->model()->headerData(column, Qt::Horizontal).toString();
}

// Trees have no row descriptions: their shown row is not a model row, which is what headerData
// expects.
QString ItemViewAccessible::rowDescription(int row) const {
  if (!view()->model() || AsTree(view()) || row < 0 || row >= rowCount()) return {};
  return view()->model()->headerData(row, Qt::Vertical).toString();
}

int ItemViewAccessible::selectedCellCount() const {
  return view()->selectionModel() ? view()->selectionModel()->selectedIndexes().size() : 0;
}

QList<QAccessibleInterface*> ItemViewAccessible::selectedCells() const {
  QList<QAccessibleInterface*> cells;
  if (!view()->selectionModel()) return cells;
  // Selected entries that have no shown row, such as those in a shut branch, are left out.
  for (const QModelIndex& index : view()->selectionModel()->selectedIndexes()) {
    if (QAccessibleInterface* cell = EntryOf(index)) cells << cell;
  }
  return cells;
}

int ItemViewAccessible::selectedColumnCount() const { return selectedColumns().size(); }

int ItemViewAccessible::selectedRowCount() const { return selectedRows().size(); }

QList<int> ItemViewAccessible::selectedColumns() const {
  QList<int> columns;
  if (!view()->selectionModel()) return columns;
  for (const QModelIndex& index : view()->selectionModel()->selectedColumns(0))
    columns << index.column();
  return columns;
}

QList<int> ItemViewAccessible::selectedRows() const {
  QList<int> rows;
  if (!view()->selectionModel()) return rows;
  // The selection model gives the column 0 index of each fully selected row. Model rows in a tree
  // start again at 0 under each parent, so RowOf turns them into shown rows.
  for (const QModelIndex& index : view()->selectionModel()->selectedRows(0)) {
    if (const int row = RowOf(index); row >= 0) rows << row;
  }
  return rows;
}

bool ItemViewAccessible::isColumnSelected(int column) const {
  const QModelIndex index = IndexAt(0, column);
  return index.isValid() && view()->selectionModel() &&
         view()->selectionModel()->isColumnSelected(column, index.parent());
}

// The shown row is first resolved to its entry, since the selection model wants the row under its
// own parent: with a first branch open, shown row 2 may be model row 1 of that branch.
bool ItemViewAccessible::isRowSelected(int row) const {
  const QModelIndex index = IndexAt(row, 0);
  return index.isValid() && view()->selectionModel() &&
         view()->selectionModel()->isRowSelected(index.row(), index.parent());
}

// Shared by the four methods below, whose Rows or Columns flag widens the one index to its whole
// row or column. That index must exist, so a column cannot be selected in a view without rows.
// True means the request reached the selection model.
bool ItemViewAccessible::Select(int row, int column, QItemSelectionModel::SelectionFlags flags) {
  const QModelIndex index = IndexAt(row, column);
  if (!index.isValid() || !view()->selectionModel() ||
      view()->selectionMode() == QAbstractItemView::NoSelection)
    return false;
  // Calling the selection model directly bypasses the view's selection mode, so the old selection
  // is cleared here to keep a single one. Deselecting needs no such step.
  if (view()->selectionMode() == QAbstractItemView::SingleSelection &&
      (flags & QItemSelectionModel::Select))
    flags |= QItemSelectionModel::Clear;
  view()->selectionModel()->select(index, flags);
  return true;
}

bool ItemViewAccessible::selectRow(int row) {
  return Select(row, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool ItemViewAccessible::selectColumn(int column) {
  return Select(0, column, QItemSelectionModel::Select | QItemSelectionModel::Columns);
}

bool ItemViewAccessible::unselectRow(int row) {
  return Select(row, 0, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

bool ItemViewAccessible::unselectColumn(int column) {
  return Select(0, column, QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
}

// Entries moved or removed are made anew when next asked for.
void ItemViewAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
  // The ids must be forgotten along with the interfaces, or ChildAt would look up deleted ones.
  // The cell for places outside the table depends on no entry and stays.
  for (QAccessible::Id id : std::as_const(childIds_)) QAccessible::deleteAccessibleInterface(id);
  childIds_.clear();
}

ItemAccessible::ItemAccessible(QAbstractItemView* view, const QModelIndex& index)
    : view_(view), index_(index) {}

void* ItemAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableCellInterface)
    return static_cast<QAccessibleTableCellInterface*>(this);
  if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

// The guard for most methods below: without a view, a model or a valid index they give an empty
// answer.
bool ItemAccessible::isValid() const { return view_ && view_->model() && index_.isValid(); }

QWindow* ItemAccessible::window() const {
  return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ItemAccessible::table() const {
  return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
}

QString ItemAccessible::text(QAccessible::Text type) const {
  return isValid() ? EntryText(view_->model(), index_, type) : QString();
}

void ItemAccessible::setText(QAccessible::Text, const QString& text) {
  // Only entries the model marks as editable are written; for others the request is dropped
  // silently.
  if (isValid() && (index_.flags() & Qt::ItemIsEditable)) view_->model()->setData(index_, text);
}

QRect ItemAccessible::rect() const {
  if (!isValid()) return {};
  // visualRect is relative to the viewport, so the viewport, not the view, maps it to the screen.
  // An entry without a visual rectangle gets an empty one.
  const QRect shown = view_->visualRect(index_);
  if (shown.isNull()) return {};
  return {view_->viewport()->mapToGlobal(shown.topLeft()), shown.size()};
}

QAccessible::Role ItemAccessible::role() const {
  return AsTree(view_) ? QAccessible::TreeItem : QAccessible::ListItem;
}

QAccessible::State ItemAccessible::state() const {
  QAccessible::State state;
  if (!isValid()) return state;
  const QRect shown(view_->mapToGlobal(QPoint(0, 0)), view_->size());
  // An empty rectangle intersects nothing, so an entry that is not laid out counts as invisible,
  // just like one scrolled out of the view.
  state.invisible = !shown.intersects(rect());
  state.selected = isSelected();
  // Qt's own entries say so whenever they are current; a screen reader then
  // hears two objects focused while the adviser types into a box.
  state.focused = view_->hasFocus() && view_->currentIndex() == index_;
  const QVariant check = index_.data(Qt::CheckStateRole);
  // An entry with a check state that the user may not change is not checkable, yet still tells
  // whether it is checked.
  state.checkable = check.isValid() && (index_.flags() & Qt::ItemIsUserCheckable);
  state.checked = check.toInt() == Qt::Checked;
  if (index_.flags() & Qt::ItemIsSelectable) {
    state.selectable = true;
    state.focusable = true;
    state.multiSelectable = view_->selectionMode() == QAbstractItemView::MultiSelection;
    state.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
  }
  if (const QTreeView* tree = AsTree(view_)) {
    state.expandable = tree->model()->hasChildren(index_);
    state.expanded = tree->isExpanded(index_);
  }
  return state;
}

bool ItemAccessible::isSelected() const {
  return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(index_);
}

int ItemAccessible::rowIndex() const {
  // The cast relies on the factory above, which answers for list and tree views with
  // ItemViewAccessible.
  const auto* view = view_ ? static_cast<ItemViewAccessible*>(table()) : nullptr;
  return view ? view->RowOf(index_) : -1;
}

QList<QAccessibleInterface*> ItemAccessible::columnHeaderCells() const {
  if (!isValid() || !AsTree(view_)) return {};
  // Captions are the table's first children, so the column is also the caption's child number.
  // Lists have no captions.
  return {table()->child(index_.column())};
}

// Toggles the entry's selection, the whole row's where the view selects rows.
void ItemAccessible::doAction(const QString& actionName) {
  if (actionName != toggleAction() || !isValid() || !view_->selectionModel() ||
      view_->selectionMode() == QAbstractItemView::NoSelection)
    return;
  // The flags follow the view's mode and behavior, which the selection model does not know.
  // Selecting in a single-selection view that selects rows gives Select, Clear and Rows; toggling
  // a selected entry there gives Deselect and Rows.
  QItemSelectionModel::SelectionFlags flags =
      isSelected() ? QItemSelectionModel::Deselect : QItemSelectionModel::Select;
  if (!isSelected() && view_->selectionMode() == QAbstractItemView::SingleSelection)
    flags |= QItemSelectionModel::Clear;
  if (view_->selectionBehavior() == QAbstractItemView::SelectRows)
    flags |= QItemSelectionModel::Rows;
  if (view_->selectionBehavior() == QAbstractItemView::SelectColumns)
    flags |= QItemSelectionModel::Columns;
  view_->selectionModel()->select(index_, flags);
}

ItemViewCaptionAccessible::ItemViewCaptionAccessible(QAbstractItemView* view, int column)
    : view_(view), column_(column) {}

bool ItemViewCaptionAccessible::isValid() const {
  // False once the model has lost the column this caption was made for.
  return view_ && view_->model() && column_ < view_->model()->columnCount(view_->rootIndex());
}

QWindow* ItemViewCaptionAccessible::window() const {
  return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ItemViewCaptionAccessible::parent() const {
  return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
}

QString ItemViewCaptionAccessible::text(QAccessible::Text type) const {
  if (!isValid()) return {};
  const QAbstractItemModel* model = view_->model();
  switch (type) {
    case QAccessible::Name: {
      // As with the entries, the accessible text comes first and the shown caption stands in when
      // it is empty.
      const QString text =
          model->headerData(column_, Qt::Horizontal, Qt::AccessibleTextRole).toString();
      return text.isEmpty() ? model->headerData(column_, Qt::Horizontal).toString() : text;
    }
    case QAccessible::Description:
      return model->headerData(column_, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString();
    default: return {};
  }
}

QRect ItemViewCaptionAccessible::rect() const {
  const QTreeView* tree = AsTree(view_);
  if (!isValid() || !tree) return {};
  const QHeaderView* header = tree->header();
  // The section's position already takes sideways scrolling into account, so the header widget
  // itself maps it to the screen. The caption spans the full height of the header.
  return {header->mapToGlobal(QPoint(header->sectionViewportPosition(column_), 0)),
          QSize(header->sectionSize(column_), header->height())};
}

QAccessible::State ItemViewCaptionAccessible::state() const {
  QAccessible::State state;
  const QTreeView* tree = AsTree(view_);
  if (!tree) return state;
  // A tree may hide its header; its captions remain children of the table and are only marked
  // invisible.
  state.invisible = !tree->header()->isVisible();
  state.disabled = !tree->header()->isEnabled();
  return state;
}
