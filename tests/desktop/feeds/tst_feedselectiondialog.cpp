// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "core/Mask.h"
#include "core/Store.h"
#include "feeds/FeedSelectionDialog.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPlatform.h"
#include "widgets/Fonts.h"
#include "widgets/Placement.h"

using namespace Qt::StringLiterals;

namespace {

// Fills Values from index 1 upwards, so index 0 keeps whatever ResetStore() left there. The order
// of the list therefore decides the component: in {88, 10, ...} the 88 lands in Values[1]. The
// list must not hold more values than there are components.
void PutFeed(int code, const QString& name, std::initializer_list<float> values) {
  FeedRecord& feed = store().FeedTable[code];
  feed.Name = name;
  int c = 1;
  for (float v : values) feed.Values[c++] = v;
}

// Named feeds at 1, 2, 5, 12 and 300, free records everywhere else (3 is the
// first). Slot 1 and slot 3 hold feeds, slot 3 with a price row of its own.
void LoadLibrary() {
  // The reset has to come first: tests rely on untouched change flags and on row 0 being selected
  // when nothing was stored by an earlier dialog.
  ResetStore();
  PutFeed(1, u"乾草"_s, {88, 10, 5, 50, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40});
  PutFeed(2, u"配合"_s, {87, 18, 14, 75, 3.3f, 2.7f, 1, 0.7f, 8, 10, 25, 60});
  PutFeed(5, u"ビートパルプ"_s, {90, 9, 5, 72, 3.2f, 2.6f, 0.7f, 0.1f, 18, 23, 40, 45});
  // The last value, 75.5, is the one the choosing test expects to find again as the pack price of
  // the slot.
  PutFeed(12, u"大豆粕"_s, {88, 45, 42, 77, 3.4f, 2.8f, 0.3f, 0.7f, 6, 9, 13, 75.5f});
  // 300 is the highest code, so this record covers the upper end of the list and of the code box.
  PutFeed(300, u"最後"_s, {50, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  RationSlot& first = store().Ration[1];
  first.Name = u"ビート"_s;
  first.Values[kDM] = 90;
  first.Amount = 2;
  // Every number of slot 3 is set to something other than 0, so a test can tell a cleared slot
  // from an untouched one.
  RationSlot& third = store().Ration[3];
  third.Name = u"前の飼料"_s;
  third.Values.fill(9);
  third.Amount = 7;
  store().PriceTable[3] = {20, 500};
}

using Action = std::function<void(FeedSelectionDialog&)>;
// Works the feed edit dialog.
using DialogAction = std::function<void(QWidget*)>;

// findChild() returns null when no child has this type and object name, and the callers use the
// result unchecked. The names passed in must match the object names in the dialog exactly.
QListWidget* List(FeedSelectionDialog& w, const QString& name) {
  return w.findChild<QListWidget*>(name);
}
QLineEdit* Box(FeedSelectionDialog& w, const QString& name) {
  return w.findChild<QLineEdit*>(name);
}
QPushButton* Button(FeedSelectionDialog& w, const QString& name) {
  return w.findChild<QPushButton*>(name);
}
QLabel* Title(FeedSelectionDialog& w, const QString& name) { return w.findChild<QLabel*>(name); }

QListWidget* Library(FeedSelectionDialog& w) { return List(w, u"LstFood"_s); }
QListWidget* Ration(FeedSelectionDialog& w) { return List(w, u"LstKyuyo"_s); }
QLineEdit* CodeBox(FeedSelectionDialog& w) { return Box(w, u"TxtCode"_s); }
QLineEdit* SlotBox(FeedSelectionDialog& w) { return Box(w, u"TxtNumber"_s); }

bool Enabled(FeedSelectionDialog& w, const QString& button) {
  return Button(w, button)->isEnabled();
}

// Codes count from 1 and rows from 0, so code 300 is read from row 299. The ration list has the
// same offset: slot 3 is row 2.
QString LibraryEntry(FeedSelectionDialog& w, int code) {
  return Library(w)->item(code - 1)->text();
}
QString RationEntry(FeedSelectionDialog& w, int slot) { return Ration(w)->item(slot - 1)->text(); }

// Scrolls first, because visualItemRect() depends on the scroll position; for a row such as 299
// the point would otherwise lie outside the visible area. The result is in viewport coordinates.
QPoint EntryPoint(QListWidget* list, int row) {
  list->scrollToItem(list->item(row));
  return list->visualItemRect(list->item(row)).center();
}

void ClickEntry(QListWidget* list, int row) {
  // The viewport is the widget that receives mouse events in an item view, and EntryPoint()
  // measures in its coordinates.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, EntryPoint(list, row));
}

// A real double-click starts with a click; QTest sends only the second half.
void DoubleClickEntry(QListWidget* list, int row) {
  ClickEntry(list, row);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, EntryPoint(list, row));
}

void KeyIn(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  control->setFocus();
  QTest::keyClick(control, key, modifiers);
}

// Sends the text key by key, so the box reacts to every intermediate value and can reject single
// characters. Tests that only need a final value use setText() instead, which makes one change.
void Type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->clear();
  QTest::keyClicks(box, text);
}

bool SameFeed(const FeedRecord& a, const FeedRecord& b) {
  return a.Name == b.Name && a.Values == b.Values;
}

}  // namespace

// Drives the real dialog through its widgets and checks the global store and the list texts
// afterwards. For each test Qt Test first calls the matching _data function, then runs the test
// once per row, with init() before and cleanup() after each row. So every row starts with a fresh
// store and scripted platform, and no row may depend on another. Message boxes are answered by the
// scripted platform, and the feed edit dialog by a callback.
class TestFeedSelectionDialog : public QObject {
  Q_OBJECT

  QWidget main_;
  // Not owned here; init() points it at the current platform before each row, so it must not be
  // used earlier.
  ScriptedPlatform* ui_ = nullptr;
  // Owns the dialog under test. Open() replaces it and cleanup() destroys it.
  std::unique_ptr<FeedSelectionDialog> dialog_;

  // Builds, shows and activates a new dialog. A second call in the same test destroys the previous
  // dialog, so references from the first call must not be used after it.
  FeedSelectionDialog& Open() {
    dialog_ = std::make_unique<FeedSelectionDialog>();
    dialog_->show();
    // QVERIFY contains a plain return, which does not compile in a function that returns a
    // reference, hence the void lambda. On failure only the lambda returns: the test is marked as
    // failed but Open() still hands out the dialog. The tests need an active window for focus to
    // work.
    [this] { QVERIFY(QTest::qWaitForWindowActive(dialog_.get())); }();
    return *dialog_;
  }

  // Expects exactly one message since init(). A failed comparison returns from this helper only,
  // so the calling test carries on.
  void ExpectOneMessage(const QString& text, const QString& title, MsgButtons buttons,
                        MsgIcon icon) {
    // Checking the count first also protects the access to messages[0] when no message was shown.
    QCOMPARE(ui_->messages.size(), 1);
    const ScriptedPlatform::Message& m = ui_->messages[0];
    QCOMPARE(m.text, text);
    QCOMPARE(m.title, title);
    QCOMPARE(m.buttons, buttons);
    QCOMPARE(m.icon, icon);
  }

 private slots:
  void initTestCase() {
    InstallFontSubstitutions();
    main_.setGeometry(100, 80, 600, 400);
    main_.show();
    // The dialog is placed relative to this window, so it must be registered and have its final
    // geometry before the first Open().
    SetMainWindowWidget(&main_);
  }

  // Runs before every data row, which is why a test can count messages from zero and find the
  // change flags at 0.
  void init() {
    ui_ = &InstallScriptedPlatform();
    LoadLibrary();
  }

  // Qt Test calls this after a failed row too, so no dialog is still open when the next init()
  // resets the store.
  void cleanup() { dialog_.reset(); }

  void opensAtTheEntrySelectedWhenLastClosed_data() {
    QTest::addColumn<Action>("close");
    QTest::newRow("Escape") << Action(
        [](FeedSelectionDialog& w) { KeyIn(Library(w), Qt::Key_Escape); });
    QTest::newRow("戻る") << Action(
        [](FeedSelectionDialog& w) { Button(w, u"CmdCancel"_s)->click(); });
    QTest::newRow("close box") << Action([](FeedSelectionDialog& w) { w.close(); });
  }
  void opensAtTheEntrySelectedWhenLastClosed() {
    QFETCH(Action, close);
    FeedSelectionDialog& w = Open();
    QCOMPARE(w.windowTitle(), u"給与飼料選択"_s);
    // 8670 x 4260 twips, 550 twips below and 100 right of the main window.
    QCOMPARE(w.size(), QSize(578, 284));
    // At 15 twips per pixel 8670 x 4260 gives 578 x 284, and the offsets 100 and 550 give 6.67 and
    // 36.67, rounded to 7 and 37.
    QCOMPARE(w.pos(), main_.frameGeometry().topLeft() + QPoint(7, 37));
    QCOMPARE(Library(w)->geometry(), QRect(8, 32, 253, 244));
    QCOMPARE(Library(w)->count(), 300);
    QCOMPARE(LibraryEntry(w, 1), u"001 乾草"_s);
    QCOMPARE(LibraryEntry(w, 3), u"003 "_s);
    QCOMPARE(LibraryEntry(w, 300), u"300 最後"_s);
    QCOMPARE(Ration(w)->count(), 20);
    QCOMPARE(RationEntry(w, 1), u"01 ビート"_s);
    QCOMPARE(RationEntry(w, 2), u"02 "_s);
    // Row 0 is selected on opening, yet the code box stays empty, and with it the buttons that
    // need a code or slot stay disabled.
    QCOMPARE(Library(w)->currentRow(), 0);
    QVERIFY(CodeBox(w)->text().isEmpty());
    for (const QString& off : {u"CmdEdit"_s, u"CmdSelect"_s, u"CmdDelete"_s})
      QVERIFY2(!Enabled(w, off), qPrintable(off));
    QVERIFY(Enabled(w, u"CmdAllDelete"_s));

    ClickEntry(Library(w), 4);
    // A click on row 4 gives code 5, written without the leading zeros that the list entry shows.
    QCOMPARE(CodeBox(w)->text(), u"5"_s);
    close(w);
    QVERIFY(!w.isVisible());
    // The stored index is the row counted from 0, not the code.
    QCOMPARE(store().FoodSelectIndex, 4);

    // The first dialog is destroyed here, so w is dangling from now on. The selection can only
    // have come through the store.
    FeedSelectionDialog& again = Open();
    QCOMPARE(Library(again)->currentRow(), 4);
    QVERIFY(CodeBox(again)->text().isEmpty());
    QVERIFY(!Enabled(again, u"CmdEdit"_s));
    QVERIFY(!Enabled(again, u"CmdSelect"_s));
  }

  // The slot box holds 3, so 選択 depends on the code alone.
  void typedCodeSelectsItsEntry_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("selected");
    // The code being within 1..300 is enough for CmdEdit, so a free record can be filled in.
    // CmdSelect also needs the record to have a name: code 3 gives true and false.
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("choose");
    QTest::newRow("named feed") << u"5"_s << u"5"_s << 5 << true << true;
    QTest::newRow("two digits") << u"12"_s << u"12"_s << 12 << true << true;
    QTest::newRow("leading zero kept") << u"012"_s << u"012"_s << 12 << true << true;
    QTest::newRow("free record") << u"3"_s << u"3"_s << 3 << true << false;
    // Row 0 is selected on opening, so an unchanged selection shows up as entry 1.
    QTest::newRow("0: selection stays") << u"0"_s << u"0"_s << 1 << false << false;
    // Typing 301 passes through 30, which selects entry 030.
    QTest::newRow("301: selection stays") << u"301"_s << u"301"_s << 30 << false << false;
    QTest::newRow("digits only") << u"1a2"_s << u"12"_s << 12 << true << true;
    QTest::newRow("three digits at most") << u"3005"_s << u"300"_s << 300 << true << true;
  }
  void typedCodeSelectsItsEntry() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, selected);
    QFETCH(bool, edit);
    QFETCH(bool, choose);
    FeedSelectionDialog& w = Open();
    SlotBox(w)->setText(u"3"_s);

    Type(CodeBox(w), typed);
    QCOMPARE(CodeBox(w)->text(), shown);
    QCOMPARE(Library(w)->currentRow() + 1, selected);
    QCOMPARE(Enabled(w, u"CmdEdit"_s), edit);
    QCOMPARE(Enabled(w, u"CmdSelect"_s), choose);
  }

  // The slot box first holds 3, then changes; a slot outside 1..20 leaves
  // 選択 as the code made it.
  void slotNumberSelectsItsEntry_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("choose");
    QTest::newRow("named feed") << u"12"_s << u"7"_s << 7 << true << true;
    QTest::newRow("free record") << u"3"_s << u"7"_s << 7 << true << false;
    QTest::newRow("slot 20") << u"12"_s << u"20"_s << 20 << true << true;
    // Slot 0 matches no entry, so the selection stays at 3 from the first setText(). CmdDelete
    // goes off, while CmdSelect stays on because code 12 names a feed.
    QTest::newRow("slot 0") << u"12"_s << u"0"_s << 3 << false << true;
    QTest::newRow("slot 21") << u"12"_s << u"21"_s << 3 << false << true;
    QTest::newRow("empty") << u"12"_s << u""_s << 3 << false << true;
  }
  void slotNumberSelectsItsEntry() {
    QFETCH(QString, code);
    QFETCH(QString, slot);
    QFETCH(int, selected);
    QFETCH(bool, remove);
    QFETCH(bool, choose);
    FeedSelectionDialog& w = Open();
    SlotBox(w)->setText(u"3"_s);
    // The code is set while the slot is valid, so CmdSelect already has the state the code gives
    // it before the slot changes.
    CodeBox(w)->setText(code);

    SlotBox(w)->setText(slot);
    QCOMPARE(Ration(w)->currentRow() + 1, selected);
    QCOMPARE(Enabled(w, u"CmdDelete"_s), remove);
    QCOMPARE(Enabled(w, u"CmdSelect"_s), choose);
  }

  // Code 12 is given; each way names slot 3 and chooses.
  void choosingPutsTheFeedIntoTheSlot_data() {
    QTest::addColumn<Action>("choose");
    QTest::newRow("選択") << Action([](FeedSelectionDialog& w) {
      SlotBox(w)->setText(u"3"_s);
      Button(w, u"CmdSelect"_s)->click();
    });
    // Row 2 is slot 3. This way leaves the slot box alone beforehand, so the click itself has to
    // name the slot.
    QTest::newRow("double-click on the ration list")
        << Action([](FeedSelectionDialog& w) { DoubleClickEntry(Ration(w), 2); });
    for (const QString& control : {u"TxtCode"_s, u"TxtNumber"_s, u"LstFood"_s, u"LstKyuyo"_s}) {
      // The action captures the name by value, because it runs long after the loop variable is
      // gone.
      QTest::addRow("Enter in %s", qPrintable(control))
          << Action([control](FeedSelectionDialog& w) {
               SlotBox(w)->setText(u"3"_s);
               KeyIn(w.findChild<QWidget*>(control), Qt::Key_Return);
             });
    }
  }
  void choosingPutsTheFeedIntoTheSlot() {
    QFETCH(Action, choose);
    FeedSelectionDialog& w = Open();
    Type(CodeBox(w), u"12"_s);

    choose(w);
    const RationSlot& slot = store().Ration[3];
    QCOMPARE(slot.Name, u"大豆粕"_s);
    // Starts at 1 to match PutFeed().
    for (int c = 1; c <= kComponentCount; ++c)
      QCOMPARE(slot.Values[c], *store().FeedTable[12].Values[c]);
    // The old feed had 7 here: an amount is not carried over to the feed that replaces it.
    QCOMPARE(slot.Amount, 0.0f);
    // The old price row of 20 and 500 is replaced by a pack size of 1 and the feed's own price of
    // 75.5.
    QCOMPARE(store().PriceTable[3].PackSize, 1.0f);
    QCOMPARE(store().PriceTable[3].PackPrice, 75.5f);
    QCOMPARE(store().RationChanged, 1);
    QCOMPARE(RationEntry(w, 3), u"03 大豆粕"_s);
    QCOMPARE(store().Ration[1].Name, u"ビート"_s);
    QVERIFY(w.isVisible());
  }

  void enterChoosesNothingWithoutNamedFeedAndSlot_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("slot");
    QTest::newRow("free record") << u"3"_s << u"3"_s;
    QTest::newRow("no code") << u""_s << u"3"_s;
    QTest::newRow("code 301") << u"301"_s << u"3"_s;
    QTest::newRow("no slot") << u"12"_s << u""_s;
    QTest::newRow("slot 25") << u"12"_s << u"25"_s;
  }
  void enterChoosesNothingWithoutNamedFeedAndSlot() {
    QFETCH(QString, code);
    QFETCH(QString, slot);
    FeedSelectionDialog& w = Open();
    CodeBox(w)->setText(code);
    SlotBox(w)->setText(slot);

    // Enter is sent to both boxes, since each of them can trigger choosing when code and slot are
    // valid.
    QTest::keyClick(CodeBox(w), Qt::Key_Return);
    QTest::keyClick(SlotBox(w), Qt::Key_Return);
    QCOMPARE(store().Ration[3].Name, u"前の飼料"_s);
    // Slot 3 alone would not reveal a write to some other slot; the flag staying 0 covers that for
    // the rows without a valid slot.
    QCOMPARE(store().RationChanged, 0);
    QVERIFY(w.isVisible());
  }

  void editingShowsTheFeedAsStoredAfterwards_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("nameShown");
    QTest::addColumn<DialogAction>("edit");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("choose");
    QTest::newRow("new feed at a free code") << 7 << u""_s << DialogAction([](QWidget* dialog) {
      dialog->findChild<QLineEdit*>(u"TxtName"_s)->setText(u"新飼料"_s);
      dialog->findChild<QLineEdit*>(u"TxtFoodValue(1)"_s)->setText(u"85"_s);
      dialog->findChild<QPushButton*>(u"CmdChange"_s)->click();
    }) << u"007 新飼料"_s << true;
    QTest::newRow("named feed deleted") << 12 << u"大豆粕"_s << DialogAction([](QWidget* dialog) {
      dialog->findChild<QPushButton*>(u"CmdDelete"_s)->click();
    }) << u"012 "_s << false;
  }
  void editingShowsTheFeedAsStoredAfterwards() {
    QFETCH(int, code);
    QFETCH(QString, nameShown);
    QFETCH(DialogAction, edit);
    QFETCH(QString, entry);
    QFETCH(bool, choose);
    FeedSelectionDialog& w = Open();
    SlotBox(w)->setText(u"3"_s);
    Type(CodeBox(w), QString::number(code));
    QVERIFY(Enabled(w, u"CmdEdit"_s));

    // The callback only records what the edit dialog shows. A failing QCOMPARE inside it would
    // return before edit() ran and could leave the dialog open.
    QString codeShown;
    QString nameInDialog;
    // Must be set up before the click below, because a modal dialog keeps click() from returning
    // until it is closed.
    const ModalDrive feedEditor = WhenModalOpens([&](QWidget* dialog) {
      codeShown = dialog->findChild<QLabel*>(u"LblCode"_s)->text();
      nameInDialog = dialog->findChild<QLineEdit*>(u"TxtName"_s)->text();
      edit(dialog);
    });
    Button(w, u"CmdEdit"_s)->click();

    QCOMPARE(codeShown, FormatMask(code, u"000"));
    QCOMPARE(nameInDialog, nameShown);
    QCOMPARE(LibraryEntry(w, code), entry);
    QCOMPARE(Library(w)->currentRow() + 1, code);
    QCOMPARE(Enabled(w, u"CmdSelect"_s), choose);
    QCOMPARE(store().FoodFileChanged, 1);
  }

  void movesTheSelectedFeed_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<Action>("move");
    QTest::addColumn<int>("to");
    const Action up = [](FeedSelectionDialog& w) { Button(w, u"CmdMove(0)"_s)->click(); };
    const Action down = [](FeedSelectionDialog& w) { Button(w, u"CmdMove(1)"_s)->click(); };
    // At both ends from equals to, which the test also uses to expect that no change is flagged.
    QTest::newRow("▲ on entry 1: nowhere to go") << 1 << up << 1;
    QTest::newRow("▼ on entry 300: nowhere to go") << 300 << down << 300;
    QTest::newRow("▲") << 2 << up << 1;
    QTest::newRow("▼ past a free record") << 2 << down << 3;
    QTest::newRow("Shift+Up in the list") << 2 << Action([](FeedSelectionDialog& w) {
      KeyIn(Library(w), Qt::Key_Up, Qt::ShiftModifier);
    }) << 1;
    QTest::newRow("Shift+Down in the list") << 2 << Action([](FeedSelectionDialog& w) {
      KeyIn(Library(w), Qt::Key_Down, Qt::ShiftModifier);
    }) << 3;
  }
  void movesTheSelectedFeed() {
    QFETCH(int, from);
    QFETCH(Action, move);
    QFETCH(int, to);
    // A copy, not a reference, because the move alters the table itself. The extra element is
    // there because codes start at 1.
    const std::array<FeedRecord, kFeedCount + 1> before = store().FeedTable;
    FeedSelectionDialog& w = Open();
    ClickEntry(Library(w), from - 1);

    move(w);
    const Store& s = store();
    // A move swaps two neighbouring records. For "▼ past a free record" feed 2 ends up at 3 and
    // the empty record 3 at 2. When from equals to, the two checks show that the record is
    // unchanged.
    QVERIFY(SameFeed(s.FeedTable[to], before[from]));
    QVERIFY(SameFeed(s.FeedTable[from], before[to]));
    for (int code : {from, to})
      QCOMPARE(LibraryEntry(w, code), FormatMask(code, u"000") + u' ' + s.FeedTable[code].Name);
    // Selection and code box follow the feed to its new place, so repeated moves carry the same
    // feed along.
    QCOMPARE(Library(w)->currentRow() + 1, to);
    QCOMPARE(CodeBox(w)->text(), QString::number(to));
    QCOMPARE(s.FoodFileChanged, from == to ? 0 : 1);
    QCOMPARE(s.RationChanged, 0);
  }

  void clearEmptiesAllSlotsOnOk_data() {
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("Cancel") << MsgAnswer::Cancel;
    QTest::newRow("OK") << MsgAnswer::Ok;
  }
  void clearEmptiesAllSlotsOnOk() {
    QFETCH(MsgAnswer, answer);
    const Store before = store();
    FeedSelectionDialog& w = Open();
    // The answer has to be queued before the click, since the question is asked while click() is
    // still running.
    ui_->messageAnswers = {answer};

    Button(w, u"CmdAllDelete"_s)->click();
    ExpectOneMessage(u"給与飼料を全部削除します。"_s, u"全削除"_s, MsgButtons::OkCancel,
                     MsgIcon::Question);
    if (answer == MsgAnswer::Cancel) {
      QCOMPARE(store().Ration[3].Name, before.Ration[3].Name);
      QCOMPARE(store().Ration[3].Amount, before.Ration[3].Amount);
      QCOMPARE(store().PriceTable[3].PackPrice, before.PriceTable[3].PackPrice);
      QCOMPARE(RationEntry(w, 1), u"01 ビート"_s);
      return;
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      const RationSlot& emptied = store().Ration[slot];
      QVERIFY(emptied.Name.isEmpty());
      QVERIFY(std::all_of(emptied.Values.begin(), emptied.Values.end(),
                          [](float v) { return v == 0; }));
      QCOMPARE(emptied.Amount, 0.0f);
      QCOMPARE(store().PriceTable[slot].PackSize, 0.0f);
      QCOMPARE(store().PriceTable[slot].PackPrice, 0.0f);
      // An emptied entry is just the number, "02", whereas a slot that was already empty when the
      // dialog opened reads "02 " with a trailing space.
      QCOMPARE(RationEntry(w, slot), FormatMask(slot, u"00"));
    }
    // Clearing also moves the selection to the first slot and writes its number into the box.
    QCOMPARE(Ration(w)->currentRow(), 0);
    QCOMPARE(SlotBox(w)->text(), u"1"_s);
  }

  void deleteEmptiesTheSlotOnOk_data() {
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("Cancel") << MsgAnswer::Cancel;
    QTest::newRow("OK") << MsgAnswer::Ok;
  }
  void deleteEmptiesTheSlotOnOk() {
    QFETCH(MsgAnswer, answer);
    FeedSelectionDialog& w = Open();
    ui_->messageAnswers = {answer};
    // The leading zero is typed on purpose: "03" must still be taken as slot 3.
    Type(SlotBox(w), u"03"_s);

    Button(w, u"CmdDelete"_s)->click();
    ExpectOneMessage(u"03 番の給与飼料を削除します。"_s, u"削　除"_s, MsgButtons::OkCancel,
                     MsgIcon::Question);
    const RationSlot& slot = store().Ration[3];
    if (answer == MsgAnswer::Cancel) {
      QCOMPARE(slot.Name, u"前の飼料"_s);
      QCOMPARE(slot.Amount, 7.0f);
      QCOMPARE(store().PriceTable[3].PackSize, 20.0f);
      QCOMPARE(RationEntry(w, 3), u"03 前の飼料"_s);
      return;
    }
    QVERIFY(slot.Name.isEmpty());
    QCOMPARE(slot.Values[kDM], 0.0f);
    QCOMPARE(slot.Values[kPrice], 0.0f);
    QCOMPARE(slot.Amount, 0.0f);
    QCOMPARE(store().PriceTable[3].PackSize, 0.0f);
    QCOMPARE(store().PriceTable[3].PackPrice, 0.0f);
    QCOMPARE(RationEntry(w, 3), u"03"_s);
    // Only the given slot may be emptied; slot 1 keeps its feed.
    QCOMPARE(store().Ration[1].Name, u"ビート"_s);
  }

  // 削除 is disabled while no slot is given; the command still refuses to
  // run without one.
  void deleteAsksForASlotFirst() {
    FeedSelectionDialog& w = Open();
    QPushButton* remove = Button(w, u"CmdDelete"_s);
    QVERIFY(!remove->isEnabled());
    // click() does nothing on a disabled button, so it is enabled by force to reach the check
    // inside the command.
    remove->setEnabled(true);
    remove->click();
    ExpectOneMessage(u"削除する飼料番号を先に指定してください。"_s, u"注意 !"_s, MsgButtons::Ok,
                     MsgIcon::None);
    QCOMPARE(store().Ration[3].Name, u"前の飼料"_s);
  }

  // The focus leaves `box` for the other box, which holds `otherText`.
  void leavingABoxOutOfRangeKeepsTheFocus_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("otherText");
    // An empty message means that the box may be left and the focus stays in the other one.
    QTest::addColumn<QString>("message");
    const QString codeRange = u"1-300 の値を入力して下さい。"_s;
    const QString slotRange = u"1-20 の値を入力して下さい。"_s;
    QTest::newRow("code 301") << u"TxtCode"_s << u"301"_s << u""_s << codeRange;
    QTest::newRow("code 300") << u"TxtCode"_s << u"300"_s << u""_s << QString();
    QTest::newRow("code empty") << u"TxtCode"_s << u""_s << u""_s << QString();
    QTest::newRow("slot 25") << u"TxtNumber"_s << u"25"_s << u""_s << slotRange;
    QTest::newRow("slot 20") << u"TxtNumber"_s << u"20"_s << u""_s << QString();
    QTest::newRow("slot 0") << u"TxtNumber"_s << u"0"_s << u""_s << QString();
    // Pulling the focus back out of the other box does not check that box.
    QTest::newRow("both out of range") << u"TxtCode"_s << u"301"_s << u"25"_s << codeRange;
  }
  void leavingABoxOutOfRangeKeepsTheFocus() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, otherText);
    QFETCH(QString, message);
    FeedSelectionDialog& w = Open();
    QLineEdit* left = Box(w, box);
    QLineEdit* other = left == CodeBox(w) ? SlotBox(w) : CodeBox(w);
    // Both texts are set before the focus moves, so the only range check under test is the one
    // caused by leaving the box.
    other->setText(otherText);
    left->setText(text);
    left->setFocus();

    // Nothing waits for events after this line, so the message and the return of the focus must
    // both happen before setFocus() is back.
    other->setFocus();
    if (message.isEmpty()) {
      QVERIFY(ui_->messages.isEmpty());
      QCOMPARE(QApplication::focusWidget(), other);
      return;
    }
    ExpectOneMessage(message, u"注意!"_s, MsgButtons::Ok, MsgIcon::None);
    QCOMPARE(QApplication::focusWidget(), left);
  }

  void titleOfTheFocusedListLooksActive_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("activeTitle");
    QTest::newRow("library list") << u"LstFood"_s << u"LblFoodname"_s;
    QTest::newRow("ration list") << u"LstKyuyo"_s << u"LblSisou"_s;
    QTest::newRow("code box") << u"TxtCode"_s << QString();
  }
  void titleOfTheFocusedListLooksActive() {
    QFETCH(QString, focused);
    QFETCH(QString, activeTitle);
    FeedSelectionDialog& w = Open();
    // Each list gets the focus once first. The test then also shows that a title loses its active
    // look again, not only that it starts out inactive.
    Library(w)->setFocus();
    Ration(w)->setFocus();

    w.findChild<QWidget*>(focused)->setFocus();
    const QPalette colours = w.palette();
    for (const QString& name : {u"LblFoodname"_s, u"LblSisou"_s}) {
      const QLabel* title = Title(w, name);
      // For the code box activeTitle is empty and matches neither name, so both titles must look
      // inactive.
      const bool active = name == activeTitle;
      QCOMPARE(title->font().bold(), active);
      // The size is the same in both states; the active title differs in weight and background
      // colour only.
      QCOMPARE(title->font().pointSizeF(), 11.25);
      QCOMPARE(title->alignment(), Qt::AlignCenter);
      QCOMPARE(title->palette().color(QPalette::Window),
               colours.color(active ? QPalette::Highlight : QPalette::Mid));
    }
  }
};

// Supplies main() with a QApplication. The .moc include below is needed because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestFeedSelectionDialog)
#include "tst_feedselectiondialog.moc"
