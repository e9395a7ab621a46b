// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/EveryWindow.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <map>

#include "app/AboutBox.h"
#include "app/ExitDialog.h"
#include "app/MainWindow.h"
#include "app/SplashWindow.h"
#include "clips/ClipWindow.h"
#include "core/Store.h"
#include "dialogs/CowDialog.h"
#include "dialogs/SettingsDialog.h"
#include "exchange/CsvImportDialog.h"
#include "feeds/FeedDisplayDialog.h"
#include "feeds/FeedEditDialog.h"
#include "feeds/FeedSelectionDialog.h"
#include "feeds/PriceDialog.h"
#include "help/HelpWindow.h"
#include "mixing/EconomicsWindow.h"
#include "mixing/MixingSheetWindow.h"
#include "nutrition/SufficiencyGraphWindow.h"
#include "nutrition/SupplementaryTableWindow.h"
#include "optimiser/LeastCostDialog.h"
#include "plans/PlanDialog.h"
#include "ration/RationFeedPicker.h"
#include "reports/PreviewWindow.h"
#include "reports/PrintDialog.h"
#include "reports/PrintSetupDialog.h"
#include "reports/Reports.h"

using namespace Qt::StringLiterals;

// Takes the names of the program's windows from the documentation and builds any one of them by
// that name. The two halves meet in the object name: ListedWindows captures it from the third
// column of the table in docs/windows.md, and MakeWindow looks it up among its factories. A name
// with no factory gives a null pointer. The dialogs that need a feed, a ration or limits take them
// from the shared store, so whatever the store holds at the time of the call decides their
// contents.
QStringList ListedWindows() {
  // The macro is a string literal joined to the path at compile time, so the file is looked for in
  // the source tree.
  QFile file(QStringLiteral(RUVO_SOURCE_DIR "/docs/windows.md"));
  if (!file.open(QIODevice::ReadOnly)) qFatal("docs/windows.md is missing");
  // Multiline mode lets ^ match at every line start; without it only a row at the very start of
  // the text could match. A row "| `A` | `b c` | `FrmX` |" yields FrmX, while headings and rows
  // whose first three cells are not in backquotes are passed over.
  static const QRegularExpression row(u"^\\| `\\w+` \\| `[^`]+` \\| `(\\w+)` \\|"_s,
                                      QRegularExpression::MultilineOption);
  QStringList names;
  for (const QRegularExpressionMatch& m : row.globalMatch(QString::fromUtf8(file.readAll())))
    names << m.captured(1);
  return names;
}

QWidget* MakeWindow(const QString& name, MainWindow& main) {
  // The map is built anew on each call because its lambdas capture this call's `main` by
  // reference. Building it creates no window; only the factory that is found runs.
  const std::map<QString, std::function<QWidget*()>> make = {
      {u"FrmMain"_s, [&] { return &main; }},
      {u"FrmStart"_s, [] { return new SplashWindow; }},
      {u"FrmAboutRuvo"_s, [&] { return new AboutBox(&main); }},
      {u"frmEnd"_s, [&] { return new ExitDialog(&main); }},
      {u"FrmHojohyou"_s, [&] { return new SupplementaryTableWindow(&main); }},
      {u"FrmGraph"_s, [&] { return new SufficiencyGraphWindow(&main); }},
      {u"FrmMixing"_s, [&] { return new MixingSheetWindow(&main); }},
      {u"FrmEconomics"_s, [&] { return new EconomicsWindow(&main); }},
      {u"FrmFoodSelect"_s, [&] { return new FeedSelectionDialog(&main); }},
      {u"FrmFoodEdit"_s, [&] { return new FeedEditDialog(1, store().FeedTable[1], &main); }},
      {u"FrmFoodShow"_s, [&] { return new FeedDisplayDialog(store().Ration[1], &main); }},
      {u"FrmKakaku"_s, [&] { return new PriceDialog(&main); }},
      {u"FrmKyuyo"_s, [&] { return new RationFeedPicker(1, &main); }},
      {u"FrmSekkei"_s, [&] { return new PlanDialog(&main); }},
      {u"FrmClip"_s, [&] { return new ClipWindow(&main); }},
      {u"FrmPrint"_s, [&] { return new PrintDialog(ReportKind::Results, &main); }},
      {u"FrmPreview"_s, [&] { return new PreviewWindow(ReportKind::Results, &main); }},
      {u"FrmPrintSetup"_s,
       [&] {
         // A fixed list of one entry is passed in, instead of the printers of the machine that
         // runs the test.
         const QList<SystemPrinterEntry> printers{{u"PDF"_s, {}, true, true}};
         return new PrintSetupDialog(printers, store().Settings.Printer, &main);
       }},
      {u"FrmIni"_s, [&] { return new SettingsDialog(&main); }},
      {u"FrmCowRuvo"_s, [&] { return new CowDialog(&main); }},
      {u"FrmLeastCost"_s,
       [&] {
         const Store& s = store();
         return new LeastCostDialog({s.CurrentCow, s.Ration, s.PriceTable, s.Settings.LeastCost},
                                    &main);
       }},
      {u"FrmCsvImport"_s, [&] { return new CsvImportDialog("名前,DM\r\n乾草,88\r\n", {}, &main); }},
      {u"FrmHelp"_s,
       [&]() -> QWidget* {
         // Help is opened through its key, so the main window must be shown first to take the key
         // press. The window is then found as a child by its object name, and the result is null
         // if no such child exists. The main window stays shown afterwards.
         main.show();
         QTest::keyClick(&main, Qt::Key_F1);
         return main.findChild<HelpWindow*>(u"FrmHelp"_s);
       }},
  };
  const auto found = make.find(name);
  return found == make.end() ? nullptr : found->second();
}
