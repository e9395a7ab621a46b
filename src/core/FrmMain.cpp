/*
 * Builds the main window with its two grids, shows the first calculation in them and carries out
 * the exit. The constructor only creates the widgets, so Load() must follow it: the settings give
 * the position and the current names, then come the feed library, the calculation, the grid layout
 * and the cell texts. Loading and exit share the one Store, where FoodFileUnread, set by a failed
 * load, later holds back the automatic save. Closing the window leads through RunExitSequence() to
 * ShutDown().
 */
#include "core/FrmMain.h"

#include <QCloseEvent>
#include <QPainter>

#include "core/FlexGrid.h"
#include "core/Fonts.h"
#include "core/Platform.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "core/Twips.h"
#include "feeds/FeedFile.h"
#include "nutrition/Calculation.h"
#include "nutrition/ResultTexts.h"

using namespace Qt::StringLiterals;

namespace {

// The window's inner area below the menu bar, in twips.
constexpr int kClientWidth = 8760;
constexpr int kClientHeight = 5565;
// Grid rows are 240 twips high.
constexpr int kGridRowHeight = 240;

// The index is the grid row, with entry 0 for the header row. With nine entries, kNutrientCount
// must not exceed 8, or the labelling loop would read past the end.
const QString kResultRowLabels[] = {u""_s,     u" D M"_s, u" C P"_s, u" DCP"_s, u" TDN"_s,
                                    u" D E"_s, u" M E"_s, u" Ca"_s,  u"  P"_s};
const QString kResultColumnLabels[] = {u""_s, u"  要求量"_s, u"  給与量"_s, u"  充足率"_s,
                                       u"  DM含量"_s};
const QString kIndicatorLabels[] = {u" N  R"_s,  u"D M/BW"_s, u"LDM/DM"_s, u"C F/DM"_s,
                                    u"ADF/DM"_s, u"NDF/DM"_s, u" 価 格"_s};

// The client area, with the etched line under the menu bar: the button
// shadow colour on top and the 3-D highlight colour one pixel below it.
class ClientArea : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
  }
};

}  // namespace

FrmMain::FrmMain() {
  setObjectName(u"FrmMain"_s);
  setWindowTitle(u"乳牛飼料計算"_s);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(GothicFont(9.75));

  auto* client = new ClientArea(this);
  client->setFixedSize(TwipsSize(kClientWidth, kClientHeight));
  setCentralWidget(client);

  GrdResult = new FlexGrid(9, 5, client);
  GrdResult->setObjectName(u"GrdResult"_s);
  GrdResult->move(TwipsPoint(120, 540));
  GrdIndicator = new FlexGrid(7, 2, client);
  GrdIndicator->setObjectName(u"GrdIndicator"_s);
  // All seven rows hold data, so the default of one fixed row is switched off; the label column
  // stays fixed.
  GrdIndicator->setFixedRows(0);
  GrdIndicator->move(TwipsPoint(6120, 540));
}

void FrmMain::Load() {
  Store& s = store();
  // Moved before show(), so that the window appears at its saved place.
  move(TwipsPoint(s.Settings.Ml, s.Settings.Mt));
  show();
  // Copied before LoadFeedLibrary(), whose failure message names CurrentFoodFile.
  s.CurrentUserName = s.Settings.UserName;
  s.CurrentFoodFile = s.Settings.FoodFile;
  s.CurrentSekkeiFile = s.Settings.SekkeiFile;
  s.CurrentCow = s.Settings.DefaultCow;
  LoadFeedLibrary();
  // The library as it stands after loading counts as unchanged, whether or not the file could be
  // read.
  s.FoodFileChanged = 0;
  Recalculate();
  s.Supply.DailyCost() = 0;
  LayOutResultGrids();
  ShowResults();
  setFixedSize(sizeHint());
}

void FrmMain::LoadFeedLibrary() {
  Store& s = store();
  if (LoadFeedFile()) return;
  // The library stays empty and the file is left as it is: the automatic save
  // at exit must not replace a file that could not be read with nothing.
  s.FoodFileUnread = true;
  platform().ShowMessage(u"飼料成分ファイルを読み込めませんでした。\r"_s + s.CurrentFoodFile +
                             u"\r\rこのファイルは上書きしません。"_s,
                         u"Ruvo Win"_s, MsgButtons::Ok, MsgIcon::Exclamation);
}

void FrmMain::LayOutResultGrids() {
  const int rowHeight = TwipsToPixelsY(kGridRowHeight);

  GrdResult->setRowHeight(rowHeight);
  GrdResult->setColumnWidth(0, TwipsToPixelsX(700));
  for (int c = 1; c <= 4; ++c) {
    GrdResult->setColumnWidth(c, TwipsToPixelsX(1200));
    GrdResult->setColumnAlignment(c, Qt::AlignRight);
    GrdResult->setText(0, c, kResultColumnLabels[c]);
  }
  for (int r = 1; r <= kNutrientCount; ++r) GrdResult->setText(r, 0, kResultRowLabels[r]);

  GrdIndicator->setRowHeight(rowHeight);
  GrdIndicator->setColumnWidth(0, TwipsToPixelsX(750));
  GrdIndicator->setColumnWidth(1, TwipsToPixelsX(900));
  GrdIndicator->setColumnAlignment(1, Qt::AlignRight);
  for (int r = 0; r < 7; ++r) GrdIndicator->setText(r, 0, kIndicatorLabels[r]);
  GrdIndicator->setCurrentCell(0, 1);
}

void FrmMain::ShowResults() {
  // Row 0 and column 0 keep their labels, so results start at 1.
  for (int r = 1; r <= kNutrientCount; ++r) {
    for (int c = 1; c <= 4; ++c) GrdResult->setText(r, c, ResultCellText(r, c));
  }
  GrdResult->setCurrentCell(0, 0);
  for (int r = 0; r < 7; ++r) GrdIndicator->setText(r, 1, IndicatorCellText(r));
  GrdIndicator->setCurrentCell(0, 0);
}

void FrmMain::closeEvent(QCloseEvent* event) {
  // Ignored so that Qt does not hide the window; the program ends through EndProcess() instead.
  event->ignore();
  RunExitSequence();
}

void FrmMain::RunExitSequence() {
  const Store& s = store();
  // Zero in FoodFileSave turns the automatic save on.
  if (s.Settings.FoodFileSave == 0 && !s.FoodFileUnread) SaveFeedFile();
  ShutDown();
}

void FrmMain::ShutDown() {
  AppSettings& settings = store().Settings;
  // pos() counts the window frame, as move() does in Load(), so the two agree on the next start.
  settings.Ml = static_cast<float>(PixelsToTwipsX(pos().x()));
  settings.Mt = static_cast<float>(PixelsToTwipsY(pos().y()));
  WriteSettings();
  platform().EndProcess();
}
