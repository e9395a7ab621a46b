// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Income over feed cost "経済性": what the cow's milk brings in against what
// her ration costs. A figure that needs a milk price or milk is absent
// (shown blank) without them, never 0.

struct Economics {
  std::optional<double> milk;                // kg per day
  std::optional<double> feedCost;            // yen per day (飼料費)
  std::optional<double> milkRevenue;         // yen per day (乳代)
  std::optional<double> incomeOverFeedCost;  // 乳代 − 飼料費
  std::optional<double> feedCostRatio;       // 乳飼比: 飼料費 ÷ 乳代, %
  std::optional<double> feedCostPerMilkKg;   // yen per kg of milk
};

// The figures of one cow giving `milk` kg at a ration of `feedCost` yen per
// day; `milkPrice` in yen per kg, none (or not above 0) when not set.
Economics CalcEconomics(double milk, double feedCost, const std::optional<double>& milkPrice);

// The same for a group of `headCount` cows: the daily amounts multiplied,
// the ratio and the cost per kg of milk as they are.
Economics ForGroup(const Economics& cow, int headCount);

// The figures as rows of label, value and unit, values blank where absent.
// The window and the CSV exports show these.
struct EconomicsRow {
  QString label;
  QString unit;
  std::optional<double> Economics::*field;
};
const std::vector<EconomicsRow>& EconomicsRows();
// The row's label with its unit: "乳代(円)".
QString EconomicsLabel(const EconomicsRow& row);
// The value of `row` in `figures` as shown, blank where absent.
QString EconomicsText(const EconomicsRow& row, const Economics& figures);
// The figures for one cow and for a group of `headCount`: the heading
// ("", "1頭", "40頭"), then a row per figure: its label with its unit, the
// cow's value, the group's value.
QStringList EconomicsHeading(int headCount);
std::vector<QStringList> EconomicsTable(const Economics& cow, int headCount);
// "乳価(円/kg)" and the price as shown, blank when not set.
QString MilkPriceLabel();
QString MilkPriceText(const std::optional<double>& milkPrice);

// The figures of the store's cow and last calculation at the settings' milk price.
Economics CurrentEconomics();
