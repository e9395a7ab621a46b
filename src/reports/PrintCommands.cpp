/*
 * Carries one print job from start to end, lending it to the store as the shared drawing target
 * while the chosen report is drawn.
 */
#include "reports/PrintCommands.h"

#include <memory>

#include "core/Platform.h"
#include "core/Store.h"
#include "reports/ReportSurface.h"
#include "reports/Reports.h"

using namespace Qt::StringLiterals;

void PrintReportOnPrinter() {
  const std::unique_ptr<PrintJob> job = platform().StartPrintJob();
  if (!job) return;
  Store& s = store();
  s.PrintTarget = job.get();
  s.PrintFontSizes[1] = 13;
  s.PrintFontSizes[2] = 9.75;
  PrintChosenReport();
  // The job is destroyed when this function returns, so the store must not keep its pointer.
  s.PrintTarget = nullptr;
  if (!job->EndDocument()) {
    platform().ShowMessage(u"印刷できませんでした。"_s, u"Ruvo Win"_s, MsgButtons::Ok,
                           MsgIcon::Exclamation);
  }
}
