// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QMenu>
#include <QtTest>
#include <bit>

#include "app/MainWindow.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "ration/RationGrids.h"
#include "support/InputMethod.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"
#include "widgets/CellGrid.h"
#include "widgets/Fonts.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the two ration grids of a real main window with simulated keys and mouse presses, then
// checks cell texts, the global store and the recorded message boxes. Before each test the store,
// platform and window are built afresh and three feeds are written straight into the store, one of
// them with amount 0. Slots count from 1 across both grids: row r is slot r + 1 in grid 1 and slot
// r + 11 in grid 2, so row 3 of grid 2 is slot 14. A popup or modal window holds up the call that
// opens it, so its callback has to be armed before the press.
void PutFeed(int slot, const QString& name, float dcp, float tdn, float amount) {
  RationSlot& s = store().Ration[slot];
  s.Name = name;
  s.Values = {0, 88, 10, dcp, tdn, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40};
  s.Amount = amount;
  // Pack size 1 and pack price 40: the delete tests look for these values to show that the price
  // row outlives its feed.
  store().PriceTable[slot] = {1, 40};
}

// Runs `act` on the grids' popup menu once it is open.
void WhenPopupOpens(std::function<void(QMenu*)> act) {
  // The zero timer fires at the next turn of an event loop, which is the open menu's own while the
  // press is still being handled. `act` is copied into the timer because this function has
  // returned by then.
  QTimer::singleShot(0, [act] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failure here leaves the callback alone; the test is marked failed, but its body runs on.
    QVERIFY(menu);
    act(menu);
    // Triggering an action from code does not close its menu, so the menu is closed by hand to let
    // the press return.
    menu->close();
  });
}

// Looks up by object name, not by the visible text; a name that is not found gives null.
QAction* Item(QMenu* menu, const QString& name) { return menu->findChild<QAction*>(name); }

}  // namespace

class TestRationGrids : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> work_;
  std::unique_ptr<MainWindow> main_;
  ScriptedPlatform* ui_ = nullptr;
  // Belongs to main_, so it is valid from init until cleanup destroys the window.
  RationGrids* grids_ = nullptr;

  CellGrid* Grid(int n) const { return grids_->grid(n); }
  TextBox* Editor() const { return grids_->amountEditor(); }

  // Puts the focus on a cell of a grid, as a click would.
  void Focus(int grid, int row, int column) {
    Grid(grid)->setCurrentCell(row, column);
    Grid(grid)->setFocus();
    // Focus may arrive a few events later, so this waits for it; keys sent earlier could miss the
    // cell.
    QTRY_VERIFY(Grid(grid)->hasFocus());
  }

  void RightClick(int grid, int row, int column) {
    // Makes the cell current before the press. popupActsOnTheSlotUnderThePointer sends its own
    // press to leave this step out.
    Grid(grid)->setCurrentCell(row, column);
    const QPoint centre = Grid(grid)->cellRect(row, column).center();
    QTest::mousePress(Grid(grid), Qt::RightButton, {}, centre);
  }

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void init() {
    work_ = std::make_unique<TempDir>();
    // Relative file names now resolve inside this test's own folder.
    QDir::setCurrent(work_->root());
    work_->write(u"Food.rvf"_s, QByteArray());
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    store().Settings = FirstRunSettings();
    // Set before the window is built, so that the settings path already leads into the temporary
    // folder when Load runs.
    store().Settings.SettingsPath = work_->path(u"ruvo_win.ini"_s);
    store().Settings.DefaultCow.Milk = 30;
    main_ = std::make_unique<MainWindow>();
    main_->Load();
    main_->activateWindow();
    // Widgets get keyboard focus only in an active window; without this wait the focus checks
    // would time out.
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    grids_ = main_->rationGrids();

    // The feeds go in after Load, so nothing that Load does to the store can replace them.
    PutFeed(3, u"乾草"_s, 5, 50, 3.25f);
    // DCP 0 and amount 0 together cover the Nr figure without a divisor and the blank amount cell.
    PutFeed(10, u"ビート"_s, 0, 70, 0);
    // The blank at the end of the name is deliberate: the store keeps it, while the grid and the
    // message titles drop it.
    PutFeed(14, u"配合 "_s, 10, 62.3f, 12.5f);
    store().Ration[6].Name = u"名前だけ"_s;  // no dry matter: not occupied
    // The store was written directly, so the cells need a refresh before a test reads them.
    grids_->RefreshRationGrids();
  }

  // Runs after a failed test too, so no window is left to take the focus from the next one.
  void cleanup() { main_.reset(); }

  void layout() {
    QCOMPARE(Grid(1)->text(0, 0), u"01"_s);
    QCOMPARE(Grid(1)->text(9, 0), u"10"_s);
    QCOMPARE(Grid(2)->text(0, 0), u"11"_s);
    QCOMPARE(Grid(2)->text(9, 0), u"20"_s);
    QCOMPARE(Grid(1)->size(), QSize(20 + 213 + 40 + 4, 10 * 16 + 11));
    // Going through global coordinates gives the place within the central widget however deeply
    // the grid is nested.
    QCOMPARE(main_->centralWidget()->mapFromGlobal(Grid(2)->mapToGlobal(QPoint())),
             QPoint(296, 192));
  }

  void refreshShowsNamesAmountsAndNr() {
    QCOMPARE(Grid(1)->text(2, 1), u"乾草"_s);
    QCOMPARE(Grid(1)->text(2, 2), u"3.25"_s);
    QCOMPARE(Grid(2)->text(3, 2), u"12.5"_s);
    QCOMPARE(Grid(1)->text(9, 2), QString());  // amount 0
    QCOMPARE(Grid(1)->text(5, 1), QString());  // a name without dry matter
    // The same action switches the Nr prefix on and off; the second trigger below has to bring the
    // plain name back.
    main_->findChild<QAction*>(u"MnuNr"_s)->trigger();
    QCOMPARE(Grid(1)->text(2, 1), u"[09.0] 乾草"_s);    // (50 - 5) / 5
    QCOMPARE(Grid(2)->text(3, 1), u"[05.2] 配合"_s);    // 5.23 to one decimal; no padding shown
    QCOMPARE(Grid(1)->text(9, 1), u"[00.0] ビート"_s);  // DCP 0
    main_->findChild<QAction*>(u"MnuNr"_s)->trigger();
    QCOMPARE(Grid(1)->text(2, 1), u"乾草"_s);
  }

  void typedDigitOpensEditorAndEnterStores() {
    // Row 9 is slot 10, whose amount is 0, so the typed digit becomes the editor's whole text.
    Focus(1, 9, 2);
    QTest::keyClick(Grid(1), Qt::Key_7, {}, 0);
    QVERIFY(Editor()->isVisible());
    QCOMPARE(Editor()->text(), u"7"_s);
    QCOMPARE(Editor()->cursorPosition(), 1);
    QTest::keyClick(Editor(), Qt::Key_Return);
    QVERIFY(Editor()->isHidden());
    QCOMPARE(store().Ration[10].Amount, 7.0f);
    QCOMPARE(Grid(1)->text(9, 2), u"7.0"_s);
    QCOMPARE(store().RationChanged, std::int16_t(1));
    // The 20.02 kg below can only come from a calculation rerun on Enter: 3.25 + 7 + 12.5 = 22.75,
    // and 22.75 x 0.88 = 20.02.
    QVERIFY(store().Supply.Supplied[kDM] > 0);
    QCOMPARE(main_->resultGrid()->text(1, 2), u"20.02kg"_s);  // 3.25 + 7 + 12.5 kg at 88 % DM
    QCOMPARE(Grid(1)->currentRow(), 9);
    QCOMPARE(Grid(1)->currentColumn(), 2);
  }

  // Each row starts on slot 3 with 3.25 selected, so the typed text replaces the amount. Rows
  // count from 0: `rowAfter` 2 means that the cursor stayed.
  void editorRules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leaveKey");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("rowAfter");
    QTest::newRow("zero stores nothing shown")
        << u"0"_s << int(Qt::Key_Return) << 0.0f << QString() << 2;
    QTest::newRow("second period refused")
        << u"1.2.5"_s << int(Qt::Key_Return) << 1.25f << u"1.25"_s << 2;
    QTest::newRow("seventh character refused")
        << u"1234567"_s << int(Qt::Key_Return) << 123456.0f << u"123456.0"_s << 2;
    QTest::newRow("escape keeps the amount")
        << u"9"_s << int(Qt::Key_Escape) << 3.25f << u"3.25"_s << 2;
    // Row 3 is slot 4, which is empty: the cursor moves onto it all the same.
    QTest::newRow("down moves a row") << u"4"_s << int(Qt::Key_Down) << 4.0f << u"4.0"_s << 3;
    QTest::newRow("up moves a row") << u"5"_s << int(Qt::Key_Up) << 5.0f << u"5.0"_s << 1;
  }
  void editorRules() {
    QFETCH(QString, typed);
    QFETCH(int, leaveKey);
    QFETCH(float, stored);
    QFETCH(QString, cell);
    QFETCH(int, rowAfter);
    // Cleared so that the flag checked below can come from this edit alone.
    store().RationChanged = 0;
    Focus(1, 2, 2);
    QTest::keyClick(Grid(1), Qt::Key_Return);  // opens the editor with the amount selected
    QCOMPARE(Editor()->text(), u"3.25"_s);
    QCOMPARE(Editor()->selectedText(), u"3.25"_s);
    QTest::keyClicks(Editor(), typed);
    QTest::keyClick(Editor(), Qt::Key(leaveKey));
    QVERIFY(Editor()->isHidden());
    QCOMPARE(store().Ration[3].Amount, stored);
    QCOMPARE(Grid(1)->text(2, 2), cell);
    // Expects 1 where a positive amount was stored, as for 1.25, and 0 for the typed zero and for
    // Escape.
    QCOMPARE(store().RationChanged, std::int16_t(stored > 0 && leaveKey != Qt::Key_Escape));
    QCOMPARE(Grid(1)->currentRow(), rowAfter);
    QCOMPARE(Grid(1)->currentColumn(), 2);
  }

  // An amount from a plan shows whole in the editor however many digits it
  // has, and Enter without a touch keeps it bit for bit. The editor takes no
  // input method.
  void untouchedAmountStaysBitForBit() {
    // The eight characters of 12.34567 exceed the six that can be typed, so the typing limit must
    // not cut an amount the editor is opened with.
    store().Ration[3].Amount = 12.34567f;
    Focus(1, 2, 2);
    QTest::keyClick(Grid(1), Qt::Key_Return);
    QCOMPARE(Editor()->selectedText(), u"12.34567"_s);
    QVERIFY(!TakesInputMethod(Editor()));
    CommitFromInputMethod(Editor(), u"9"_s);
    QTest::keyClick(Editor(), Qt::Key_Return);
    // Compares the bits because QCOMPARE on floats is fuzzy and would accept a value that is
    // slightly off.
    QCOMPARE(std::bit_cast<quint32>(store().Ration[3].Amount), std::bit_cast<quint32>(12.34567f));
  }

  void editorStaysOnTheEdgeRows() {
    Focus(1, 9, 2);
    QTest::keyClick(Grid(1), Qt::Key_2, {}, 0);
    // There is no row below 9, so Down stores the 2 and leaves the cursor where it is.
    QTest::keyClick(Editor(), Qt::Key_Down);
    QCOMPARE(store().Ration[10].Amount, 2.0f);
    QCOMPARE(Grid(1)->currentRow(), 9);
    Focus(2, 0, 2);
    QTest::keyClick(Grid(2), Qt::Key_Return);
    QTest::keyClick(Editor(), Qt::Key_Up);
    QCOMPARE(Grid(2)->currentRow(), 0);
  }

  void leftAtStartGoesToNameColumn() {
    Focus(1, 2, 2);
    QTest::keyClick(Grid(1), Qt::Key_8, {}, 0);
    QTest::keyClick(Editor(), Qt::Key_Left);  // caret after the 8: moves inside the text
    QVERIFY(Editor()->isVisible());
    // The caret is now before the 8, so this Left leaves the editor, which stores 8 and moves from
    // column 2 to column 1.
    QTest::keyClick(Editor(), Qt::Key_Left);
    QVERIFY(Editor()->isHidden());
    QCOMPARE(store().Ration[3].Amount, 8.0f);
    QCOMPARE(Grid(1)->currentColumn(), 1);
  }

  void emptySlotDropsTheTypedKey() {
    // Row 4 is slot 5, which holds no feed, so neither a digit nor a double click may open the
    // editor.
    Focus(1, 4, 2);
    QTest::keyClick(Grid(1), Qt::Key_5, {}, 0);
    QVERIFY(Editor()->isHidden());
    QTest::mouseDClick(Grid(1), Qt::LeftButton, {}, Grid(1)->cellRect(4, 2).center());
    QVERIFY(Editor()->isHidden());
    Focus(1, 2, 2);
    QTest::keyClick(Grid(1), Qt::Key_Return);
    QCOMPARE(Editor()->text(), u"3.25"_s);  // the dropped 5 does not come back
    QTest::keyClick(Editor(), Qt::Key_Escape);
  }

  void arrowsCrossBetweenGrids() {
    Focus(1, 2, 2);
    // Column 2 is the last one, so Right goes on to column 0 of the other grid in the same row,
    // and Left comes back to column 2.
    QTest::keyClick(Grid(1), Qt::Key_Right);
    QTRY_VERIFY(Grid(2)->hasFocus());
    QCOMPARE(Grid(2)->currentRow(), 2);
    QCOMPARE(Grid(2)->currentColumn(), 0);
    QTest::keyClick(Grid(2), Qt::Key_Left);
    QTRY_VERIFY(Grid(1)->hasFocus());
    QCOMPARE(Grid(1)->currentColumn(), 2);
  }

  void deleteKey() {
    // On the name cell of slot 14: asked first; Cancel keeps the slot.
    Focus(2, 3, 1);
    // One answer is scripted, for the first question. The second Delete gets none and goes through
    // as OK.
    ui_->messageAnswers = {MsgAnswer::Cancel};
    QTest::keyClick(Grid(2), Qt::Key_Delete);
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].title, u"(14)  配合"_s);
    QCOMPARE(ui_->messages[0].text, u"削除していいですか?"_s);
    QCOMPARE(store().Ration[14].Name, u"配合 "_s);
    // OK empties it; the price row stays.
    QTest::keyClick(Grid(2), Qt::Key_Delete);
    QVERIFY(!store().Ration[14].IsOccupied());
    QCOMPARE(store().Ration[14].Amount, 0.0f);
    QCOMPARE(store().PriceTable[14].PackPrice, 40.0f);
    QCOMPARE(Grid(2)->text(3, 1), QString());
    QCOMPARE(Grid(2)->currentRow(), 3);
    // On an amount cell: the amount goes at once, without a question.
    Focus(1, 2, 2);
    QTest::keyClick(Grid(1), Qt::Key_Delete);
    // Still the two questions about slot 14: deleting the amount added no third.
    QCOMPARE(ui_->messages.size(), 2);
    QCOMPARE(store().Ration[3].Amount, 0.0f);
    QCOMPARE(store().Ration[3].Name, u"乾草"_s);
  }

  void popupClearsAmountsOfItsGridOnly() {
    WhenPopupOpens([](QMenu* menu) {
      QVERIFY(Item(menu, u"mnuViewFood"_s)->isEnabled());
      Item(menu, u"mnuClear"_s)->trigger();
    });
    // Returns after the popup has closed, so the checks below see the finished command.
    RightClick(2, 3, 1);
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].text, u"右の表の給与量を全部０にします。"_s);
    QCOMPARE(ui_->messages[0].title, u"給与量クリア(L)"_s);
    QCOMPARE(store().Ration[14].Amount, 0.0f);
    QCOMPARE(store().Ration[3].Amount, 3.25f);
    QCOMPARE(store().Ration[14].Name, u"配合 "_s);
  }

  // A right press on another slot than the current one makes it current
  // first: the popup's delete acts on the feed under the pointer and names it.
  void popupActsOnTheSlotUnderThePointer() {
    Focus(1, 2, 1);  // slot 3, 乾草
    WhenPopupOpens([](QMenu* menu) {
      QVERIFY(Item(menu, u"mnuDelete"_s)->isEnabled());
      Item(menu, u"mnuDelete"_s)->trigger();
    });
    QTest::mousePress(Grid(2), Qt::RightButton, {}, Grid(2)->cellRect(3, 1).center());
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].title, u"(14)  配合"_s);
    QVERIFY(!store().Ration[14].IsOccupied());
    QCOMPARE(store().Ration[3].Name, u"乾草"_s);
    QCOMPARE(Grid(2)->currentRow(), 3);
  }

  void popupOnEmptySlotDisablesFeedItems() {
    WhenPopupOpens([](QMenu* menu) {
      QVERIFY(!Item(menu, u"mnuViewFood"_s)->isEnabled());
      QVERIFY(!Item(menu, u"mnuDelete"_s)->isEnabled());
      QVERIFY(Item(menu, u"mnuAllClear"_s)->isEnabled());
    });
    // Row 5 is slot 6, which has a name but no dry matter; the popup treats it as empty.
    RightClick(1, 5, 1);
  }

  void popupDeletesAll() {
    ui_->messageAnswers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    for (int i = 0; i < 2; ++i) {
      WhenPopupOpens([](QMenu* menu) { Item(menu, u"mnuAllClear"_s)->trigger(); });
      RightClick(1, 2, 2);
      // Round 0 is cancelled and must leave the feed; round 1 is confirmed and must empty the
      // slot.
      QCOMPARE(store().Ration[3].IsOccupied(), i == 0);
    }
    QCOMPARE(ui_->messages[1].title, u"全削除"_s);
    // Starts at 1 because index 0 belongs to neither grid.
    for (int s = 1; s <= kSlotCount; ++s) QVERIFY(!store().Ration[s].IsOccupied());
    QCOMPARE(store().PriceTable[3].PackSize, 1.0f);
    QCOMPARE(Grid(1)->text(2, 1), QString());
    QCOMPARE(main_->resultGrid()->text(1, 2), u"0.00kg"_s);
  }

  void numberCellOpensRationOperationWindow() {
    QString caption;
    // Armed before the double click, which does not return until the modal window is closed. The
    // caption is read inside, while the window is sure to exist.
    const ModalDrive operationWindow = WhenModalOpens([&caption](QWidget* modal) {
      caption = modal->windowTitle();
      modal->close();
    });
    // Slot 5 is empty: unlike the amount cell, the number cell opens its window without a feed.
    QTest::mouseDClick(Grid(1), Qt::LeftButton, {}, Grid(1)->cellRect(4, 0).center());
    QCOMPARE(caption, u"給与飼料操作(05)"_s);  // opened for slot 5
    QCOMPARE(Grid(1)->currentRow(), 4);
  }

  void nameCellShowsComponents() {
    QString caption;
    QString name;
    QString tdn;
    const ModalDrive operationWindow = WhenModalOpens([&](QWidget* modal) {
      caption = modal->windowTitle();
      name = modal->findChild<QLabel*>(u"LblValue(0)"_s)->text();
      tdn = modal->findChild<QLabel*>(u"LblValue(%1)"_s.arg(kTDN))->text();
      modal->close();
    });
    QTest::mouseDClick(Grid(2), Qt::LeftButton, {}, Grid(2)->cellRect(3, 1).center());
    QCOMPARE(caption, u"飼料成分値"_s);
    QCOMPARE(name, u"配合 "_s);
    QCOMPARE(tdn, u" 62.3"_s);
    // Showing the components must not leave the feed's name behind in entry 0, which no grid row
    // shows.
    QCOMPARE(store().Ration[0].Name, QString());
  }
};

QTEST_MAIN(TestRationGrids)
#include "tst_rationgrids.moc"
