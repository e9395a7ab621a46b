#pragma once

// The two one-page reports. Each draws on PrintTarget with the title and body
// sizes of PrintFontSizes, which the caller sets first; the caller also ends
// the document. Both read the current cow, ration and results and change
// nothing but DailyCost.

// "乳牛飼料計算": header, cow, feeds and amounts, cost, the nutrient table,
// the fibre ratios and the side indicators.
void PrintResultReport();
// "給与飼料成分": every feed put into the ration with its eleven components.
void PrintFeedReport();
// The report ReportKind names: 1 the feed components, otherwise the results.
void PrintChosenReport();
