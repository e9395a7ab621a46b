// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QtTest>
#include <bit>

#include "app/MainWindow.h"
#include "core/Cp932.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "help/HelpWindow.h"
#include "help/Manual.h"
#include "nutrition/Calculation.h"
#include "plans/PlanFile.h"
#include "support/InputMethod.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"
#include "widgets/CellGrid.h"
#include "widgets/Fonts.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// Two feeds as another program may lay them out: blanks around a number, a
// record broken over two lines.
const QByteArray kLibrary = EncodeCp932(
    u"\"乾草\", 88 ,10,5,50,2.2,1.8,0.5,0.3,30,35,60,40\r\n"
    "\"配合\",87,18,14,75,\r\n3.3,2.7,1,0.7,8,10,25,60\r\n"_s);

}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> work_;
  ScriptedPlatform* ui_ = nullptr;

  // Settings of a cow in milk, files in a fresh working folder.
  void StartWith(const QByteArray& feedFile) {
    work_ = std::make_unique<TempDir>();
    QDir::setCurrent(work_->root());
    work_->write(u"Food.rvf"_s, feedFile);
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    AppSettings& s = store().Settings;
    s = FirstRunSettings();
    s.SettingsPath = work_->path(u"ruvo_win.ini"_s);
    s.DefaultCow.Milk = 30;
  }

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void showsRequirementsOfTheDefaultCow() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    QCOMPARE(w.windowTitle(), u"乳牛飼料計算"_s);
    CellGrid* grid = w.resultGrid();
    const QStringList required = {u"22.02kg"_s,   u"2841.9 g "_s, u"1817.7 g "_s, u"14.14kg"_s,
                                  u"62.37Mcal"_s, u"51.15Mcal"_s, u"120.9 g "_s,  u"72.5 g "_s};
    const QStringList labels = {u" D M"_s, u" C P"_s, u" DCP"_s, u" TDN"_s,
                                u" D E"_s, u" M E"_s, u" Ca"_s,  u"  P"_s};
    for (int r = 1; r <= 8; ++r) {
      QCOMPARE(grid->text(r, 0), labels[r - 1]);
      QCOMPARE(grid->text(r, 1), required[r - 1]);
      QCOMPARE(grid->text(r, 2), r == 1 ? u"0.00kg"_s : grid->text(r, 2));
      QCOMPARE(grid->text(r, 3), u"0.0%"_s);
    }
    QCOMPARE(grid->text(0, 1), u"  要求量"_s);
    QCOMPARE(grid->text(0, 4), u"  DM含量"_s);
    QCOMPARE(w.indicatorGrid()->text(6, 0), u" 価 格"_s);
    QCOMPARE(w.indicatorGrid()->text(6, 1), u"0.0"_s);
    QVERIFY(ui_->messages.isEmpty());
    QCOMPARE(store().FeedTable[2].Name, u"配合"_s);
  }

  // Each grid is exactly large enough for its cells: widths and heights in
  // twips at 15 twips a pixel, plus one pixel per grid line.
  void gridsAreLaidOutInTwips() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    QCOMPARE(w.resultGrid()->geometry(), QRect(8, 36, 47 + 4 * 80 + 6, 9 * 16 + 10));
    QCOMPARE(w.indicatorGrid()->geometry(), QRect(408, 36, 50 + 60 + 3, 7 * 16 + 8));
    QCOMPARE(w.centralWidget()->size(), QSize(584, 371));
  }

  void exitSavesLibraryAndSettings() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    w.move(150, 90);
    w.close();
    QVERIFY(w.isVisible());  // the close itself is refused; the process ends instead
    QCOMPARE(ui_->endProcessCalls, 1);
    // The library is written back in its standard layout.
    QCOMPARE(work_->read(u"Food.rvf"_s),
             EncodeCp932(u"\"乾草\",88,10,5,50,2.2,1.8,0.5,0.3,30,35,60,40\r\n"
                         "\"配合\",87,18,14,75,3.3,2.7,1,0.7,8,10,25,60\r\n"_s));
    AppSettings written;
    ParseSettingsText(QString::fromLatin1(work_->read(u"ruvo_win.ini"_s)), written);
    QCOMPARE(written.Ml, float(w.pos().x() * 15));
    QCOMPARE(written.Mt, float(w.pos().y() * 15));
  }

  void exitKeepsLibraryFileWhenAutomaticSaveIsOff() {
    StartWith(kLibrary);
    store().Settings.FoodFileSave = 1;
    MainWindow w;
    w.Load();
    w.close();
    QCOMPARE(ui_->endProcessCalls, 1);
    QVERIFY(ui_->messages.isEmpty());
    QCOMPARE(work_->read(u"Food.rvf"_s), kLibrary);
  }

  // A library file that cannot be read is reported once the window is laid
  // out, the program goes on with an empty library, and the exit does not
  // overwrite the file with it.
  void unreadableLibraryIsNeverOverwritten() {
    const QByteArray cutShort = EncodeCp932(u"\"乾草\",88,10,5\r\n"_s);
    StartWith(cutShort);
    MainWindow w;
    qsizetype messagesWhenLaidOut = -1;
    connect(&w, &MainWindow::laidOut, this, [&] { messagesWhenLaidOut = ui_->messages.size(); });
    w.Load();
    QCOMPARE(messagesWhenLaidOut, 0);
    QCOMPARE(ui_->messages.size(), 1);
    QVERIFY(ui_->messages[0].text.contains(u"Food.rvf"_s));
    QVERIFY(store().FeedTable[1].IsFree());
    QCOMPARE(w.resultGrid()->text(1, 1), u"22.02kg"_s);
    w.close();
    QCOMPARE(ui_->endProcessCalls, 1);
    QCOMPARE(work_->read(u"Food.rvf"_s), cutShort);
  }

  // Two good records and a third cut short: the write command asks before
  // replacing the file, and Enter keeps it; the automatic save at exit keeps
  // it without asking.
  void writeCommandAsksBeforeReplacingAnUnreadLibraryFile() {
    const QByteArray unread = kLibrary + EncodeCp932(u"\"大豆粕\",88,45\r\n"_s);
    StartWith(unread);
    MainWindow w;
    w.Load();
    QCOMPARE(ui_->messages.size(), 1);
    ui_->messageAnswers = {MsgAnswer::Ok};  // then Enter on the question
    w.findChild<QAction*>(u"MnuWriteFood"_s)->trigger();
    QCOMPARE(ui_->messages.size(), 3);
    QCOMPARE(ui_->messages[2].buttons, MsgButtons::YesNo);
    QCOMPARE(ui_->messages[2].defaultAnswer, MsgAnswer::No);
    QCOMPARE(work_->read(u"Food.rvf"_s), unread);

    w.close();
    QCOMPARE(ui_->endProcessCalls, 1);
    QCOMPARE(ui_->messages.size(), 3);
    QCOMPARE(work_->read(u"Food.rvf"_s), unread);
  }

  // Feeds added to the empty library of a file that could not be read: the
  // automatic save passes the file by, the exit dialog's update asks, and
  // when the user keeps the file the dialog stays open until the user ends
  // without updating.
  void exitDialogAsksBeforeReplacingAnUnreadLibraryFile() {
    const QByteArray unread = kLibrary + EncodeCp932(u"\"大豆粕\",88,45\r\n"_s);
    StartWith(unread);
    MainWindow w;
    w.Load();
    store().FeedTable[1].Name = u"新"_s;
    store().FeedTable[1].Values[kDM] = 90;
    store().FoodFileChanged = 1;
    bool stayedOpen = false;
    const ModalDrive exitDialog = WhenModalOpens([&stayedOpen](QWidget* dialog) {
      QTest::mouseClick(dialog->findChild<QWidget*>(u"cmdOk"_s), Qt::LeftButton);
      stayedOpen = dialog->isVisible();
      QTest::mouseClick(dialog->findChild<QWidget*>(u"optEnd0"_s), Qt::LeftButton);
      QTest::mouseClick(dialog->findChild<QWidget*>(u"cmdOk"_s), Qt::LeftButton);
    });
    w.close();
    QVERIFY(stayedOpen);
    QCOMPARE(ui_->endProcessCalls, 1);
    QCOMPARE(ui_->messages.size(), 2);
    QCOMPARE(ui_->messages[1].title, u"確認"_s);
    QCOMPARE(work_->read(u"Food.rvf"_s), unread);
  }

  // The cow's boxes: what Enter and leaving the box accept, store and show.
  void cowBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");  // false: the box is left instead
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("weight 750 on Enter") << u"TxtBw"_s << u"750"_s << true << 750.0 << u"750"_s;
    QTest::newRow("weight 750 on leaving") << u"TxtBw"_s << u"750"_s << false << 600.0 << u"600"_s;
    QTest::newRow("weight 650 on leaving") << u"TxtBw"_s << u"650"_s << false << 650.0 << u"650"_s;
    QTest::newRow("weight 100 on Enter") << u"TxtBw"_s << u"100"_s << true << 600.0 << u"600"_s;
    QTest::newRow("weight letters swallowed")
        << u"TxtBw"_s << u"7x5a0"_s << true << 750.0 << u"750"_s;
    QTest::newRow("parity 0 on Enter") << u"TxtSan"_s << u"0"_s << true << 3.0 << u"3"_s;
    QTest::newRow("parity 0 on leaving") << u"TxtSan"_s << u"0"_s << false << 0.0 << u"0"_s;
    QTest::newRow("parity 25 on Enter") << u"TxtSan"_s << u"25"_s << true << 3.0 << u"3"_s;
    QTest::newRow("parity 02 on leaving") << u"TxtSan"_s << u"02"_s << false << 2.0 << u"02"_s;
    QTest::newRow("milk emptied") << u"TxtMilk"_s << u""_s << false << 30.0 << u"30"_s;
    QTest::newRow("milk 0 on leaving") << u"TxtMilk"_s << u"0"_s << false << 0.0 << u"0"_s;
    QTest::newRow("milk 71 on Enter") << u"TxtMilk"_s << u"71"_s << true << 30.0 << u"30"_s;
    QTest::newRow("milk 045 on leaving") << u"TxtMilk"_s << u"045"_s << false << 45.0 << u"45"_s;
    QTest::newRow("fat 4.2 on leaving") << u"TxtFat"_s << u"4.2"_s << false << 4.2 << u"4.2"_s;
    QTest::newRow("fat 5.5 on Enter") << u"TxtFat"_s << u"5.5"_s << true << 3.5 << u"3.5"_s;
    QTest::newRow("fat letters refused") << u"TxtFat"_s << u"3a.1"_s << true << 3.1 << u"3.1"_s;
  }
  void cowBoxes() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* edit = w.findChild<TextBox*>(box);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->clear();
    QTest::keyClicks(edit, typed);
    if (enter) {
      QTest::keyClick(edit, Qt::Key_Return);
    } else {
      w.findChild<QWidget*>(u"ChkNin"_s)->setFocus();
      QTRY_VERIFY(!edit->hasFocus());
    }
    const CowState& cow = store().CurrentCow;
    const double field = box == u"TxtBw"_s     ? cow.BW
                         : box == u"TxtSan"_s  ? cow.San
                         : box == u"TxtMilk"_s ? cow.Milk
                                               : cow.Fat;
    QCOMPARE(field, stored);
    QCOMPARE(edit->text(), shown);
  }

  // A plan holds the cow in single precision. Its values show in their
  // shortest form, and Enter in a box or leaving it without a touch keeps
  // every field bit for bit, so the plan is written back byte for byte.
  void planCowSurvivesTheBoxesUntouched_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("enter");  // false: the box is left instead
    for (const QString& box : {u"TxtBw"_s, u"TxtSan"_s, u"TxtMilk"_s, u"TxtFat"_s}) {
      QTest::addRow("%s, Enter", qPrintable(box)) << box << true;
      QTest::addRow("%s, leaving", qPrintable(box)) << box << false;
    }
  }
  void planCowSurvivesTheBoxesUntouched() {
    QFETCH(QString, box);
    QFETCH(bool, enter);
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QString plans = work_->path(u"Sekkei.rvp"_s);
    QVERIFY(CreatePlanFile(plans));
    store().CurrentCow = {612.5, 2, 28.3, 3.8, 0, 1};
    QVERIFY(WritePlan(plans, 7, u"夏期"_s).ok);
    const QByteArray written = work_->read(u"Sekkei.rvp"_s);
    QVERIFY(ReadPlan(plans, 7).ok);
    const CowState read = store().CurrentCow;
    w.ShowCowState();
    QStringList shown;
    for (const QString& name : {u"TxtBw"_s, u"TxtSan"_s, u"TxtMilk"_s, u"TxtFat"_s}) {
      shown << w.findChild<TextBox*>(name)->text();
    }
    QCOMPARE(shown, (QStringList{u"612.5"_s, u"2"_s, u"28.3"_s, u"3.8"_s}));

    auto* edit = w.findChild<TextBox*>(box);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    if (enter) QTest::keyClick(edit, Qt::Key_Return);
    w.findChild<QWidget*>(u"ChkNin"_s)->setFocus();
    QTRY_VERIFY(!edit->hasFocus());
    const CowState& cow = store().CurrentCow;
    for (auto field : {&CowState::BW, &CowState::San, &CowState::Milk, &CowState::Fat}) {
      QCOMPARE(std::bit_cast<quint64>(cow.*field), std::bit_cast<quint64>(read.*field));
    }
    QVERIFY(WritePlan(plans, 7, u"夏期"_s).ok);
    QCOMPARE(work_->read(u"Sekkei.rvp"_s), written);
  }

  // The plan dialog names the plan it read; the window takes that title and
  // shows the plan's cow once the dialog has closed. Cancel keeps the title.
  void planReadFromDialogTitlesTheWindow() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    store().CurrentSekkeiFile = work_->path(u"Sekkei.rvp"_s);
    QVERIFY(CreatePlanFile(store().CurrentSekkeiFile));
    store().CurrentCow = {612.5, 2, 28.3, 3.8, 0, 1};
    QVERIFY(WritePlan(store().CurrentSekkeiFile, 5, u"夏期"_s).ok);
    store().CurrentCow = {600, 3, 30, 3.5, 0, 0};
    w.ShowCowState();

    const ModalDrive planRead = WhenModalOpens([](QWidget* dialog) {
      dialog->findChild<TextBox*>(u"TxtNumber"_s)->setText(u"5"_s);
      QTest::mouseClick(dialog->findChild<QWidget*>(u"CmdRead"_s), Qt::LeftButton);
    });
    w.findChild<QAction*>(u"MnuSekkei"_s)->trigger();
    QCOMPARE(w.windowTitle(), u"乳牛飼料計算     ( 5) 夏期"_s);
    QCOMPARE(w.findChild<TextBox*>(u"TxtBw"_s)->text(), u"612.5"_s);

    const ModalDrive planCancelled = WhenModalOpens([](QWidget* dialog) {
      QTest::mouseClick(dialog->findChild<QWidget*>(u"CmdCancel"_s), Qt::LeftButton);
    });
    w.findChild<QAction*>(u"MnuSekkei"_s)->trigger();
    QCOMPARE(w.windowTitle(), u"乳牛飼料計算     ( 5) 夏期"_s);
  }

  // The cow's boxes take digits from the keyboard only: the input method is
  // off, and a paste keeps to the box's characters and length.
  void cowBoxesTakeNoInputMethodAndFilterPaste() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    for (const QString& name : {u"TxtBw"_s, u"TxtSan"_s, u"TxtMilk"_s, u"TxtFat"_s}) {
      QVERIFY2(!TakesInputMethod(w.findChild<TextBox*>(name)), qPrintable(name));
    }
    auto* bw = w.findChild<TextBox*>(u"TxtBw"_s);
    CommitFromInputMethod(bw, u"７５０"_s);
    QCOMPARE(bw->text(), u"600"_s);
    bw->selectAll();
    QGuiApplication::clipboard()->setText(u"7a5x09"_s);
    QTest::keyClick(bw, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(bw->text(), u"750"_s);
    QTest::keyClick(bw, Qt::Key_Return);
    QCOMPARE(store().CurrentCow.BW, 750.0);
  }

  // A refused key is not inserted, but the weight, parity and milk boxes
  // still recalculate with the values as they are.
  void lettersAreSwallowedButRecalculate() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    auto* bw = w.findChild<TextBox*>(u"TxtBw"_s);
    store().CurrentCow.Milk = 0;  // changed behind the window's back
    QTest::keyClick(bw, Qt::Key_A, {}, 0);
    QCOMPARE(bw->text(), u"600"_s);
    QCOMPARE(w.resultGrid()->text(1, 1), u"7.50kg"_s);
  }

  void rangeHelpOnDoubleClick() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    const QStringList captions = {u"体重"_s, u"産"_s, u"乳量"_s, u"乳脂率"_s, u"妊娠末期"_s};
    for (const QString& caption : captions) {
      for (QLabel* label : w.findChildren<QLabel*>()) {
        if (label->text() == caption) QTest::mouseDClick(label, Qt::LeftButton);
      }
    }
    QCOMPARE(ui_->messages.size(), 5);
    QCOMPARE(ui_->messages[0].text, u"150-800 kg"_s);
    QCOMPARE(ui_->messages[0].title, u"体重(kg)"_s);
    QCOMPARE(ui_->messages[1].text, u"1-24 産"_s);
    QCOMPARE(ui_->messages[4].text, u"妊娠末期２ヶ月"_s);
    QCOMPARE(ui_->messages[4].icon, MsgIcon::Information);
  }

  void latePregnancyCheckBox() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    QTest::mouseClick(w.findChild<QWidget*>(u"ChkNin"_s), Qt::LeftButton);
    QCOMPARE(store().CurrentCow.Nin, std::int16_t(1));
    QCOMPARE(w.resultGrid()->text(2, 1), u"3208.6 g "_s);  // 2841.9 + 366.7
  }

  // A plan may hold a pregnancy flag other than 0 or 1: the check box and the
  // requirements read it alike, as pregnant.
  void pregnancyFlagOtherThanOneFromAPlan() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    const QString plans = work_->path(u"Sekkei.rvp"_s);
    QVERIFY(CreatePlanFile(plans));
    store().CurrentCow.Nin = 2;
    QVERIFY(WritePlan(plans, 1, u"妊娠"_s).ok);
    store().CurrentCow.Nin = 0;
    QVERIFY(ReadPlan(plans, 1).ok);
    QCOMPARE(store().CurrentCow.Nin, std::int16_t(2));
    w.ShowCowState();
    Recalculate();
    w.ShowResults();
    QVERIFY(w.findChild<QCheckBox*>(u"ChkNin"_s)->isChecked());
    QCOMPARE(w.resultGrid()->text(2, 1), u"3208.6 g "_s);
  }

  void minimisingHidesCheckedAuxiliaryWindows() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    QWidget graph;
    QWidget table;
    auto* graphItem = w.findChild<QAction*>(u"MnuGraph"_s);
    auto* tableItem = w.findChild<QAction*>(u"MnuHojo"_s);
    w.RegisterAuxiliaryWindow(graphItem, &graph);
    w.RegisterAuxiliaryWindow(tableItem, &table);
    graphItem->setChecked(true);
    graph.show();
    QWindowStateChangeEvent firstStateChange(Qt::WindowNoState);
    QCoreApplication::sendEvent(&w, &firstStateChange);
    w.showMinimized();
    QTRY_VERIFY(graph.isHidden());
    w.showNormal();
    QTRY_VERIFY(graph.isVisible());
    QVERIFY(table.isHidden());
  }

  // The view items open and close their windows; a window closed by its own
  // close box unchecks its item, and the exit stores where each one was.
  void viewItemsOpenAndCloseAuxiliaryWindows() {
    StartWith(kLibrary);
    store().Settings.Gl = 1500;
    store().Settings.Gt = 3000;
    MainWindow w;
    w.Load();
    auto* graphItem = w.findChild<QAction*>(u"MnuGraph"_s);
    auto* tableItem = w.findChild<QAction*>(u"MnuHojo"_s);
    auto* clipItem = w.findChild<QAction*>(u"MnuClip"_s);
    graphItem->trigger();
    tableItem->trigger();
    clipItem->trigger();
    auto* graph = w.findChild<QWidget*>(u"FrmGraph"_s);
    auto* table = w.findChild<QWidget*>(u"FrmHojohyou"_s);
    auto* clip = w.findChild<QWidget*>(u"FrmClip"_s);
    QVERIFY(graph && graph->isVisible());
    QVERIFY(table && table->isVisible());
    QVERIFY(clip && clip->isVisible());
    QCOMPARE(graph->pos(), QPoint(100, 200));

    graph->close();
    QVERIFY(!graphItem->isChecked());
    clipItem->trigger();
    QVERIFY(clip->isHidden());
    tableItem->trigger();
    QVERIFY(table->isHidden());

    graphItem->trigger();
    QVERIFY(graph->isVisible());
    graph->move(300, 150);
    w.close();
    QCOMPARE(ui_->endProcessCalls, 1);
    AppSettings written;
    ParseSettingsText(QString::fromLatin1(work_->read(u"ruvo_win.ini"_s)), written);
    QCOMPARE(written.Gl, 4500.0f);
    QCOMPARE(written.Gt, 2250.0f);
  }

  // The settings dialog's clip option shows at once in an open clip window.
  void settingsDialogUpdatesTheClipOption() {
    StartWith(kLibrary);
    store().Settings.ClipOption = 0;
    MainWindow w;
    w.Load();
    w.findChild<QAction*>(u"MnuClip"_s)->trigger();
    auto* copyOption = w.findChild<QCheckBox*>(u"ChkClip"_s);
    QVERIFY(!copyOption->isChecked());
    const ModalDrive settingsDialog = WhenModalOpens([](QWidget* dialog) {
      dialog->findChild<QCheckBox*>(u"chkClip"_s)->setChecked(true);
      QTest::mouseClick(dialog->findChild<QWidget*>(u"CmdOk"_s), Qt::LeftButton);
    });
    w.findChild<QAction*>(u"MnuIni"_s)->trigger();
    QCOMPARE(store().Settings.ClipOption, std::int16_t(1));
    QVERIFY(copyOption->isChecked());
  }

  // The help item opens the manual at its first page, in one help window that
  // a second request brings up again; only a manual missing from the program
  // is reported.
  void helpOpensTheManualOrSaysWhy() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    QAction* item = w.findChild<QAction*>(u"MnuHelp"_s);
    item->trigger();
    auto* help = w.findChild<HelpWindow*>(u"FrmHelp"_s);
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->shownPage(), ManualStart());
    help->close();
    item->trigger();
    QVERIFY(help->isVisible());
    QCOMPARE(w.findChildren<HelpWindow*>().size(), 1);
    QVERIFY(ui_->messages.isEmpty());
    help->close();

    Q_CLEANUP_RESOURCE(manual);
    item->trigger();
    Q_INIT_RESOURCE(manual);
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].text, u"ヘルプを表示できません。"_s);
    QVERIFY(!help->isVisible());
  }

  // Unsaved work stops the exit at the exit dialog: Cancel keeps the program
  // running, OK lets it end. The library is saved first when that is on.
  void exitAsksAboutUnsavedRation() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    store().RationChanged = 1;
    QString caption;
    const ModalDrive exitQuestion = WhenModalOpens([&caption](QWidget* dialog) {
      caption = dialog->windowTitle();
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.close();
    QCOMPARE(caption, u"Ruvo Win32 の終了"_s);
    QCOMPARE(ui_->endProcessCalls, 0);
    QCOMPARE(store().RationChanged, std::int16_t(1));
    QVERIFY(work_->read(u"Food.rvf"_s) != kLibrary);  // saved before the dialog

    const ModalDrive exitConfirmed = WhenModalOpens([](QWidget* dialog) {
      QTest::mouseClick(dialog->findChild<QWidget*>(u"cmdOk"_s), Qt::LeftButton);
    });
    w.close();
    QCOMPARE(ui_->endProcessCalls, 1);
  }

  void menuShortcuts() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    const QList<std::pair<QString, QString>> expected = {
        {u"MnuSekkei"_s, u"Ctrl+O"_s},    {u"MnuEnd"_s, u"Ctrl+X"_s},
        {u"MnuCowStates"_s, u"Ctrl+J"_s}, {u"MnuFoodSelect"_s, u"Ctrl+E"_s},
        {u"MnuKakaku"_s, u"Ctrl+K"_s},    {u"MnuHojo"_s, u"Ctrl+H"_s},
        {u"MnuGraph"_s, u"Ctrl+G"_s},     {u"MnuClip"_s, u"Ctrl+L"_s},
        {u"MnuNr"_s, u"Ctrl+R"_s}};
    for (const auto& [name, keys] : expected) {
      auto* item = w.findChild<QAction*>(name);
      QVERIFY2(item, qPrintable(name));
      QCOMPARE(item->shortcut(), QKeySequence(keys));
    }
    w.findChild<QAction*>(u"MnuEnd"_s)->trigger();
    QCOMPARE(ui_->endProcessCalls, 1);
  }

  // While a tool window is the active window its own menu takes Alt+F, and
  // the main window's keys stay away from it.
  void activeToolWindowTakesItsOwnKeys() {
    StartWith(kLibrary);
    MainWindow w;
    w.Load();
    w.findChild<QAction*>(u"MnuClip"_s)->trigger();
    auto* clip = w.findChild<QWidget*>(u"FrmClip"_s);
    QVERIFY(clip && clip->isVisible());
    clip->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(clip));

    QTest::keyClick(clip, Qt::Key_F, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->title(), u"ファイル(&F)"_s);
    QCOMPARE(menu->parentWidget()->window(), clip);
    menu->close();

    QTest::keyClick(clip, Qt::Key_X, Qt::ControlModifier);  // the main window's 終 了
    QCOMPARE(ui_->endProcessCalls, 0);
  }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
