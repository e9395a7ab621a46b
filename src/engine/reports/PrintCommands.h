// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/ReportSurface.h"
#include "reports/Reports.h"

// The font sizes of a report on the printer.
inline constexpr ReportFontSizes kPrinterFontSizes{13, 9.75};

// The print job's title, so that a shared queue shows whose report it is:
// "乳牛飼料計算 計算結果 佐藤牧場様", without the customer when none is given.
QString ReportJobTitle(ReportKind kind);

// Prints the report of `kind` on the printer with the printer's font sizes,
// as a job named by ReportJobTitle. A cancelled start prints nothing; a
// document the printer did not take is reported with the system's reason.
// The outcome says which of these happened (a cancelled start is not sent
// and has no reason).
PrintOutcome PrintReportOnPrinter(ReportKind kind);

// What a sent document's outcome tells the user: where it went and, on a
// printer, the job's number.
QString PrintSentText(const PrintOutcome& outcome);
