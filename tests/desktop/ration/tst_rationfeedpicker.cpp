// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "core/Store.h"
#include "ration/RationFeedPicker.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPlatform.h"
#include "widgets/Fonts.h"
#include "widgets/Placement.h"
#include "widgets/Twips.h"

using namespace Qt::StringLiterals;

namespace {

// Tests the window that picks a library feed for one slot of the ration, by mouse, keyboard and
// popup menu. LoadLibrary() resets the global store and fills it through PutFeed(), which stores
// values from index 1 upwards. A test then constructs a RationFeedPicker with a slot number, acts
// on its list and checks the feed table, the ration and the price table in the store. Feed codes
// start at 1 and list rows at 0, so the helpers take codes and subtract one. Some tests take their
// action from a data table, so that several ways of doing the same thing share one set of checks.
void PutFeed(int code, const QString& name, std::initializer_list<FeedValue> values) {
  FeedRecord& feed = store().FeedTable[code];
  feed.Name = name;
  int c = 1;
  for (const FeedValue& v : values) feed.Values[c++] = v;
}

// Feeds at codes 1 and 2, a free record at 3, a named feed without dry
// matter at 4 and one whose dry matter is blank at 5. Slot 1 holds a feed so
// that changes to the ration show up.
void LoadLibrary() {
  // Reset first, so feeds moved or renamed by an earlier test are gone.
  ResetStore();
  PutFeed(1, u"乾草"_s, {88, 10, 5, 50, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40});
  // The name's trailing blank is intended: the list shows the name without it, but a slot that
  // takes the feed must get it unchanged. The last value, 60, is the price per kg.
  PutFeed(2, u"配合 "_s, {87, 18, 14, 75, 3.3f, 2.7f, 1, 0.7f, 8, 10, 25, 60});
  PutFeed(4, u"水"_s, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  // A blank value is not the same as 0, which feed 4 has, but both must keep a feed from being
  // chosen.
  PutFeed(5, u"空欄"_s, {std::nullopt, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  RationSlot& slot = store().Ration[1];
  slot.Name = u"ビート"_s;
  slot.Values[kDM] = 90;
  slot.Amount = 2;
}

QListWidget* List(RationFeedPicker& w) { return w.findChild<QListWidget*>(u"LstFood"_s); }
QMenu* Popup(RationFeedPicker& w) { return w.findChild<QMenu*>(u"MnuRight"_s); }
QAction* Item(RationFeedPicker& w, const QString& name) { return w.findChild<QAction*>(name); }

QPoint EntryPoint(RationFeedPicker& w, int code) {
  QListWidget* list = List(w);
  // An entry out of view has no clickable position, so it is scrolled into view before its
  // rectangle is taken.
  list->scrollToItem(list->item(code - 1));
  return list->visualItemRect(list->item(code - 1)).center();
}

// Gives 0 when nothing is selected, which cannot be mistaken for a feed because codes start at 1.
int SelectedCode(RationFeedPicker& w) {
  const QList<QListWidgetItem*> selected = List(w)->selectedItems();
  return selected.isEmpty() ? 0 : List(w)->row(selected.first()) + 1;
}

// A real double-click starts with a click; QTest sends only the second half.
void DoubleClick(RationFeedPicker& w, int code) {
  // Taken once, so both halves of the double-click land on the same spot.
  const QPoint at = EntryPoint(w, code);
  QTest::mouseClick(List(w)->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(List(w)->viewport(), Qt::LeftButton, {}, at);
}

void Select(RationFeedPicker& w, int code) { List(w)->setCurrentRow(code - 1); }

// Sends the press without a release: the popup is expected to be open as soon as the button goes
// down.
void PressRight(RationFeedPicker& w, int code) {
  QTest::mousePress(List(w)->viewport(), Qt::RightButton, {}, EntryPoint(w, code));
}

void KeyInList(RationFeedPicker& w, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  // Keys go to the list itself, so it gets the focus first, as it would have in use.
  List(w)->setFocus();
  QTest::keyClick(List(w), key, modifiers);
}

using Action = std::function<void(RationFeedPicker&)>;

}  // namespace

// There is no init() here, so each test calls LoadLibrary() itself. Pickers live on the stack and
// close with their test, but the remembered place and size outlast them.
class TestRationFeedPicker : public QObject {
  Q_OBJECT

  QWidget main_;

 private slots:
  void initTestCase() {
    InstallFontSubstitutions();
    // Installed once for the whole run, since these tests do not look at recorded messages.
    InstallScriptedPlatform();
    main_.setGeometry(100, 80, 600, 400);
    main_.show();
    SetMainWindowWidget(&main_);
  }

  // Runs first: the window remembers its place for as long as the program
  // runs, so only the first opening shows the place from the main window.
  void remembersPlaceSizeAndTopRowBetweenOpenings() {
    LoadLibrary();
    {
      // The block destroys this picker before the second is constructed, so what the second one
      // shows must have been kept outside the window.
      RationFeedPicker w(3);
      w.show();
      // 2500 twips right of and 200 twips below the main window's corner.
      QCOMPARE(w.pos(), main_.frameGeometry().topLeft() + QPoint(167, 13));
      QCOMPARE(w.size(), QSize(264, 376));  // 3960 x 5640 twips
      // The list covers the whole window, and must still do so after the resize below.
      QCOMPARE(List(w)->geometry(), w.rect());
      QCOMPARE(List(w)->count(), 300);
      QCOMPARE(List(w)->item(0)->text(), u"001 乾草"_s);
      QCOMPARE(List(w)->item(1)->text(), u"002 配合"_s);  // shown without its padding
      QCOMPARE(List(w)->item(299)->text(), u"300 "_s);
      QCOMPARE(SelectedCode(w), 0);
      QCOMPARE(List(w)->indexAt({0, 0}).row(), 0);

      w.move(300, 200);
      w.resize(320, 450);
      QCOMPARE(List(w)->geometry(), w.rect());
      // Puts row 50, feed 051, at the top. That row number is what the store keeps after closing.
      List(w)->scrollToItem(List(w)->item(50), QAbstractItemView::PositionAtTop);
      QTest::keyClick(&w, Qt::Key_Escape);
      QVERIFY(!w.isVisible());
      QCOMPARE(w.result(), int(QDialog::Rejected));
    }
    QCOMPARE(store().KyuyoTopIndex, 50);

    RationFeedPicker w(12);
    w.show();
    // The number in the title is the slot given to the constructor, here 12; slot 5 appears as 05.
    QCOMPARE(w.windowTitle(), u"給与飼料操作(12)"_s);
    QCOMPARE(w.pos(), QPoint(300, 200));
    QCOMPARE(w.size(), QSize(320, 450));
    QCOMPARE(List(w)->indexAt({0, 0}).row(), 50);
    // Place, size and scroll position return, the selection does not.
    QCOMPARE(SelectedCode(w), 0);
    w.close();
    QCOMPARE(store().KyuyoTopIndex, 50);
  }

  // The longest name a feed can have (34 bytes) fits the window's first
  // width without a horizontal scroll bar.
  void longestNameFitsTheFirstWidth() {
    LoadLibrary();
    // 17 double-byte characters make up the 34 bytes.
    PutFeed(6, u"配合飼料乳牛用高栄養ＴＭＲ特選品種"_s,
            {88, 10, 5, 50, 2, 2, 1, 1, 30, 35, 60, 40});
    RationFeedPicker w(1);
    // Sets the first size explicitly, because the window would otherwise open with the one
    // remembered from the test before.
    w.resize(TwipsSize(3960, 5640));
    w.show();
    // The scroll bar's visibility is settled once the window has been laid out and shown, so the
    // check waits for that.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!List(w)->horizontalScrollBar()->isVisible());
    w.close();
  }

  void choosesFeedIntoSlotAndCloses_data() {
    QTest::addColumn<Action>("choose");
    QTest::newRow("double-click") << Action([](RationFeedPicker& w) { DoubleClick(w, 2); });
    QTest::newRow("Enter") << Action([](RationFeedPicker& w) {
      Select(w, 2);
      KeyInList(w, Qt::Key_Return);
    });
    // The action is triggered from code, which does not close the menu as a real click would, so
    // the popup is closed by hand.
    QTest::newRow("popup 飼料選択") << Action([](RationFeedPicker& w) {
      Select(w, 2);
      PressRight(w, 2);
      QVERIFY(Popup(w)->isVisible());
      QVERIFY(Item(w, u"MnuSelect"_s)->isEnabled());
      Item(w, u"MnuSelect"_s)->trigger();
      Popup(w)->close();
    });
    // The entry under the pointer, not the one selected before.
    QTest::newRow("popup 飼料選択 on another entry") << Action([](RationFeedPicker& w) {
      Select(w, 1);
      PressRight(w, 2);
      Item(w, u"MnuSelect"_s)->trigger();
      Popup(w)->close();
    });
  }
  void choosesFeedIntoSlotAndCloses() {
    QFETCH(Action, choose);
    LoadLibrary();
    // A reference into the store. It must be taken after LoadLibrary() and then shows what the
    // picker writes to the slot.
    RationSlot& slot = store().Ration[5];
    slot.Name = u"前の飼料"_s;
    // Old contents in name, values, amount and price row, so a field the choice fails to replace
    // would be noticed.
    slot.Values.fill(9);
    slot.Amount = 7;
    store().PriceTable[5] = {20, 500};

    RationFeedPicker w(5);
    w.show();
    QCOMPARE(w.windowTitle(), u"給与飼料操作(05)"_s);
    choose(w);

    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(slot.Name, u"配合 "_s);
    for (int c = 1; c <= kComponentCount; ++c)
      QCOMPARE(slot.Values[c], *store().FeedTable[2].Values[c]);
    // The old amount of 7 belonged to the previous feed and is dropped with it.
    QCOMPARE(slot.Amount, 0.0f);
    // The library knows a price per kg and no package, so the row becomes one package of 1 kg at
    // 60 in place of 20 and 500.
    QCOMPARE(store().PriceTable[5].PackSize, 1.0f);
    QCOMPARE(store().PriceTable[5].PackPrice, 60.0f);
    QCOMPARE(store().RationChanged, 1);
    // Slot 1 still has its feed: the choice went to the slot the window was opened for.
    QCOMPARE(store().Ration[1].Name, u"ビート"_s);
  }

  void emptyEntryIsNotChosen_data() {
    QTest::addColumn<int>("code");
    QTest::newRow("free record") << 3;
    QTest::newRow("named, DM 0") << 4;
    QTest::newRow("named, DM blank") << 5;
  }
  void emptyEntryIsNotChosen() {
    QFETCH(int, code);
    LoadLibrary();
    RationFeedPicker w(5);
    w.show();

    // The double-click selects the entry but leaves the window open, so the same picker can go on
    // to try Enter and the popup.
    DoubleClick(w, code);
    QCOMPARE(SelectedCode(w), code);
    KeyInList(w, Qt::Key_Return);
    PressRight(w, code);
    QVERIFY(Popup(w)->isVisible());
    QVERIFY(!Item(w, u"MnuSelect"_s)->isEnabled());
    // Triggering a disabled action has no effect, so this shows that the menu offers no way around
    // the check.
    Item(w, u"MnuSelect"_s)->trigger();
    Popup(w)->close();

    QVERIFY(w.isVisible());
    // Slot 5 was empty after the reset and has to stay so, together with its price row.
    QVERIFY(store().Ration[5].Name.isEmpty());
    QCOMPARE(store().PriceTable[5].PackSize, 0.0f);
    QCOMPARE(store().RationChanged, 0);
  }

  void nothingIsChosenWithoutSelection() {
    LoadLibrary();
    RationFeedPicker w(1);
    w.show();
    // No entry was selected after opening, so Enter has no feed to take and the window stays open.
    KeyInList(w, Qt::Key_Return);
    QVERIFY(w.isVisible());
    QCOMPARE(store().RationChanged, 0);
  }

  void shiftArrowsMoveLibraryFeeds() {
    LoadLibrary();
    // A copy of the table to compare with after the swap. It has one place more than there are
    // feeds because index 0 is not used for a code.
    const std::array<FeedRecord, kFeedCount + 1> before = store().FeedTable;
    const RationSlot slot1 = store().Ration[1];
    RationFeedPicker w(1);
    w.show();

    // At either end of the library there is nowhere to move to.
    Select(w, 1);
    KeyInList(w, Qt::Key_Up, Qt::ShiftModifier);
    Select(w, 300);
    KeyInList(w, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(store().FoodFileChanged, 0);
    QCOMPARE(store().FeedTable[1].Name, u"乾草"_s);
    QCOMPARE(List(w)->item(0)->text(), u"001 乾草"_s);

    Select(w, 1);
    // Swaps feeds 1 and 2 with their names and values. The selection moves along to code 2, which
    // lets the next key press act on the same feed.
    KeyInList(w, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(store().FoodFileChanged, 1);
    QCOMPARE(store().FeedTable[1].Name, before[2].Name);
    QCOMPARE(store().FeedTable[1].Values, before[2].Values);
    QCOMPARE(store().FeedTable[2].Name, before[1].Name);
    QCOMPARE(store().FeedTable[2].Values, before[1].Values);
    QCOMPARE(List(w)->item(0)->text(), u"001 配合"_s);
    QCOMPARE(List(w)->item(1)->text(), u"002 乾草"_s);
    QCOMPARE(SelectedCode(w), 2);

    // Up again brings the feed back, the selection still following it.
    KeyInList(w, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(store().FeedTable[1].Name, u"乾草"_s);
    QCOMPARE(SelectedCode(w), 1);

    QVERIFY(w.isVisible());
    // The ration has its own copy of its feed's data, so reordering the library changes neither
    // the slot nor the flag for an unsaved ration.
    QCOMPARE(store().Ration[1].Name, slot1.Name);
    QCOMPARE(store().Ration[1].Values, slot1.Values);
    QCOMPARE(store().Ration[1].Amount, slot1.Amount);
    QCOMPARE(store().RationChanged, 0);
  }

  void editsFeedAndShowsItsNewName_data() {
    QTest::addColumn<Action>("edit");
    QTest::newRow("Shift+click") << Action([](RationFeedPicker& w) {
      // Feed 1 is selected first, so that editing feed 2 shows the click's target counts and not
      // the earlier selection.
      Select(w, 1);
      QTest::mouseClick(List(w)->viewport(), Qt::LeftButton, Qt::ShiftModifier, EntryPoint(w, 2));
    });
    QTest::newRow("popup 成分値編集") << Action([](RationFeedPicker& w) {
      Select(w, 2);
      PressRight(w, 2);
      Item(w, u"MnuSeibun"_s)->trigger();
      Popup(w)->close();
    });
    QTest::newRow("popup 成分値編集 on another entry") << Action([](RationFeedPicker& w) {
      Select(w, 1);
      PressRight(w, 2);
      Item(w, u"MnuSeibun"_s)->trigger();
      Popup(w)->close();
    });
  }
  void editsFeedAndShowsItsNewName() {
    QFETCH(Action, edit);
    LoadLibrary();
    RationFeedPicker w(1);
    w.show();

    QString code;
    QString shownName;
    // Has to be set up before edit(), which does not return until the modal editor has closed. The
    // lambda runs while it is open and leaves what it saw in the two strings above.
    const ModalDrive feedEditor = WhenModalOpens([&](QWidget* dialog) {
      code = dialog->findChild<QLabel*>(u"LblCode"_s)->text();
      auto* name = dialog->findChild<QLineEdit*>(u"TxtName"_s);
      // On failure this returns from the lambda, not from the test.
      QVERIFY(name);
      shownName = name->text();
      name->setText(u"新配合"_s);
      // Confirms the new name and closes the editor, which lets edit(w) return.
      dialog->findChild<QPushButton*>(u"CmdChange"_s)->click();
    });
    edit(w);

    QCOMPARE(code, u"002"_s);
    // The editor shows the name without the trailing blank it has in the library.
    QCOMPARE(shownName, u"配合"_s);
    QCOMPARE(store().FeedTable[2].Name, u"新配合"_s);
    // The entry is refreshed in the open list, and the edited feed ends up selected even where
    // feed 1 was before.
    QCOMPARE(List(w)->item(1)->text(), u"002 新配合"_s);
    QCOMPARE(SelectedCode(w), 2);
    QVERIFY(w.isVisible());
    QCOMPARE(store().Ration[1].Name, u"ビート"_s);
  }
};

QTEST_MAIN(TestRationFeedPicker)
#include "tst_rationfeedpicker.moc"
