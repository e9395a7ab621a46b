// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reports/Reports.h"

// The font sizes of a report on the printer.
inline constexpr ReportFontSizes kPrinterFontSizes{13, 9.75};

// Prints the report of `kind` on the printer with the printer's font sizes.
// A cancelled start prints nothing; a printer that fails is reported.
void PrintReportOnPrinter(ReportKind kind);
