// SPDX-License-Identifier: GPL-3.0-or-later
#include "nutrition/ResultTexts.h"

#include <QStringList>

#include "core/Components.h"
#include "core/Mask.h"
#include "core/Store.h"

using namespace Qt::StringLiterals;

namespace {

// Masks of the requirement and supply columns, by nutrient row.
constexpr const char16_t* kAmountMasks[kNutrientCount + 1] = {
    u"",          u"#0.00kg",   u"###0.0 g ", u"###0.0 g ", u"#0.00kg",
    u"#0.00Mcal", u"#0.00Mcal", u"##0.0 g ",  u"##0.0 g "};

// Content in dry matter, shown from CP on: the unit after each row's value.
constexpr const char16_t* kDmContentUnits[kNutrientCount + 1] = {
    u"", u"", u"%  ", u"%  ", u"%  ", u"/kg", u"/kg", u"%  ", u"%  "};

// Indicator grid rows 0..5: the indicator shown and its mask.
struct IndicatorCell {
  int indicator;
  const char16_t* mask;
};
constexpr IndicatorCell kIndicators[6] = {
    {Indicator::Nr, u"#0.00 "},       {Indicator::DmPerBw, u"#0.00%"},
    {Indicator::LdmPerDm, u"#0.00%"}, {Indicator::CfPerDm, u"#0.00%"},
    {Indicator::AdfPerDm, u"#0.00%"}, {Indicator::NdfPerDm, u"#0.00%"}};

// Supplementary table masks by [row 1..4][side 1..3]: the value with two
// decimals, then the cell's reference range ("(    -    )" where it has none).
constexpr const char16_t* kSupplementaryMasks[5][4] = {
    {},
    {nullptr, u"#0.00( 7.5- 9.5)", u"#0.00( 3.8- 4.2)", u"#0.00(    -    )"},
    {nullptr, u"#0.00( 1.4- 1.8)", u"#0.00(    -    )", u"#0.00( 2.5- 3.5)"},
    {nullptr, u"#0.00( \\0.9- 1.1)", u"#0.00(    -    )", u"#0.00(    -    )"},
    {nullptr, u"#0.00(    -    )", u"#0.00(12.8-13.8)", u"#0.00(    -    )"}};

}  // namespace

// The row indexes the store's arrays and the masks unchecked, so it must be 1 to 8. A column other
// than 1 to 3 is taken as the content in DM.
QString ResultCellText(int row, int column) {
  const Store& s = store();
  switch (column) {
    case 1: return FormatMask(s.Required[row], kAmountMasks[row]);
    case 2: return FormatMask(s.Supply.Supplied[row], kAmountMasks[row]);
    case 3: return FormatMask(s.Supply.Sufficiency[row], u"##0.0") + u'%';
    default:
      // The DM row has no content in DM to show, so its cell stays blank.
      if (row < kCP) return QString();
      return FormatMask(s.Supply.RationIndicators[Indicator::ContentInDm(row)], u"##0.0")
          .append(kDmContentUnits[row]);
  }
}

QString IndicatorCellText(int row) {
  const Store& s = store();
  // The cost has no entry in kIndicators, which ends at row 5, so this return must come before the
  // lookup below.
  if (row == 6) return FormatMask(s.Supply.DailyCost(), u"#####0.0");
  const IndicatorCell& cell = kIndicators[row];
  return FormatMask(s.Supply.RationIndicators[cell.indicator], cell.mask);
}

// The values are stored by side and then row, the masks by row and then side. Row 0 and side 0
// have no mask, so callers must stay within rows 1 to 4 and sides 1 to 3.
QString SupplementaryCellText(int row, int side) {
  return FormatMask(store().Supply.SideIndicators[side][row], kSupplementaryMasks[row][side]);
}

QString ResultsSummary() {
  constexpr double kUpperGuide = 150;
  const Store& s = store();
  QStringList shortOf;
  QStringList over;
  for (int n = 1; n <= kNutrientCount; ++n) {
    // The tests below use the rate before it is formatted, so 99.96 counts as short however its
    // text is rounded. A nutrient without a requirement has a rate of 0 and is listed as short
    // too.
    const double rate = s.Supply.Sufficiency[n];
    const QString said = ComponentName(n) + u' ' + FormatMask(rate, u"##0.0").trimmed() + u'%';
    if (rate < 100) shortOf << said;
    // Both tests are strict: a rate of exactly 100 or exactly 150 goes in neither list.
    if (rate > kUpperGuide) over << said;
  }
  const auto list = [](const QStringList& items) {
    // An empty list gets a word of its own, so the sentence keeps its three parts.
    return items.isEmpty() ? u"なし"_s : items.join(u"、"_s);
  };
  return u"不足 "_s + list(shortOf) + u"。過剰 "_s + list(over) + u"。飼料費 "_s +
         IndicatorCellText(6).trimmed() + u'円';
}
