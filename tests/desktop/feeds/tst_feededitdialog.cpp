// SPDX-License-Identifier: GPL-3.0-or-later
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <bit>
#include <memory>

#include "core/Store.h"
#include "core/Text.h"
#include "feeds/FeedDisplayDialog.h"
#include "feeds/FeedEditDialog.h"
#include "support/InputMethod.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPlatform.h"
#include "widgets/Fonts.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kHayCode = 12;
constexpr int kFieldCountWithName = kComponentCount + 1;

// A library feed with trailing blanks after its name and a value with three
// decimals (2.675 is held as 2.67499995 in single precision), which two
// decimals would change.
FeedRecord Hay() {
  FeedRecord hay;
  hay.Name = u"乾草  "_s;
  const float values[] = {88, 10, 2.675f, 50, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40};
  for (int i = 1; i <= kComponentCount; ++i) hay.Values[i] = values[i - 1];
  return hay;
}

// A record as one line, so that a difference shows in the failure message.
QString Describe(const FeedRecord& record) {
  QStringList fields{u'"' + record.Name + u'"'};
  for (int i = 0; i <= kComponentCount; ++i) {
    fields << (record.Values[i] ? FormatSingleExact(*record.Values[i]) : u"-"_s);
  }
  return fields.join(u',');
}

QString BoxName(int component) { return u"TxtFoodValue(%1)"_s.arg(component); }

}  // namespace

class TestFeedEditDialog : public QObject {
  Q_OBJECT

  ScriptedPlatform* ui_ = nullptr;
  std::unique_ptr<FeedEditDialog> dialog_;

  // Opens library record `code` as the library windows do and shows it.
  void Open(int code) {
    dialog_ = std::make_unique<FeedEditDialog>(code, store().FeedTable[code]);
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
  }

  TextBox* Name() const { return dialog_->findChild<TextBox*>(u"TxtName"_s); }
  TextBox* Box(int component) const { return dialog_->findChild<TextBox*>(BoxName(component)); }
  QPushButton* Button(const QString& name) const { return dialog_->findChild<QPushButton*>(name); }
  QString Code() const { return dialog_->findChild<QLabel*>(u"LblCode"_s)->text(); }

  // Focuses a value box (which selects its text) and types over it.
  void TypeInto(int component, const QString& text) {
    Box(component)->setFocus();
    QTest::keyClicks(Box(component), text);
  }

  void ExpectMessage(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) {
    QCOMPARE(ui_->messages.size(), 1);
    const ScriptedPlatform::Message& m = ui_->messages[0];
    QCOMPARE(m.text, text);
    QCOMPARE(m.title, title);
    QCOMPARE(m.buttons, buttons);
    QCOMPARE(m.icon, icon);
  }

  void ExpectHayUntouched() {
    QCOMPARE(Describe(store().FeedTable[kHayCode]), Describe(Hay()));
    QCOMPARE(store().FoodFileChanged, std::int16_t(0));
  }

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void init() {
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    store().FeedTable[kHayCode] = Hay();
  }

  void cleanup() { dialog_.reset(); }

  void opensWithTheHandedOverFeed() {
    Open(kHayCode);
    QCOMPARE(dialog_->windowTitle(), u"飼料成分変更"_s);
    QCOMPARE(Code(), u"012"_s);
    QCOMPARE(Name()->text(), u"乾草"_s);
    QCOMPARE(QApplication::focusWidget(), Name());
    const QStringList shown = {u"88.0"_s, u"10.0"_s, u"2.675"_s, u"50.0"_s, u"2.2"_s,  u"1.8"_s,
                               u"0.5"_s,  u"0.3"_s,  u"30.0"_s,  u"35.0"_s, u"60.0"_s, u"40.0"_s};
    for (int i = 1; i <= kComponentCount; ++i) QCOMPARE(Box(i)->text(), shown[i - 1]);
    for (QPushButton* button : dialog_->findChildren<QPushButton*>()) QVERIFY(button->isEnabled());
    // Twips at 15 a pixel.
    QCOMPARE(Name()->geometry(), QRect(16, 32, 241, 20));
    QCOMPARE(Box(7)->geometry(), QRect(136, 64, 49, 20));
    QCOMPARE(Box(12)->geometry(), QRect(136, 184, 49, 20));
    QCOMPARE(Button(u"CmdCancel"_s)->geometry(), QRect(200, 160, 57, 25));
  }

  void freeRecordOpensEmptyAndIsNotStored() {
    Open(5);
    QCOMPARE(Code(), u"005"_s);
    QCOMPARE(Name()->text(), QString());
    for (int i = 1; i <= kComponentCount; ++i) QCOMPARE(Box(i)->text(), QString());
    QTest::mouseClick(Button(u"CmdChange"_s), Qt::LeftButton);
    ExpectMessage(u"飼料名またはＤＭが空欄です"_s, u"注意"_s, MsgButtons::Ok, MsgIcon::None);
    QVERIFY(dialog_->isVisible());
    QVERIFY(store().FeedTable[5].IsFree());
    QCOMPARE(store().FoodFileChanged, std::int16_t(0));
  }

  void storeRefusesBlankNameOrDm_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dm");
    QTest::newRow("blanks only") << u"   "_s << u"88"_s;
    QTest::newRow("DM empty") << u"乾草"_s << u""_s;
    QTest::newRow("DM 0") << u"乾草"_s << u"0.0"_s;
  }
  void storeRefusesBlankNameOrDm() {
    QFETCH(QString, name);
    QFETCH(QString, dm);
    Open(kHayCode);
    Name()->setText(name);
    Box(kDM)->setText(dm);
    QTest::mouseClick(Button(u"CmdChange"_s), Qt::LeftButton);
    ExpectMessage(u"飼料名またはＤＭが空欄です"_s, u"注意"_s, MsgButtons::Ok, MsgIcon::None);
    QVERIFY(dialog_->isVisible());
    ExpectHayUntouched();
  }

  // The name is kept as typed, every value as typed or, untouched, as it was
  // (an empty box gives 0), and only the target record changes.
  void storeWritesTheTargetRecordOnly() {
    Open(kHayCode);
    const QString recordZero = Describe(store().FeedTable[0]);
    Name()->setText(u"新乾草 "_s);
    Box(kCP)->setText(u"11.5"_s);
    Box(kADF)->setText(QString());
    QTest::mouseClick(Button(u"CmdChange"_s), Qt::LeftButton);
    QVERIFY(ui_->messages.isEmpty());
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(Describe(store().FeedTable[kHayCode]),
             u"\"新乾草 \",-,88,11.5,2.675,50,2.2,1.8,0.5,0.3,30,0,60,40"_s);
    QCOMPARE(Describe(store().FeedTable[0]), recordZero);
    QVERIFY(store().FeedTable[kHayCode - 1].IsFree());
    QVERIFY(store().FeedTable[kHayCode + 1].IsFree());
    QCOMPARE(store().FoodFileChanged, std::int16_t(1));
  }

  // A value shows with one or two decimals, or with all its digits when two
  // decimals would change it, however long the text. Walking the boxes with
  // Enter and storing without a touch keeps every value bit for bit.
  void untouchedValuesAreStoredBitForBit_data() {
    QTest::addColumn<int>("component");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << int(kDM) << 88.0f << u"88.0"_s;
    QTest::newRow("one decimal") << int(kDE) << 2.2f << u"2.2"_s;
    QTest::newRow("tenth") << int(kCa) << 0.1f << u"0.1"_s;
    QTest::newRow("zero") << int(kP) << 0.0f << u"0.0"_s;
    QTest::newRow("three decimals") << int(kDCP) << 2.675f << u"2.675"_s;
    QTest::newRow("half a hundredth") << int(kP) << 0.005f << u"0.005"_s;
    QTest::newRow("four decimals") << int(kCP) << 12.3456f << u"12.3456"_s;
    QTest::newRow("price of five digits") << int(kPrice) << 99999.0f << u"99999.0"_s;
    QTest::newRow("price with decimals") << int(kPrice) << 1234.5678f << u"1234.5677"_s;
  }
  void untouchedValuesAreStoredBitForBit() {
    QFETCH(int, component);
    QFETCH(float, value);
    QFETCH(QString, shown);
    FeedRecord& hay = store().FeedTable[kHayCode];
    hay.Values[component] = value;
    FeedRecord expected = hay;
    expected.Name = RightTrimBlanks(hay.Name);  // as the name box shows it
    Open(kHayCode);
    QCOMPARE(Box(component)->text(), shown);
    for (int i = 0; i < kFieldCountWithName; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QTest::mouseClick(Button(u"CmdChange"_s), Qt::LeftButton);
    QVERIFY(ui_->messages.isEmpty());
    QCOMPARE(std::bit_cast<quint32>(*hay.Values[component]), std::bit_cast<quint32>(value));
    QCOMPARE(Describe(hay), Describe(expected));
  }

  // A name longer than the box lets the user type came from the file: it is
  // shown and stored whole.
  void longNameFromTheFileIsKept() {
    const QString name = u"配合飼料 乳牛用 高エネルギー 長い名前"_s;  // 37 bytes
    store().FeedTable[kHayCode].Name = name;
    Open(kHayCode);
    QCOMPARE(Name()->text(), name);
    QTest::mouseClick(Button(u"CmdChange"_s), Qt::LeftButton);
    QCOMPARE(store().FeedTable[kHayCode].Name, name);
  }

  // Enter leaves the box: a refused value brings the message and keeps the
  // focus (and the whole text selected) in the box.
  void leavingValueBoxChecksItsRange_data() {
    QTest::addColumn<int>("component");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("DM 110") << int(kDM) << u"110"_s << false;
    QTest::newRow("DM 110.1") << int(kDM) << u"110.1"_s << true;
    QTest::newRow("NDF 110.1") << int(kNDF) << u"110.1"_s << true;
    QTest::newRow("TDN 0") << int(kTDN) << u"0"_s << false;
    QTest::newRow("second point ends the number") << int(kCP) << u"120.."_s << true;
    QTest::newRow("price 99999") << int(kPrice) << u"99999"_s << false;
  }
  void leavingValueBoxChecksItsRange() {
    QFETCH(int, component);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    Open(kHayCode);
    TypeInto(component, typed);
    QCOMPARE(Box(component)->text(), typed);
    QTest::keyClick(Box(component), Qt::Key_Return);
    if (refused) {
      ExpectMessage(u"値が不正です。"_s, u"注意"_s, MsgButtons::Ok, MsgIcon::Critical);
      QCOMPARE(QApplication::focusWidget(), Box(component));
      QCOMPARE(Box(component)->selectedText(), typed);
    } else {
      QVERIFY(ui_->messages.isEmpty());
      QWidget* next = component == kPrice ? Name() : Box(component + 1);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  // The next box holds a value out of range that came with the feed: only
  // the box being left is reported, once, and the focus stays in it.
  void refusedValueBeforeAnotherOutOfRange() {
    store().FeedTable[kHayCode].Values[kADF] = 150;
    Open(kHayCode);
    TypeInto(kCF, u"120"_s);
    QTest::keyClick(Box(kCF), Qt::Key_Return);
    ExpectMessage(u"値が不正です。"_s, u"注意"_s, MsgButtons::Ok, MsgIcon::Critical);
    QCOMPARE(QApplication::focusWidget(), Box(kCF));
  }

  // The click leaves the box first; its message is the only one, and the
  // feed is not stored.
  void storeClickedOnRefusedValueStoresNothing() {
    Open(kHayCode);
    TypeInto(kDCP, u"120"_s);
    QTest::mouseClick(Button(u"CmdChange"_s), Qt::LeftButton);
    ExpectMessage(u"値が不正です。"_s, u"注意"_s, MsgButtons::Ok, MsgIcon::Critical);
    QVERIFY(dialog_->isVisible());
    QCOMPARE(QApplication::focusWidget(), Box(kDCP));
    ExpectHayUntouched();
  }

  void deleteAsksFirst_data() {
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("OK frees the record") << MsgAnswer::Ok;
    QTest::newRow("Cancel keeps it") << MsgAnswer::Cancel;
  }
  void deleteAsksFirst() {
    QFETCH(MsgAnswer, answer);
    Open(kHayCode);
    ui_->messageAnswers = {answer};
    QTest::mouseClick(Button(u"CmdDelete"_s), Qt::LeftButton);
    // The question names the feed it deletes.
    ExpectMessage(u"012 乾草\r削除していいんですね?"_s, u"飼料削除"_s, MsgButtons::OkCancel,
                  MsgIcon::Exclamation);
    if (answer == MsgAnswer::Ok) {
      QCOMPARE(Describe(store().FeedTable[kHayCode]), Describe(FeedRecord{}));
      QCOMPARE(store().FoodFileChanged, std::int16_t(1));
      QVERIFY(!dialog_->isVisible());
    } else {
      ExpectHayUntouched();
      QVERIFY(dialog_->isVisible());
    }
  }

  void deriveEnergyFromTdn_data() {
    QTest::addColumn<QString>("tdn");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("me");
    QTest::newRow("70") << u"70"_s << u"3.09"_s << u"2.53"_s;
    QTest::newRow("50: DE halfway goes to even") << u"50"_s << u"2.20"_s << u"1.81"_s;
    QTest::newRow("0") << u"0"_s << u"0.00"_s << u"0.00"_s;
  }
  void deriveEnergyFromTdn() {
    QFETCH(QString, tdn);
    QFETCH(QString, de);
    QFETCH(QString, me);
    Open(kHayCode);
    Box(kTDN)->setText(tdn);
    QTest::mouseClick(Button(u"CmdDeMe"_s), Qt::LeftButton);
    QCOMPARE(Box(kDE)->text(), de);
    QCOMPARE(Box(kME)->text(), me);
    QVERIFY(dialog_->isVisible());
    ExpectHayUntouched();
  }

  // Enter walks name, value boxes 1 to 12 and back to the name; entering a
  // value box selects its text, entering the name selects it up to its last
  // non-blank character with the caret at the start.
  void enterWalksTheFields() {
    Open(kHayCode);
    Name()->setText(u"乾草 "_s);
    for (int i = 1; i <= kComponentCount; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(), Box(i));
      QCOMPARE(Box(i)->selectedText(), Box(i)->text());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Name());
    QCOMPARE(Name()->selectedText(), u"乾草"_s);
    QCOMPARE(Name()->cursorPosition(), 0);
    QVERIFY(ui_->messages.isEmpty());
    QVERIFY(dialog_->isVisible());
  }

  // Closing drops every change, even a value that would be refused.
  void closesWithoutStoring_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << u"escape"_s;
    QTest::newRow("Cancel") << u"cancel"_s;
    QTest::newRow("close box") << u"close"_s;
  }
  void closesWithoutStoring() {
    QFETCH(QString, how);
    Open(kHayCode);
    Name()->setText(u"変更"_s);
    TypeInto(kCP, u"120"_s);
    if (how == u"escape") QTest::keyClick(Box(kCP), Qt::Key_Escape);
    if (how == u"cancel") QTest::mouseClick(Button(u"CmdCancel"_s), Qt::LeftButton);
    if (how == u"close") dialog_->close();
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QVERIFY(ui_->messages.isEmpty());
    ExpectHayUntouched();
  }

  // '"' would end the name in the feed file.
  void nameRefusesQuotationMarkAndStopsAt34() {
    Open(5);
    QTest::keyClicks(Name(), u"ab\"c"_s + QString(40, u'x'));
    QCOMPARE(Name()->text(), u"abc"_s + QString(31, u'x'));
  }

  // The input method and a paste meet the rules of typed characters: no
  // '"', and 34 bytes of code page 932 ("a" and 16 double-byte characters).
  // The value boxes keep the input method off.
  void nameTakesInputMethodAndPasteUnderTheSameRules_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("input method") << u"IME"_s;
    QTest::newRow("Shift+Insert") << u"Shift+Insert"_s;
  }
  void nameTakesInputMethodAndPasteUnderTheSameRules() {
    QFETCH(QString, way);
    Open(5);
    const QString entered = u"a\""_s + QString(17, u'牛');
    if (way == u"IME") {
      CommitFromInputMethod(Name(), entered);
    } else {
      QGuiApplication::clipboard()->setText(entered);
      QTest::keyClick(Name(), Qt::Key_Insert, Qt::ShiftModifier);
    }
    QCOMPARE(Name()->text(), u"a"_s + QString(16, u'牛'));
    QVERIFY(TakesInputMethod(Name()));
    for (int i = 1; i <= kComponentCount; ++i) QVERIFY(!TakesInputMethod(Box(i)));
  }

  // The limit counts bytes of code page 932, as the plan file keeps the name:
  // "a" and 16 double-byte characters fill 33 bytes, a 17th does not fit.
  void nameStopsAt34Bytes() {
    Open(5);
    Name()->clear();
    QTest::keyClick(Name(), Qt::Key_A, {}, 0);
    for (int i = 0; i < 18; ++i) {
      QTest::sendKeyEvent(QTest::Click, Name(), Qt::Key_unknown, u"牛"_s, Qt::NoModifier);
    }
    QCOMPARE(Name()->text(), u"a"_s + QString(16, u'牛'));
  }

  // The caller's side: the dialog opens modally beside the main window with
  // the feed and its code, and its store reaches the library; the store's
  // record 0 plays no part.
  void editLibraryFeedStoresIntoTheLibrary() {
    QWidget main;
    main.move(100, 50);
    main.show();
    SetMainWindowWidget(&main);
    QPoint placed;
    QString code;
    QString name;
    const ModalDrive feedEditor = WhenModalOpens([&](QWidget* modal) {
      placed = modal->pos() - main.frameGeometry().topLeft();
      code = modal->findChild<QLabel*>(u"LblCode"_s)->text();
      name = modal->findChild<TextBox*>(u"TxtName"_s)->text();
      modal->findChild<TextBox*>(BoxName(kDM))->setText(u"87"_s);
      QTest::mouseClick(modal->findChild<QPushButton*>(u"CmdChange"_s), Qt::LeftButton);
    });
    FeedEditDialog(kHayCode, store().FeedTable[kHayCode]).exec();
    SetMainWindowWidget(nullptr);
    QCOMPARE(placed, QPoint(180, 37));
    QCOMPARE(code, u"012"_s);
    QCOMPARE(name, u"乾草"_s);
    QCOMPARE(store().FeedTable[kHayCode].Values[kDM], std::optional<float>(87));
    QCOMPARE(Describe(store().FeedTable[0]), Describe(FeedRecord{}));
  }

  void displayShowsTheRationSlot_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << u"ok"_s;
    QTest::newRow("Enter") << u"enter"_s;
    QTest::newRow("Escape") << u"escape"_s;
  }
  void displayShowsTheRationSlot() {
    QFETCH(QString, how);
    RationSlot& slot = store().Ration[3];
    slot.Name = u"配合飼料 乳牛用 高エネルギー 長い名前の飼料"_s;
    const float values[] = {88, 18, 14, 75, 3.3f, 2.7f, 0.675f, 0.7f, 8, 10, 25, 99999};
    for (int i = 1; i <= kComponentCount; ++i) slot.Values[i] = values[i - 1];
    slot.Amount = 5;
    QWidget main;
    main.move(100, 50);
    main.show();
    SetMainWindowWidget(&main);
    QPoint placed;
    QString title;
    QStringList shown;
    bool closed = false;
    const ModalDrive feedEditor = WhenModalOpens([&](QWidget* modal) {
      placed = modal->pos() - main.frameGeometry().topLeft();
      title = modal->windowTitle();
      for (int i = 0; i <= kComponentCount; ++i)
        shown << modal->findChild<QLabel*>(u"LblValue(%1)"_s.arg(i))->text();
      if (how == u"ok")
        QTest::mouseClick(modal->findChild<QPushButton*>(u"CmdOk"_s), Qt::LeftButton);
      if (how == u"enter") QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
      if (how == u"escape") QTest::keyClick(modal->focusWidget(), Qt::Key_Escape);
      closed = !modal->isVisible();
    });
    FeedDisplayDialog(store().Ration[3]).exec();
    SetMainWindowWidget(nullptr);
    QVERIFY(closed);
    QCOMPARE(placed, QPoint(200, 53));
    QCOMPARE(title, u"飼料成分値"_s);
    QCOMPARE(shown, QStringList({slot.Name, u" 88.0"_s, u" 18.0"_s, u" 14.0"_s, u" 75.0"_s,
                                 u" 3.3"_s, u" 2.7"_s, u" 0.68"_s, u" 0.7"_s, u" 8.0"_s, u" 10.0"_s,
                                 u" 25.0"_s, u" 99999.0"_s}));
    QCOMPARE(store().Ration[0].Name, QString());
    QCOMPARE(store().Ration[3].Amount, 5.0f);
  }
};

QTEST_MAIN(TestFeedEditDialog)
#include "tst_feededitdialog.moc"
