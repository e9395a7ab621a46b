// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the manual's pictures of the windows from the running program, with a
// sample cow and ration: ruvo_manual_screenshots <folder> writes one PNG per
// window into <folder>, named by the window's object name. With --dark the
// windows are drawn with a dark palette, to look at their contrast there.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/MainWindow.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "dialogs/CowDialog.h"
#include "dialogs/SettingsDialog.h"
#include "feeds/FeedEditDialog.h"
#include "feeds/FeedFile.h"
#include "feeds/FeedSelectionDialog.h"
#include "feeds/PriceDialog.h"
#include "nutrition/Calculation.h"
#include "optimiser/LeastCostDialog.h"
#include "plans/PlanDialog.h"
#include "plans/PlanFile.h"
#include "ration/RationGrids.h"
#include "support/ScriptedPlatform.h"
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;

namespace {

// Sets up a temporary folder with a feed library, a plan file and settings, loads the main window
// from it, fills in a sample ration and saves a picture of each window. Data goes through the
// global store, so the order in main() matters: files before loading, loading before the ration,
// and recalculation before results are shown or dialogs are built. The palette and fonts are set
// before the first window exists. The exit code is 0 when all pictures were written, 1 when one
// failed and 2 for wrong arguments.
struct SampleFeed {
  const char16_t* name;
  float values[kComponentCount];  // DM CP DCP TDN DE ME Ca P CF ADF NDF price
};

// The position decides the feed code, counted from 1, and kRation refers to feeds by that code.
// Inserting or moving an entry therefore changes what the sample ration contains.
constexpr SampleFeed kFeeds[] = {
    {u"チモシー乾草",
     {86.0f, 8.0f, 4.3f, 49.5f, 2.18f, 1.79f, 0.40f, 0.25f, 28.0f, 31.0f, 55.0f, 60}},
    {u"アルファルファ乾草",
     {87.0f, 16.5f, 11.7f, 50.0f, 2.20f, 1.80f, 1.40f, 0.25f, 25.0f, 31.0f, 40.0f, 75}},
    {u"コーンサイレージ",
     {30.0f, 2.4f, 1.4f, 19.7f, 0.87f, 0.71f, 0.25f, 0.22f, 6.0f, 8.0f, 13.5f, 15}},
    {u"配合飼料", {87.0f, 18.0f, 14.5f, 72.0f, 3.17f, 2.60f, 1.00f, 0.65f, 5.0f, 8.0f, 17.0f, 55}},
    {u"圧ぺんトウモロコシ",
     {86.0f, 7.5f, 5.5f, 79.0f, 3.48f, 2.86f, 0.03f, 0.30f, 2.0f, 3.0f, 9.0f, 45}},
    {u"大豆粕", {88.0f, 45.0f, 40.0f, 77.0f, 3.39f, 2.78f, 0.35f, 0.70f, 6.0f, 9.0f, 13.0f, 80}},
    {u"ビートパルプ",
     {88.0f, 9.0f, 5.5f, 66.0f, 2.90f, 2.38f, 0.70f, 0.10f, 18.0f, 22.0f, 40.0f, 50}},
};

// Ration slot, feed code, kg per day.
constexpr int kRation[][3] = {{1, 1, 6}, {2, 2, 3}, {3, 3, 15}, {11, 4, 8}, {12, 5, 2}, {13, 6, 1}};

// A dark palette as a desktop's dark theme gives one.
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::black);
  dark.setColor(QPalette::Light, QColor(80, 80, 80));
  dark.setColor(QPalette::Midlight, QColor(70, 70, 70));
  dark.setColor(QPalette::Mid, QColor(45, 45, 45));
  dark.setColor(QPalette::Dark, QColor(25, 25, 25));
  dark.setColor(QPalette::Shadow, Qt::black);
  dark.setColor(QPalette::ToolTipBase, window);
  dark.setColor(QPalette::ToolTipText, text);
  // Setting a role without a group sets it for all groups, so the disabled colours have to come
  // after the general ones or they would be overwritten.
  dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
  dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
  return dark;
}

QByteArray SampleLibraryFile() {
  FeedLibrary library{};
  int code = 0;
  for (const SampleFeed& feed : kFeeds) {
    // Code 0 is skipped, so the first feed gets code 1. Codes beyond the sample feeds keep their
    // empty records.
    FeedRecord& record = library[++code];
    record.Name = QString::fromUtf16(feed.name);
    // Components count from 1 in a record but from 0 in the sample array: values[0], the DM, goes
    // to Values[1].
    for (int c = 1; c <= kComponentCount; ++c) record.Values[c] = feed.values[c - 1];
  }
  return FeedFileBytes(library);
}

// Copies from the feed table, so the library must be loaded first; before that the slots would get
// empty names and zeros.
void PutSampleRation() {
  Store& s = store();
  for (const auto& [slot, code, amount] : kRation) {
    const FeedRecord& feed = s.FeedTable[code];
    RationSlot& target = s.Ration[slot];
    target.Name = feed.Name;
    for (int c = 1; c <= kComponentCount; ++c) target.Values[c] = feed.Values[c].value_or(0);
    target.Amount = static_cast<float>(amount);
    // A package size of 1 makes the package price equal to the price per kg.
    s.PriceTable[slot] = {1, target.Values[kPrice]};
  }
}

bool Save(QWidget* window, const QDir& folder) {
  window->show();
  // Lets the pending show and layout events run, so the picture has the window's final layout.
  QCoreApplication::processEvents();
  const QString path = folder.filePath(window->objectName() + u".png"_s);
  if (window->grab().save(path)) return true;
  qWarning("could not write %s", qPrintable(path));
  return false;
}

// A part of a shown window, `area` in the window's coordinates, as
// <window>-<part>.png: a wide window is shown in the manual part by part, at
// its own size, so that its text stays legible.
bool SavePart(QWidget* window, const QRect& area, const QString& part, const QDir& folder) {
  const QString path = folder.filePath(window->objectName() + u'-' + part + u".png"_s);
  if (window->grab(area).save(path)) return true;
  qWarning("could not write %s", qPrintable(path));
  return false;
}

// The area of `child` in `window`, with a small margin.
QRect AreaOf(const QWidget* child, const QWidget* window) {
  return QRect(child->mapTo(window, QPoint(0, 0)), child->size()).adjusted(-4, -4, 4, 4);
}

// The least-cost dialog's three parts: the bounds, the feeds, and the result
// below them (the costs, the outcome and the binding constraints).
bool SaveLeastCostParts(QWidget* design, const QDir& folder) {
  // Relies on the order in which the frames are found: bounds first, then feeds. The count check
  // stops the program when a frame is added or removed, but it does not notice a swap.
  const QList<QGroupBox*> frames = design->findChildren<QGroupBox*>();
  if (frames.size() != 2) qFatal("the least-cost dialog's frames have changed");
  const QWidget* bounds = frames[0];
  const QWidget* feeds = frames[1];
  const QWidget* binding = design->findChild<QWidget*>(u"GrdBinding"_s);
  const QRect boundsArea = AreaOf(bounds, design);
  const QRect bindingArea = AreaOf(binding, design);
  // bottom() is the last row inside a rectangle. If the bounds end at row 99 and the binding
  // constraints at 299, the result starts at 100 and is 299 - 99 = 200 rows high, ending exactly
  // at 299.
  const QRect result(0, boundsArea.bottom() + 1, bindingArea.right() + 1,
                     bindingArea.bottom() - boundsArea.bottom());
  return SavePart(design, boundsArea, u"bounds"_s, folder) &&
         SavePart(design, AreaOf(feeds, design), u"feeds"_s, folder) &&
         SavePart(design, result, u"result"_s, folder);
}

QWidget* TopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == name) return w;
  }
  // Ends the program, so callers can use the returned window without a null check.
  qFatal("no window %s", qPrintable(name));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool dark = argc == 3 && qstrcmp(argv[2], "--dark") == 0;
  // A third argument other than --dark leaves `dark` false and ends up here as well, as does a
  // missing folder.
  if (argc != 2 && !dark) {
    qWarning("usage: ruvo_manual_screenshots <folder> [--dark]");
    return 2;
  }
  if (dark) QApplication::setPalette(DarkPalette());
  const QDir out(QString::fromLocal8Bit(argv[1]));
  InstallFontSubstitutions();
  InstallScriptedPlatform();
  ResetStore();

  QTemporaryDir work;
  // The library is written under a bare file name, so the temporary folder has to be current
  // first. It is deleted together with `work` at the end.
  QDir::setCurrent(work.path());
  QFile library(u"Food.rvf"_s);
  library.open(QIODevice::WriteOnly);
  library.write(SampleLibraryFile());
  library.close();
  AppSettings& settings = store().Settings;
  settings = FirstRunSettings();
  settings.SettingsPath = work.filePath(u"ruvo_win.ini"_s);
  settings.DefaultCow = CowState{650, 2, 30, 3.8, 0, 0};
  CreatePlanFile(settings.SekkeiFile);

  MainWindow main;
  main.Load();
  PutSampleRation();
  // The ration was written straight into the store, so the grids and results have to be brought up
  // to date by hand.
  main.rationGrids()->RefreshRationGrids();
  Recalculate();
  main.ShowResults();
  WritePlan(settings.SekkeiFile, 1, u"泌乳前期 30kg 乾草主体"_s);
  WritePlan(settings.SekkeiFile, 2, u"泌乳中期 25kg"_s);

  // Collected with &=, which still evaluates its right side after a failure, so one unwritable
  // picture does not keep the others from being tried.
  bool saved = Save(&main, out);
  for (const char* item : {"MnuHojo", "MnuGraph", "MnuClip"})
    main.findChild<QAction*>(QString::fromLatin1(item))->trigger();
  QWidget* clip = TopLevel(u"FrmClip"_s);
  // Key 1 is pressed while the first results stand and key 2 after recalculating with milk at 25,
  // so the window gets two different results to show.
  QTest::keyClick(clip, Qt::Key_1);
  store().CurrentCow.Milk = 25;
  Recalculate();
  QTest::keyClick(clip, Qt::Key_2);
  // Back to the first value, so that the windows pictured from here on match the main window's
  // picture.
  store().CurrentCow.Milk = 30;
  Recalculate();
  main.ShowResults();
  for (const QString& name : {u"FrmHojohyou"_s, u"FrmGraph"_s, u"FrmClip"_s})
    saved &= Save(TopLevel(name), out);

  CowDialog cow(&main);
  PlanDialog plans(&main);
  FeedSelectionDialog feeds(&main);
  PriceDialog prices(&main);
  const Store& s = store();
  LeastCostDialog design({s.CurrentCow, s.Ration, s.PriceTable, s.Settings.LeastCost}, &main);
  // Runs the calculation before any picture is taken, so the result part has something to show.
  design.findChild<QPushButton*>(u"CmdCalc"_s)->click();
  SettingsDialog initial(&main);
  // Edits feed code 1, the first sample feed. Like the other dialogs it is only shown, not
  // executed, so nothing waits for the user.
  FeedEditDialog feed(1, s.FeedTable[1], &main);
  for (QWidget* dialog :
       std::initializer_list<QWidget*>{&cow, &plans, &feeds, &prices, &design, &initial, &feed})
    saved &= Save(dialog, out);
  // Needs the dialog shown and laid out, which Save() did in the loop above; the areas are
  // measured from its widgets.
  saved &= SaveLeastCostParts(&design, out);
  return saved ? 0 : 1;
}
