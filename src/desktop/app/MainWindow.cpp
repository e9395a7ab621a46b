// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <algorithm>

#include "app/AboutBox.h"
#include "app/ExitDialog.h"
#include "clips/ClipWindow.h"
#include "core/Components.h"
#include "core/Platform.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "core/Text.h"
#include "dialogs/CowDialog.h"
#include "dialogs/SettingsDialog.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImportDialog.h"
#include "feeds/FeedFile.h"
#include "feeds/FeedFileCommands.h"
#include "feeds/FeedSelectionDialog.h"
#include "feeds/HomeMix.h"
#include "feeds/PriceDialog.h"
#include "help/HelpDesk.h"
#include "mixing/EconomicsWindow.h"
#include "mixing/MixingSheetWindow.h"
#include "nutrition/Calculation.h"
#include "nutrition/CowLimits.h"
#include "nutrition/ResultTexts.h"
#include "nutrition/SufficiencyGraphWindow.h"
#include "nutrition/SupplementaryTableWindow.h"
#include "optimiser/LeastCostDialog.h"
#include "plans/PlanDialog.h"
#include "plans/PlanFileCommands.h"
#include "ration/RationGrids.h"
#include "reports/PrintDialog.h"
#include "startup/Examples.h"
#include "widgets/Announcer.h"
#include "widgets/CellGrid.h"
#include "widgets/Controls.h"
#include "widgets/Fonts.h"
#include "widgets/Label.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"
#include "widgets/Twips.h"

using namespace Qt::StringLiterals;

// One of the four entry boxes of the cow: which field it edits and which
// value's limits it accepts by (Confirm on Enter, Take on leaving).
struct CowBox {
  // Points at one of the TxtBw, TxtSan, TxtMilk and TxtFat controls; the entry only refers to the
  // box and does not delete it.
  TextBox* box;
  // A pointer to member, read as cow.*field, so one set of handlers serves all four boxes and
  // always works on the store's current cow.
  double CowState::*field;
  CowValue value;
  bool keepsTypedText;  // an accepted value keeps the text as typed on leaving
  // Where this is false, OnCowBoxEnter does the recalculation itself.
  bool recalcEveryKey;  // recalculates after every key, not only after Enter
};

namespace {

// The window's inner area below the menu bar, in twips.
constexpr int kClientWidth = 8760;
// At 96 dpi a pixel is 15 twips, so the area of 8760 by 5565 twips comes to 584 by 371 pixels.
constexpr int kClientHeight = 5565;
// 240 twips are 16 pixels at 96 dpi; both result grids use this height.
constexpr int kGridRowHeight = 240;

// Indexed by grid column. Entry 0 only keeps the indices in step, since LayOutResultGrids starts
// at column 1.
const QString kResultColumnLabels[] = {u""_s, u"  要求量"_s, u"  給与量"_s, u"  充足率"_s,
                                       u"  DM含量"_s};
// Indexed by grid row, so the order must match the rows that IndicatorCellText answers for.
const QString kIndicatorLabels[] = {u" N  R"_s,  u"D M/BW"_s, u"LDM/DM"_s, u"C F/DM"_s,
                                    u"ADF/DM"_s, u"NDF/DM"_s, u" 価 格"_s};

// A label of the cow strip whose double-click tells the field's range.
struct RangeLabel {
  // The texts are UTF-16 literals, which last as long as the program; CreateCowFields turns them
  // into QStrings.
  const char16_t* caption;
  QRect twips;
  const char16_t* message;
  const char16_t* title;
};

// The client area, with the etched line under the menu bar: the button
// shadow colour on top and the 3-D highlight colour one pixel below it.
class ClientArea : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // drawLine includes both end points, so the last x is width() - 1: in an area 584 pixels wide
    // the line runs from 0 to 583.
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
  }
};

// The empty string takes the place of the object name, which labels go without; the text is the
// last argument.
Label* AddLabel(QWidget* parent, const QString& text, const QRect& twips) {
  return AddControl<Label>(parent, QString(), twips, text);
}

TextBox* AddCowBox(QWidget* parent, const QString& name, const QRect& twips, int maxLength,
                   Qt::Alignment alignment) {
  auto* box = AddControl<TextBox>(parent, name, twips);
  box->setTypingLimit(maxLength);
  box->setAlignment(alignment);
  box->setFont(GothicFont(9.75, true));
  return box;
}

}  // namespace

// Builds the controls without showing them; Load later sizes, fills and shows the window. The
// client area comes first because the fields and grids are its children, and help_ must be set
// before CreateMenus connects a menu item to it.
MainWindow::MainWindow() {
  setObjectName(u"FrmMain"_s);
  setWindowTitle(u"乳牛飼料計算"_s);
  // With CustomizeWindowHint only the listed decorations are asked for. The maximise button is
  // left out, which suits a window whose size Load fixes.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(GothicFont(9.75));
  SetMainWindowWidget(this);

  auto* client = new ClientArea(this);
  client->setFixedSize(TwipsSize(kClientWidth, kClientHeight));
  setCentralWidget(client);

  CreateCowFields(client);

  // Row 0 holds the headings and rows 1 to kNutrientCount the nutrients, so nine rows have room
  // for at most eight nutrients. Column 0 is the caption and columns 1 to 4 are the values.
  GrdResult = new CellGrid(9, 5, client);
  GrdResult->setObjectName(u"GrdResult"_s);
  GrdResult->setAccessibleName(u"要求量・供給量・充足率"_s);
  // The texts in the cells of row 0 are set apart from these, in LayOutResultGrids from
  // kResultColumnLabels; a renamed column has to be changed in both places.
  GrdResult->setColumnHeaders({u"養分"_s, u"要求量"_s, u"給与量"_s, u"充足率"_s, u"DM含量"_s});
  GrdResult->move(TwipsPoint(120, 540));
  GrdIndicator = new CellGrid(7, 2, client);
  GrdIndicator->setObjectName(u"GrdIndicator"_s);
  GrdIndicator->setAccessibleName(u"飼料構成の指標"_s);
  // This grid has no heading row: its seven indicators start at row 0.
  GrdIndicator->setFixedRows(0);
  GrdIndicator->setColumnHeaders({u"指標"_s, u"値"_s});
  GrdIndicator->move(TwipsPoint(6120, 540));

  rationGrids_ = new RationGrids(client);
  rationGrids_->move(TwipsPoint(120, 2880));
  // The ration grids ask only for a new display; a recalculation is not part of this signal.
  connect(rationGrids_, &RationGrids::showResultsRequested, this, &MainWindow::ShowResults);

  help_ = new HelpDesk(this);
  CreateMenus();
}

// Defaulted here and not in the header, where CowBox is only declared: destroying the vector of
// CowBox needs the complete type.
MainWindow::~MainWindow() = default;

// Builds the strip above the grids: captions with their range messages, the four entry boxes
// driven by the cowBoxes_ table, and the check box. Values are filled in later by ShowCowState.
void MainWindow::CreateCowFields(QWidget* client) {
  const RangeLabel labels[] = {
      {u"体重", {120, 130, 420, 210}, u"150-800 kg", u"体重(kg)"},
      {u"産", {2160, 130, 255, 255}, u"1-24 産", u"産歴"},
      {u"乳量", {2880, 130, 495, 255}, u"0-70 kg", u"乳量(kg)"},
      {u"乳脂率", {4560, 130, 735, 255}, u"0-5 %", u"乳脂率(%)"},
      {u"妊娠末期", {6480, 130, 855, 255}, u"妊娠末期２ヶ月", u"妊娠末期"},
  };
  for (const RangeLabel& r : labels) {
    Label* label = AddLabel(client, QString::fromUtf16(r.caption), r.twips);
    const QString message = QString::fromUtf16(r.message);
    const QString title = QString::fromUtf16(r.title);
    // The strings are captured by value because the labels array is gone when this function
    // returns, long before a double-click.
    connect(label, &Label::doubleClicked, this, [message, title] {
      platform().ShowMessage(message, title, MsgButtons::Ok, MsgIcon::Information);
    });
  }
  AddLabel(client, u"kg"_s, {1080, 130, 375, 255});
  AddLabel(client, u"kg"_s, {3840, 130, 255, 255});
  AddLabel(client, u"%"_s, {5880, 130, 255, 255});

  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  TxtBw = AddCowBox(client, u"TxtBw"_s, {600, 90, 495, 300}, 3, right);
  TxtSan = AddCowBox(client, u"TxtSan"_s, {1800, 90, 375, 300}, 2, right);
  TxtMilk = AddCowBox(client, u"TxtMilk"_s, {3360, 90, 495, 300}, 5, right);
  TxtFat =
      AddCowBox(client, u"TxtFat"_s, {5280, 90, 615, 300}, 5, Qt::AlignLeft | Qt::AlignVCenter);
  // Only the fat box accepts a decimal point while typing; the other three take digits alone.
  TxtFat->setNumberFilter(TextBox::IsDigitOrPoint);
  for (TextBox* box : {TxtBw, TxtSan, TxtMilk}) box->setNumberFilter(TextBox::IsDigit);

  // The table drives ShowCowState and the three box handlers. Weight and parity keep the typed
  // text when it is accepted on leaving, milk and fat are rewritten from the stored number, and
  // fat alone does not recalculate on every key.
  cowBoxes_ = {
      {TxtBw, &CowState::BW, CowValue::BodyWeight, true, true},
      {TxtSan, &CowState::San, CowValue::Parity, true, true},
      {TxtMilk, &CowState::Milk, CowValue::Milk, false, true},
      {TxtFat, &CowState::Fat, CowValue::Fat, false, false},
  };
  for (const CowBox& cowBox : cowBoxes_) {
    cowBox.box->setAccessibleName(CowValueName(cowBox.value));
    // The tooltip names the range checked on Enter. Leaving the box checks by CowCheck::Take, and
    // TellValuePutBack names the range of whichever check refused the value.
    const QString range = u"範囲 "_s + CowValueRange(cowBox.value, CowCheck::Confirm);
    cowBox.box->setAccessibleDescription(range);
    cowBox.box->setToolTip(range);
    // The three handlers hold a reference to this element of cowBoxes_, so the vector must not be
    // refilled or grown after this loop; moved elements would leave the references dangling.
    connect(cowBox.box, &TextBox::keyHandled, this, [this, &cowBox] { OnCowBoxKey(cowBox); });
    connect(cowBox.box, &TextBox::enterPressed, this, [this, &cowBox] { OnCowBoxEnter(cowBox); });
    connect(cowBox.box, &TextBox::focusLeft, this, [this, &cowBox] { OnCowBoxLeft(cowBox); });
  }

  ChkNin = AddControl<QCheckBox>(client, u"ChkNin"_s, {7440, 90, 255, 255});
  ChkNin->setAccessibleName(u"妊娠末期"_s);
  // Works on a copy of the palette, so the red colour stays with this check box.
  QPalette red = ChkNin->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  ChkNin->setPalette(red);
  // clicked, unlike toggled, is not emitted by setChecked, so ShowCowState can set the box without
  // starting a recalculation.
  connect(ChkNin, &QCheckBox::clicked, this, &MainWindow::OnNinClicked);
}

void MainWindow::CreateMenus() {
  QMenuBar* bar = menuBar();
  // Makes a named menu item. The menu owns the action, and an omitted shortcut is an empty key
  // sequence, meaning none.
  auto add = [](QMenu* menu, const QString& name, const QString& text,
                const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
  };

  // Ctrl+Shift+R speaks a summary of the results through a screen reader.
  auto* summary = new QAction(this);
  summary->setObjectName(u"ActSpeakResults"_s);
  summary->setShortcut(QKeySequence(u"Ctrl+Shift+R"_s));
  connect(summary, &QAction::triggered, this, [this] { Announce(this, ResultsSummary()); });
  // The action is in no menu, so it has to be added to the window itself for its shortcut to work.
  addAction(summary);

  QMenu* file = bar->addMenu(u"ファイル(&F)"_s);
  // Takes member functions, free functions and lambdas alike; with the window as context, the
  // connection ends when the window is destroyed.
  auto on = [this](QAction* item, auto handler) {
    connect(item, &QAction::triggered, this, handler);
  };
  on(add(file, u"MnuSekkei"_s, u"給与設計書(&O)"_s, QKeySequence(u"Ctrl+O"_s)),
     &MainWindow::OpenPlans);
  on(add(file, u"MnuTMR"_s, u"自家配合として登録(&J)"_s), [this] { RegisterHomeMix(this); });
  file->addSeparator();
  QAction* writeFeedFile = add(file, u"MnuWriteFood"_s, u"飼料成分ファイル更新(&S)"_s);
  on(writeFeedFile, WriteFeedFileCommand);
  QMenu* newFile = file->addMenu(u"ファイル新規作成(&N)"_s);
  QAction* newFeedFile = add(newFile, u"MnuNewFoodFIle"_s, u"新規飼料成分ファイル(&E)"_s);
  on(newFeedFile, NewFeedFileCommand);
  on(add(newFile, u"MnuNewSekkeiFile"_s, u"新規設計ファイル(&S)"_s), NewPlanFileCommand);
  QMenu* changeFile = file->addMenu(u"ファイル変更(&H)"_s);
  QAction* changeFeedFile = add(changeFile, u"MnuChangeFoodFile"_s, u"飼料成分ファイル(&E)"_s);
  on(changeFeedFile, ChangeFeedFileCommand);
  on(add(changeFile, u"MnuChangeSekkeiFile"_s, u"設計ファイル(&S)"_s), ChangePlanFileCommand);
  QMenu* print = file->addMenu(u"印 刷(&P)"_s);
  on(add(print, u"MnuPrintResult"_s, u"計算結果"_s), [this] { PrintReport(ReportKind::Results); });
  on(add(print, u"MnuPrintSeibun"_s, u"給与飼料成分"_s),
     [this] { PrintReport(ReportKind::FeedComponents); });
  file->addSeparator();
  QAction* csvImport = add(file, u"MnuCsvImport"_s, u"飼料を CSV から読み込む(&I)..."_s);
  on(csvImport, [this] { ImportFeedsFromCsv(this); });
  QMenu* csvExport = file->addMenu(u"CSVへ書出(&E)"_s);
  on(add(csvExport, u"MnuCsvFeeds"_s, u"飼料ライブラリ(&L)"_s), ExportFeedLibraryCommand);
  on(add(csvExport, u"MnuCsvResults"_s, u"計算結果(&R)"_s), ExportResultsCommand);
  // The clips live in the clip window: before it was first opened there are none.
  on(add(csvExport, u"MnuCsvClips"_s, u"クリップ(&C)"_s),
     [this] { ExportClipsCommand(clip_ ? clip_->clips() : Clips()); });
  file->addSeparator();
  QAction* quit = add(file, u"MnuEnd"_s, u"終 了(&X)"_s, QKeySequence(u"Ctrl+X"_s));
  // The same path as the window's close box, which reaches RunExitSequence through closeEvent.
  connect(quit, &QAction::triggered, this, &MainWindow::RunExitSequence);

  QMenu* edit = bar->addMenu(u"編集(&E)"_s);
  on(add(edit, u"MnuCowStates"_s, u"牛設定(&J)"_s, QKeySequence(u"Ctrl+J"_s)),
     &MainWindow::OpenCowStates);
  on(add(edit, u"MnuFoodSelect"_s, u"給与飼料選択(&E)"_s, QKeySequence(u"Ctrl+E"_s)),
     &MainWindow::OpenFeedSelection);
  on(add(edit, u"MnuKakaku"_s, u"飼料価格(&K)"_s, QKeySequence(u"Ctrl+K"_s)),
     &MainWindow::OpenPrices);
  edit->addSeparator();
  // The shortcut works without the menu being opened, so the enabled state has to be right at
  // other times than aboutToShow too.
  MnuUndoImport = add(edit, u"MnuUndoImport"_s, u"読込を取り消す(&U)"_s, QKeySequence::Undo);
  on(MnuUndoImport, &MainWindow::UndoLastImport);
  // The import can be taken back until the library is saved or loaded.
  connect(edit, &QMenu::aboutToShow, this, &MainWindow::ShowUndoImportState);
  // Qt runs slots in the order they were connected. These connections come after each item's own
  // command, so the undo state is read when the command has finished.
  for (QAction* item : {writeFeedFile, newFeedFile, changeFeedFile, csvImport})
    on(item, &MainWindow::ShowUndoImportState);
  ShowUndoImportState();

  QMenu* view = bar->addMenu(u"表示(&V)"_s);
  MnuHojo = add(view, u"MnuHojo"_s, u"補助表(&H)"_s, QKeySequence(u"Ctrl+H"_s));
  MnuGraph = add(view, u"MnuGraph"_s, u"グラフ(&G)"_s, QKeySequence(u"Ctrl+G"_s));
  MnuClip = add(view, u"MnuClip"_s, u"クリップ(&L)"_s, QKeySequence(u"Ctrl+L"_s));
  MnuNr = add(view, u"MnuNr"_s, u"N &R"_s, QKeySequence(u"Ctrl+R"_s));
  MnuMixing = add(view, u"MnuMixing"_s, u"配合表(&B)"_s, QKeySequence(u"Ctrl+B"_s));
  MnuEconomics = add(view, u"MnuEconomics"_s, u"経済性(&I)"_s);
  // Made checkable before the toggled connections below, and left unchecked, so building the menu
  // opens no window.
  for (QAction* item : {MnuHojo, MnuGraph, MnuClip, MnuNr, MnuMixing, MnuEconomics})
    item->setCheckable(true);
  // toggled also fires when code changes the check mark; Uncheck blocks it where only the mark
  // should change. mixing_ is passed by reference, so the window made on first use is kept in the
  // member.
  connect(MnuMixing, &QAction::toggled, this, [this](bool checked) {
    ToggleFollowingWindow(checked, MnuMixing, mixing_,
                          [this] { return new MixingSheetWindow(this); });
  });
  connect(MnuEconomics, &QAction::toggled, this, [this](bool checked) {
    ToggleFollowingWindow(checked, MnuEconomics, economics_,
                          [this] { return new EconomicsWindow(this); });
  });
  connect(MnuHojo, &QAction::toggled, this, &MainWindow::OnSupplementaryTableToggled);
  connect(MnuGraph, &QAction::toggled, this, &MainWindow::OnGraphToggled);
  connect(MnuClip, &QAction::toggled, this, &MainWindow::OnClipToggled);
  connect(MnuNr, &QAction::toggled, this, &MainWindow::OnNrModeToggled);

  QMenu* options = bar->addMenu(u"オプション(&O)"_s);
  // A clip window that already exists is told to show its option again, since the settings dialog
  // may have changed it.
  on(add(options, u"MnuIni"_s, u"設定(&C)"_s), [this] {
    SettingsDialog(this).exec();
    if (clip_) clip_->ShowClipOption();
  });
  on(add(options, u"MnuLeastCost"_s, u"最小費用設計(&M)..."_s, QKeySequence(u"Ctrl+M"_s)),
     &MainWindow::OpenLeastCost);

  QMenu* help = bar->addMenu(u"ヘルプ(&H)"_s);
  connect(add(help, u"MnuHelp"_s, u"ヘルプ(&H)"_s), &QAction::triggered, help_,
          &HelpDesk::ShowStart);
  connect(add(help, u"MnuSample"_s, u"サンプルを開く(&S)"_s), &QAction::triggered, this,
          &MainWindow::OpenExamples);
  connect(add(help, u"MnuAbout"_s, u"バージョン情報(&A)"_s), &QAction::triggered, this,
          &MainWindow::ShowAbout);
}

// The order matters: the working state is set before the library is loaded, the calculation runs
// before the grids are filled, and a failed library load is remembered but reported only at the
// end, so the window is usable either way.
void MainWindow::Load(const StartFiles& files) {
  Store& s = store();
  // Fixed before it is shown: a window resized while the desktop is still
  // framing it may be moved by its inner area instead of its frame.
  setFixedSize(sizeHint());
  // Ml and Mt are the frame's left and top in twips, as ShutDown stored them from pos().
  PlaceFrame(this, TwipsPoint(s.Settings.Ml, s.Settings.Mt));
  show();
  s.CurrentUserName = s.Settings.UserName;
  // An empty path in files means none was given, and the path from the settings is used; the plan
  // file follows the same rule.
  s.CurrentFoodFile = files.feedFile.isEmpty() ? s.Settings.FoodFile : files.feedFile;
  s.CurrentSekkeiFile = files.planFile.isEmpty() ? s.Settings.SekkeiFile : files.planFile;
  s.CurrentCow = s.Settings.DefaultCow;
  const bool libraryRead = LoadFeedLibrary();
  ShowCowState();
  for (QAction* item : {MnuHojo, MnuGraph, MnuClip, MnuNr, MnuMixing, MnuEconomics})
    item->setChecked(false);
  // Cleared after the library load, so that starting the program does not count as an unsaved
  // change at exit.
  s.FoodFileChanged = 0;
  Recalculate();
  // Placed after Recalculate and before ShowResults, so the first results are shown with a daily
  // cost of 0 whatever the calculation left there.
  s.Supply.DailyCost() = 0;
  LayOutResultGrids();
  rationGrids_->LayOut();
  ShowResults();
  // A directly connected slot runs before emit returns, so a listener such as the splash screen is
  // done before the warning below opens.
  emit laidOut();
  if (!libraryRead) ShowUnreadLibraryWarning();
}

bool MainWindow::LoadFeedLibrary() {
  // On failure the cause is left in unreadLibraryCause_ for ShowUnreadLibraryWarning, which Load
  // calls later.
  if (LoadFeedFile(&unreadLibraryCause_)) return true;
  // The library stays empty and the file is left as it is: no save replaces
  // a file that could not be read without the user's word (SaveFeedFile).
  store().FeedFileUnread = true;
  return false;
}

void MainWindow::ShowUnreadLibraryWarning() {
  platform().ShowMessage(FeedFileReadFailure(store().CurrentFoodFile, unreadLibraryCause_) +
                             u"\r\rこのファイルは上書きしません。"_s,
                         u"Ruvo Win"_s, MsgButtons::Ok, MsgIcon::Exclamation);
}

// Only fills the controls. Callers that have changed the cow follow it with a recalculation.
void MainWindow::ShowCowState() {
  const CowState& cow = store().CurrentCow;
  for (const CowBox& cowBox : cowBoxes_) cowBox.box->setNumber(cow.*cowBox.field);
  ChkNin->setChecked(cow.Pregnant());
}

// Sets what stays the same from one calculation to the next: sizes, alignment, headings and
// captions. Load calls it once, before the first ShowResults.
void MainWindow::LayOutResultGrids() {
  const int rowHeight = TwipsToPixelsY(kGridRowHeight);

  GrdResult->setRowHeight(rowHeight);
  // The columns take 700 + 4 x 1200 = 5500 twips. Starting at 120 they end at 5620, clear of the
  // indicator grid, which starts at 6120.
  GrdResult->setColumnWidth(0, TwipsToPixelsX(700));
  for (int c = 1; c <= 4; ++c) {
    GrdResult->setColumnWidth(c, TwipsToPixelsX(1200));
    GrdResult->setColumnAlignment(c, Qt::AlignRight);
    GrdResult->setText(0, c, kResultColumnLabels[c]);
  }
  // A blank, then the caption right-aligned in two columns: " D M", " Ca", "  P".
  for (int r = 1; r <= kNutrientCount; ++r) {
    GrdResult->setText(r, 0, u' ' + ComponentCaption(r).rightJustified(2));
  }

  GrdIndicator->setRowHeight(rowHeight);
  GrdIndicator->setColumnWidth(0, TwipsToPixelsX(750));
  GrdIndicator->setColumnWidth(1, TwipsToPixelsX(900));
  GrdIndicator->setColumnAlignment(1, Qt::AlignRight);
  for (int r = 0; r < 7; ++r) GrdIndicator->setText(r, 0, kIndicatorLabels[r]);
  GrdIndicator->setCurrentCell(0, 1);
}

// Displays what the last Recalculate left in the store and calculates no ration itself, so after a
// change to the cow or the ration call RecalculateAndShow instead.
void MainWindow::ShowResults() {
  for (int r = 1; r <= kNutrientCount; ++r) {
    for (int c = 1; c <= 4; ++c) GrdResult->setText(r, c, ResultCellText(r, c));
  }
  GrdResult->setCurrentCell(0, 0);
  for (int r = 0; r < 7; ++r) GrdIndicator->setText(r, 1, IndicatorCellText(r));
  GrdIndicator->setCurrentCell(0, 0);
  // The pointer stays set after the window is closed, so the check mark decides whether to redraw.
  // A window hidden by minimising keeps its mark and is still brought up to date.
  if (graph_ && MnuGraph->isChecked()) graph_->DrawGraph();
  if (hojo_ && MnuHojo->isChecked()) hojo_->FillHojoTable();
  FollowCalculation();
}

// Runs after each display of results and also when either window reports changed inputs, so an
// entry in one reaches the other. Windows not yet made or not visible are passed over.
void MainWindow::FollowCalculation() {
  for (FollowingWindow* window : {mixing_, economics_}) {
    if (window && window->isVisible()) window->Follow();
  }
}

void MainWindow::RecalculateAndShow() {
  Recalculate();
  ShowResults();
}

// ---- the cow's fields ----

void MainWindow::OnCowBoxKey(const CowBox& cowBox) {
  // Nothing is stored here: the calculation uses the field as last accepted, and typed text
  // reaches it on Enter or on leaving the box.
  if (cowBox.recalcEveryKey) RecalculateAndShow();
}

void MainWindow::OnCowBoxEnter(const CowBox& cowBox) {
  const QString text = cowBox.box->text();
  // A reference into the store, so the assignment below changes the current cow directly.
  double& field = store().CurrentCow.*cowBox.field;
  // Text and number are read before anything is put back, since setNumber replaces what was typed.
  const double v = cowBox.box->number();
  if (AcceptsCowValue(cowBox.value, CowCheck::Confirm, v, text)) {
    field = v;
  } else {
    // With 600 stored and a refused entry, the field stays 600 and the box shows 600 again. This
    // has to come before TellValuePutBack, which reads the restored text from the box.
    cowBox.box->setNumber(field);
    TellValuePutBack(cowBox, CowCheck::Confirm);
  }
  // The fat box gets its recalculation here; for the others it is left to OnCowBoxKey.
  if (!cowBox.recalcEveryKey) RecalculateAndShow();
}

void MainWindow::OnCowBoxLeft(const CowBox& cowBox) {
  const QString text = cowBox.box->text();
  double& field = store().CurrentCow.*cowBox.field;
  const double v = cowBox.box->number();
  const bool accepted = AcceptsCowValue(cowBox.value, CowCheck::Take, v, text);
  if (accepted) field = v;
  // The box is rewritten in two cases: after a refusal, with the old value, and for milk and fat
  // after acceptance, with the value just stored. An accepted weight or parity stays as typed.
  if (!accepted || !cowBox.keepsTypedText) cowBox.box->setNumber(field);
  if (!accepted) TellValuePutBack(cowBox, CowCheck::Take);
  // Runs on every leaving, whether the value was accepted, refused or unchanged.
  RecalculateAndShow();
}

// A refused value is put back without a message box; a screen reader says
// why, with the range the box takes.
void MainWindow::TellValuePutBack(const CowBox& cowBox, CowCheck check) {
  // The end of the sentence quotes the box's present text as the restored value, so callers must
  // put the old number back first.
  Announce(cowBox.box, CowValueName(cowBox.value) + u" は "_s + CowValueRange(cowBox.value, check) +
                           u" の範囲です。"_s + cowBox.box->text() + u" に戻しました。"_s);
}

void MainWindow::OnNinClicked() {
  store().CurrentCow.Nin = ChkNin->isChecked() ? 1 : 0;
  RecalculateAndShow();
}

// ---- dialogs of the file and edit menus ----

void MainWindow::OpenPlans() {
  // The dialog's result is not looked at: cow, ration and results are shown afresh however it was
  // closed. The title changes only if the dialog supplies one.
  PlanDialog plans(this);
  plans.exec();
  if (plans.mainWindowTitle()) setWindowTitle(*plans.mainWindowTitle());
  ShowCowState();
  rationGrids_->RefreshRationGrids();
  RecalculateAndShow();
}

void MainWindow::OpenFeedSelection() {
  FeedSelectionDialog(this).exec();
  rationGrids_->RefreshRationGrids();
  RecalculateAndShow();
}

void MainWindow::OpenPrices() {
  PriceDialog(this).exec();
  // No Recalculate on this path: the display is refreshed from the last calculation.
  ShowResults();
}

void MainWindow::OpenCowStates() {
  CowDialog(this).exec();
  ShowCowState();
  RecalculateAndShow();
}

// The design works on the occupied slots; 適用 puts its amounts into the
// ration as typed amounts would be, and keeps its bounds and each feed's
// limits (by the feed's name) for the run and in the settings file.
void MainWindow::OpenLeastCost() {
  Store& s = store();
  // Slot 0 of the ration is not used, so the search starts at the second element, in step with the
  // loops from 1 to kSlotCount.
  const bool anyFeed = std::any_of(s.Ration.begin() + 1, s.Ration.end(),
                                   [](const RationSlot& slot) { return slot.IsOccupied(); });
  if (!anyFeed) {
    platform().ShowMessage(u"給与飼料がありません。\r飼料を選んでから設計してください。"_s,
                           u"最小費用設計"_s, MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  // A reference into the settings: changes made through it are written to the settings file by
  // ShutDown.
  std::map<QString, SlotLimits>& kept = s.Settings.LeastCostFeeds;
  DesignInput start{s.CurrentCow, s.Ration, s.PriceTable, s.Settings.LeastCost};
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // Names are trimmed of trailing blanks here and when limits are stored below, so both use the
    // same key. Kept limits are offered only for occupied slots.
    const auto limits = kept.find(RightTrimBlanks(s.Ration[slot].Name));
    if (s.Ration[slot].IsOccupied() && limits != kept.end()) start.limits[slot] = limits->second;
  }
  LeastCostDialog design(start, this);
  // Any other way out of the dialog returns before the settings or the ration have been touched.
  if (design.exec() != QDialog::Accepted) return;
  s.Settings.LeastCost = design.bounds();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!s.Ration[slot].IsOccupied()) continue;
    const QString name = RightTrimBlanks(s.Ration[slot].Name);
    // Limits equal to the default are erased, so the map holds only feeds with a real restriction.
    // If two slots carry the same name they share one entry, and the higher slot decides it.
    if (design.slotLimits()[slot] == SlotLimits{}) {
      kept.erase(name);  // free to change: nothing to keep
    } else {
      kept[name] = design.slotLimits()[slot];
    }
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // Only the amounts are taken over; the names and other data of the slots stay as they are.
    s.Ration[slot].Amount = design.designedRation()[slot].Amount;
  }
  // Makes the exit sequence and OpenExamples ask before the new amounts are lost.
  s.RationChanged = 1;
  rationGrids_->RefreshRationGrids();
  RecalculateAndShow();
}

// The print dialog asks for the page's header and prints (its preview prints
// on its own).
void MainWindow::PrintReport(ReportKind kind) { PrintReportWithDialog(kind, this); }

// ---- view, help and about ----

void MainWindow::OnNrModeToggled(bool checked) {
  // The mode affects only how the ration grids are shown here, so they are refreshed without a new
  // calculation.
  store().NrMode = checked ? 1 : 0;
  rationGrids_->RefreshRationGrids();
}

// The auxiliary windows are made when their item is first checked. A window
// closed by its own close box unchecks its item.
void MainWindow::OnSupplementaryTableToggled(bool checked) {
  if (!checked) {
    if (hojo_) hojo_->close();
    return;
  }
  // Made once and kept: the same window is shown at every later check, and auxiliaryWindows_ holds
  // its pointer too, so it must not be deleted on closing.
  if (!hojo_) {
    hojo_ = new SupplementaryTableWindow(this);
    connect(hojo_, &SupplementaryTableWindow::closed, this, [this] { Uncheck(MnuHojo); });
    RegisterAuxiliaryWindow(MnuHojo, hojo_);
  }
  hojo_->show();
}

void MainWindow::OnGraphToggled(bool checked) {
  if (!checked) {
    if (graph_) graph_->close();
    return;
  }
  if (!graph_) {
    graph_ = new SufficiencyGraphWindow(this);
    connect(graph_, &SufficiencyGraphWindow::closed, this, [this] { Uncheck(MnuGraph); });
    RegisterAuxiliaryWindow(MnuGraph, graph_);
  }
  graph_->show();
}

// The clip window is made once and only hidden afterwards, so that its clips
// last as long as the program.
void MainWindow::OnClipToggled(bool checked) {
  if (!checked) {
    // The pointer and the clips stay, so the CSV export of clips works while the window is hidden.
    if (clip_) clip_->hide();
    return;
  }
  if (!clip_) {
    clip_ = new ClipWindow(this);
    connect(clip_, &ClipWindow::closedByUser, this, [this] { Uncheck(MnuClip); });
    RegisterAuxiliaryWindow(MnuClip, clip_);
  }
  clip_->show();
}

// Shared by the mixing and economics windows. The reference to the pointer lets the first call
// store the new window in mixing_ or economics_; later calls find it there and do not call make.
void MainWindow::ToggleFollowingWindow(bool checked, QAction* item, FollowingWindow*& window,
                                       const std::function<FollowingWindow*()>& make) {
  if (!checked) {
    if (window) window->close();
    return;
  }
  if (!window) {
    window = make();
    connect(window, &FollowingWindow::closed, this, [this, item] { Uncheck(item); });
    // Entries in the window refresh the following windows only; the ration is not recalculated.
    connect(window, &FollowingWindow::inputsChanged, this, &MainWindow::FollowCalculation);
    RegisterAuxiliaryWindow(item, window);
  }
  window->show();
}

void MainWindow::Uncheck(QAction* item) {
  // Without the blocker, clearing the mark would emit toggled, and its handler would close or hide
  // a window that has just been closed.
  const QSignalBlocker blocker(item);
  item->setChecked(false);
}

void MainWindow::RegisterAuxiliaryWindow(QAction* item, QWidget* window) {
  // Each window is added once, when it is made. The list serves both changeEvent and ShutDown.
  auxiliaryWindows_.push_back({item, window});
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  if (resizeSeen_) {
    for (const AuxiliaryWindow& aux : auxiliaryWindows_) {
      if (!aux.item->isChecked()) continue;
      // Hidden, not closed, so that the item keeps its check mark, which tells which windows to
      // bring back.
      if (isMinimized())
        aux.window->hide();
      else if (windowState() == Qt::WindowNoState)
        aux.window->show();
    }
  }
  resizeSeen_ = true;
}

// The examples replace the library and the ration on screen: changes not
// saved are dropped only with the user's word.
void MainWindow::OpenExamples() {
  const Store& s = store();
  if ((s.FoodFileChanged || s.RationChanged) &&
      platform().ShowMessage(u"保存していない変更は失われます。\rサンプルを開きますか？"_s,
                             u"サンプルを開く"_s, MsgButtons::YesNo,
                             MsgIcon::Question) != MsgAnswer::Yes) {
    return;
  }
  const std::optional<StartFiles> files = ProvideExampleFiles();
  if (!files) return;
  if (const std::optional<QString> title = OpenExampleFiles(*files)) setWindowTitle(*title);
  ShowCowState();
  rationGrids_->RefreshRationGrids();
  RecalculateAndShow();
}

void MainWindow::ShowAbout() { AboutBox(this).exec(); }

void MainWindow::UndoLastImport() {
  UndoImport();
  ShowUndoImportState();
}

void MainWindow::ShowUndoImportState() { MnuUndoImport->setEnabled(CanUndoImport()); }

// ---- exit ----

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  RunExitSequence();
}

void MainWindow::RunExitSequence() {
  const Store& s = store();
  // The automatic save passes a file that could not be read by without asking.
  if (s.Settings.FoodFileSave == 0) SaveFeedFile(UnreadFeedFile::Keep);
  if (s.FoodFileChanged || s.RationChanged) {
    ExitDialog(this).exec();
    ShowUndoImportState();
    if (s.FoodFileChanged || s.RationChanged) return;
  }
  ShutDown();
}

void MainWindow::ShutDown() {
  for (const AuxiliaryWindow& aux : auxiliaryWindows_) aux.window->close();
  AppSettings& settings = store().Settings;
  settings.Ml = static_cast<float>(PixelsToTwipsX(pos().x()));
  settings.Mt = static_cast<float>(PixelsToTwipsY(pos().y()));
  WriteSettings();
  platform().EndProcess();
}
