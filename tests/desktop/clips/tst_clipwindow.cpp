// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <optional>

#include "clips/ClipWindow.h"
#include "core/Store.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"
#include "widgets/CellGrid.h"
#include "widgets/Fonts.h"
#include "widgets/Placement.h"
#include "widgets/Twips.h"

using namespace Qt::StringLiterals;

namespace {

const QString kFeedsDiffer = u"給与飼料の種類が異なります。\r\n読み込ますか？"_s;
// Asked by the clear command and again after a failed load, so two tests compare with it.
const QString kClearAll = u"全部クリアします。\r\nいいですか？"_s;

// Replaces name, amount and prices of one ration slot. Leaving out the prices resets them to the
// empty row, so earlier prices of the slot do not linger. Slots count from 1, and slot n appears
// in row n - 1 of GrdClip2.
void PutSlot(int slot, const QString& name, float amount, PriceRow prices = {}) {
  store().Ration[slot].Name = name;
  store().Ration[slot].Amount = amount;
  store().PriceTable[slot] = prices;
}

// A cow of 25 kg milk; DM reads 20.46 required, 19.99 supplied, 97.8 %
// sufficient; the ration costs 12.2 yen.
void PutResults() {
  // The raw numbers carry more digits than the window shows, so the tests also cover rounding:
  // 20.456 reads 20.46, 19.994 reads 19.99 and 97.75 reads 97.8. Only slot 1 is given prices.
  // Slots 1 and 20 are the two ends of the ration.
  Store& s = store();
  s.CurrentCow.Milk = 25;
  s.Required[kDM] = 20.456;
  s.Supply.Supplied[kDM] = 19.994;
  s.Supply.Sufficiency[kDM] = 97.75;
  PutSlot(1, u"乾草"_s, 5, {20, 49});
  PutSlot(3, u"配合飼料"_s, 8);
  PutSlot(20, u"大豆粕"_s, 0.1f);
}

// Each command can be reached from the menu or from an image in the tool strip; the tests spread
// their calls over both.
enum class Trigger { Menu, Image };

}  // namespace

// Drives a real ClipWindow through its named controls. A test fills the store, takes clips by key
// or button, and reads the result back from the two grids. Message boxes, file dialogs and the
// clipboard are played by the scripted platform, so nothing waits for a user. Answers must
// therefore be set before the action that asks for them.
class TestClipWindow : public QObject {
  Q_OBJECT

  ScriptedPlatform* ui_ = nullptr;
  // Lives for one test row: init creates it after filling the store, and cleanup destroys it.
  std::unique_ptr<ClipWindow> window_;
  // Optional so that init can put a new folder in place for each row with emplace, which destroys
  // the previous one first.
  std::optional<TempDir> dir_;

  template <typename T>
  T* Child(const QString& name) const {
    // Searches below window_, so it works only between init and cleanup. A wrong name ends the
    // whole test program, which spares callers a null check.
    T* child = window_->findChild<T*>(name);
    if (!child) qFatal("no control %s", qPrintable(name));
    return child;
  }
  // Row 0 holds the milk yield, rows 1 to 8 the nutrients and row 9 the price. Column 0 has the
  // labels, and clip n is column n.
  CellGrid* Values() const { return Child<CellGrid>(u"GrdClip"_s); }
  // One row for each ration slot, slot 1 in row 0, with clip n again in column n. Column 0 shows
  // the slot's number and feed name.
  CellGrid* Amounts() const { return Child<CellGrid>(u"GrdClip2"_s); }
  // The brackets are part of the object name: clip 4 is looked up as "CmdClip(4)".
  QPushButton* Button(int clip) const { return Child<QPushButton>(u"CmdClip(%1)"_s.arg(clip)); }
  QLabel* Image(const QString& name) const { return Child<QLabel>(name); }
  QString Hint() const { return Child<QLabel>(u"lblChip"_s)->text(); }

  // Takes both names but uses only the one the trigger needs. The menu route fires the action
  // directly without opening a menu, while the image route goes through real mouse events.
  void Run(const QString& menuItem, const QString& image, Trigger trigger) const {
    if (trigger == Trigger::Menu) {
      Child<QAction>(menuItem)->trigger();
    } else {
      QTest::mouseClick(Image(image), Qt::LeftButton);
    }
  }

  // The milk yield each clip shows, clips 1 to 8.
  QStringList MilkRow() const {
    // A clip that was not taken has an empty milk cell, so this one row tells which of the clips
    // are filled.
    QStringList texts;
    for (int clip = 1; clip <= kClipCount; ++clip) texts << Values()->text(0, clip);
    return texts;
  }
  // Builds the row MilkRow should give when a single clip is filled: the list starts with eight
  // empty texts, and clip 4 sets index 3. The clip must be 1 to 8; for "none" the tests use
  // QStringList(kClipCount) instead.
  static QStringList MilkOnly(int clip, const QString& milk) {
    QStringList texts(kClipCount);
    texts[clip - 1] = milk;
    return texts;
  }

 private slots:
  // Comes before the first window, because the layout test compares exact pixel sizes.
  void initTestCase() { InstallFontSubstitutions(); }

  void init() {
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    // The settings and the ration must be in the store before the window is built: the layout test
    // expects the check box and the position to follow them as soon as it opens.
    store().Settings.ClipOption = 1;
    store().Settings.Cl = 1500;
    store().Settings.Ct = 900;
    PutResults();
    window_ = std::make_unique<ClipWindow>();
    window_->show();
    // Mouse, focus and activation tests need a window that is really on the screen. If it does not
    // appear, init fails and the row's test is not run.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    dir_.emplace();
  }

  // Also runs after a failed check. The window is gone before the next init resets the store it
  // reads.
  void cleanup() { window_.reset(); }

  void opensEmptyWithItsLayout() {
    QCOMPARE(window_->windowTitle(), u"クリップ"_s);
    QVERIFY(window_->testAttribute(Qt::WA_X11NetWmWindowTypeUtility));
    // At 15 twips to the pixel this is the point (100, 60).
    QCOMPARE(window_->pos(), TwipsPoint(1500, 900));
    QVERIFY(Child<QCheckBox>(u"ChkClip"_s)->isChecked());
    auto* kinds = Child<QComboBox>(u"cboClip"_s);
    QCOMPARE(kinds->count(), 3);
    // Checks the first two entries with one comparison of their joined texts, "要求量" and "給与量". The
    // third, "充足率", is the one selected at the start.
    QCOMPARE(kinds->itemText(0) + kinds->itemText(1), u"要求量給与量"_s);
    QCOMPARE(kinds->currentText(), u"充足率"_s);

    // The first label is empty because row 0 shows the milk yield, which has no caption. The order
    // of the rest fixes which row the later tests read: DM is row 1 and the price row 9.
    const QStringList rowLabels = {QString(), u"DM"_s, u"CP"_s, u"DCP"_s, u"TDN"_s,
                                   u"DE"_s,   u"ME"_s, u"Ca"_s, u"P"_s,   u"価格"_s};
    for (int row = 0; row < kClipValueRows; ++row) QCOMPARE(Values()->text(row, 0), rowLabels[row]);
    QCOMPARE(MilkRow(), QStringList(kClipCount));
    // An empty clip window shows bare slot numbers, padded to two digits. Feed names join them
    // only when a clip is taken, although the store already holds a ration here.
    QCOMPARE(Amounts()->text(0, 0), u"01)"_s);
    QCOMPARE(Amounts()->text(19, 0), u"20)"_s);
    QCOMPARE(Amounts()->text(19, 8), QString());

    // 1440 + 8 × 600 twips of columns; GrdClip2 shows 10 of its 20 rows.
    QCOMPARE(Values()->size(), QSize(96 + 8 * 40 + 9, 10 * 16 + 11));
    // 1440 twips are 96 pixels and 600 twips are 40. With 9 columns and 10 rows of 16 pixels, plus
    // the lines between them, this makes 425 × 171.
    QCOMPARE(Amounts()->width(), Values()->width() + Amounts()->scrollBarWidth() + 2);
    QCOMPARE(Amounts()->visibleRows(), 10);
    // Selecting the last row makes the grid scroll just far enough: with 10 rows visible, row 19
    // is at the bottom when row 10 is at the top.
    Amounts()->setCurrentCell(19, 1);
    QCOMPARE(Amounts()->topRow(), 10);
    // The margin of 320 twips is added before converting back, so rounding to whole pixels happens
    // once on the sum. Adding a converted margin could differ by a pixel.
    QCOMPARE(window_->width(), TwipsToPixelsX(PixelsToTwipsX(Amounts()->width()) + 320));
    for (int clip = 1; clip <= kClipCount; ++clip) {
      const int columnLeft = Values()->x() + Values()->cellRect(0, clip).x();
      // The buttons sit above the grid's columns, each 50 twips in from the left edge of its own
      // clip.
      QCOMPARE(Button(clip)->x(), columnLeft + TwipsToPixelsX(50));
      QVERIFY(Button(clip)->font().bold());
    }
  }

  // The mouse button makes no difference. Shift alone clears the clip, but Shift together with
  // Ctrl takes it.
  void releaseOnAClipButton_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("takes");
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << true;
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers() << true;
    QTest::newRow("Ctrl") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
    QTest::newRow("Shift and Ctrl")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << true;
    QTest::newRow("Shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("Shift, right") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << false;
  }
  void releaseOnAClipButton() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, takes);
    // Fills the clip first, so the three outcomes can be told apart: a new take reads 30.0 kg, a
    // cleared clip is empty, and a click that did nothing would still read 25.0 kg.
    QTest::mouseClick(Button(4), Qt::LeftButton);
    store().CurrentCow.Milk = 30;
    store().Ration[1].Amount = 6;

    QTest::mouseClick(Button(4), button, modifiers);
    QCOMPARE(MilkRow(), MilkOnly(4, takes ? u"30.0 kg"_s : QString()));
    QCOMPARE(Amounts()->text(0, 4), takes ? u"6.0"_s : QString());
    QCOMPARE(Amounts()->text(19, 4), takes ? u"0.1"_s : QString());
    // The feed name stays beside the slot number even when Shift has emptied the only filled clip.
    // Only clearing everything removes the names.
    QCOMPARE(Amounts()->text(0, 0), u"01)乾草"_s);
    QVERIFY(ui_->messages.isEmpty());
  }

  void keysOneToEightTakeWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clip");
    QTest::newRow("1 on the check box") << u"ChkClip"_s << int(Qt::Key_1) << 1;
    QTest::newRow("3 on the kind list") << u"cboClip"_s << int(Qt::Key_3) << 3;
    QTest::newRow("8 on the amounts") << u"GrdClip2"_s << int(Qt::Key_8) << 8;
    // The focus is on the button of clip 2, yet the digit decides: clip 5 is taken.
    QTest::newRow("5 on a button") << u"CmdClip(2)"_s << int(Qt::Key_5) << 5;
    // Clip 0 stands for a key that takes nothing, as there is no clip 9 or 0.
    QTest::newRow("9") << u"GrdClip"_s << int(Qt::Key_9) << 0;
    QTest::newRow("0") << u"CmdClip(1)"_s << int(Qt::Key_0) << 0;
  }
  void keysOneToEightTakeWhereverTheFocusIs() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, clip);
    QTest::keyClick(Child<QWidget>(control), Qt::Key(key));
    QCOMPARE(MilkRow(), clip ? MilkOnly(clip, u"25.0 kg"_s) : QStringList(kClipCount));
    // A digit typed on the kind list must reach the clips and not the list's own search by key, so
    // the selection stays on the last entry.
    QCOMPARE(Child<QComboBox>(u"cboClip"_s)->currentIndex(), 2);
  }

  // Shift with a digit clears that clip, as Shift+click on its button does;
  // the key is told by its place, since with Shift it types a sign.
  void shiftDigitClearsItsClip() {
    QTest::keyClick(window_.get(), Qt::Key_3);
    QCOMPARE(MilkRow(), MilkOnly(3, u"25.0 kg"_s));
    // Built by hand because keyClick cannot set a scan code. The key and text are those of "#", so
    // only the scan code 12 tells which key it was: in X11 numbering the digit 1 is 10, which
    // makes 12 the digit 3.
    QKeyEvent shiftThree(QEvent::KeyPress, Qt::Key_NumberSign, Qt::ShiftModifier, 12, 0, 0, u"#"_s);
    QApplication::sendEvent(Child<QWidget>(u"GrdClip"_s), &shiftThree);
    QCOMPARE(MilkRow(), QStringList(kClipCount));
  }

  void takeAsksOnceWhenTheFeedsDiffer_data() {
    QTest::addColumn<bool>("replaceFeed");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<bool>("takes");
    // The scripted answer is No on purpose. Were the question asked by mistake, the take would be
    // refused and the row would fail.
    QTest::newRow("amount changed") << false << MsgAnswer::No << true;
    QTest::newRow("feed replaced, yes") << true << MsgAnswer::Yes << true;
    QTest::newRow("feed replaced, no") << true << MsgAnswer::No << false;
  }
  void takeAsksOnceWhenTheFeedsDiffer() {
    QFETCH(bool, replaceFeed);
    QFETCH(MsgAnswer, answer);
    QFETCH(bool, takes);
    QTest::keyClick(window_.get(), Qt::Key_1);
    store().Ration[3].Amount = 9;
    // Two feeds are replaced, yet one question must cover both, as the message count below checks.
    if (replaceFeed) {
      store().Ration[3].Name = u"圧ペン大麦"_s;
      store().Ration[1].Name = u"ヘイキューブ"_s;
    }
    store().Ration[5].Name = u"ビート"_s;  // a slot recorded empty never asks
    ui_->messageAnswers = {answer};

    QTest::keyClick(window_.get(), Qt::Key_2);
    QCOMPARE(ui_->messages.size(), replaceFeed ? 1 : 0);
    if (replaceFeed) {
      QCOMPARE(ui_->messages[0].text, kFeedsDiffer);
      QCOMPARE(ui_->messages[0].title, u"注意"_s);
      QCOMPARE(ui_->messages[0].buttons, MsgButtons::YesNo);
      QCOMPARE(ui_->messages[0].icon, MsgIcon::Question);
    }
    QCOMPARE(Amounts()->text(2, 2), takes ? u"9.0"_s : QString());
    // Clip 1 keeps its recorded amount whatever the answer, although the store now holds 9.
    QCOMPARE(Amounts()->text(2, 1), u"8.0"_s);
    // All clips share the label in column 0. A confirmed take puts the new feed name there; a
    // refused one leaves the recorded name.
    QCOMPARE(Amounts()->text(2, 0), takes && replaceFeed ? u"03)圧ペン大麦"_s : u"03)配合飼料"_s);
  }

  void clearAllAsksFirst_data() {
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("menu, yes") << Trigger::Menu << MsgAnswer::Yes;
    QTest::newRow("image, yes") << Trigger::Image << MsgAnswer::Yes;
    QTest::newRow("menu, no") << Trigger::Menu << MsgAnswer::No;
  }
  void clearAllAsksFirst() {
    QFETCH(Trigger, trigger);
    QFETCH(MsgAnswer, answer);
    // Fills the first and the last clip, so that clearing has to reach both ends of the grids.
    QTest::keyClick(window_.get(), Qt::Key_1);
    QTest::keyClick(window_.get(), Qt::Key_8);
    ui_->messageAnswers = {answer};

    Run(u"MnuClear"_s, u"imgClear"_s, trigger);
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].text, kClearAll);
    QCOMPARE(ui_->messages[0].title, u"クリップ"_s);
    QCOMPARE(ui_->messages[0].buttons, MsgButtons::YesNo);
    QCOMPARE(ui_->messages[0].icon, MsgIcon::Question);
    const bool cleared = answer == MsgAnswer::Yes;
    QCOMPARE(Values()->text(1, 8), cleared ? QString() : u"97.8"_s);
    QCOMPARE(Amounts()->text(19, 8), cleared ? QString() : u"0.1"_s);
    // Clearing everything also drops the feed names and leaves the bare numbers, unlike clearing a
    // single clip.
    QCOMPARE(Amounts()->text(19, 0), cleared ? u"20)"_s : u"20)大豆粕"_s);
    QCOMPARE(Amounts()->text(0, 0), cleared ? u"01)"_s : u"01)乾草"_s);
  }

  void kindListChoosesTheValuesShown() {
    QTest::keyClick(window_.get(), Qt::Key_1);
    auto* kinds = Child<QComboBox>(u"cboClip"_s);
    // In the order of the list: required, supplied, sufficiency. The clip was taken once before
    // the loop, so it must have recorded all three kinds.
    const QString expected[] = {u"20.46"_s, u"19.99"_s, u"97.8"_s};
    for (int index : {0, 1, 2}) {
      kinds->setCurrentIndex(index);
      QCOMPARE(Values()->text(1, 1), expected[index]);
      // The milk yield and the price do not depend on the kind chosen and must stay the same for
      // each entry.
      QCOMPARE(Values()->text(0, 1), u"25.0 kg"_s);
      QCOMPARE(Values()->text(9, 1), u"12.2"_s);
    }
  }

  // The check box writes ClipOption at once and decides the order of the
  // copied text; the settings dialog's value is shown again on request.
  void copyFollowsTheCheckBox() {
    QTest::keyClick(window_.get(), Qt::Key_1);
    auto* box = Child<QCheckBox>(u"ChkClip"_s);
    // init sets ClipOption to 1, so the box starts checked and this first click turns it off.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(store().Settings.ClipOption, 0);
    Run(u"MnuCopy"_s, u"imgClip"_s, Trigger::Image);
    // Nine cells joined by eight tabs: an empty label, clip 1 and seven empty clips. The line ends
    // in a bare carriage return.
    const QString header = u"\t25.0 kg\t\t\t\t\t\t\t\r"_s;
    // Option 0 puts the nutrient values straight after the milk line. With option 1, below, the
    // feed amounts come first, under the feed name without its slot number.
    QVERIFY2(ui_->clipboard.startsWith(header + u"DM\t97.8\t"_s), qPrintable(ui_->clipboard));

    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(store().Settings.ClipOption, 1);
    Run(u"MnuCopy"_s, u"imgClip"_s, Trigger::Menu);
    QVERIFY2(ui_->clipboard.startsWith(header + u"乾草\t5.0\t"_s), qPrintable(ui_->clipboard));

    // Writing the setting does not move the check box by itself; ShowClipOption has to be called
    // after the change.
    store().Settings.ClipOption = 0;
    window_->ShowClipOption();
    QVERIFY(!box->isChecked());
    QVERIFY(ui_->messages.isEmpty());
  }

  void copyToAnUnusableClipboardIsTold() {
    QTest::keyClick(window_.get(), Qt::Key_1);
    ui_->clipboardAvailable = false;
    Run(u"MnuCopy"_s, u"imgClip"_s, Trigger::Menu);
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].text, u"クリップボードにコピーできません。"_s);
    QCOMPARE(ui_->messages[0].title, u"Ruvo Win"_s);
    QCOMPARE(ui_->messages[0].buttons, MsgButtons::Ok);
    QCOMPARE(ui_->messages[0].icon, MsgIcon::Exclamation);
    QCOMPARE(MilkRow(), MilkOnly(1, u"25.0 kg"_s));
  }

  void saveThenLoadShowsTheFileInTheCaption() {
    QTest::keyClick(window_.get(), Qt::Key_1);
    const QString path = dir_->path(u"比較.rvc"_s);
    ui_->fileAnswers = {path};
    Run(u"MnuSave"_s, u"imgSave"_s, Trigger::Image);
    QCOMPARE(ui_->fileRequests.size(), 1);
    // Copied, because the second dialog adds to the list and could move its elements while these
    // values are still needed for comparison.
    const FileDialogRequest save = ui_->fileRequests[0];
    QCOMPARE(save.title, u"クリップ保存"_s);
    QCOMPARE(save.filter, u"Clipファイル(RVC)|*.rvc|全てのファイル|*.*|"_s);
    QCOMPARE(save.defaultExt, u"RVC"_s);
    QCOMPARE(save.initialName, u"新規.RVC"_s);
    QVERIFY(save.confirmOverwrite);
    QCOMPARE(window_->windowTitle(), u"クリップ     "_s + path);

    // Empties the clip, so what appears after loading must have come from the file.
    QTest::mouseClick(Button(1), Qt::LeftButton, Qt::ShiftModifier);
    // Leaves the sufficiency shown at the start. Reading 20.46 later shows both that the file
    // holds the required amounts and that loading does not reset the list.
    Child<QComboBox>(u"cboClip"_s)->setCurrentIndex(0);
    ui_->fileAnswers = {path};
    Run(u"MnuOpen"_s, u"imgOpen"_s, Trigger::Menu);
    const FileDialogRequest open = ui_->fileRequests[1];
    QCOMPARE(open.title, u"クリップ読込"_s);
    QCOMPARE(open.filter, save.filter);
    QCOMPARE(open.defaultExt, u"RVC"_s);
    QCOMPARE(open.initialName, QString());
    QVERIFY(open.fileMustExist);
    QCOMPARE(Values()->text(1, 1), u"20.46"_s);  // the kind chosen stays
    QCOMPARE(Amounts()->text(0, 1), u"5.0"_s);
    QCOMPARE(window_->windowTitle(), u"クリップ     "_s + path);

    // No file answer is left, which counts as cancelling. Clips stay as they are and no message
    // appears.
    Run(u"MnuOpen"_s, u"imgOpen"_s, Trigger::Image);  // cancelled
    QVERIFY(ui_->messages.isEmpty());
    QCOMPARE(Amounts()->text(0, 1), u"5.0"_s);
  }

  void failedSaveIsToldAndKeepsTheCaption() {
    QTest::keyClick(window_.get(), Qt::Key_1);
    // The folder does not exist, so the file cannot be created.
    ui_->fileAnswers = {dir_->path(u"missing/clips.rvc"_s)};
    Run(u"MnuSave"_s, u"imgSave"_s, Trigger::Menu);
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].text, u"ファイル書込エラー"_s);
    QCOMPARE(ui_->messages[0].title, u"File Error"_s);
    QCOMPARE(ui_->messages[0].buttons, MsgButtons::Ok);
    QCOMPARE(ui_->messages[0].icon, MsgIcon::None);
    QCOMPARE(window_->windowTitle(), u"クリップ"_s);
    QCOMPARE(MilkRow(), MilkOnly(1, u"25.0 kg"_s));
  }

  // A file cut after its 419th field: the read error, then the clear-all
  // question. No keeps what was read next to the last amount of clip 8.
  void failedLoadOffersToClearAll_data() {
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("yes") << MsgAnswer::Yes;
    QTest::newRow("no") << MsgAnswer::No;
  }
  void failedLoadOffersToClearAll() {
    QFETCH(MsgAnswer, answer);
    QTest::keyClick(window_.get(), Qt::Key_1);
    const QString path = dir_->path(u"cut.rvc"_s);
    ui_->fileAnswers = {path};
    Run(u"MnuSave"_s, u"imgSave"_s, Trigger::Menu);
    QByteArray bytes = dir_->read(u"cut.rvc"_s);
    // Only clip 1 was taken before saving, so the last field, slot 20 of clip 8, is an empty text.
    // Removing its two quotes and the line end, 4 bytes, leaves the file one field short.
    bytes.chop(QByteArray("\"\"\r\n").size());
    dir_->write(u"cut.rvc"_s, bytes);
    // Makes the window the reverse of the file before loading: clip 1 empty and clip 8 filled.
    // Whatever the load changes can then be seen.
    QTest::mouseClick(Button(1), Qt::LeftButton, Qt::ShiftModifier);
    QTest::keyClick(window_.get(), Qt::Key_8);
    const QString caption = window_->windowTitle();

    ui_->fileAnswers = {path};
    // Answers are used in order: Ok goes to the read error, the second to the clear-all question.
    ui_->messageAnswers = {MsgAnswer::Ok, answer};
    Run(u"MnuOpen"_s, u"imgOpen"_s, Trigger::Menu);
    QCOMPARE(ui_->messages.size(), 2);
    QCOMPARE(ui_->messages[0].text, u"ファイル読込エラー"_s);
    QCOMPARE(ui_->messages[0].title, u"File Error"_s);
    QCOMPARE(ui_->messages[0].buttons, MsgButtons::Ok);
    QCOMPARE(ui_->messages[0].icon, MsgIcon::None);
    QCOMPARE(ui_->messages[1].text, kClearAll);
    QCOMPARE(window_->windowTitle(), caption);
    const bool kept = answer == MsgAnswer::No;
    QCOMPARE(MilkRow(), kept ? MilkOnly(1, u"25.0 kg"_s) : QStringList(kClipCount));
    // After No, clip 8 has lost its milk yield to the file's empty field but keeps 0.1 in slot 20,
    // since the field for that cell was never read. After Yes both are empty.
    QCOMPARE(Amounts()->text(19, 8), kept ? u"0.1"_s : QString());
  }

  void closingHidesKeepsClipsAndStoresThePosition_data() {
    QTest::addColumn<QString>("by");
    QTest::newRow("close button") << u"imgClose"_s;
    QTest::newRow("menu") << u"MnuClose"_s;
    QTest::newRow("close box") << QString();
  }
  void closingHidesKeepsClipsAndStoresThePosition() {
    QFETCH(QString, by);
    QTest::keyClick(window_.get(), Qt::Key_1);
    // 3000 and 2400 twips are 200 and 160 whole pixels, so the position converts back without
    // rounding and the exact comparison below holds.
    window_->move(TwipsPoint(3000, 2400));
    QSignalSpy closed(window_.get(), &ClipWindow::closedByUser);
    if (by.isEmpty()) {
      window_->close();
    } else {
      // The name serves for both routes; its prefix tells whether it is an image or a menu item.
      Run(by, by, by.startsWith(u"img") ? Trigger::Image : Trigger::Menu);
    }
    QCOMPARE(closed.count(), 1);
    QVERIFY(window_->isHidden());
    QCOMPARE(store().Settings.Cl, 3000.0f);
    QCOMPARE(store().Settings.Ct, 2400.0f);
    // Closing only hides the window, so showing the same object again must bring back the clip
    // taken before.
    window_->show();
    QCOMPARE(MilkRow(), MilkOnly(1, u"25.0 kg"_s));
  }

  // Pressing shows the pressed picture, releasing the normal one and runs
  // the command; the pointer over an image names it, over the strip not.
  void toolImagesPressAndTellTheirNames() {
    const QStringList images = {u"imgOpen"_s, u"imgSave"_s, u"imgClip"_s, u"imgClear"_s,
                                u"imgClose"_s};
    const QStringList names = {u"開く"_s, u"保存"_s, u"クリップ"_s, u"消去"_s, u"閉じる"_s};
    for (int i = 0; i < images.size(); ++i) {
      QTest::mouseMove(Image(images[i]));
      // Waits for the hint, because the pointer's move reaches the image through the event loop.
      QTRY_COMPARE(Hint(), names[i]);
    }
    QWidget* strip = Child<QWidget>(u"picMenu"_s);
    // Near the right end of the strip, where no image lies. The hint must go blank there and not
    // keep the last name.
    QTest::mouseMove(strip, QPoint(strip->width() - 2, 2));
    QTRY_COMPARE(Hint(), QString());

    QLabel* open = Image(u"imgOpen"_s);
    const QImage normal = open->pixmap().toImage();
    QTest::mousePress(open, Qt::LeftButton);
    QVERIFY(open->pixmap().toImage() != normal);
    // Pressing alone must not run the command; the file dialog is asked for only on release.
    QVERIFY(ui_->fileRequests.isEmpty());
    QTest::mouseRelease(open, Qt::LeftButton);
    QCOMPARE(open->pixmap().toImage(), normal);
    QCOMPARE(ui_->fileRequests.size(), 1);
  }

  // A screen reader finds each image as a button named by its hint, and
  // pressing it runs the image's command.
  void toolImagesAreButtonsToAScreenReader_data() {
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("menuItem");
    QTest::newRow("open") << u"imgOpen"_s << u"開く"_s << u"MnuOpen"_s;
    QTest::newRow("save") << u"imgSave"_s << u"保存"_s << u"MnuSave"_s;
    QTest::newRow("clip") << u"imgClip"_s << u"クリップ"_s << u"MnuCopy"_s;
    QTest::newRow("clear") << u"imgClear"_s << u"消去"_s << u"MnuClear"_s;
    QTest::newRow("close") << u"imgClose"_s << u"閉じる"_s << u"MnuClose"_s;
  }

  void toolImagesAreButtonsToAScreenReader() {
    QFETCH(QString, image);
    QFETCH(QString, hint);
    QFETCH(QString, menuItem);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Image(image));
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), hint);
    QAccessibleActionInterface* actions = button->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Watches the menu's action, not the image, so it shows that both lead to the same command.
    QSignalSpy triggered(Child<QAction>(menuItem), &QAction::triggered);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(triggered.size(), 1);
  }

  // Tab reaches each image, which shows its hint then; Space and Enter press
  // it.
  void toolImagesArePressedFromTheKeyboard_data() { toolImagesAreButtonsToAScreenReader_data(); }
  void toolImagesArePressedFromTheKeyboard() {
    QFETCH(QString, image);
    QFETCH(QString, hint);
    QFETCH(QString, menuItem);
    QLabel* button = Image(image);
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    // The hint follows the focus, and a widget receives focus only in the active window. Without
    // waiting for activation, setFocus would not yet take effect.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(Hint(), hint);
    QSignalSpy triggered(Child<QAction>(menuItem), &QAction::triggered);
    if (menuItem == u"MnuClose") {  // closing hides the window and its focus
      QTest::keyClick(button, Qt::Key_Space);
      QCOMPARE(triggered.size(), 1);
      return;
    }
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    // One run for each key. The dialogs the commands open are answered by the scripted platform,
    // so the focus stays on the image between the two keys.
    QCOMPARE(triggered.size(), 2);
  }

  void escapeBringsTheMainWindowForward() {
    QWidget main;
    SetMainWindowWidget(&main);
    // Clears the registered pointer on every way out, including a failed check that returns early.
    // Declared after main, it runs before that local widget is destroyed, so no later test meets a
    // dangling pointer.
    const auto unset = qScopeGuard([] { SetMainWindowWidget(nullptr); });
    main.show();
    window_->activateWindow();
    // Activation is up to the window system and may come late, hence the waiting comparison. The
    // clip window has to be active first, or the switch below would show nothing.
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    QTest::keyClick(Child<QWidget>(u"GrdClip"_s), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    // Escape only changes the active window; unlike in a dialog, it does not close this one.
    QVERIFY(window_->isVisible());
  }
};

QTEST_MAIN(TestClipWindow)
#include "tst_clipwindow.moc"
