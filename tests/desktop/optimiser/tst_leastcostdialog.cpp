// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/MainWindow.h"
#include "core/Cp932.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "optimiser/LeastCost.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"
#include "widgets/CellGrid.h"
#include "widgets/Fonts.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// The worked ration: hay in slot 1, a mix bought by the 20 kg bag in slot 11.
void PutWorkedRation() {
  Store& s = store();
  s.Ration[1].Name = u"乾草"_s;
  s.Ration[1].Values = {0, 88, 10, 5, 50, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40};
  s.Ration[1].Amount = 10;
  s.PriceTable[1] = {1, 40};
  s.Ration[11].Name = u"配合"_s;
  s.Ration[11].Values = {0, 87, 18, 14, 75, 3.3f, 2.7f, 1.0f, 0.7f, 8, 10, 25, 60};
  s.Ration[11].Amount = 12;
  s.PriceTable[11] = {20, 1200};
}

template <typename T>
T* Child(QWidget* dialog, const QString& name) {
  T* child = dialog->findChild<T*>(name);
  if (!child) qWarning("no %s", qPrintable(name));
  return child;
}

void Click(QWidget* dialog, const QString& button) {
  QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
}

void Type(QWidget* dialog, const QString& box, const QString& text) {
  TextBox* b = Child<TextBox>(dialog, box);
  b->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(b, Qt::Key_Backspace);
  } else {
    QTest::keyClicks(b, text);
  }
}

}  // namespace

class TestLeastCostDialog : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> work_;
  ScriptedPlatform* ui_ = nullptr;
  std::unique_ptr<MainWindow> window_;

  void PressCtrlM() { QTest::keyClick(window_.get(), Qt::Key_M, Qt::ControlModifier); }

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void init() {
    work_ = std::make_unique<TempDir>();
    QDir::setCurrent(work_->root());
    work_->write(u"Food.rvf"_s, QByteArray());
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    AppSettings& s = store().Settings;
    s = FirstRunSettings();
    s.SettingsPath = work_->path(u"ruvo_win.ini"_s);
    s.DefaultCow = {600, 3, 30, 3.5, 0, 0};
    window_ = std::make_unique<MainWindow>();
    window_->Load();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() { window_.reset(); }

  // The message is answered by the script. A dialog opened by mistake is
  // closed by the guard, so the test fails on it instead of waiting, and is
  // still found afterwards.
  void emptyRationIsToldAndOpensNothing() {
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    guard.start(2000);
    PressCtrlM();
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].title, u"最小費用設計"_s);
    QVERIFY(ui_->messages[0].text.startsWith(u"給与飼料がありません。"_s));
    for (QWidget* w : QApplication::topLevelWidgets()) {
      QVERIFY(w->objectName() != u"FrmLeastCost"_s);
    }
  }

  // 計算 shows the design beside the current ration; 適用 puts its amounts
  // into the ration as typed amounts would, and keeps the bounds as edited.
  void calculateThenApply() {
    PutWorkedRation();
    QString designedCost, designedHay;
    const ModalDrive designDialog = WhenModalOpens([&](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), u"FrmLeastCost"_s);
      QCOMPARE(dialog->windowTitle(), u"最小費用設計"_s);
      QCOMPARE(Child<QLabel>(dialog, u"LblNowCost"_s)->text(), u"1120.0 円"_s);
      QVERIFY(!Child<QPushButton>(dialog, u"CmdApply"_s)->isEnabled());
      Type(dialog, u"TxtHighTDN"_s, QString());  // TDN without an upper limit
      Click(dialog, u"CmdCalc"_s);
      QVERIFY(Child<QPushButton>(dialog, u"CmdApply"_s)->isEnabled());
      designedCost = Child<QLabel>(dialog, u"LblNewCost"_s)->text();
      designedHay = Child<QLabel>(dialog, u"LblNewAmount01"_s)->text();
      QCOMPARE(Child<QLabel>(dialog, u"LblNewTDN"_s)->text().left(3), u"100"_s);
      const CellGrid* grid = Child<CellGrid>(dialog, u"GrdBinding"_s);
      QCOMPARE(grid->text(1, 0), u"TDN 下限 100 %"_s);
      QVERIFY(!grid->text(1, 2).isEmpty());
      QVERIFY(grid->text(2, 0).startsWith(u"01 乾草"_s) ||
              grid->text(2, 0).startsWith(u"11 配合"_s));
      QVERIFY(!Child<QLabel>(dialog, u"LblExactCost"_s)->text().isEmpty());
      Click(dialog, u"CmdApply"_s);
    });
    PressCtrlM();
    QVERIFY(ui_->messages.isEmpty());
    Store& s = store();
    QCOMPARE(QString::number(s.Ration[1].Amount, 'f', 2), designedHay.trimmed());
    QCOMPARE(s.RationChanged, std::int16_t(1));
    QCOMPARE(window_->indicatorGrid()->text(6, 1).trimmed() + u" 円"_s, designedCost.trimmed());
    QVERIFY(!s.Settings.LeastCost.Nutrients[kTDN].High);
    QCOMPARE(s.Settings.LeastCost.Nutrients[kTDN].Low, 100.0);
  }

  // キャンセル after 計算 and edits leaves the ration, the flag and the bounds.
  void cancelLeavesEverything() {
    PutWorkedRation();
    const ModalDrive designDialog = WhenModalOpens([](QWidget* dialog) {
      Type(dialog, u"TxtLowCP"_s, u"90"_s);
      Click(dialog, u"CmdCalc"_s);
      Click(dialog, u"CmdCancel"_s);
    });
    PressCtrlM();
    QCOMPARE(store().Ration[1].Amount, 10.0f);
    QCOMPARE(store().Ration[11].Amount, 12.0f);
    QCOMPARE(store().RationChanged, std::int16_t(0));
    QVERIFY(store().Settings.LeastCost == DefaultLeastCostBounds());
  }

  // Bounds no amounts meet: the nearest ration and what it misses; 適用 asks
  // first, and No keeps the dialog open. An edit makes the design stale.
  void infeasibleIsExplainedAndAppliedOnlyWhenConfirmed() {
    PutWorkedRation();
    ui_->messageAnswers = {MsgAnswer::No, MsgAnswer::Yes};
    bool stillOpenAfterNo = false, staleAfterEdit = false;
    const ModalDrive designDialog = WhenModalOpens([&](QWidget* dialog) {
      Type(dialog, u"TxtHighDM"_s, u"80"_s);
      Click(dialog, u"CmdCalc"_s);
      const QString outcome = Child<QLabel>(dialog, u"LblOutcome"_s)->text();
      QVERIFY2(outcome.contains(
                   u"TDN 下限 100 % に届きません：最大 97.7 %（止めている範囲：DM 上限 80 %、"_s),
               qPrintable(outcome));
      QVERIFY2(
          outcome.contains(u"最も近い給与量（設計の欄）での値：\n  ADF/DM 17.20 %（下限 19 %）"_s),
          qPrintable(outcome));
      Click(dialog, u"CmdApply"_s);
      stillOpenAfterNo = dialog->isVisible();
      Type(dialog, u"TxtMax01"_s, u"30"_s);
      staleAfterEdit = !Child<QPushButton>(dialog, u"CmdApply"_s)->isEnabled();
      Click(dialog, u"CmdCalc"_s);
      Click(dialog, u"CmdApply"_s);
    });
    PressCtrlM();
    QVERIFY(stillOpenAfterNo);
    QVERIFY(staleAfterEdit);
    QCOMPARE(ui_->messages.size(), 2);
    QCOMPARE(ui_->messages[0].title, u"確認"_s);
    QCOMPARE(ui_->messages[0].defaultAnswer, MsgAnswer::No);
    QCOMPARE(store().RationChanged, std::int16_t(1));
    QCOMPARE(store().Settings.LeastCost.Nutrients[kDM].High, 80.0);
  }

  // A lower limit above its upper limit is refused before any design; a
  // locked slot keeps its amount; a slot without a price is warned about.
  void refusedLimitsLockAndUnpricedSlot() {
    PutWorkedRation();
    store().PriceTable[1] = {0, 0};
    const ModalDrive designDialog = WhenModalOpens([this](QWidget* dialog) {
      QVERIFY(Child<QLabel>(dialog, u"LblPriceWarning"_s));
      QCOMPARE(Child<QLabel>(dialog, u"LblPrice01"_s)->text(), u"0.0 ※"_s);
      Type(dialog, u"TxtLowNR"_s, u"7"_s);
      Type(dialog, u"TxtHighNR"_s, u"5"_s);
      Click(dialog, u"CmdCalc"_s);
      QCOMPARE(ui_->messages.size(), 1);
      QCOMPARE(ui_->messages[0].text, u"「NR 下限」が「NR 上限」を超えています。"_s);
      QVERIFY(!Child<QPushButton>(dialog, u"CmdApply"_s)->isEnabled());
      Type(dialog, u"TxtHighNR"_s, QString());
      Type(dialog, u"TxtLowNR"_s, QString());
      Child<QCheckBox>(dialog, u"ChkLock11"_s)->setChecked(true);
      Click(dialog, u"CmdCalc"_s);
      QCOMPARE(Child<QLabel>(dialog, u"LblNewAmount11"_s)->text(), u"12.00"_s);
      Click(dialog, u"CmdApply"_s);
    });
    PressCtrlM();
    QCOMPARE(store().Ration[11].Amount, 12.0f);
  }

  // A box takes a number within its range, or blank where there may be no
  // limit; anything else is refused naming the box, before any design.
  void boxesTakeOnlyWhatTheyShow_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("TDN lower of 9999999")
        << u"TxtLowTDN"_s << u"9999999"_s
        << u"「TDN 下限」には 0 から 300 までの数を入れてください。"_s;
    QTest::newRow("two points") << u"TxtHighDM"_s << u"101.0.5"_s
                                << u"「DM 上限」には 0 から 300 までの数を入れてください。"_s;
    QTest::newRow("a share over 100")
        << u"TxtHighADFDM"_s << u"100.5"_s
        << u"「ADF/DM 上限」には 0 から 100 までの数を入れてください。"_s;
    QTest::newRow("NR over 50") << u"TxtLowNR"_s << u"51"_s
                                << u"「NR 下限」には 0 から 50 までの数を入れてください。"_s;
    QTest::newRow("Ca/P over 10") << u"TxtLowCaP"_s << u"12"_s
                                  << u"「Ca/P 下限」には 0 から 10 までの数を入れてください。"_s;
    QTest::newRow("kg over 100")
        << u"TxtMax01"_s << u"150"_s
        << u"「01 乾草 最大 kg」には 0 から 100 までの数を入れてください。"_s;
    QTest::newRow("minimum above maximum")
        << u"TxtMin11"_s << u"9"_s << u"「11 配合 最小 kg」が「11 配合 最大 kg」を超えています。"_s;
  }
  void boxesTakeOnlyWhatTheyShow() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    PutWorkedRation();
    store().Settings.LeastCostFeeds[u"配合"_s] = {0, 8, false};
    const ModalDrive designDialog1 = WhenModalOpens([&](QWidget* dialog) {
      Type(dialog, box, text);
      QTest::keyClick(Child<TextBox>(dialog, box), Qt::Key_Return);  // Enter runs 計算
      QCOMPARE(ui_->messages.size(), 1);
      QCOMPARE(ui_->messages[0].text, message);
      QCOMPARE(dialog->focusWidget(), Child<TextBox>(dialog, box));
      QVERIFY(Child<QLabel>(dialog, u"LblOutcome"_s)->text().isEmpty());
      QVERIFY(!Child<QPushButton>(dialog, u"CmdApply"_s)->isEnabled());
      Click(dialog, u"CmdCancel"_s);
    });
    PressCtrlM();
  }

  // Every box and lock has a name of its own; the dialog fits its screen; a
  // negative price is refused naming the slot, with nothing to apply.
  void namesScreenAndNegativePrice() {
    PutWorkedRation();
    store().PriceTable[11] = {20, -100};
    const ModalDrive designDialog2 = WhenModalOpens([&](QWidget* dialog) {
      QStringList names;
      for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (qobject_cast<TextBox*>(w) || qobject_cast<QCheckBox*>(w)) names << w->accessibleName();
      }
      const QStringList distinct(QSet<QString>(names.begin(), names.end()).values());
      QCOMPARE(distinct.size(), names.size());
      for (const QString& name : {u"TDN 下限"_s, u"LDM/DM 上限"_s, u"01 乾草 最大 kg"_s,
                                  u"11 配合 最小 kg"_s, u"11 配合 固定"_s}) {
        QVERIFY2(names.contains(name), qPrintable(name));
      }
      QVERIFY(dialog->frameGeometry().height() <= dialog->screen()->availableGeometry().height());
      Click(dialog, u"CmdCalc"_s);
      QCOMPARE(
          Child<QLabel>(dialog, u"LblOutcome"_s)->text(),
          u"設計できません。11 配合 の価格が負の値です（-5.00 円/kg）。飼料価格で直してから設計してください。"_s);
      QVERIFY(!Child<QPushButton>(dialog, u"CmdApply"_s)->isEnabled());
      Click(dialog, u"CmdCancel"_s);
    });
    PressCtrlM();
  }

  // A feed's minimum, maximum and lock come back at the next opening, by the
  // feed's name, and from the settings file; 既定値に戻す restores the bounds.
  void slotLimitsAreKeptByFeedName() {
    PutWorkedRation();
    const ModalDrive designDialog3 = WhenModalOpens([](QWidget* dialog) {
      Type(dialog, u"TxtMin01"_s, u"2.5"_s);
      Type(dialog, u"TxtMax01"_s, u"8"_s);
      Type(dialog, u"TxtLowCP"_s, u"120"_s);
      Click(dialog, u"CmdDefaults"_s);
      QCOMPARE(Child<TextBox>(dialog, u"TxtLowCP"_s)->text(), u"100"_s);
      Click(dialog, u"CmdCalc"_s);
      Click(dialog, u"CmdApply"_s);
    });
    PressCtrlM();
    QVERIFY(designDialog3.seen());
    const SlotLimits hay{2.5, 8, false};
    QVERIFY(store().Settings.LeastCostFeeds.at(u"乾草"_s) == hay);
    QVERIFY(!store().Settings.LeastCostFeeds.contains(u"配合"_s));
    // The hay moves to slot 3: its limits follow its name.
    std::swap(store().Ration[1], store().Ration[3]);
    std::swap(store().PriceTable[1], store().PriceTable[3]);
    AppSettings read = FirstRunSettings();
    ParseSettingsText(DecodeCp932(SettingsFileBytes(store().Settings)), read);
    store().Settings.LeastCostFeeds = read.LeastCostFeeds;
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    const ModalDrive designDialog4 = WhenModalOpens([](QWidget* dialog) {
      QCOMPARE(Child<TextBox>(dialog, u"TxtMin03"_s)->text(), u"2.5"_s);
      QCOMPARE(Child<TextBox>(dialog, u"TxtMax03"_s)->text(), u"8"_s);
      QVERIFY(!Child<QCheckBox>(dialog, u"ChkLock03"_s)->isChecked());
      Click(dialog, u"CmdCancel"_s);
    });
    PressCtrlM();
  }
};

QTEST_MAIN(TestLeastCostDialog)
#include "tst_leastcostdialog.moc"
