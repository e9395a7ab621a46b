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
      QCOMPARE(Child<CellGrid>(dialog, u"GrdBinding"_s)->text(1, 0), u"TDN 下限 100 %"_s);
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
      QVERIFY2(outcome.contains(u"に届きません（最大 "_s), qPrintable(outcome));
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
      QCOMPARE(ui_->messages[0].text, u"下限が上限を超えています。"_s);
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
};

QTEST_MAIN(TestLeastCostDialog)
#include "tst_leastcostdialog.moc"
