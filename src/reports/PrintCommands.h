#pragma once

// Prints the report that ReportKind names on the printer, with the printer's
// font sizes (title 13, body 9.75 points). A cancelled start prints nothing;
// a printer that fails is reported.
void PrintReportOnPrinter();
