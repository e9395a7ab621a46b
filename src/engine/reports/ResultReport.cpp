// SPDX-License-Identifier: GPL-3.0-or-later
#include <QList>

#include "core/Components.h"
#include "core/Mask.h"
#include "core/ReportSurface.h"
#include "core/Store.h"
#include "core/Text.h"
#include "nutrition/Calculation.h"
#include "reports/ReportParts.h"
#include "reports/Reports.h"

using namespace Qt::StringLiterals;

namespace {

const QString kAmountMask = u"##0.00"_s;

// The cow: weight and parity always, the other pieces only when they apply.
void PrintCowLine(ReportSurface& surface) {
  const CowState& cow = store().CurrentCow;
  surface.Blanks(5);
  surface.PrintText(u"体重 : "_s);
  surface.PrintNumber(cow.BW);
  surface.PrintText(u"kg"_s);
  surface.Blanks(6);
  surface.PrintNumber(cow.San);
  surface.PrintText(u" 産"_s);
  if (cow.Milk > 0) {
    surface.Blanks(6);
    surface.PrintText(u"乳量 : "_s);
    surface.PrintNumber(cow.Milk);
    surface.PrintText(u"kg"_s);
  }
  if (cow.Fat > 0) {
    surface.Blanks(6);
    surface.PrintText(u"乳脂率 : "_s);
    surface.PrintNumber(cow.Fat);
    surface.PrintText(u"%"_s);
  }
  if (cow.Pregnant()) {
    surface.Blanks(6);
    surface.PrintText(u"妊娠末期"_s);
  }
  if (cow.DG != 0) {
    surface.Blanks(6);
    surface.PrintText(u"増体量 : "_s);
    surface.PrintNumber(cow.DG);
    surface.PrintText(u"kg/day"_s);
  }
  surface.EndLine();
}

void PrintFeedRule(ReportSurface& surface) {
  surface.Blanks(2);
  surface.PrintText(QString(42, u'-'));
  PrintAt(surface, 52, QString(42, u'-'));
  surface.EndLine();
}

// The slots of one grid that have an amount, in slot order.
QList<const RationSlot*> FedSlots(int firstSlot) {
  QList<const RationSlot*> fed;
  for (int slot = firstSlot; slot < firstSlot + kSlotsPerGrid; ++slot) {
    const RationSlot& entry = store().Ration[slot];
    if (entry.Amount > 0) fed.append(&entry);
  }
  return fed;
}

// A feed's name, then its amount ending in column `lastColumn`.
void PrintFeed(ReportSurface& surface, const QString& name, float amount, int lastColumn) {
  surface.PrintText(name);
  const QString amountText = FormatSingleMask(amount, kAmountMask).trimmed();
  PrintAt(surface, lastColumn + 1 - static_cast<int>(amountText.size()), amountText);
}

// The fed slots of the left grid from column 4, those of the right grid from
// column 53, side by side, as many lines as the longer list.
void PrintFeedList(ReportSurface& surface) {
  const QList<const RationSlot*> left = FedSlots(1);
  const QList<const RationSlot*> right = FedSlots(kSlotsPerGrid + 1);
  for (int row = 0; row < kSlotsPerGrid; ++row) {
    const bool hasLeft = row < left.size();
    const bool hasRight = row < right.size();
    if (hasLeft) {
      surface.Blanks(3);
      PrintFeed(surface, RightTrimBlanks(left[row]->Name), left[row]->Amount, 43);
      if (hasRight) {
        surface.Tab(53);
        PrintFeed(surface, RightTrimBlanks(right[row]->Name), right[row]->Amount, 92);
      }
    } else if (hasRight) {
      // Alone on its line the right feed's name is taken as stored.
      surface.Tab(53);
      PrintFeed(surface, right[row]->Name.left(34), right[row]->Amount, 92);
    } else {
      continue;
    }
    surface.EndLine();
  }
}

// "１日 320.0 円" ending in column 92; its characters are counted, not its
// columns.
void PrintCostLine(ReportSurface& surface, float cost) {
  if (!(cost > 0)) return;
  const QString text = u"１日 "_s + FormatSingleMask(cost, u"####0.0"_s) + u" 円"_s;
  PrintAt(surface, 90 - static_cast<int>(text.size()), text);
  surface.EndLine();
}

// A requirement or supply: two decimals, a last zero dropped where the
// two-decimal text would have stood.
void PrintAmountRow(ReportSurface& surface, const QString& label, int column) {
  surface.Blanks(3);
  surface.PrintText(label);
  for (int i = 1; i <= kNutrientCount; ++i) {
    QString text = MaskedTrimmed(store().Balance(i, column), u"###0.00"_s);
    const int length = static_cast<int>(text.size());
    if (text.endsWith(u'0')) text.chop(1);
    PrintAt(surface, 10 * i + 12 - length, text);
  }
  surface.EndLine();
}

// A rate with one decimal and a blank after it; nutrients before
// `firstNutrient` stay empty.
template <typename RateOf>
void PrintRateRow(ReportSurface& surface, const QString& label, int firstNutrient, RateOf rateOf) {
  surface.Blanks(3);
  surface.PrintText(label);
  for (int i = firstNutrient; i <= kNutrientCount; ++i) {
    const QString text = MaskedTrimmed(rateOf(i), u"##0.0"_s) + u' ';
    PrintAt(surface, 10 * i + 12 - static_cast<int>(text.size()), text);
  }
  surface.EndLine();
}

// Each value's decimal point stands on column 10·i + 9.
void PrintNutrientTable(ReportSurface& surface) {
  const SupplyTotals& supply = store().Supply;
  surface.Blanks(17);
  surface.PrintText(ComponentCaption(kDM));
  for (int i = 2; i <= kNutrientCount; ++i) PrintAt(surface, 10 * i + 7, ComponentCaption(i));
  surface.EndLine();
  PrintRule(surface, 90);
  PrintAmountRow(surface, u"要求量"_s, kRequired);
  PrintAmountRow(surface, u"給与量"_s, kSupplied);
  PrintRateRow(surface, u"充足率"_s, 1, [&supply](int i) { return supply.Sufficiency[i]; });
  PrintRateRow(surface, u"DM含量"_s, 2,
               [&supply](int n) { return supply.RationIndicators[Indicator::ContentInDm(n)]; });
  PrintRule(surface, 90);
  PrintAt(surface, 49, u"( DM,TDN:kg   CP,DCP,Ca,P:g   DE,ME:Mcal )"_s);
  surface.EndLine();
}

void PrintFibreLine(ReportSurface& surface) {
  const SupplyTotals& supply = store().Supply;
  const QString mask = u"##0.0#"_s;
  surface.Blanks(6);
  surface.PrintText(u"CF/DM : "_s +
                    MaskedTrimmed(supply.RationIndicators[Indicator::CfPerDm], mask));
  surface.Blanks(4);
  surface.PrintText(u"ADF/DM : "_s +
                    MaskedTrimmed(supply.RationIndicators[Indicator::AdfPerDm], mask));
  surface.Blanks(4);
  surface.PrintText(u"NDF/DM : "_s +
                    MaskedTrimmed(supply.RationIndicators[Indicator::NdfPerDm], mask));
  surface.EndLine();
}

// The side indicators of the left grid (基礎), the right grid (生産) and the
// whole ration (合計), each with its reference range.
void PrintIndicatorBlock(ReportSurface& surface) {
  struct IndicatorRow {
    const char16_t* label;
    const char16_t* ranges[3];
  };
  static constexpr IndicatorRow kRows[] = {
      {u"N R", {u"( 7.5- 9.5)", u"( 3.8- 4.2)", u"(    -    )"}},
      {u"DM/BW", {u"( 1.4- 1.8)", u"(    -    )", u"( 2.5- 3.5)"}},
      {u"TDN/BW", {u"( 0.9- 1.1)", u"(    -    )", u"(    -    )"}},
      {u"DCP/W", {u"(    -    )", u"(12.8-13.8)", u"(    -    )"}},
  };
  PrintAt(surface, 16, u"    基 礎"_s);
  PrintAt(surface, 36, u"    生 産"_s);
  PrintAt(surface, 56, u"    合 計"_s);
  surface.EndLine();
  PrintRule(surface, 71);
  const auto& sides = store().Supply.SideIndicators;
  for (int row = 0; row < 4; ++row) {
    surface.Blanks(3);
    surface.PrintText(QString::fromUtf16(kRows[row].label));
    for (int side = 1; side <= 3; ++side) {
      PrintAt(surface, 20 * side - 4, FormatMask(sides[side][SideIndicator::Nr + row], u"00.00"));
      PrintAt(surface, 20 * side + 2, QString::fromUtf16(kRows[row].ranges[side - 1]));
    }
    surface.EndLine();
  }
  PrintRule(surface, 71);
}

}  // namespace

void PrintResultReport(ReportSurface& surface, const ReportFontSizes& sizes) {
  PrintHeaderLine(surface, sizes);
  PrintTitle(surface, sizes, 40, u"乳牛飼料計算"_s);
  PrintCowLine(surface);
  surface.EndLine();
  surface.EndLine();

  surface.Blanks(7);
  surface.PrintText(u"飼  料  名"_s);
  PrintAt(surface, 40, u"kg"_s);
  PrintAt(surface, 59, u"飼  料  名"_s);
  PrintAt(surface, 89, u"kg"_s);
  surface.EndLine();
  PrintFeedRule(surface);
  PrintFeedList(surface);
  PrintFeedRule(surface);
  PrintCostLine(surface, CalcRationCost());
  surface.EndLine();
  surface.EndLine();

  PrintNutrientTable(surface);
  surface.EndLine();
  surface.EndLine();
  PrintFibreLine(surface);
  surface.EndLine();
  surface.EndLine();
  PrintIndicatorBlock(surface);
}

void PrintChosenReport(ReportKind kind, ReportSurface& surface, const ReportFontSizes& sizes) {
  switch (kind) {
    case ReportKind::Results: PrintResultReport(surface, sizes); return;
    case ReportKind::FeedComponents: PrintFeedReport(surface, sizes); return;
  }
}
