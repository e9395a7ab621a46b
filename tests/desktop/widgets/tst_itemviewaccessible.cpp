// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>
#include <bit>
#include <functional>
#include <memory>

#include "widgets/ItemViewAccessible.h"

using namespace Qt::StringLiterals;

// The program's lists and trees read to a screen reader as Qt's own do, but
// for the focus: an entry says it is focused only while its view has the
// keyboard focus. Each view is made twice, one read through Qt's interfaces
// (before the program's are installed) and one through the program's.

namespace {

using MakeView = std::function<QAbstractItemView*(QWidget*)>;

QAbstractItemView* MakeList(QWidget* window) {
  auto* list = new QListWidget(window);
  list->addItems({u"01 乾草"_s, u"02 圧片トウモロコシ"_s, u"03 大豆粕"_s});
  list->item(2)->setFlags(list->item(2)->flags() | Qt::ItemIsUserCheckable);
  list->item(2)->setCheckState(Qt::Checked);
  list->item(0)->setData(Qt::AccessibleDescriptionRole, u"粗飼料"_s);
  list->setCurrentRow(1);
  return list;
}

// A tree as the help's contents: no header shown, one branch open.
QAbstractItemView* MakeContents(QWidget* window) {
  auto* tree = new QTreeWidget(window);
  tree->setHeaderHidden(true);
  auto* first = new QTreeWidgetItem(tree, {u"主画面"_s});
  new QTreeWidgetItem(first, {u"牛設定"_s});
  new QTreeWidgetItem(first, {u"給与飼料"_s});
  auto* second = new QTreeWidgetItem(tree, {u"印刷"_s});
  new QTreeWidgetItem(second, {u"プレビュー"_s});
  tree->expandItem(first);
  tree->setCurrentItem(first->child(1));
  return tree;
}

// A tree of two columns with its header, as a file dialog's detail view.
QAbstractItemView* MakeDetails(QWidget* window) {
  auto* tree = new QTreeWidget(window);
  tree->setHeaderLabels({u"名前"_s, u"サイズ"_s});
  auto* folder = new QTreeWidgetItem(tree, {u"plans"_s, QString()});
  new QTreeWidgetItem(folder, {u"ruvo.sek"_s, u"12 KB"_s});
  new QTreeWidgetItem(tree, {u"feeds.csv"_s, u"3 KB"_s});
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setCurrentItem(tree->topLevelItem(1), 1);
  return tree;
}

// The list of a combo box, which belongs to the box.
QAbstractItemView* MakeComboList(QWidget* window) {
  auto* box = new QComboBox(window);
  box->addItems({u"A4"_s, u"B5"_s});
  box->setCurrentIndex(1);
  box->setGeometry(10, 40, 120, 24);
  // Its current entry is the one chosen when it last popped up.
  box->view()->setCurrentIndex(box->model()->index(1, 0));
  return box->view();
}

// What a screen reader reads of a view's entries, one line per child. Qt's
// own entries hand out new header cells that no cache keeps: with
// `ownHeaders` the reading hands them to the cache and deletes them.
QStringList Reading(QAbstractItemView* view, bool withFocus, bool ownHeaders = false) {
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(view);
  QAccessibleTableInterface* table = reader->tableInterface();
  QAccessibleInterface* focus = withFocus ? reader->focusChild() : nullptr;
  QStringList lines{u"role %1 rows %2 columns %3 children %4 focus %5 in %6"_s.arg(reader->role())
                        .arg(table->rowCount())
                        .arg(table->columnCount())
                        .arg(reader->childCount())
                        .arg(focus ? reader->indexOfChild(focus) : -2)
                        .arg(reader->parent()->role())};
  const QPoint origin = view->mapToGlobal(QPoint(0, 0));
  for (int i = 0; i < reader->childCount(); ++i) {
    QAccessibleInterface* child = reader->child(i);
    QAccessible::State state = child->state();
    if (!withFocus) state.focused = false;
    const QRect rect = child->rect().translated(-origin);
    QString line = u"%1 role %2 [%3|%4] state %5 rect %6,%7 %8x%9 back %10"_s.arg(i)
                       .arg(child->role())
                       .arg(child->text(QAccessible::Name), child->text(QAccessible::Description))
                       .arg(QString::number(quint64(std::bit_cast<quint64>(state)), 16))
                       .arg(rect.x())
                       .arg(rect.y())
                       .arg(rect.width())
                       .arg(rect.height())
                       .arg(reader->indexOfChild(child));
    if (QAccessibleTableCellInterface* cell = child->tableCellInterface()) {
      const QList<QAccessibleInterface*> headers = cell->columnHeaderCells();
      line += u" at %1,%2 selected %3 headers %4"_s.arg(cell->rowIndex())
                  .arg(cell->columnIndex())
                  .arg(cell->isSelected())
                  .arg(headers.size());
      if (ownHeaders) {
        for (QAccessibleInterface* header : headers)
          QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(header));
      }
    }
    if (QAccessibleActionInterface* actions = child->actionInterface())
      line += u" actions "_s + actions->actionNames().join(u',');
    lines << line;
  }
  return lines;
}

}  // namespace

class TestItemViewAccessible : public QObject {
  Q_OBJECT

  // Each view read through Qt's own interfaces, by its row's name.
  QHash<QString, QStringList> qtReadings_;
  QHash<QString, QStringList> qtFocusedReadings_;

  static QList<std::pair<QString, MakeView>> Views() {
    return {{u"list"_s, MakeList},
            {u"contents"_s, MakeContents},
            {u"details"_s, MakeDetails},
            {u"combo box"_s, MakeComboList}};
  }

  // A window of a box and `make`'s view, shown, with the box focused.
  static std::unique_ptr<QWidget> Show(const MakeView& make, QAbstractItemView*& view) {
    auto window = std::make_unique<QWidget>();
    window->resize(300, 240);
    view = make(window.get());
    if (view->parentWidget() == window.get()) view->setGeometry(10, 40, 280, 190);
    auto* box = new QLineEdit(window.get());
    box->setGeometry(10, 10, 200, 24);
    window->show();
    QApplication::setActiveWindow(window.get());
    box->setFocus();
    return window;
  }

 private slots:
  void initTestCase() {
    for (const auto& [name, make] : Views()) {
      QAbstractItemView* view = nullptr;
      const auto window = Show(make, view);
      qtReadings_[name] = Reading(view, false, true);
      view->setFocus();
      qtFocusedReadings_[name] = Reading(view, true, true);
    }
    InstallItemViewAccessibility();
  }

  void readsAsQtsOwnButForFocus_data() {
    QTest::addColumn<MakeView>("make");
    for (const auto& [name, make] : Views()) QTest::newRow(qPrintable(name)) << make;
  }
  void readsAsQtsOwnButForFocus() {
    QFETCH(MakeView, make);
    QAbstractItemView* view = nullptr;
    const auto window = Show(make, view);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(view);
    QVERIFY(dynamic_cast<ItemViewAccessible*>(reader));
    QCOMPARE(Reading(view, false), qtReadings_.value(QTest::currentDataTag()));
    // While the box has the focus no entry says it is focused; Qt's own
    // current entry does.
    for (int i = 0; i < reader->childCount(); ++i)
      QVERIFY2(!reader->child(i)->state().focused, qPrintable(QString::number(i)));
    QCOMPARE(reader->focusChild(), nullptr);

    // With the focus on the view its current entry says so, as Qt's does. (A
    // combo box's list takes the focus only while it pops up.)
    if (!view->isVisible()) return;
    view->setFocus();
    QCOMPARE(Reading(view, true), qtFocusedReadings_.value(QTest::currentDataTag()));
    QAccessibleInterface* current = reader->focusChild();
    QVERIFY(current && current->state().focused);
    QCOMPARE(current->tableCellInterface()->columnIndex(), view->currentIndex().column());
  }

  // Opening or shutting a branch moves the entries below it; a screen reader
  // reads each entry at its new place, and out of range gets empty answers.
  void entriesFollowATreeThatOpensAndShuts() {
    QAbstractItemView* view = nullptr;
    const auto window = Show(MakeContents, view);
    auto* tree = static_cast<QTreeWidget*>(view);
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(view)->tableInterface();
    QCOMPARE(table->cellAt(3, 0)->text(QAccessible::Name), u"印刷"_s);
    tree->collapseItem(tree->topLevelItem(0));
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), u"印刷"_s);
    QCOMPARE(table->cellAt(1, 0)->tableCellInterface()->rowIndex(), 1);
    for (const auto& [row, column] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 1}}) {
      QAccessibleInterface* none = table->cellAt(row, column);
      QVERIFY(none);
      QVERIFY(none->text(QAccessible::Name).isEmpty());
      QCOMPARE(none->tableCellInterface()->rowExtent(), 0);
    }
    QCOMPARE(table->columnDescription(-1), QString());
    QCOMPARE(table->rowDescription(5), QString());
  }
};

QTEST_MAIN(TestItemViewAccessible)
#include "tst_itemviewaccessible.moc"
