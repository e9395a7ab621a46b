// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QtTest>

#include "app/MainWindow.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "nutrition/Calculation.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"
#include "widgets/CellGrid.h"
#include "widgets/Fonts.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

template <typename T>
T* Child(QObject& owner, const QString& name) {
  T* child = owner.findChild<T*>(name);
  if (!child) qFatal("no %s", qPrintable(name));
  return child;
}

// Types `text` into a box and takes it with Enter.
void Enter(TextBox* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

// A grid's column below its heading, as far as it has text.
QStringList Column(CellGrid* grid, int column) {
  QStringList cells;
  for (int r = 1; r < grid->rowCount() && !grid->text(r, 0).isEmpty(); ++r)
    cells << grid->text(r, column);
  return cells;
}

}  // namespace

class TestMixingWindows : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> work_;
  ScriptedPlatform* ui_ = nullptr;
  std::unique_ptr<MainWindow> main_;

  // The main window of a fresh working folder with the examples opened,
  // the mixing sheet for 40 cows in a 2,000 kg mixer with 3 % loss and milk
  // at 110 yen: the manual's worked example.
  void OpenWorkedExample() {
    main_->findChild<QAction*>(u"MnuSample"_s)->trigger();
    AppSettings& s = store().Settings;
    s.Mixing = {40, 2000, 3};
    s.MilkPrice = 110;
    main_->findChild<QAction*>(u"MnuMixing"_s)->trigger();
    main_->findChild<QAction*>(u"MnuEconomics"_s)->trigger();
  }
  CellGrid* Mixing() { return Child<CellGrid>(*main_, u"GrdMixing"_s); }
  CellGrid* Economics() { return Child<CellGrid>(*main_, u"GrdEconomics"_s); }

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void init() {
    work_ = std::make_unique<TempDir>();
    QDir::setCurrent(work_->root());
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    AppSettings& s = store().Settings;
    s = FirstRunSettings();
    s.SettingsPath = work_->path(u"ruvo_win.ini"_s);
    work_->write(u"Food.rvf"_s, QByteArray());
    main_ = std::make_unique<MainWindow>();
    main_->Load();
  }
  void cleanup() { main_.reset(); }

  // The numbers of the manual's worked example, as the windows show them.
  void workedExample() {
    OpenWorkedExample();
    QVERIFY(ui_->messages.isEmpty());
    QVERIFY(main_->windowTitle().endsWith(u"例：泌乳牛 35kg"_s));
    CellGrid* results = main_->resultGrid();
    QStringList sufficiency;
    for (int r = 1; r <= kNutrientCount; ++r) sufficiency << results->text(r, 3);
    QCOMPARE(sufficiency, (QStringList{u"90.4%"_s, u"100.7%"_s, u"115.7%"_s, u"101.5%"_s,
                                       u"101.4%"_s, u"101.4%"_s, u"134.2%"_s, u"100.5%"_s}));
    QCOMPARE(Column(Mixing(), 2), (QStringList{u"1030"_s, u"124"_s, u"82"_s, u"412"_s, u"41"_s,
                                               u"83"_s, u"4"_s, u"1776"_s}));
    QCOMPARE(Column(Mixing(), 3).first(), u"1030"_s);
    QCOMPARE(Column(Mixing(), 6).last(), u"960.4"_s);
    QCOMPARE(Child<QLabel>(*main_, u"LblBatches"_s)->text(), u"バッチ数: 1 回"_s);
    QCOMPARE(Column(Economics(), 1),
             (QStringList{u"35.0"_s, u"3850.0"_s, u"1403.0"_s, u"2447.0"_s, u"36.4"_s, u"40.1"_s}));
    QCOMPARE(Economics()->text(0, 2), u"40頭"_s);
    QCOMPARE(Economics()->text(4, 2), u"97880.0"_s);
  }

  // The examples are copied once into the data folder and never overwritten;
  // the settings keep naming the user's files.
  void examplesAreTheUsersCopies() {
    OpenWorkedExample();
    const QString feeds = work_->path(u"サンプル/例_飼料成分.rvf"_s);
    QVERIFY(QFile::exists(feeds));
    QVERIFY(QFile::exists(work_->path(u"サンプル/例_給与設計.rvp"_s)));
    QCOMPARE(store().CurrentFoodFile, feeds);
    QCOMPARE(store().Settings.FoodFile, u"Food.rvf"_s);
    QCOMPARE(store().FeedTable[1].Name, u"例：コーンサイレージ"_s);
    work_->write(u"サンプル/例_飼料成分.rvf"_s, QByteArray());
    store().RationChanged = 1;
    ui_->messageAnswers = {MsgAnswer::Yes};
    main_->findChild<QAction*>(u"MnuSample"_s)->trigger();
    QCOMPARE(ui_->messages.size(), 1);  // the unsaved ration
    QVERIFY(work_->read(u"サンプル/例_飼料成分.rvf"_s).isEmpty());
    QCOMPARE(store().FeedTable[1].Name, QString());
  }

  // Both windows follow a calculation of the main window and each other's inputs.
  void windowsFollowEveryCalculation() {
    OpenWorkedExample();
    TextBox* milk = Child<TextBox>(*main_, u"TxtMilk"_s);
    Enter(milk, u"30"_s);
    QCOMPARE(Economics()->text(1, 1), u"30.0"_s);
    QCOMPARE(Economics()->text(2, 1), u"3300.0"_s);
    store().Ration[1].Amount = 20;
    Recalculate();
    main_->ShowResults();
    QCOMPARE(Mixing()->text(1, 2), u"824"_s);
    Enter(Child<TextBox>(*main_, u"TxtHead"_s), u"20"_s);
    QCOMPARE(store().Settings.Mixing.HeadCount, 20);
    QCOMPARE(Mixing()->text(1, 2), u"412"_s);
    QCOMPARE(Economics()->text(0, 2), u"20頭"_s);
    // A dry cow: what needs milk is blank, never 0.
    Enter(milk, u"0"_s);
    QCOMPARE(Column(Economics(), 1),
             (QStringList{u"0.0"_s, {}, Economics()->text(3, 1), {}, {}, {}}));
  }

  // Out of range: refused with the range, the box shows its value again;
  // a blank capacity is one batch.
  void inputsKeepTheirRanges() {
    OpenWorkedExample();
    TextBox* head = Child<TextBox>(*main_, u"TxtHead"_s);
    Enter(head, u"2001"_s);
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].title, u"頭数"_s);
    QCOMPARE(ui_->messages[0].text, u"1-2000 頭"_s);
    QCOMPARE(head->text(), u"40"_s);
    QCOMPARE(store().Settings.Mixing.HeadCount, 40);
    Enter(Child<TextBox>(*main_, u"TxtCapacity"_s), u"1000"_s);
    QCOMPARE(Child<QLabel>(*main_, u"LblBatches"_s)->text(), u"バッチ数: 2 回"_s);
    Enter(Child<TextBox>(*main_, u"TxtCapacity"_s), QString());
    QCOMPARE(store().Settings.Mixing.Capacity, std::nullopt);
    QCOMPARE(Child<QLabel>(*main_, u"LblBatches"_s)->text(), u"バッチ数: 1 回"_s);
    Enter(Child<TextBox>(*main_, u"TxtMilkPrice"_s), QString());
    QCOMPARE(Economics()->text(2, 1), QString());
    main_->close();
    AppSettings written;
    ParseSettingsText(QString::fromLatin1(work_->read(u"ruvo_win.ini"_s)), written);
    QCOMPARE(written.Mixing.HeadCount, 40);
    QCOMPARE(written.MilkPrice, std::nullopt);
  }

  // Today's DM of the current row's feed and its place in the loading order.
  void todaysDmAndLoadingOrder() {
    OpenWorkedExample();
    CellGrid* grid = Mixing();
    TextBox* dm = Child<TextBox>(*main_, u"TxtTodayDm"_s);
    QCOMPARE(dm->accessibleName(), u"本日の乾物 例：コーンサイレージ"_s);
    Enter(dm, u"25"_s);
    QCOMPARE(grid->text(1, 2), u"1236"_s);
    QCOMPARE(grid->text(1, 5), u"+206"_s);
    QCOMPARE(grid->text(1, 6), u"309.0"_s);  // the DM kg as designed
    grid->setCurrentCell(2, 0);
    QCOMPARE(dm->accessibleName(), u"本日の乾物 例：チモシー乾草"_s);
    QCOMPARE(dm->text(), u"87"_s);
    Child<QPushButton>(*main_, u"CmdUp"_s)->click();
    QCOMPARE(grid->text(1, 0), u"例：チモシー乾草"_s);
    QCOMPARE(grid->text(1, 3), u"124"_s);
    QCOMPARE(grid->currentRow(), 1);
    QVERIFY(!Child<QPushButton>(*main_, u"CmdUp"_s)->isEnabled());
    // The silage keeps today's DM in its new place.
    QCOMPARE(grid->text(2, 1), u"25.0"_s);
  }

  // Closing a window unchecks its view item; the item opens it where it was.
  void closingUnchecksTheItem() {
    OpenWorkedExample();
    auto* item = main_->findChild<QAction*>(u"MnuEconomics"_s);
    QWidget* window = Child<QWidget>(*main_, u"FrmEconomics"_s);
    window->close();
    QVERIFY(!item->isChecked());
    item->trigger();
    QVERIFY(window->isVisible());
    QCOMPARE(main_->findChild<QAction*>(u"MnuMixing"_s)->shortcut(), QKeySequence(u"Ctrl+B"_s));
  }
};

QTEST_MAIN(TestMixingWindows)
#include "tst_mixingwindows.moc"
