// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/PrintCommands.h"

#include <memory>

#include "core/Platform.h"
#include "core/ReportSurface.h"

using namespace Qt::StringLiterals;

void PrintReportOnPrinter(ReportKind kind) {
  const std::unique_ptr<PrintJob> job = platform().StartPrintJob();
  if (!job) return;
  PrintChosenReport(kind, *job, kPrinterFontSizes);
  if (!job->EndDocument()) {
    platform().ShowMessage(u"印刷できませんでした。"_s, u"Ruvo Win"_s, MsgButtons::Ok,
                           MsgIcon::Exclamation);
  }
}
