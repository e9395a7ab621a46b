// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clips/ClipFile.h"
#include "exchange/Csv.h"

// The results and the clip comparison as spreadsheet tables.

// The current results from the store: the cow, the ration's feeds with their
// amounts and prices, the requirement / supply / sufficiency table with the
// content in DM, the indicators of the ration and of its two sides, and the
// daily cost. Numbers have the decimals the main window shows.
CsvRows ResultTable();

// The comparison of the clip window: the clips' milk yields, their values in
// all three kinds (requirement, supply, sufficiency), then one row of amounts
// per slot whose label names a feed. Every cell as the clip window shows it.
CsvRows ClipTable(const Clips& clips);
