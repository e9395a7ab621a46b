// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ReportSurface.h"
#include "core/Store.h"
#include "mixing/MixingSheet.h"
#include "reports/ReportParts.h"
#include "reports/Reports.h"

using namespace Qt::StringLiterals;

namespace {

// The last column of each of the sheet's columns after the feed's name.
constexpr int kLastColumns[MixingColumn::Count] = {0, 48, 59, 71, 82, 95, 104};
constexpr int kRuleLength = 103;

// The cells of a row: the name from column 4, the others ending in their column.
void PrintRow(ReportSurface& surface, const QStringList& cells) {
  surface.Blanks(3);
  surface.PrintText(cells[MixingColumn::Name]);
  for (int c = MixingColumn::Name + 1; c < MixingColumn::Count; ++c) {
    PrintAt(surface, kLastColumns[c] + 1 - ReportSurface::Columns(cells[c]), cells[c]);
  }
  surface.EndLine();
}

}  // namespace

// The sheet's summary on one line, the heading, a row per feed in loading
// order and the totals below a rule.
void PrintMixingReport(ReportSurface& surface, const ReportFontSizes& sizes) {
  PrintHeaderLine(surface, sizes);
  PrintTitle(surface, sizes, 46, u"配合表"_s);
  const MixingSheet sheet = CurrentMixingSheet();
  surface.Blanks(3);
  surface.PrintText(MixingSummary(sheet, store().Settings.Mixing).join(u"    "_s));
  surface.EndLine();
  surface.EndLine();
  PrintRow(surface, MixingHeadings());
  PrintRule(surface, kRuleLength);
  std::vector<QStringList> rows = MixingRows(sheet);
  const QStringList totals = rows.back();
  rows.pop_back();
  for (const QStringList& row : rows) PrintRow(surface, row);
  PrintRule(surface, kRuleLength);
  PrintRow(surface, totals);
}
