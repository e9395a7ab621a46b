// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The texts of the main window's result grid (rows 1..8 = balance nutrients,
// columns 1..4 = requirement, supply, sufficiency, content in DM) and of its
// indicator grid (rows 0..6, value column), formatted from the store.
QString ResultCellText(int row, int column);
QString IndicatorCellText(int row);

// A value cell of the supplementary table: indicator `row` (1 NR, 2 DM/BW,
// 3 TDN/BW, 4 DCP/W) of `side` (1 left grid, 2 right grid, 3 whole ration),
// followed by the cell's reference range, e.g. "8.23( 7.5- 9.5)".
QString SupplementaryCellText(int row, int side);

// The results in one short sentence for a screen reader: the balance
// nutrients below 100 % sufficiency, those above the graph's upper guide
// line of 150 %, and the daily cost, e.g.
// "不足 DM 87.4%、TDN 99.0%。過剰 なし。飼料費 1234.0円".
QString ResultsSummary();
