#pragma once

#include <QString>

// The texts of the main window's result grid (rows 1..8 = balance nutrients,
// columns 1..4 = requirement, supply, sufficiency, content in DM) and of its
// indicator grid (rows 0..6, value column), formatted from the store.
QString ResultCellText(int row, int column);
QString IndicatorCellText(int row);
