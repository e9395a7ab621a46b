// SPDX-License-Identifier: GPL-3.0-or-later
#include "mixing/Economics.h"

#include "core/Mask.h"
#include "core/Store.h"
#include "core/Text.h"

using namespace Qt::StringLiterals;

// Works out milk income against feed cost and turns the figures into table text. CalcEconomics
// fills in only what its inputs allow, ForGroup scales the result, and EconomicsTable walks the
// rows of EconomicsRows over both. A missing figure stays an empty optional all the way and ends
// as blank text.
Economics CalcEconomics(double milk, double feedCost, const std::optional<double>& milkPrice) {
  Economics e;
  e.milk = milk;
  e.feedCost = feedCost;
  // A dry cow gives nothing to divide by and no revenue to show.
  if (!(milk > 0)) return e;
  // Needs no price, so it is set before the price is checked. At 30 kg of milk, 1500 yen of feed
  // and 100 yen per kg: 50 yen per kg here, then revenue 3000, income 1500 and ratio 50 %.
  e.feedCostPerMilkKg = feedCost / milk;
  if (!milkPrice || !(*milkPrice > 0)) return e;
  e.milkRevenue = milk * *milkPrice;
  e.incomeOverFeedCost = *e.milkRevenue - feedCost;
  e.feedCostRatio = 100 * feedCost / *e.milkRevenue;
  return e;
}

Economics ForGroup(const Economics& cow, int headCount) {
  // Copying first carries over the ratio and the cost per kg, which do not depend on the number of
  // cows.
  Economics group = cow;
  const auto times = [headCount](const std::optional<double>& v) {
    // An absent figure stays absent instead of becoming 0.
    return v ? std::optional(*v * headCount) : std::nullopt;
  };
  group.milk = times(cow.milk);
  group.feedCost = times(cow.feedCost);
  group.milkRevenue = times(cow.milkRevenue);
  group.incomeOverFeedCost = times(cow.incomeOverFeedCost);
  return group;
}

const std::vector<EconomicsRow>& EconomicsRows() {
  // Each row points to a member of Economics, so one table serves cow and group alike; its order
  // is the order of the rows shown.
  static const std::vector<EconomicsRow> rows = {
      {u"乳量"_s, u"kg"_s, &Economics::milk},
      {u"乳代"_s, u"円"_s, &Economics::milkRevenue},
      {u"飼料費"_s, u"円"_s, &Economics::feedCost},
      {u"乳代−飼料費"_s, u"円"_s, &Economics::incomeOverFeedCost},
      {u"乳飼比"_s, u"%"_s, &Economics::feedCostRatio},
      {u"乳1kg当たり飼料費"_s, u"円/kg"_s, &Economics::feedCostPerMilkKg},
  };
  return rows;
}

QString EconomicsLabel(const EconomicsRow& row) { return row.label + u'(' + row.unit + u')'; }

QString EconomicsText(const EconomicsRow& row, const Economics& figures) {
  const std::optional<double>& value = figures.*row.field;
  return value ? FormatMask(*value, u"0.0") : QString();
}

QStringList EconomicsHeading(int headCount) {
  // Three cells, matching the label, cow and group cells of each EconomicsTable row.
  return {QString(), u"1頭"_s, u"%1頭"_s.arg(headCount)};
}

std::vector<QStringList> EconomicsTable(const Economics& cow, int headCount) {
  const Economics group = ForGroup(cow, headCount);
  std::vector<QStringList> rows;
  for (const EconomicsRow& row : EconomicsRows()) {
    rows.push_back({EconomicsLabel(row), EconomicsText(row, cow), EconomicsText(row, group)});
  }
  return rows;
}

QString MilkPriceLabel() { return u"乳価(円/kg)"_s; }

QString MilkPriceText(const std::optional<double>& milkPrice) {
  // The same test as in CalcEconomics: a price of 0 counts as not set.
  return milkPrice && *milkPrice > 0 ? FormatPlainNumber(*milkPrice, 15) : QString();
}

Economics CurrentEconomics() {
  const Store& s = store();
  return CalcEconomics(s.CurrentCow.Milk, s.Supply.DailyCost(), s.Settings.MilkPrice);
}
