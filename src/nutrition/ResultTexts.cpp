#include "nutrition/ResultTexts.h"

#include "core/Mask.h"
#include "core/Store.h"

namespace {

// Masks of the requirement and supply columns, by nutrient row.
constexpr const char16_t* kAmountMasks[kNutrientCount + 1] = {
    u"",          u"#0.00kg",   u"###0.0 g ", u"###0.0 g ", u"#0.00kg",
    u"#0.00Mcal", u"#0.00Mcal", u"##0.0 g ",  u"##0.0 g "};

// Content in dry matter: the indicator shown in each row and the unit after it.
struct DmContentCell {
  int indicator;
  const char16_t* unit;
};
constexpr DmContentCell kDmContent[kNutrientCount + 1] = {{0, u""},    {0, u""},    {4, u"%  "},
                                                          {5, u"%  "}, {6, u"%  "}, {7, u"/kg"},
                                                          {8, u"/kg"}, {9, u"%  "}, {10, u"%  "}};

// Indicator grid rows 0..5: the RationIndicators index and the text after it.
struct IndicatorCell {
  int indicator;
  const char16_t* mask;
};
constexpr IndicatorCell kIndicators[6] = {{1, u"#0.00 "},  {2, u"#0.00%"},  {3, u"#0.00%"},
                                          {11, u"#0.00%"}, {12, u"#0.00%"}, {13, u"#0.00%"}};

// Supplementary table masks by [row 1..4][side 1..3]: the value with two
// decimals, then the cell's reference range ("(    -    )" where it has none).
constexpr const char16_t* kHojoMasks[5][4] = {
    {},
    {nullptr, u"#0.00( 7.5- 9.5)", u"#0.00( 3.8- 4.2)", u"#0.00(    -    )"},
    {nullptr, u"#0.00( 1.4- 1.8)", u"#0.00(    -    )", u"#0.00( 2.5- 3.5)"},
    {nullptr, u"#0.00( \\0.9- 1.1)", u"#0.00(    -    )", u"#0.00(    -    )"},
    {nullptr, u"#0.00(    -    )", u"#0.00(12.8-13.8)", u"#0.00(    -    )"}};

}  // namespace

QString ResultCellText(int row, int column) {
  const Store& s = store();
  switch (column) {
    case 1: return FormatMask(s.Required[row], kAmountMasks[row]);
    case 2: return FormatMask(s.Supply.Supplied[row], kAmountMasks[row]);
    case 3: return FormatMask(s.Supply.Sufficiency[row], u"##0.0") + u'%';
    default: {
      const DmContentCell& cell = kDmContent[row];
      if (cell.indicator == 0) return QString();
      return FormatMask(s.Supply.RationIndicators[cell.indicator], u"##0.0").append(cell.unit);
    }
  }
}

QString IndicatorCellText(int row) {
  const Store& s = store();
  if (row == 6) return FormatMask(s.Supply.DailyCost(), u"#####0.0");
  const IndicatorCell& cell = kIndicators[row];
  return FormatMask(s.Supply.RationIndicators[cell.indicator], cell.mask);
}

QString HojoCellText(int row, int side) {
  return FormatMask(store().Supply.SideIndicators[side][row], kHojoMasks[row][side]);
}
