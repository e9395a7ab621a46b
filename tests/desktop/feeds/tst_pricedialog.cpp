// SPDX-License-Identifier: GPL-3.0-or-later
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <bit>
#include <memory>

#include "core/Store.h"
#include "feeds/PriceDialog.h"
#include "nutrition/Calculation.h"
#include "support/InputMethod.h"
#include "support/ScriptedPlatform.h"
#include "widgets/CellGrid.h"
#include "widgets/Fonts.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// Tests the price dialog through its widgets, with the global store as the other end. init() fills
// a sample ration, recalculates and opens the dialog; a test then types on a grid cell, which
// opens the shared text editor, and checks the price table, the cell and the cost labels. Ending
// an edit writes to the price table, while closing the dialog turns the package prices into prices
// per kg in the ration. The grid is filled when the dialog opens, so a test that needs other rows
// on show changes the store and opens a new dialog.
constexpr int kSizeColumn = 2;   // package size
constexpr int kPriceColumn = 3;  // package price

// The last component, the price per kg, starts at 40. No closing test expects that number, so a
// match there shows that the dialog wrote the value.
void PutFeed(int slot, const QString& name, float amount, PriceRow prices) {
  RationSlot& s = store().Ration[slot];
  s.Name = name;
  s.Values = {0, 88, 10, 5, 50, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40};
  s.Amount = amount;
  store().PriceTable[slot] = prices;
}

// Returns a reference, so tests can both set and read a price by grid column. Any column other
// than the size column means the package price.
float& PriceIn(int slot, int column) {
  PriceRow& row = store().PriceTable[slot];
  return column == kSizeColumn ? row.PackSize : row.PackPrice;
}

// The ways to leave the dialog, which must all store the same prices per kg. Escape counts only in
// the grid: in the open editor it ends the edit and leaves the dialog open.
enum class CloseBy { Button, EscapeInGrid, CloseBox };

}  // namespace

class TestPriceDialog : public QObject {
  Q_OBJECT

  ScriptedPlatform* ui_ = nullptr;
  // Owns the dialog of the running test. Pointers from Grid() and Editor() die with it, so they
  // are not to be kept across a reset() or Open().
  std::unique_ptr<PriceDialog> dialog_;

  // Looks the widget up by object name on each call, so the result belongs to the current dialog
  // even after a test has replaced it.
  CellGrid* Grid() const { return dialog_->findChild<CellGrid*>(u"GrdCost"_s); }
  TextBox* Editor() const { return dialog_->findChild<TextBox*>(u"TxtInput"_s); }
  QString Label(const QString& name) const { return dialog_->findChild<QLabel*>(name)->text(); }

  // Slot 1: 5 kg from packages of 20 kg for 1000 yen; slot 11: 2 kg at
  // 35 yen a kg; 7 kg in all. Slots 10 and 20 hold a feed without amount.
  // Slot 5 lost its feed but kept its price row; slot 6 has a name only.
  void PutRation() {
    store().CurrentCow = {600, 3, 30, 3.5, 0, 0};
    PutFeed(1, u"乾草"_s, 5, {20, 1000});
    PutFeed(11, u"配合"_s, 2, {1, 35});
    PutFeed(10, u"ビート"_s, 0, {1, 40});
    PutFeed(20, u"大豆粕"_s, 0, {1, 80});
    store().PriceTable[5] = {1, 40};
    store().Ration[6].Name = u"名前だけ"_s;
    // Comes after all slots and price rows are set, because the daily cost is derived from them.
    Recalculate();
  }

  // Replaces a dialog that is already open. The wait matters because widgets get the keyboard
  // focus only in an active window.
  void Open() {
    dialog_ = std::make_unique<PriceDialog>();
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
  }

  void Focus(int row, int column) {
    // The cell is chosen first, so the keys that follow act on it as soon as the grid has the
    // focus.
    Grid()->setCurrentCell(row, column);
    Grid()->setFocus();
    QTRY_VERIFY(Grid()->hasFocus());
  }

  // Types `text` on a grid cell: its first key opens the editor, the rest go
  // into it. An empty text opens the editor with Backspace.
  void TypeOnCell(int row, int column, const QString& text) {
    Focus(row, column);
    if (text.isEmpty()) {
      QTest::keyClick(Grid(), Qt::Key_Backspace);
    } else {
      // The first key goes to the grid and the rest to the editor, which is not open until that
      // key arrives. The conversion limits the first character to Latin-1, enough for digits and a
      // period.
      QTest::keyClick(Grid(), text[0].toLatin1());
      QTest::keyClicks(Editor(), text.mid(1));
    }
    QVERIFY(Editor()->isVisible());
  }

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void init() {
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    PutRation();
    Open();
  }

  // Runs after failed tests too, so no dialog is left open over the store when the next init()
  // resets it.
  void cleanup() { dialog_.reset(); }

  void opensWithPriceRowsAndCosts() {
    QCOMPARE(dialog_->windowTitle(), u"飼料価格"_s);
    const QStringList header = {QString(), u"   飼 料 名"_s, u" 規格"_s, u" 価格"_s};
    for (int c = 0; c < 4; ++c) QCOMPARE(Grid()->text(0, c), header[c]);
    const QStringList slot1 = {u"1"_s, u"乾草"_s, u"20"_s, u"1000"_s};
    const QStringList slot11 = {u"11"_s, u"配合"_s, u"1"_s, u"35"_s};
    // A name alone does not make a slot occupied: its price cells stay blank instead of showing 0,
    // and onlyPriceCellsOfOccupiedSlotsOpen() expects them to stay shut.
    const QStringList slot6 = {u"6"_s, u"名前だけ"_s, QString(), QString()};
    // Grid row and slot number are the same, because the header takes row 0.
    for (int c = 0; c < 4; ++c) {
      QCOMPARE(Grid()->text(1, c), slot1[c]);
      QCOMPARE(Grid()->text(11, c), slot11[c]);
      QCOMPARE(Grid()->text(6, c), slot6[c]);
    }
    // The price row left behind by a removed feed is cleared.
    QCOMPARE(Grid()->text(5, kSizeColumn), QString());
    // Opening is enough to clear the stale row in the store itself, not just in the cell; nothing
    // has been edited or closed yet.
    QCOMPARE(store().PriceTable[5].PackSize, 0.0f);
    QCOMPARE(store().PriceTable[5].PackPrice, 0.0f);
    // 5 kg × 1000 / 20 + 2 kg × 35 = 320 yen a day, 320 / 7 kg a kg.
    QCOMPARE(Label(u"LblTotalCost"_s), u"１日 : 320.0円"_s);
    QCOMPARE(Label(u"LblTanka"_s), u"１kg : 45.7円"_s);
    QCOMPARE(store().Supply.DailyCost(), 320.0);
    QCOMPARE(Grid()->currentRow(), 1);
    QCOMPARE(Grid()->currentColumn(), 1);
    // The header and ten slots show; the rest scrolls.
    QCOMPARE(Grid()->visibleRows(), 10);
    QCOMPARE(Grid()->topRow(), 1);
    // Integer division: 320 / 15 gives 21 pixels beside the grid.
    QCOMPARE(dialog_->width(), Grid()->width() + 320 / 15);
  }

  // With no feed weighed out, the cost per kg would be 0 / 0; the label has to show 0.0 instead.
  void perKgIsZeroWithoutAmount() {
    dialog_.reset();
    store().Ration[1].Amount = 0;
    store().Ration[11].Amount = 0;
    Recalculate();
    Open();
    QCOMPARE(Label(u"LblTotalCost"_s), u"１日 : 0.0円"_s);
    QCOMPARE(Label(u"LblTanka"_s), u"１kg : 0.0円"_s);
  }

  void closingSetsPricePerKg_data() {
    QTest::addColumn<CloseBy>("closeBy");
    QTest::addColumn<PriceRow>("prices");
    QTest::addColumn<float>("perKg");
    QTest::newRow("button") << CloseBy::Button << PriceRow{20, 1000} << 50.0f;
    QTest::newRow("escape in the grid") << CloseBy::EscapeInGrid << PriceRow{20, 1000} << 50.0f;
    QTest::newRow("close box") << CloseBy::CloseBox << PriceRow{20, 1000} << 50.0f;
    // Prices per kg are rounded to one decimal, with ties going to the even digit: 1 / 4 = 0.25
    // becomes 0.2, and 3 / 4 = 0.75 in the next row becomes 0.8.
    QTest::newRow("half down to even") << CloseBy::Button << PriceRow{4, 1} << 0.2f;
    QTest::newRow("half up to even") << CloseBy::Button << PriceRow{4, 3} << 0.8f;
    // A package size of 0 gives a price of 0 instead of a division by zero.
    QTest::newRow("package size 0") << CloseBy::Button << PriceRow{0, 500} << 0.0f;
  }
  void closingSetsPricePerKg() {
    QFETCH(CloseBy, closeBy);
    QFETCH(PriceRow, prices);
    QFETCH(float, perKg);
    // Set behind the open dialog's back, without touching the grid: closing must work from the
    // price table, not from the text in the cells.
    store().PriceTable[1] = prices;
    switch (closeBy) {
      case CloseBy::Button:
        // Despite its object name, this button discards nothing; it stores the prices like the
        // other two ways out.
        QTest::mouseClick(dialog_->findChild<QPushButton*>(u"CmdCancel"_s), Qt::LeftButton);
        break;
      case CloseBy::EscapeInGrid:
        // Row 3 is an empty slot and column 1 holds names, so no editor is open to take the
        // Escape.
        Focus(3, 1);
        QTest::keyClick(Grid(), Qt::Key_Escape);
        break;
      case CloseBy::CloseBox: dialog_->close(); break;
    }
    QVERIFY(dialog_->isHidden());
    QCOMPARE(store().Ration[1].Values[kPrice], perKg);
    QCOMPARE(store().Ration[11].Values[kPrice], 35.0f);
    // Slot 5 had its price row cleared on opening, so even 0 / 0 has to end as 0 here.
    QCOMPARE(store().Ration[5].Values[kPrice], 0.0f);
  }

  // The daily cost is 5 kg × 1000 / size plus 70 yen for slot 11: size 12.5 gives 400 + 70 = 470,
  // and 1.25 gives 4000 + 70 = 4070. Size 0 adds nothing for slot 1, leaving 70. A refused entry
  // keeps size 20 and with it 320.
  void enterAcceptsPositiveOrZero_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<float>("size");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("dailyCost");
    QTest::newRow("0") << u"0"_s << true << 0.0f << u"0"_s << u"１日 : 70.0円"_s;
    QTest::newRow("fraction") << u"12.5"_s << true << 12.5f << u"12.5"_s << u"１日 : 470.0円"_s;
    QTest::newRow("second period dropped")
        << u"1.2.5"_s << true << 1.25f << u"1.25"_s << u"１日 : 4070.0円"_s;
    QTest::newRow("seventh character dropped")
        << u"1234567"_s << true << 123456.0f << u"123456"_s << u"１日 : 70.0円"_s;
    // Enter takes zero when written as 0 but not as 0.0, although the value is the same. Leaving
    // with an arrow key stores 0.0 as zero, as arrowsStoreAndMove() shows.
    QTest::newRow("0.0 refused") << u"0.0"_s << false << 20.0f << u"20"_s << u"１日 : 320.0円"_s;
    QTest::newRow("empty refused") << QString() << false << 20.0f << u"20"_s << u"１日 : 320.0円"_s;
    QTest::newRow("period refused") << u"."_s << false << 20.0f << u"20"_s << u"１日 : 320.0円"_s;
  }
  void enterAcceptsPositiveOrZero() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(float, size);
    QFETCH(QString, cell);
    QFETCH(QString, dailyCost);
    TypeOnCell(1, kSizeColumn, typed);
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCOMPARE(Editor()->isVisible(), !accepted);
    QCOMPARE(store().PriceTable[1].PackSize, size);
    QCOMPARE(Grid()->text(1, kSizeColumn), cell);
    QCOMPARE(Label(u"LblTotalCost"_s), dailyCost);
    // The bool becomes 1 or 0, so a refused entry must also leave the ration marked as unchanged.
    QCOMPARE(store().RationChanged, std::int16_t(accepted));
    if (accepted) {
      QVERIFY(ui_->messages.isEmpty());
      QVERIFY(Grid()->hasFocus());
      QCOMPARE(Grid()->currentRow(), 1);
      QCOMPARE(Grid()->currentColumn(), kSizeColumn);
    } else {
      QCOMPARE(ui_->messages.size(), 1);
      QCOMPARE(ui_->messages[0].text, u"不正な値を入力しました。"_s);
      QCOMPARE(ui_->messages[0].title, u"注意"_s);
      QCOMPARE(ui_->messages[0].buttons, MsgButtons::Ok);
      QCOMPARE(ui_->messages[0].icon, MsgIcon::None);
      // After a refusal the whole text is selected, so the next key replaces it. For the empty
      // entry both sides are empty.
      QCOMPARE(Editor()->selectedText(), Editor()->text());
    }
  }

  // A price row from a plan shows in its shortest form, however long the
  // text; Enter on the cell and Enter in the editor keep it bit for bit.
  void untouchedPricesStayBitForBit_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << kSizeColumn << 20.0f << u"20"_s;
    QTest::newRow("zero") << kSizeColumn << 0.0f << u"0"_s;
    QTest::newRow("tenth") << kSizeColumn << 0.1f << u"0.1"_s;
    // 20.123456 and 20.123455 name the same float, and the cell shows the shortest text that reads
    // back to it. At nine characters it is also longer than the six that can be typed, so that
    // limit must not cut a text loaded from the cell.
    QTest::newRow("eight digits") << kSizeColumn << 20.123456f << u"20.123455"_s;
    QTest::newRow("price with decimals") << kPriceColumn << 1234.5678f << u"1234.5677"_s;
    QTest::newRow("price of seven digits") << kPriceColumn << 1234567.0f << u"1234567"_s;
  }
  void untouchedPricesStayBitForBit() {
    QFETCH(int, column);
    QFETCH(float, value);
    QFETCH(QString, shown);
    dialog_.reset();
    PriceIn(1, column) = value;
    Open();
    QCOMPARE(Grid()->text(1, column), shown);
    Focus(1, column);
    QTest::keyClick(Grid(), Qt::Key_Return);
    QCOMPARE(Editor()->selectedText(), shown);
    QTest::keyClick(Editor(), Qt::Key_Return);
    QVERIFY(Editor()->isHidden());
    // QCOMPARE on floats accepts nearly equal values. Comparing the bits catches a price that
    // changed slightly by going through text and back.
    QCOMPARE(std::bit_cast<quint32>(PriceIn(1, column)), std::bit_cast<quint32>(value));
    QCOMPARE(Grid()->text(1, column), shown);
  }

  // The editor is a box for a number: no input method; a paste keeps to its
  // characters, one point and six characters.
  void editorTakesNoInputMethodAndFiltersPaste() {
    Focus(1, kSizeColumn);
    QTest::keyClick(Grid(), Qt::Key_Backspace);
    QVERIFY(!TakesInputMethod(Editor()));
    // Text committed by an input method has to be dropped entirely, digits included, which leaves
    // the box empty for the paste below.
    CommitFromInputMethod(Editor(), u"12"_s);
    QCOMPARE(Editor()->text(), QString());
    QGuiApplication::clipboard()->setText(u"1.2.5 kg"_s);
    // Shift+Insert pastes. From "1.2.5 kg" the second period, the space and the letters fall away,
    // leaving 1.25.
    QTest::keyClick(Editor(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(Editor()->text(), u"1.25"_s);
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCOMPARE(store().PriceTable[1].PackSize, 1.25f);
  }

  // How the editor starts, and Escape leaving the cell as it was.
  void editorStart_data() {
    // A typed character or Backspace replaces the old text, while Enter and a double-click load it
    // fully selected. The expected selection tells the two groups apart.
    QTest::addColumn<int>("key");  // 0: double-click
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::newRow("digit") << int(Qt::Key_7) << u"7"_s << QString();
    QTest::newRow("period") << int(Qt::Key_Period) << u"."_s << QString();
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << QString() << QString();
    QTest::newRow("enter") << int(Qt::Key_Return) << u"1000"_s << u"1000"_s;
    QTest::newRow("double-click") << 0 << u"1000"_s << u"1000"_s;
  }
  void editorStart() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    Focus(1, kPriceColumn);
    if (key == 0) {
      QTest::mouseDClick(Grid(), Qt::LeftButton, {}, Grid()->cellRect(1, kPriceColumn).center());
    } else {
      QTest::keyClick(Grid(), Qt::Key(key), {}, 0);
    }
    QVERIFY(Editor()->isVisible());
    QVERIFY(Editor()->hasFocus());
    QCOMPARE(Editor()->text(), text);
    QCOMPARE(Editor()->selectedText(), selected);
    // With nothing selected the caret must stand behind the first character, or the next one typed
    // would land in front of it.
    if (selected.isEmpty()) QCOMPARE(Editor()->cursorPosition(), text.size());
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QVERIFY(Editor()->isHidden());
    QVERIFY(dialog_->isVisible());
    QCOMPARE(Grid()->text(1, kPriceColumn), u"1000"_s);
    QCOMPARE(store().PriceTable[1].PackPrice, 1000.0f);
    QCOMPARE(store().RationChanged, std::int16_t(0));
  }

  // The cells cover a slot whose feed was removed, a slot with only a name, the name column and
  // the slot number column. Each is tried with Enter, a digit and a double-click.
  void onlyPriceCellsOfOccupiedSlotsOpen() {
    const QPoint cells[] = {
        {kSizeColumn, 5}, {kPriceColumn, 6}, {1, 1}, {0, 1}};  // x = column, y = row
    for (const QPoint& cell : cells) {
      Focus(cell.y(), cell.x());
      QTest::keyClick(Grid(), Qt::Key_Return);
      QTest::keyClick(Grid(), Qt::Key_4, {}, 0);
      QTest::mouseDClick(Grid(), Qt::LeftButton, {}, Grid()->cellRect(cell.y(), cell.x()).center());
      QVERIFY2(Editor()->isHidden(), qPrintable(u"row %1 column %2"_s.arg(cell.y()).arg(cell.x())));
    }
    // The dropped digit does not come back in the next editor.
    Focus(1, kPriceColumn);
    QTest::mouseDClick(Grid(), Qt::LeftButton, {}, Grid()->cellRect(1, kPriceColumn).center());
    QCOMPARE(Editor()->text(), u"1000"_s);
    QVERIFY(dialog_->isVisible());
  }

  // Arrow keys that lead out of the text store it without the Enter check.
  void arrowsStoreAndMove_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QPoint>("cellAfter");  // x = column, y = row
    QTest::newRow("empty, down") << kSizeColumn << QString() << QList<int>{Qt::Key_Down} << 0.0f
                                 << QPoint(kSizeColumn, 2);
    // Row 1 is the first slot and row 0 the header, so Up stores the value but the current cell
    // stays where it is.
    QTest::newRow("0.0, up on row 1")
        << kSizeColumn << u"0.0"_s << QList<int>{Qt::Key_Up} << 0.0f << QPoint(kSizeColumn, 1);
    QTest::newRow("right at the end")
        << kSizeColumn << u"25"_s << QList<int>{Qt::Key_Right} << 25.0f << QPoint(kPriceColumn, 1);
    // Home puts the caret in front of the text; only from there does Left lead out of the editor.
    QTest::newRow("left at the start")
        << kSizeColumn << u"25"_s << QList<int>{Qt::Key_Home, Qt::Key_Left} << 25.0f
        << QPoint(1, 1);
    QTest::newRow("right stays on the last column")
        << kPriceColumn << u"7"_s << QList<int>{Qt::Key_Right} << 7.0f << QPoint(kPriceColumn, 1);
  }
  void arrowsStoreAndMove() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(float, stored);
    QFETCH(QPoint, cellAfter);
    TypeOnCell(1, column, typed);
    for (int key : keys) QTest::keyClick(Editor(), Qt::Key(key));
    QVERIFY(Editor()->isHidden());
    // An empty text and 0.0 are stored as 0 without a message here, whereas Enter refuses both.
    QVERIFY(ui_->messages.isEmpty());
    QCOMPARE(PriceIn(1, column), stored);
    QCOMPARE(Grid()->text(1, column), typed.isEmpty() ? u"0"_s : QString::number(stored));
    QCOMPARE(store().RationChanged, std::int16_t(1));
    QCOMPARE(QPoint(Grid()->currentColumn(), Grid()->currentRow()), cellAfter);
    QVERIFY(Grid()->hasFocus());
  }

  // The caret starts behind "25" at position 2, so Left moves it to 1 and the edit goes on. Only
  // at the edge of the text does an arrow end it.
  void leftInsideTheTextMovesTheCaret() {
    TypeOnCell(1, kSizeColumn, u"25"_s);
    QTest::keyClick(Editor(), Qt::Key_Left);
    QVERIFY(Editor()->isVisible());
    QCOMPARE(Editor()->cursorPosition(), 1);
  }

  void clickElsewhereStores() {
    TypeOnCell(11, kPriceColumn, u"8"_s);
    QTest::mouseClick(Grid(), Qt::LeftButton, {}, Grid()->cellRect(3, 1).center());
    QVERIFY(Editor()->isHidden());
    QCOMPARE(store().PriceTable[11].PackPrice, 8.0f);
    QCOMPARE(Grid()->text(11, kPriceColumn), u"8"_s);
    QCOMPARE(Label(u"LblTotalCost"_s), u"１日 : 266.0円"_s);  // 250 + 2 kg × 8
    QCOMPARE(Grid()->currentRow(), 3);
  }

  // A negative price read from a file is shown; the editor never stores one,
  // however its edit ends: the cell and the price row keep what they had.
  void negativePriceIsRefused() {
    store().PriceTable[11] = {1, -35};
    // The dialog from init() still shows 35 for slot 11; a new one is opened to pick up the -35.
    Open();
    Focus(11, kPriceColumn);
    QTest::keyClick(Grid(), Qt::Key_Return);
    QVERIFY(Editor()->isVisible());
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCOMPARE(ui_->messages.size(), 1);
    // The refusal left the text selected, so typing 0 now would replace it with a valid zero. End
    // drops the selection and the 0 makes it -350: changed, but still negative.
    QTest::keyClick(Editor(), Qt::Key_End);
    QTest::keyClicks(Editor(), u"0"_s);
    QTest::mouseClick(Grid(), Qt::LeftButton, {}, Grid()->cellRect(3, 1).center());
    QVERIFY(Editor()->isHidden());
    // Unlike Enter, a click elsewhere closes the editor on a refused value, so the old price has
    // to stay in place and a second message tells the user.
    QCOMPARE(ui_->messages.size(), 2);
    QCOMPARE(ui_->messages[1].text, u"価格と規格に負の値は使えません。"_s);
    QCOMPARE(store().PriceTable[11].PackPrice, -35.0f);
    QCOMPARE(Grid()->text(11, kPriceColumn), u"-35"_s);
  }

  void editorScrollsTheGrid() {
    // Down from the last visible row scrolls one row.
    Focus(10, kSizeColumn);
    // Slot 10 has a feed without an amount. That is enough for its editor to open, which this step
    // relies on.
    QTest::keyClick(Grid(), Qt::Key_Return);
    QTest::keyClick(Editor(), Qt::Key_Down);
    QCOMPARE(Grid()->currentRow(), 11);
    QCOMPARE(Grid()->topRow(), 2);
    // Up from the top visible row scrolls back.
    Grid()->setTopRow(11);
    Focus(11, kSizeColumn);
    QTest::keyClick(Grid(), Qt::Key_Return);
    QTest::keyClick(Editor(), Qt::Key_Up);
    QCOMPARE(Grid()->currentRow(), 10);
    QCOMPARE(Grid()->topRow(), 10);
  }

  // The wheel scrolls the grid; the edit ends, and a cell scrolled away
  // comes back into view when its editor opens.
  void scrollingEndsTheEdit() {
    TypeOnCell(1, kSizeColumn, u"9"_s);
    const QPointF centre = Grid()->rect().center();
    // One wheel notch downwards, sent straight to the grid. How many rows it moves is left open,
    // so the check below asks only for a top row beyond 1.
    QWheelEvent wheel(centre, Grid()->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Grid(), &wheel);
    QVERIFY(Grid()->topRow() > 1);
    QVERIFY(Editor()->isHidden());
    QCOMPARE(store().PriceTable[1].PackSize, 9.0f);
    // Row 1 is still the current cell although it is out of sight, so the digit opens its editor
    // and brings the row back to the top.
    QTest::keyClick(Grid(), Qt::Key_3, {}, 0);
    QVERIFY(Editor()->isVisible());
    QCOMPARE(Grid()->topRow(), 1);
    // The editor is placed in the coordinates of the grid's parent, one pixel in from the corner
    // of the cell.
    QCOMPARE(Editor()->geometry().topLeft(),
             Grid()->mapToParent(Grid()->cellRect(1, kSizeColumn).topLeft()) + QPoint(1, 1));
  }

  // With 20 slots and 10 visible rows the top row can be at most 20 - 10 + 1 = 11. Neither Down on
  // the last slot nor a request for row 15 may go past it and leave empty space below.
  void lastRowNeverRisesAboveTheBottom() {
    Focus(20, kSizeColumn);
    QCOMPARE(Grid()->topRow(), 11);
    QTest::keyClick(Grid(), Qt::Key_Return);
    QTest::keyClick(Editor(), Qt::Key_Down);
    QCOMPARE(Grid()->currentRow(), 20);
    QCOMPARE(Grid()->topRow(), 11);
    Grid()->setTopRow(15);
    QCOMPARE(Grid()->topRow(), 11);
    // The shown rows are the ones under the pointer.
    QCOMPARE(Grid()->cellAt(Grid()->cellRect(20, 1).center()), QPoint(1, 20));
    QCOMPARE(Grid()->cellAt(Grid()->cellRect(11, 1).center()), QPoint(1, 11));
  }
};

QTEST_MAIN(TestPriceDialog)
#include "tst_pricedialog.moc"
