// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class ReportSurface;

// The one-page reports.
enum class ReportKind { Results, FeedComponents, MixingSheet };

// The title and body font sizes of a report, in points.
struct ReportFontSizes {
  double title = 0;
  double body = 0;
};

// Each report draws on `surface` with `sizes`; the caller ends the document.
// Both read the page's header, the current cow, ration and results from the
// store and change nothing but DailyCost.

// "乳牛飼料計算": header, cow, feeds and amounts, cost, the nutrient table,
// the fibre ratios and the side indicators.
void PrintResultReport(ReportSurface& surface, const ReportFontSizes& sizes);
// "給与飼料成分": every feed put into the ration with its eleven components.
void PrintFeedReport(ReportSurface& surface, const ReportFontSizes& sizes);
// "配合表": the mixing sheet of the ration for the group, batch by batch.
void PrintMixingReport(ReportSurface& surface, const ReportFontSizes& sizes);
// The report of `kind`.
void PrintChosenReport(ReportKind kind, ReportSurface& surface, const ReportFontSizes& sizes);
