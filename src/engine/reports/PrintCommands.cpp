// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/PrintCommands.h"

#include <memory>

#include "core/Platform.h"
#include "core/Store.h"

using namespace Qt::StringLiterals;

// Sends a report to the printer as a titled job and puts the outcome into words. The job itself is
// the surface the report draws on, and ending it yields the outcome. A failure is shown to the
// user here, while the text for a sent document is left to the caller to request.
QString ReportJobTitle(ReportKind kind) {
  QString title = u"乳牛飼料計算 "_s;
  switch (kind) {
    case ReportKind::Results: title += u"計算結果"_s; break;
    case ReportKind::FeedComponents: title += u"給与飼料成分"_s; break;
    case ReportKind::MixingSheet: title += u"配合表"_s; break;
  }
  // Trimmed first, so a name of blanks alone counts as no customer.
  const QString customer = store().PrintHeader.Name.trimmed();
  if (!customer.isEmpty()) title += u' ' + customer + u"様"_s;
  return title;
}

PrintOutcome PrintReportOnPrinter(ReportKind kind) {
  const std::unique_ptr<PrintJob> job = platform().StartPrintJob(ReportJobTitle(kind));
  if (!job) return {};
  PrintChosenReport(kind, *job, kPrinterFontSizes);
  const PrintOutcome outcome = job->EndDocument();
  if (!outcome.sent) {
    platform().ShowMessage(u"印刷できませんでした："_s + outcome.reason, u"Ruvo Win"_s,
                           MsgButtons::Ok, MsgIcon::Exclamation);
  }
  return outcome;
}

QString PrintSentText(const PrintOutcome& outcome) {
  // Job number 0 stands for a document saved as a PDF, whose destination is then named as the
  // file.
  if (outcome.jobId == 0) {
    return u"PDF ファイル \"%1\" に保存しました。"_s.arg(outcome.destination);
  }
  return u"プリンタ \"%1\" へ送りました（ジョブ %2）。"_s.arg(outcome.destination)
      .arg(outcome.jobId);
}
