// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/ResultTables.h"

#include "core/Components.h"
#include "core/Mask.h"
#include "core/Store.h"
#include "core/Text.h"

using namespace Qt::StringLiterals;

namespace {

// The balance nutrients: label, unit and the decimals of their requirement and supply.
struct NutrientRow {
  const char16_t* unit;
  const char16_t* mask;
};
constexpr NutrientRow kNutrients[kNutrientCount + 1] = {{},
                                                        {u"kg", u"0.00"},
                                                        {u"g", u"0.0"},
                                                        {u"g", u"0.0"},
                                                        {u"kg", u"0.00"},
                                                        {u"Mcal", u"0.00"},
                                                        {u"Mcal", u"0.00"},
                                                        {u"g", u"0.0"},
                                                        {u"g", u"0.0"}};

QString Number(double value, QStringView mask) { return FormatMask(value, mask); }

CsvRows CowRows(const CowState& cow) {
  return {{u"体重(kg)"_s, FormatDouble(cow.BW)},
          {u"産歴"_s, FormatDouble(cow.San)},
          {u"乳量(kg)"_s, FormatDouble(cow.Milk)},
          {u"乳脂率(%)"_s, FormatDouble(cow.Fat)},
          {u"妊娠末期"_s, cow.Pregnant() ? u"1"_s : u"0"_s},
          {u"増体量(kg/day)"_s, FormatSingle(cow.DG)}};
}

// Every occupied slot: its number, feed, amount, package and price per kg.
CsvRows RationRows(const Store& s) {
  CsvRows rows{
      {u"番号"_s, u"飼料名"_s, u"給与量(kg)"_s, u"規格(kg)"_s, u"価格(円)"_s, u"単価(円/kg)"_s}};
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const RationSlot& feed = s.Ration[slot];
    if (!feed.IsOccupied()) continue;
    const PriceRow& price = s.PriceTable[slot];
    rows << QStringList{FormatMask(slot, u"00"),
                        RightTrimBlanks(feed.Name),
                        FormatSingleExact(feed.Amount),
                        FormatSingleExact(price.PackSize),
                        FormatSingleExact(price.PackPrice),
                        FormatSingleExact(feed.Values[kPrice])};
  }
  return rows;
}

CsvRows BalanceRows(const Store& s) {
  CsvRows rows{{QString(), u"単位"_s, u"要求量"_s, u"給与量"_s, u"充足率(%)"_s,
                u"DM含量(%, DE・ME:Mcal/kg)"_s}};
  for (int n = kDM; n <= kP; ++n) {
    const NutrientRow& nutrient = kNutrients[n];
    rows << QStringList{
        ComponentName(n),
        QString::fromUtf16(nutrient.unit),
        Number(s.Required[n], nutrient.mask),
        Number(s.Supply.Supplied[n], nutrient.mask),
        Number(s.Supply.Sufficiency[n], u"0.0"),
        n < kCP ? QString() : Number(s.Supply.RationIndicators[Indicator::ContentInDm(n)], u"0.0")};
  }
  return rows;
}

CsvRows IndicatorRows(const SupplyTotals& supply) {
  const auto row = [&supply](const QString& label, int indicator) {
    return QStringList{label, Number(supply.RationIndicators[indicator], u"0.00")};
  };
  return {row(u"NR"_s, Indicator::Nr),
          row(u"DM/BW(%)"_s, Indicator::DmPerBw),
          row(u"LDM/DM(%)"_s, Indicator::LdmPerDm),
          row(u"CF/DM(%)"_s, Indicator::CfPerDm),
          row(u"ADF/DM(%)"_s, Indicator::AdfPerDm),
          row(u"NDF/DM(%)"_s, Indicator::NdfPerDm)};
}

CsvRows SideRows(const SupplyTotals& supply) {
  const QString labels[SideIndicator::Count] = {QString(), u"NR"_s, u"DM/BW(%)"_s, u"TDN/BW(%)"_s,
                                                u"DCP/W(%)"_s};
  CsvRows rows{{QString(), u"基礎"_s, u"生産"_s, u"合計"_s}};
  for (int indicator = SideIndicator::Nr; indicator < SideIndicator::Count; ++indicator) {
    QStringList row{labels[indicator]};
    for (int side = Side::Left; side < Side::Count; ++side)
      row << Number(supply.SideIndicators[side][indicator], u"0.00");
    rows << row;
  }
  return rows;
}

}  // namespace

CsvRows ResultTable() {
  const Store& s = store();
  const CsvRows gap{QStringList()};
  return CowRows(s.CurrentCow) + gap + RationRows(s) + gap + BalanceRows(s) + gap +
         IndicatorRows(s.Supply) + gap + SideRows(s.Supply) + gap +
         CsvRows{{u"1日の飼料費(円)"_s, Number(s.Supply.DailyCost(), u"0.0")}};
}

CsvRows ClipTable(const Clips& clips) {
  const auto clipRow = [](const QString& label, auto cell) {
    QStringList row{label};
    for (int clip = 1; clip <= kClipCount; ++clip) row << cell(clip);
    return row;
  };
  CsvRows rows{clipRow(u"クリップ"_s, [](int clip) { return QString::number(clip); }),
               clipRow(u"乳量"_s, [&](int clip) {
                 return clips.Value(0, clip, kSufficiency).Text().trimmed();
               })};
  const QString kindNames[kSufficiency + 1] = {QString(), u"要求量"_s, u"給与量"_s, u"充足率"_s};
  for (int kind = kRequired; kind <= kSufficiency; ++kind) {
    rows << QStringList() << QStringList{kindNames[kind]};
    for (int row = 1; row < kClipValueRows; ++row) {
      rows << clipRow(ClipRowLabel(row), [&](int clip) {
        return clips.Value(row, clip, static_cast<ClipKind>(kind)).Text().trimmed();
      });
    }
  }
  rows << QStringList() << QStringList{u"給与量(kg)"_s};
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const QString name = clips.RecordedName(slot);
    if (!name.isEmpty())
      rows << clipRow(name, [&](int clip) { return clips.Feed(slot, clip).Shown(); });
  }
  return rows;
}
