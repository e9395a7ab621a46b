// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/Store.h"
#include "core/Text.h"
#include "plans/PlanDialog.h"
#include "plans/PlanFile.h"
#include "support/InputMethod.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"
#include "widgets/Fonts.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"
#include "widgets/Twips.h"

using namespace Qt::StringLiterals;

namespace {

// Drives a real PlanDialog through its buttons, keys and mouse and checks what it leaves in the
// plan file, the global store and the main window's title. Before a test runs, the fixture resets
// the store, installs a scripted platform that records message boxes, and creates a fresh plan
// file in a temporary folder. Tests then prepare plans with PutPlan(), show the dialog with Open()
// and act on its child widgets, which are found by object name. Plans are numbered from 1 but list
// rows from 0, so plan 5 is row 4.
const QString kMainTitle = u"乳牛飼料計算"_s;
const QString kPlanFileName = u"plans.rvp"_s;

QListWidget* List(PlanDialog& w) { return w.findChild<QListWidget*>(u"LstSekkei"_s); }
TextBox* Number(PlanDialog& w) { return w.findChild<TextBox*>(u"TxtNumber"_s); }
TextBox* Name(PlanDialog& w) { return w.findChild<TextBox*>(u"TxtName"_s); }
QPushButton* Button(PlanDialog& w, const QString& name) { return w.findChild<QPushButton*>(name); }
// Label 0 belongs to the plan number and label 1 to the title, as heldKeysUnderlineLabels() uses
// them.
bool Underlined(PlanDialog& w, int label) {
  return w.findChild<QLabel*>(u"Lbl(%1)"_s.arg(label))->font().underline();
}
QString Entry(PlanDialog& w, int row) { return List(w)->item(row)->text(); }
// Asks for the selection, not the current row, because a list can have a current row with nothing
// selected. Gives -1 when nothing is selected.
int SelectedRow(PlanDialog& w) {
  const QList<QListWidgetItem*> selected = List(w)->selectedItems();
  return selected.isEmpty() ? -1 : List(w)->row(selected.first());
}
// The row under the viewport's top left corner, which tells how far the list is scrolled.
int TopRow(PlanDialog& w) { return List(w)->indexAt({0, 0}).row(); }

// Scrolls first: the rectangle is in viewport coordinates, so the centre of a row out of view
// would lie outside the area a click can hit.
QPoint EntryPoint(PlanDialog& w, int row) {
  List(w)->scrollToItem(List(w)->item(row));
  return List(w)->visualItemRect(List(w)->item(row)).center();
}

void ClickEntry(PlanDialog& w, int row, Qt::KeyboardModifiers modifiers,
                Qt::MouseButton button = Qt::LeftButton) {
  // Item views get their mouse events through the viewport, so the click goes there and not to the
  // list widget itself.
  QTest::mouseClick(List(w)->viewport(), button, modifiers, EntryPoint(w, row));
}

// A real double-click starts with a click; QTest sends only the second half.
void DoubleClickEntry(PlanDialog& w, int row, Qt::KeyboardModifiers modifiers) {
  ClickEntry(w, row, modifiers);
  QTest::mouseDClick(List(w)->viewport(), Qt::LeftButton, modifiers, EntryPoint(w, row));
}

// Sends real key presses, so the digits pass through the box's own key handling, which setText()
// would skip. An empty string just leaves the box cleared.
void TypeNumber(PlanDialog& w, const QString& digits) {
  Number(w)->clear();
  QTest::keyClicks(Number(w), digits);
}

// A cow with a daily gain, 20 occupied slots and a price row for each. The
// prices per kg are deliberately wrong: a read derives them again.
void LoadCalculation() {
  Store& s = store();
  // In order: body weight, San, milk, fat, daily gain and Nin, the fields that
  // writtenPlanReadsBackThroughTheDialog() compares one by one.
  s.CurrentCow = {655, 2, 32.5, 3.8, 0.25f, 1};
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    RationSlot& r = s.Ration[slot];
    r.Name = u"飼料%1"_s.arg(slot);
    // Steps of one eighth are exact in a float, so values can be compared for equality after a
    // round trip. Slot 3 with c = 2 gives 3.25.
    for (int c = kDM; c <= kNDF; ++c) r.Values[c] = slot + c / 8.0f;
    r.Values[kPrice] = 999;
    r.Amount = slot * 0.25f;
    // Package size and package price: slot 4 gets 4 and 161, which is 40.25 per kg. Slots 1 to 3
    // are replaced below.
    s.PriceTable[slot] = {float(slot), 40.0f * slot + 1};
  }
  // These three rows cover an even division, one that needs rounding (100 / 3) and a package size
  // of zero, which must not be divided by.
  s.PriceTable[1] = {20, 1000};  // 50.0 yen per kg
  s.PriceTable[2] = {3, 100};    // 33.3
  s.PriceTable[3] = {0, 500};    // no package size: 0
  s.RationChanged = 1;
}

using Pick = std::function<void(PlanDialog&)>;
using Close = std::function<void(PlanDialog&)>;

}  // namespace

// Qt Test calls the private slots by name: initTestCase() once, init() and cleanup() around each
// test or data row, and a slot ending in _data to supply the rows of the test it is named after.
// The store is global, so tests depend on init() to start from a known state.
class TestPlanDialog : public QObject {
  Q_OBJECT

  QWidget main_;
  // Not owned here. init() points it at the platform it has just installed, so messages recorded
  // for one test do not count in the next.
  ScriptedPlatform* ui_ = nullptr;
  std::unique_ptr<TempDir> dir_;
  // Holds the last dialog opened, even after it has closed, so that its result and title can still
  // be read.
  std::unique_ptr<PlanDialog> dialog_;

  QString PlanPath() const { return dir_->path(kPlanFileName); }
  // The raw file contents. Comparing them before and after an action shows that nothing at all was
  // written, not just that the titles stayed the same.
  QByteArray PlanBytes() const { return dir_->read(kPlanFileName); }

  // The main window's title once it has taken the last dialog's outcome.
  QString MainTitle() const {
    // A dialog that read or wrote a plan offers a new title; one that did neither offers none, and
    // the window keeps its own.
    if (dialog_ && dialog_->mainWindowTitle()) return *dialog_->mainWindowTitle();
    return main_.windowTitle();
  }

  // Replaces the previous dialog, so a reference from an earlier call dangles afterwards. The new
  // dialog is constructed before the old one is destroyed, so whatever it takes over from the last
  // one must have been stored when that one closed.
  PlanDialog& Open() {
    dialog_ = std::make_unique<PlanDialog>();
    dialog_->show();
    // Focus checks and key events need an active window. A warning is used because QVERIFY returns
    // without a value and cannot stand in a function that returns a reference.
    if (!QTest::qWaitForWindowActive(dialog_.get())) qWarning("dialog not active");
    return *dialog_;
  }

  // Stores the current calculation as a plan, past the dialog.
  void PutPlan(int plan, const QString& title, double bodyWeight) {
    // WritePlan() gets no calculation as an argument, it takes it from the store. The weight set
    // here stays in the store, so tests that look at it later set it again first.
    store().CurrentCow.BW = bodyWeight;
    QVERIFY(WritePlan(PlanPath(), plan, title).ok);
  }

  // Compares the newest message box in full. A failed check returns from this helper alone; the
  // test is marked as failed but its remaining lines still run.
  void ExpectLastMessage(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon) {
    // Must come first, because last() on an empty list is not allowed.
    QVERIFY(!ui_->messages.isEmpty());
    const ScriptedPlatform::Message& m = ui_->messages.last();
    QCOMPARE(m.text, text);
    QCOMPARE(m.title, title);
    QCOMPARE(m.buttons, buttons);
    QCOMPARE(m.icon, icon);
  }

 private slots:
  void initTestCase() {
    InstallFontSubstitutions();
    // A fixed position gives the dialog's placement a known corner to start from.
    main_.setGeometry(100, 80, 600, 400);
    main_.show();
    SetMainWindowWidget(&main_);
  }

  // The order matters: the store is reset before the plan file's path is put into it, and the
  // folder must exist before a file is created in it.
  void init() {
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    dir_ = std::make_unique<TempDir>();
    QVERIFY(CreatePlanFile(PlanPath()));
    store().CurrentSekkeiFile = PlanPath();
    main_.setWindowTitle(kMainTitle);
  }

  // Also runs after a failed test, so a dialog left open does not reach into the next one.
  void cleanup() { dialog_.reset(); }

  void opensBelowMainWindowWithEveryPlanListed() {
    // The title is stored with two trailing blanks, to show that the list drops them.
    PutPlan(5, u"夏期  "_s, 600);
    PlanDialog& w = Open();

    QCOMPARE(w.windowTitle(), u"給与設計書  - "_s + PlanPath());
    // The offset from the main window's frame is given in twips, 300 across and 550 down, and
    // converted per axis.
    QCOMPARE(w.pos(),
             main_.frameGeometry().topLeft() + QPoint(TwipsToPixelsX(300), TwipsToPixelsY(550)));
    QCOMPARE(List(w)->count(), kPlanCount);
    // Plans without a title still get an entry: the three-digit number and one blank.
    QCOMPARE(Entry(w, 0), u"001 "_s);
    QCOMPARE(Entry(w, 4), u"005 夏期"_s);
    QCOMPARE(Entry(w, 299), u"300 "_s);
    QCOMPARE(TopRow(w), 0);
    // The last pixel line of the viewport falls on row 19, so exactly 20 entries show without
    // scrolling.
    QCOMPARE(List(w)->indexAt({0, List(w)->viewport()->height() - 1}).row(), 19);
    QCOMPARE(SelectedRow(w), -1);
    QVERIFY(Number(w)->text().isEmpty());
    QVERIFY(Name(w)->text().isEmpty());
  }

  // The limits of the range 1 to 300 from both sides, with leading zeros: "01" counts as 1, while
  // "000" is refused like "0".
  void planNumberIsChecked_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << u""_s << false;
    QTest::newRow("0") << u"0"_s << false;
    QTest::newRow("000") << u"000"_s << false;
    QTest::newRow("301") << u"301"_s << false;
    QTest::newRow("1") << u"1"_s << true;
    QTest::newRow("01") << u"01"_s << true;
    QTest::newRow("300") << u"300"_s << true;
  }
  void planNumberIsChecked() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    LoadCalculation();
    PutPlan(2, u"春期"_s, 600);
    // Set again after PutPlan(), so that the check at the end speaks for the dialog and not for
    // the preparation.
    store().RationChanged = 1;
    const QByteArray before = PlanBytes();
    PlanDialog& w = Open();
    List(w)->setCurrentRow(1);  // a titled entry, so that delete gets as far as the check
    TypeNumber(w, typed);
    Name(w)->setText(u"新"_s);

    if (accepted) {
      Button(w, u"CmdWright"_s)->click();
      QVERIFY(ui_->messages.isEmpty());
      // The accepted numbers all name plans without a title, so writing them asks no question.
      // "01" gives plan 1, row 0 and the entry "001 新".
      const int plan = typed.toInt();
      QCOMPARE(Entry(w, plan - 1), typed.rightJustified(3, u'0') + u" 新"_s);
      QCOMPARE(ReadPlanTitles(PlanPath())[plan - 1], u"新"_s);
      return;
    }
    // The refusals differ: read and write spell NO in capitals, delete spells it No. Each command
    // therefore carries its own expected text.
    const struct {
      const char* button;
      QString refusal;
    } commands[] = {{"CmdRead", u"設計書NOが不適切です。"_s},
                    {"CmdWright", u"設計書NOが不適切です。"_s},
                    {"CmdDel", u"設計書Noが不適切です。"_s}};
    for (const auto& command : commands) {
      // Moves the focus away first. click() does not move it, so finding it in the number box
      // afterwards proves that the refusal put it there.
      Name(w)->setFocus();
      Button(w, QString::fromLatin1(command.button))->click();
      ExpectLastMessage(command.refusal, u"注意 !"_s, MsgButtons::Ok, MsgIcon::Exclamation);
      QCOMPARE(w.focusWidget(), Number(w));
      // The rejected text stays in the box and is selected, ready to be typed over. For the empty
      // row both are empty.
      QCOMPARE(Number(w)->selectedText(), typed);
      QCOMPARE(Number(w)->text(), typed);
    }
    // One refusal per command and nothing more: delete stopped at the number and did not go on to
    // its question.
    QCOMPARE(ui_->messages.size(), 3);
    QVERIFY(w.isVisible());
    QCOMPARE(PlanBytes(), before);
    QCOMPARE(store().RationChanged, 1);
    QCOMPARE(MainTitle(), kMainTitle);
  }

  void writtenPlanReadsBackThroughTheDialog() {
    LoadCalculation();
    // A copy, because the store is wiped further down and the file's contents are then compared
    // with this.
    const Store written = store();
    {
      PlanDialog& w = Open();
      TypeNumber(w, u"5"_s);
      Name(w)->setText(u"夏期"_s);
      Button(w, u"CmdWright"_s)->click();
      // Plan 5 had no title yet, so it was written without a question.
      QVERIFY(ui_->messages.isEmpty());
      QVERIFY(w.isVisible());
      QCOMPARE(Entry(w, 4), u"005 夏期"_s);
      QCOMPARE(SelectedRow(w), 4);
      // A plan number of one digit is padded with a blank inside the brackets.
      QCOMPARE(MainTitle(), u"乳牛飼料計算     ( 5) 夏期"_s);
      QCOMPARE(store().RationChanged, 0);
      w.reject();
    }

    // Clears the cow, ration and prices, so that what is found after the read can only have come
    // from the file. The path is lost too and has to be set again.
    ResetStore();
    store().CurrentSekkeiFile = PlanPath();
    // Raised so that the read can be seen to lower it.
    store().RationChanged = 1;
    main_.setWindowTitle(kMainTitle);
    PlanDialog& w = Open();
    QCOMPARE(Entry(w, 4), u"005 夏期"_s);
    // Written as "5" and read as "005": both forms name the same plan.
    TypeNumber(w, u"005"_s);
    Button(w, u"CmdRead"_s)->click();

    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(ui_->messages.isEmpty());
    QCOMPARE(MainTitle(), u"乳牛飼料計算     ( 5) 夏期"_s);
    QCOMPARE(store().RationChanged, 0);
    const Store& s = store();
    QCOMPARE(s.CurrentCow.BW, 655.0);
    QCOMPARE(s.CurrentCow.San, 2.0);
    QCOMPARE(s.CurrentCow.Milk, 32.5);
    // The plan file keeps fat in single precision. 3.8 is not exact in binary, so it returns as
    // the float's value widened to double; 655 and 32.5 survive unchanged.
    QCOMPARE(s.CurrentCow.Fat, double(3.8f));
    QCOMPARE(s.CurrentCow.DG, 0.25f);
    QCOMPARE(s.CurrentCow.Nin, 1);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      const RationSlot& read = s.Ration[slot];
      const RationSlot& expected = written.Ration[slot];
      // Names come back padded with blanks, so they are trimmed before the comparison.
      QCOMPARE(RightTrimBlanks(read.Name), expected.Name);
      for (int c = kDM; c <= kNDF; ++c) QCOMPARE(read.Values[c], expected.Values[c]);
      QCOMPARE(read.Amount, expected.Amount);
      QCOMPARE(s.PriceTable[slot].PackSize, written.PriceTable[slot].PackSize);
      QCOMPARE(s.PriceTable[slot].PackPrice, written.PriceTable[slot].PackPrice);
    }
    // The 999 written with the ration is gone: 1000 / 20 gives 50. The next two follow from 100 /
    // 3, rounded to one decimal, and from the missing package size.
    QCOMPARE(s.Ration[1].Values[kPrice], 50.0f);
    QCOMPARE(s.Ration[2].Values[kPrice], 33.3f);
    QCOMPARE(s.Ration[3].Values[kPrice], 0.0f);
    QCOMPARE(s.Ration[4].Values[kPrice], 40.2f);  // 161 / 4 = 40.25, half to even
  }

  void planWithoutTitleIsListedBlankAndOverwrittenWithoutAsking() {
    PlanDialog& w = Open();
    TypeNumber(w, u"7"_s);
    store().CurrentCow.BW = 720;
    Button(w, u"CmdWright"_s)->click();
    QCOMPARE(Entry(w, 6), u"007 "_s);
    // With an empty title the text still ends in the blank that would come before it.
    QCOMPARE(MainTitle(), u"乳牛飼料計算     ( 7) "_s);

    // A different weight for the second write, so the two can be told apart in the file.
    store().CurrentCow.BW = 730;
    Button(w, u"CmdWright"_s)->click();
    QVERIFY(ui_->messages.isEmpty());
    QCOMPARE(ReadPlanTitles(PlanPath())[6], QString());
    // Zeroed so that 730 must come from the read and not from the line that set it.
    store().CurrentCow.BW = 0;
    QVERIFY(ReadPlan(PlanPath(), 7).ok);
    QCOMPARE(store().CurrentCow.BW, 730.0);
  }

  void writingOverTitledPlanAsksFirst() {
    PutPlan(4, u"春期"_s, 600);
    const QByteArray before = PlanBytes();
    PlanDialog& w = Open();
    TypeNumber(w, u"4"_s);
    Name(w)->setText(u"秋期"_s);

    // One scripted answer for the first question. The second write below has none left and goes
    // through, so an unscripted question counts as agreed.
    ui_->messageAnswers = {MsgAnswer::Cancel};
    Button(w, u"CmdWright"_s)->click();
    QCOMPARE(ui_->messages.size(), 1);
    ExpectLastMessage(u"更新してもいいですか？"_s, u"注意"_s, MsgButtons::OkCancel,
                      MsgIcon::Question);
    QCOMPARE(PlanBytes(), before);
    QCOMPARE(Entry(w, 3), u"004 春期"_s);
    // The plan's entry is selected even though the write was cancelled.
    QCOMPARE(SelectedRow(w), 3);
    QCOMPARE(MainTitle(), kMainTitle);

    // The boxes still hold 4 and the new title, so the same command can simply be repeated.
    Button(w, u"CmdWright"_s)->click();
    QCOMPARE(ui_->messages.size(), 2);
    QCOMPARE(Entry(w, 3), u"004 秋期"_s);
    QCOMPARE(ReadPlanTitles(PlanPath())[3], u"秋期"_s);
    QCOMPARE(MainTitle(), u"乳牛飼料計算     ( 4) 秋期"_s);
  }

  // The selected entry decides whether a delete may go ahead; the typed
  // number decides which plan goes.
  void deleteClearsTypedPlanWhenSelectedEntryHasTitle() {
    PutPlan(3, u"春期"_s, 600);
    PutPlan(7, u"夏期"_s, 600);
    {
      PlanDialog& w = Open();
      // Row 2 is plan 3, while the number typed next is 7. The two differ on purpose, to show
      // which of them each step of the delete uses.
      List(w)->setCurrentRow(2);
      TypeNumber(w, u"7"_s);
      Button(w, u"CmdDel"_s)->click();

      QCOMPARE(ui_->messages.size(), 1);
      // The question's title names plan 7, the typed one, so the user sees what will go and not
      // what is selected.
      ExpectLastMessage(u"削除してもいいですか？"_s, u"007No."_s, MsgButtons::OkCancel,
                        MsgIcon::Question);
      // After a delete the entry is the bare number without the blank behind it. A dialog opened
      // afresh lists it with the blank again, as the last line of this test checks.
      QCOMPARE(Entry(w, 6), u"007"_s);
      QCOMPARE(Entry(w, 2), u"003 春期"_s);
      QVERIFY(w.isVisible());
      const QStringList titles = ReadPlanTitles(PlanPath());
      QCOMPARE(titles[6], QString());
      QCOMPARE(titles[2], u"春期"_s);
      QCOMPARE(MainTitle(), kMainTitle);
      w.reject();
    }
    QCOMPARE(Entry(Open(), 6), u"007 "_s);
  }

  // Three ways to stop a delete: no selection, a selected entry without title (row 9 is plan 10),
  // and a cancelled question. The first two end before a question is asked, hence the count of 0.
  void deleteDoesNothing_data() {
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<int>("questions");
    QTest::newRow("no entry selected") << -1 << MsgAnswer::Ok << 0;
    QTest::newRow("selected entry blank") << 9 << MsgAnswer::Ok << 0;
    QTest::newRow("answered Cancel") << 2 << MsgAnswer::Cancel << 1;
  }
  void deleteDoesNothing() {
    QFETCH(int, selectedRow);
    QFETCH(MsgAnswer, answer);
    QFETCH(int, questions);
    PutPlan(3, u"春期"_s, 600);
    PutPlan(7, u"夏期"_s, 600);
    // Taken after both plans are stored, so it holds everything the delete must leave alone.
    const QByteArray before = PlanBytes();
    PlanDialog& w = Open();
    List(w)->setCurrentRow(selectedRow);
    TypeNumber(w, u"7"_s);
    ui_->messageAnswers = {answer};
    Button(w, u"CmdDel"_s)->click();

    QCOMPARE(ui_->messages.size(), questions);
    QCOMPARE(Entry(w, 6), u"007 夏期"_s);
    QCOMPARE(PlanBytes(), before);
  }

  void closesWithoutReadingAndKeepsListPosition_data() {
    // The column holds a std::function, so each lambda is wrapped in Close explicitly: test data
    // is matched by its exact type.
    QTest::addColumn<Close>("close");
    QTest::newRow("Esc in number box")
        << Close([](PlanDialog& w) { QTest::keyClick(Number(w), Qt::Key_Escape); });
    QTest::newRow("Esc in list") << Close(
        [](PlanDialog& w) { QTest::keyClick(List(w), Qt::Key_Escape); });
    QTest::newRow("Cancel") << Close([](PlanDialog& w) { Button(w, u"CmdCancel"_s)->click(); });
    QTest::newRow("close box") << Close([](PlanDialog& w) { w.close(); });
  }
  void closesWithoutReadingAndKeepsListPosition() {
    QFETCH(Close, close);
    PutPlan(5, u"夏期"_s, 600);
    store().CurrentCow.BW = 500;
    store().RationChanged = 1;
    {
      PlanDialog& w = Open();
      TypeNumber(w, u"5"_s);
      List(w)->setCurrentRow(4);
      // Scrolls after selecting, because making a row current can scroll the list back to it.
      List(w)->scrollToItem(List(w)->item(120), QAbstractItemView::PositionAtTop);
      close(w);
      QVERIFY(!w.isVisible());
      QCOMPARE(w.result(), int(QDialog::Rejected));
    }
    // The position is a row counted from 0, so entry 121 was at the top.
    QCOMPARE(store().SekkeiTopIndex, 120);
    // Plan 5 holds 600. The weight is still 500, so closing did not read the plan although its
    // number was typed and its entry selected.
    QCOMPARE(store().CurrentCow.BW, 500.0);
    QCOMPARE(store().RationChanged, 1);
    QCOMPARE(MainTitle(), kMainTitle);

    PlanDialog& w = Open();
    QCOMPARE(TopRow(w), 120);
    // The scroll position is carried over to the next dialog, the selection and the typed number
    // are not.
    QCOMPARE(SelectedRow(w), -1);
    QVERIFY(Number(w)->text().isEmpty());
  }

  // A file that cannot give the plan: the list shows what there is, a read
  // reports the error and the dialog stays open. A header that could be read
  // has already given the main window its title.
  void unreadablePlanKeepsDialogOpen_data() {
    QTest::addColumn<bool>("keepHeader");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("mainTitle");
    QTest::newRow("no file") << false << u"001 "_s << kMainTitle;
    QTest::newRow("file ends after the header")
        << true << u"001 夏期"_s << u"乳牛飼料計算     ( 1) 夏期"_s;
  }
  void unreadablePlanKeepsDialogOpen() {
    QFETCH(bool, keepHeader);
    QFETCH(QString, entry);
    QFETCH(QString, mainTitle);
    PutPlan(1, u"夏期"_s, 600);
    // Plan 1 comes first in the file, so the first record is its header with the title. The data
    // that should follow is cut off.
    const QByteArray header = PlanBytes().first(kPlanRecordSize);
    QVERIFY(QFile::remove(PlanPath()));
    // In the other row the file stays missing, which tests the dialog without a plan file at all.
    if (keepHeader) dir_->write(kPlanFileName, header);

    PlanDialog& w = Open();
    // The list has its full length whatever the file's state; titles that cannot be read are left
    // blank.
    QCOMPARE(List(w)->count(), kPlanCount);
    QCOMPARE(Entry(w, 0), entry);
    QCOMPARE(Entry(w, 299), u"300 "_s);
    TypeNumber(w, u"1"_s);
    Button(w, u"CmdRead"_s)->click();

    QCOMPARE(ui_->messages.size(), 1);
    ExpectLastMessage(u"ファイルエラーです。"_s, u"Ruvo Win"_s, MsgButtons::Ok, MsgIcon::None);
    QVERIFY(w.isVisible());
    // With the header present the title has changed although the read failed, since the header is
    // read before the missing part.
    QCOMPARE(MainTitle(), mainTitle);
  }

  // Entry 005 is selected before the pick: a Ctrl click on it must not take
  // the selection away and so copy nothing.
  void pickingEntryFillsBoxes_data() {
    // A plain click copies number and title, Shift the number alone and Ctrl the title alone. Both
    // keys together, or Alt, copy nothing.
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("title");
    const auto click = [](Qt::KeyboardModifiers modifiers, Qt::MouseButton button) {
      // Captures by value, because the function is stored in the data table and runs long after
      // this lambda has returned.
      return Pick([=](PlanDialog& w) { ClickEntry(w, 4, modifiers, button); });
    };
    QTest::newRow("click") << click({}, Qt::LeftButton) << u"005"_s << u"夏期"_s;
    QTest::newRow("right click") << click({}, Qt::RightButton) << u"005"_s << u"夏期"_s;
    QTest::newRow("Shift+click") << click(Qt::ShiftModifier, Qt::LeftButton) << u"005"_s << u"前"_s;
    QTest::newRow("Ctrl+click") << click(Qt::ControlModifier, Qt::LeftButton) << u"999"_s
                                << u"夏期"_s;
    QTest::newRow("Ctrl+Shift+click")
        << click(Qt::ControlModifier | Qt::ShiftModifier, Qt::LeftButton) << u"999"_s << u"前"_s;
    QTest::newRow("Alt+click") << click(Qt::AltModifier, Qt::LeftButton) << u"999"_s << u"前"_s;
    QTest::newRow("Enter") << Pick([](PlanDialog& w) { QTest::keyClick(List(w), Qt::Key_Return); })
                           << u"005"_s << u"夏期"_s;
  }
  void pickingEntryFillsBoxes() {
    QFETCH(Pick, pick);
    QFETCH(QString, number);
    QFETCH(QString, title);
    PutPlan(5, u"夏期"_s, 600);
    PlanDialog& w = Open();
    // Markers that differ from entry 005, so a box that was not filled can be recognised.
    Number(w)->setText(u"999"_s);
    Name(w)->setText(u"前"_s);
    List(w)->setFocus();
    // Selecting from code does not fill the boxes; the rows that expect both markers unchanged
    // rely on that.
    List(w)->setCurrentRow(4);
    pick(w);

    QCOMPARE(Number(w)->text(), number);
    QCOMPARE(Name(w)->text(), title);
    QCOMPARE(SelectedRow(w), 4);
    QVERIFY(w.isVisible());
    QVERIFY(ui_->messages.isEmpty());
  }

  // A double-click reads the plan in the number box, which its first click
  // filled unless Ctrl was held.
  void doubleClickReadsNumberInBox_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<double>("bodyWeight");
    QTest::addColumn<QString>("mainTitle");
    // The first click replaces the typed 3 with 005, so plan 5 with 650 is read. With Ctrl the 3
    // stays, and plan 3 with 610 is read although entry 005 was clicked.
    QTest::newRow("plain") << Qt::KeyboardModifiers() << 650.0 << u"乳牛飼料計算     ( 5) 夏期"_s;
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << 610.0
                          << u"乳牛飼料計算     ( 3) 春期"_s;
  }
  void doubleClickReadsNumberInBox() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(double, bodyWeight);
    QFETCH(QString, mainTitle);
    PutPlan(3, u"春期"_s, 610);
    PutPlan(5, u"夏期"_s, 650);
    // Neither expected weight, so a read that did not happen would show.
    store().CurrentCow.BW = 0;
    PlanDialog& w = Open();
    TypeNumber(w, u"3"_s);
    DoubleClickEntry(w, 4, modifiers);

    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(store().CurrentCow.BW, bodyWeight);
    QCOMPARE(MainTitle(), mainTitle);
  }

  // The title takes the input method under the 32 bytes of code page 932 a
  // typed title keeps to; the number box takes no input method.
  void titleTakesInputMethodUnderItsByteLimit() {
    PlanDialog& w = Open();
    QVERIFY(TakesInputMethod(Name(w)));
    // 17 characters of two bytes each. The limit of 32 bytes leaves 16 of them, so one is dropped
    // from the end.
    CommitFromInputMethod(Name(w), u"夏"_s + QString(16, u'期'));  // 34 bytes
    QCOMPARE(Name(w)->text(), u"夏"_s + QString(15, u'期'));
    QVERIFY(!TakesInputMethod(Number(w)));
    // A full-width digit, committed directly to the box, must leave it empty.
    CommitFromInputMethod(Number(w), u"７"_s);
    QCOMPARE(Number(w)->text(), QString());
  }

  void heldKeysUnderlineLabels_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("title");
    // The underline shows which box a click would fill with the keys held: Shift the number, Ctrl
    // the title, both or Alt neither.
    QTest::newRow("Shift in title box")
        << u"TxtName"_s << Qt::Key_Shift << Qt::KeyboardModifiers(Qt::ShiftModifier) << true
        << false;
    QTest::newRow("Ctrl in list") << u"LstSekkei"_s << Qt::Key_Control
                                  << Qt::KeyboardModifiers(Qt::ControlModifier) << false << true;
    // The key here is a letter, so the labels must follow the event's modifiers and not the Shift
    // key itself, and do so for a button with the focus too.
    QTest::newRow("Shift+A on a button")
        << u"CmdRead"_s << Qt::Key_A << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << false;
    QTest::newRow("Ctrl+Shift") << u"LstSekkei"_s << Qt::Key_Control
                                << (Qt::ControlModifier | Qt::ShiftModifier) << false << false;
    QTest::newRow("Alt") << u"TxtNumber"_s << Qt::Key_Alt << Qt::KeyboardModifiers(Qt::AltModifier)
                         << false << false;
  }
  void heldKeysUnderlineLabels() {
    QFETCH(QString, control);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, number);
    QFETCH(bool, title);
    PlanDialog& w = Open();
    auto* target = w.findChild<QWidget*>(control);
    target->setFocus();

    QTest::keyPress(target, key, modifiers);
    QCOMPARE(Underlined(w, 0), number);
    QCOMPARE(Underlined(w, 1), title);
    // The release still carries the modifier in its event, yet both underlines have to go.
    QTest::keyRelease(target, key, modifiers);
    QVERIFY(!Underlined(w, 0));
    QVERIFY(!Underlined(w, 1));
  }
};

// Supplies main(). The .moc include below is needed because the class with Q_OBJECT is defined in
// this .cpp file and not in a header.
QTEST_MAIN(TestPlanDialog)
#include "tst_plandialog.moc"
