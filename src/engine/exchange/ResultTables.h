// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clips/ClipFile.h"
#include "exchange/Csv.h"

// The results and the clip comparison as spreadsheet tables.

// The current results from the store: the cow, the ration's feeds with their
// amounts and prices, the requirement / supply / sufficiency table with the
// content in DM, the indicators of the ration and of its two sides, and the
// daily cost, and the income over feed cost for one cow and for the mixing
// sheet's group. Numbers have the decimals the main window shows.
CsvRows ResultTable();

// The mixing sheet of the current ration: its summary lines, the heading and
// a row per feed with the totals, as the mixing sheet shows them.
CsvRows MixingSheetTable();

// The comparison of the clip window: the clips' milk yields, their values in
// all three kinds (requirement, supply, sufficiency), then one row of amounts
// per slot whose label names a feed. Every cell as the clip window shows it.
// With a milk price set, each clip's income over feed cost follows.
CsvRows ClipTable(const Clips& clips);
