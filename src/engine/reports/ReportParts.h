// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class ReportSurface;
struct ReportFontSizes;

// Pieces both reports share.

inline const QString kReportFontName = QStringLiteral(u"ＭＳ ゴシック");

// Starts the page in the body font: the date, the customer and the designer,
// then two empty lines.
void PrintHeaderLine(ReportSurface& surface, const ReportFontSizes& sizes);
// The bold title in the title font after `indent` blanks of the body font,
// then two empty lines of the title font; the body font again after it.
void PrintTitle(ReportSurface& surface, const ReportFontSizes& sizes, int indent,
                const QString& title);
// Tab to `column`, then the text.
void PrintAt(ReportSurface& surface, int column, const QString& text);
// Two blanks and a rule of `length` hyphens.
void PrintRule(ReportSurface& surface, int length);
// A number formatted with a mask, without the blanks around it.
QString MaskedTrimmed(double value, const QString& mask);
