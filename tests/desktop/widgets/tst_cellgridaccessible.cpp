// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "app/MainWindow.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "nutrition/Calculation.h"
#include "ration/RationGrids.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"
#include "widgets/Announcer.h"
#include "widgets/CellGrid.h"
#include "widgets/Fonts.h"
#include "widgets/ListBox.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// Writes straight into the store and refreshes nothing, so the grids show the feed only after a
// call such as ShowRationWithHay. dcp and tdn land at indices 3 and 4 of Values; the other numbers
// are the same for every feed.
void PutFeed(int slot, const QString& name, float dcp, float tdn, float amount) {
  RationSlot& s = store().Ration[slot];
  s.Name = name;
  s.Values = {0, 88, 10, dcp, tdn, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40};
  s.Amount = amount;
  store().PriceTable[slot] = {1, 40};
}

// A cell event as a screen reader receives it.
struct CellEvent {
  QAccessible::Event type;
  // Used as an identity only: tests compare it with the interface queried from a grid.
  QAccessibleInterface* table;
  int row;
  int column;
  // Read while the event is being delivered, because the focus may have moved on by the time a
  // test looks.
  bool focused;
};
// Global because QAccessible takes a plain function as its update handler, which cannot carry a
// test object along.
QList<CellEvent> g_events;

void RecordCellEvent(QAccessibleEvent* event) {
  QAccessibleInterface* iface = event->accessibleInterface();
  QAccessibleTableCellInterface* cell = iface ? iface->tableCellInterface() : nullptr;
  // Events from whole widgets have no table cell interface and are dropped, so the counts in the
  // tests are counts of cell events.
  if (!cell) return;
  g_events.append({event->type(), cell->table(), cell->rowIndex(), cell->columnIndex(),
                   bool(iface->state().focused)});
}

}  // namespace

// Compares what the accessibility interfaces say with what the grids themselves hold. For each
// test, init builds a real main window over a fresh store and cleanup takes it down. Tests of
// announcements first bring the grid into its starting state, then call StartListening, act, and
// read g_events.
class TestCellGridAccessible : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> work_;
  // Declared after work_, so it is destroyed before the directory its settings path points into.
  std::unique_ptr<MainWindow> main_;

  // Maps the row names of the data functions to grids. Any name other than the first three gives
  // ration grid 2, which is how "right ration" is found.
  CellGrid* GridNamed(const QString& name) const {
    if (name == u"result"_s) return main_->resultGrid();
    if (name == u"indicator"_s) return main_->indicatorGrid();
    return main_->rationGrids()->grid(name == u"left ration"_s ? 1 : 2);
  }

  // The order matters: the store is changed first, the ration grids are refilled from it, and the
  // results are recalculated before they are shown. Slot 3 is the hay that init puts in.
  void ShowRationWithHay(float kg) {
    store().Ration[3].Amount = kg;
    main_->rationGrids()->RefreshRationGrids();
    Recalculate();
    main_->ShowResults();
  }

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  // A cow in milk on a ration in both grids, its results shown.
  void init() {
    work_ = std::make_unique<TempDir>();
    QDir::setCurrent(work_->root());
    work_->write(u"Food.rvf"_s, QByteArray());
    ResetStore();
    InstallScriptedPlatform();
    store().Settings = FirstRunSettings();
    store().Settings.SettingsPath = work_->path(u"ruvo_win.ini"_s);
    // Set before the window is made, so the window is constructed and loaded with these settings
    // in place.
    store().Settings.DefaultCow.Milk = 30;
    main_ = std::make_unique<MainWindow>();
    main_->Load();
    main_->activateWindow();
    // The focus tests need an active window, since a widget gets the keyboard focus only in one.
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    // The feeds are put in after Load, so nothing Load does to the store can replace them.
    PutFeed(10, u"ビート"_s, 0, 70, 0);
    PutFeed(14, u"配合 "_s, 10, 62.3f, 12.5f);
    PutFeed(3, u"乾草"_s, 5, 50, 0);
    ShowRationWithHay(3.25f);
  }

  // Records the cells' announcements from now on. Qt announces only while
  // a screen reader may listen (screenreader.sh runs this test so), never
  // on the offscreen platform.
  static bool StartListening() {
    if (!QAccessible::isActive()) return false;
    QTest::qWait(400);  // what changed before has been told
    QAccessible::installUpdateHandler(RecordCellEvent);
    return true;
  }

  void cleanup() {
    // The handler outlives a test unless it is removed. Taking it off first keeps the window's
    // destruction from adding to g_events.
    QAccessible::installUpdateHandler(nullptr);
    g_events.clear();
    main_.reset();
  }

  void everyCellReadsAsShown_data() {
    QTest::addColumn<QString>("grid");
    QTest::newRow("result") << u"result"_s;
    QTest::newRow("indicator") << u"indicator"_s;
    QTest::newRow("left ration") << u"left ration"_s;
    QTest::newRow("right ration") << u"right ration"_s;
  }

  // Walks every cell, headers included, and checks its name, place, identity, rectangle, role and
  // headers against the grid's own answers.
  void everyCellReadsAsShown() {
    QFETCH(QString, grid);
    CellGrid* g = GridNamed(grid);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(g);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Table);
    QAccessibleTableInterface* table = iface->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), g->rowCount());
    QCOMPARE(table->columnCount(), g->columnCount());
    QCOMPARE(iface->childCount(), g->rowCount() * g->columnCount());
    QVERIFY(!table->caption() && !table->summary());

    int filled = 0;
    for (int r = 0; r < g->rowCount(); ++r) {
      for (int c = 0; c < g->columnCount(); ++c) {
        QAccessibleInterface* cell = table->cellAt(r, c);
        QVERIFY(cell && cell->isValid());
        const bool header = r < g->fixedRows() || c < g->fixedColumns();
        const bool empty = g->text(r, c).trimmed().isEmpty();
        // Four cases: a filled cell is read with its text untrimmed, an empty data cell gets a
        // spoken word for emptiness, an empty cell in a fixed row takes the column's header, and
        // an empty cell in a fixed column stays as blank as it is.
        const QString said = !empty               ? g->text(r, c)
                             : !header            ? u"空き"_s
                             : r < g->fixedRows() ? g->columnHeader(c)
                                                  : g->text(r, c);
        QCOMPARE(cell->text(QAccessible::Name), said);
        filled += !empty;
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        QVERIFY(place);
        QCOMPARE(place->rowIndex(), r);
        QCOMPARE(place->columnIndex(), c);
        QCOMPARE(place->table(), iface);
        QCOMPARE(cell->parent(), iface);
        // One interface per cell, found again by place, by index and by point.
        QCOMPARE(table->cellAt(r, c), cell);
        // Children are numbered row by row: with 5 columns, the cell at row 2, column 3 is child 2
        // * 5 + 3 = 13.
        const int index = r * g->columnCount() + c;
        QCOMPARE(iface->child(index), cell);
        QCOMPARE(iface->indexOfChild(cell), index);
        QCOMPARE(QAccessible::accessibleInterface(QAccessible::uniqueId(cell)), cell);
        // A row that is not shown has no place on the screen to compare, so rectangle and hit test
        // are left to shown rows.
        if (g->isRowShown(r)) {
          QCOMPARE(cell->rect(),
                   QRect(g->mapToGlobal(g->cellRect(r, c).topLeft()), g->cellRect(r, c).size()));
          QCOMPARE(iface->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        }
        QCOMPARE(cell->role() == QAccessible::Cell, !header);
        // Every column has a header, the grid's header row or a caption of its own.
        const QList<QAccessibleInterface*> columnHeaders = place->columnHeaderCells();
        QVERIFY(!columnHeaders.isEmpty());
        // Only the fixed columns may have a header whose name is blank.
        QVERIFY(!columnHeaders.first()->text(QAccessible::Name).trimmed().isEmpty() ||
                c < g->fixedColumns());
        QCOMPARE(columnHeaders.first()->role(), QAccessible::ColumnHeader);
        if (g->hasColumnHeaders()) {
          QCOMPARE(columnHeaders.first()->text(QAccessible::Name), g->columnHeader(c));
          QCOMPARE(table->columnDescription(c), g->columnHeader(c));
          // Captions of this kind are not cells of the grid, so they have no index among its
          // children.
          QCOMPARE(iface->indexOfChild(columnHeaders.first()), -1);
        }
        QCOMPARE(place->rowHeaderCells().size(), g->fixedColumns());
        if (!header) {
          // Without captions of its own, a grid with one fixed row uses the cells of row 0 as
          // headers: the very same interfaces cellAt returns, not copies.
          if (g->fixedRows() == 1 && !g->hasColumnHeaders()) {
            QCOMPARE(place->columnHeaderCells().first(), table->cellAt(0, c));
            // Descriptions are trimmed, while the cell's name above keeps its spaces.
            QCOMPARE(table->columnDescription(c), g->text(0, c).trimmed());
          }
          if (g->fixedColumns() == 1) {
            QCOMPARE(place->rowHeaderCells().first(), table->cellAt(r, 0));
            QCOMPARE(table->rowDescription(r), g->text(r, 0).trimmed());
          }
        }
      }
    }
    // Keeps the loop from passing on a nearly empty grid: with 10 rows at least 11 cells must hold
    // text, so one heading per row is not enough.
    QVERIFY2(filled > g->rowCount(), "the ration's results are shown");
    // The selection is exactly the current cell.
    QCOMPARE(table->selectedCells(),
             QList<QAccessibleInterface*>{table->cellAt(g->currentRow(), g->currentColumn())});
  }

  // A screen reader may ask for any index: outside the grid every answer is
  // empty, never a crash nor another cell's text.
  void indicesOutsideTheGridGetEmptyAnswers_data() { everyCellReadsAsShown_data(); }

  void indicesOutsideTheGridGetEmptyAnswers() {
    QFETCH(QString, grid);
    CellGrid* g = GridNamed(grid);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(g);
    QAccessibleTableInterface* table = iface->tableInterface();
    const int rows = g->rowCount(), columns = g->columnCount(), cells = rows * columns;
    // Both sides of each edge: for 4 rows these are -1, 0, 3 and 4.
    for (int r : {-1, 0, rows - 1, rows}) {
      const bool rowInside = r >= 0 && r < rows;
      // The row test comes first, so the grid is not asked for the text of a row it does not have.
      QCOMPARE(table->rowDescription(r).isEmpty(),
               !rowInside || g->fixedColumns() == 0 || g->text(r, 0).trimmed().isEmpty());
      // Selecting whole rows is refused inside the grid as well as outside it.
      QVERIFY(!table->isRowSelected(r) && !table->selectRow(r) && !table->unselectRow(r));
      for (int c : {-1, 0, columns - 1, columns}) {
        const bool inside = rowInside && c >= 0 && c < columns;
        // Outside: a cell of no place, no text and no extent, never null.
        QAccessibleInterface* cell = table->cellAt(r, c);
        QVERIFY(cell && cell->tableCellInterface());
        QCOMPARE(iface->indexOfChild(cell) >= 0, inside);
        if (!inside) {
          QCOMPARE(cell->text(QAccessible::Name), QString());
          QCOMPARE(cell->tableCellInterface()->rowExtent(), 0);
          QCOMPARE(cell->tableCellInterface()->columnExtent(), 0);
          QVERIFY(cell->tableCellInterface()->columnHeaderCells().isEmpty());
        }
        // These answers depend on the column alone, so one pass, at row 0, is enough.
        if (r == 0) {
          const bool columnInside = c >= 0 && c < columns;
          if (!columnInside) QCOMPARE(table->columnDescription(c), QString());
          QVERIFY(!table->isColumnSelected(c) && !table->selectColumn(c) &&
                  !table->unselectColumn(c));
        }
      }
    }
    for (int index : {-1, 0, cells - 1, cells}) {
      QCOMPARE(iface->child(index) != nullptr, index >= 0 && index < cells);
    }
    QCOMPARE(iface->indexOfChild(nullptr), -1);
    QCOMPARE(iface->childAt(-10000, -10000), nullptr);
    // A column description past the last column is not the next row's heading.
    QCOMPARE(table->columnDescription(columns), QString());
    QCOMPARE(table->columnDescription(-1), QString());
  }

  // The cells' interfaces live as long as their grid.
  void cellsGoWithTheirGrid() {
    auto* grid = new CellGrid(3, 2);
    grid->setText(1, 1, u"12.5"_s);
    QAccessibleInterface* cell =
        QAccessible::queryAccessibleInterface(grid)->tableInterface()->cellAt(1, 1);
    QCOMPARE(cell->text(QAccessible::Name), u"12.5"_s);
    // The id is taken while the cell still exists. After the delete the pointer must not be
    // touched, and the id is the only way left to ask for the cell.
    const QAccessible::Id id = QAccessible::uniqueId(cell);
    delete grid;
    QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
  }

  // A new amount changes some results: exactly the cells whose text changed
  // are announced, in every grid.
  void changedResultsAreAnnouncedCellByCell() {
    const QList<CellGrid*> grids = {main_->resultGrid(), main_->indicatorGrid(),
                                    main_->rationGrids()->grid(1)};
    // One list per grid, in row by row order, taken before the amounts change; before[n][i] is
    // cell i of grids[n].
    QList<QStringList> before;
    for (CellGrid* g : grids) {
      QStringList texts;
      for (int i = 0; i < g->rowCount() * g->columnCount(); ++i) {
        // With 3 columns, i = 7 is row 7 / 3 = 2, column 7 % 3 = 1.
        texts << g->text(i / g->columnCount(), i % g->columnCount());
      }
      before << texts;
    }
    if (!StartListening()) QSKIP("no screen reader listens on this platform");

    // Two recalculations in one moment (a burst of keys): each changed cell
    // is told once, after the burst.
    ShowRationWithHay(4.0f);
    ShowRationWithHay(6.5f);
    // Nothing may be told during the calls themselves; the announcements wait for the event loop.
    QVERIFY(g_events.isEmpty());
    QTRY_VERIFY(!g_events.isEmpty());
    // The wait above ends at the first event. This gives the remaining cells and grids time to be
    // told too, as well as any unwanted repeat.
    QTest::qWait(50);

    for (int n = 0; n < grids.size(); ++n) {
      CellGrid* g = grids[n];
      QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g);
      // Holds the cells that differ between the start and the final state; the texts shown for 4.0
      // kg in between do not count.
      QSet<QPair<int, int>> changed;
      for (int i = 0; i < g->rowCount() * g->columnCount(); ++i) {
        const int r = i / g->columnCount(), c = i % g->columnCount();
        if (g->text(r, c) != before[n][i]) changed.insert({r, c});
      }
      QSet<QPair<int, int>> announced;
      int told = 0;
      for (const CellEvent& e : std::as_const(g_events)) {
        if (e.table == table && e.type == QAccessible::NameChanged) {
          announced.insert({e.row, e.column});
          ++told;
        }
      }
      // The set swallows repeats but the counter does not: a cell told twice among 4 changed ones
      // gives 5 against 4.
      QCOMPARE(told, announced.size());
      // Without a changed cell in each grid, the comparison below could hold for two empty sets.
      QVERIFY2(!changed.isEmpty(), qPrintable(g->objectName()));
      QCOMPARE(announced, changed);
    }
  }

  void movingTheCurrentCellAnnouncesItsFocus() {
    CellGrid* g = main_->resultGrid();
    // Position and focus are settled before listening starts, so the key press is the only source
    // of events.
    g->setCurrentCell(1, 1);
    g->setFocus();
    QTRY_VERIFY(g->hasFocus());
    if (!StartListening()) QSKIP("no screen reader listens on this platform");

    QTest::keyClick(g, Qt::Key_Down);
    // Checked without waiting: a focus move is told at once, unlike the changed results, which are
    // gathered first.
    QCOMPARE(g_events.size(), 1);
    const CellEvent& e = g_events.first();
    QCOMPARE(e.type, QAccessible::Focus);
    QCOMPARE(e.table, QAccessible::queryAccessibleInterface(g));
    // QPoint takes x first, so the column comes before the row; a failure then prints both
    // numbers.
    QCOMPARE(QPoint(e.column, e.row), QPoint(g->currentColumn(), g->currentRow()));
    QVERIFY(e.focused);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g);
    QCOMPARE(table->focusChild(),
             table->tableInterface()->cellAt(g->currentRow(), g->currentColumn()));

    g->setCurrentCell(g->currentRow(), g->currentColumn());  // no move, no word
    QCOMPARE(g_events.size(), 1);
  }

  // Enter in the amount editor: the focus is back on the edited cell, which a
  // screen reader is told, and the new results are announced.
  void anEnteredAmountLeavesTheFocusOnItsCell() {
    CellGrid* g = main_->rationGrids()->grid(2);
    g->setCurrentCell(3, 2);  // slot 14, the mix
    g->setFocus();
    QTRY_VERIFY(g->hasFocus());
    // No skip here: without a listener the editor, the focus, the stored amount and the last
    // announcement are still checked.
    const bool listening = StartListening();

    // The digit is typed into the grid, which opens the amount editor with the focus; Return then
    // stores 8.
    QTest::keyClicks(g, u"8"_s);
    TextBox* editor = main_->rationGrids()->amountEditor();
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(editor->accessibleName(), u"14 配合 給与量 kg"_s);
    // Drops the events of opening the editor, so the focus event looked for below must come from
    // its closing.
    g_events.clear();
    QTest::keyClick(editor, Qt::Key_Return);

    QTRY_VERIFY(g->hasFocus());
    QCOMPARE(QPoint(g->currentColumn(), g->currentRow()), QPoint(2, 3));
    QCOMPARE(store().Ration[14].Amount, 8.0f);
    QVERIFY2(LastAnnouncement(main_.get()).contains(u"飼料費"_s),
             qPrintable(LastAnnouncement(main_.get())));
    if (!listening) return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g);
    QTRY_VERIFY(std::any_of(g_events.cbegin(), g_events.cend(), [&](const CellEvent& e) {
      return e.type == QAccessible::Focus && e.table == table;
    }));
    // Searches backwards for the last focus event, since others may precede it. The wait above has
    // made sure there is one, so the result can be dereferenced.
    const CellEvent last =
        *std::find_if(g_events.crbegin(), g_events.crend(),
                      [](const CellEvent& e) { return e.type == QAccessible::Focus; });
    QCOMPARE(last.table, table);
    QCOMPARE(QPoint(last.column, last.row), QPoint(2, 3));
    QVERIFY(last.focused);
  }

  // A box that moves a list's current entry keeps the focus to itself: the
  // list reports no focus while it has none.
  void aListWithoutTheFocusReportsNone() {
    QWidget window;
    auto* list = new ListBox(&window);
    list->addItems({u"01"_s, u"02"_s, u"03"_s});
    auto* box = new TextBox(&window);
    box->move(0, 200);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    if (!QAccessible::isActive()) QSKIP("no screen reader listens on this platform");
    QList<QAccessible::Event> events;
    // The handler is a plain function pointer, so the lambda may not capture the local list; a
    // static pointer is reachable without a capture.
    static QList<QAccessible::Event>* seen = nullptr;
    seen = &events;
    QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
      if (e->type() == QAccessible::Focus) seen->append(e->type());
    });
    list->setCurrentRow(2);
    QVERIFY(events.isEmpty());
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    // Forgets the focus event of the list itself, leaving just the move to row 1 to be counted.
    events.clear();
    list->setCurrentRow(1);
    QCOMPARE(events.size(), 1);
  }
};

QTEST_MAIN(TestCellGridAccessible)
#include "tst_cellgridaccessible.moc"
