// SPDX-License-Identifier: GPL-3.0-or-later
#include "nutrition/CowLimits.h"

namespace {

// low < v < high, each end included where it says so; the text "0" passes
// too where zeroText is set.
struct CowRange {
  double low;
  bool lowIncluded;
  double high;
  bool highIncluded;
  bool zeroText;

  bool Accepts(double v, const QString& text) const {
    const bool aboveLow = lowIncluded ? v >= low : v > low;
    const bool belowHigh = highIncluded ? v <= high : v < high;
    return (aboveLow && belowHigh) || (zeroText && text == QLatin1String("0"));
  }
};

constexpr CowRange kBodyWeightWide{150, true, 800, true, false};
constexpr CowRange kBodyWeight{150, true, 700, true, false};
constexpr CowRange kParity{0, false, 25, false, false};
constexpr CowRange kParityOrZero{0, false, 25, false, true};
constexpr CowRange kMilk{0, false, 70, true, true};
constexpr CowRange kFat{0, false, 5, true, true};

// [value][check], in the order of CowValue and CowCheck.
constexpr CowRange kRanges[4][3] = {
    //  Confirm          Take            DefaultBox
    {kBodyWeightWide, kBodyWeight, kBodyWeight},
    {kParity, kParityOrZero, kParity},
    {kMilk, kMilk, kMilk},
    {kFat, kFat, kFat},
};

}  // namespace

bool AcceptsCowValue(CowValue value, CowCheck check, double v, const QString& text) {
  return kRanges[static_cast<int>(value)][static_cast<int>(check)].Accepts(v, text);
}

QString CowValueRange(CowValue value, CowCheck check) {
  const CowRange& r = kRanges[static_cast<int>(value)][static_cast<int>(check)];
  // Parity is typed in whole numbers: an end left out gives the next one in.
  const double step = value == CowValue::Parity ? 1 : 0;
  const double low = r.lowIncluded || r.zeroText ? r.low : r.low + step;
  const double high = r.highIncluded ? r.high : r.high - step;
  return QString::number(low) + QChar(u'～') + QString::number(high);
}

QString CowValueName(CowValue value) {
  switch (value) {
    case CowValue::BodyWeight: return QStringLiteral(u"体重(kg)");
    case CowValue::Parity: return QStringLiteral(u"産歴");
    case CowValue::Milk: return QStringLiteral(u"乳量(kg)");
    case CowValue::Fat: return QStringLiteral(u"乳脂率(%)");
  }
  return {};
}
