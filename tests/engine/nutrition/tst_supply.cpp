// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/Store.h"
#include "nutrition/Calculation.h"
#include "nutrition/ResultTexts.h"

using namespace Qt::StringLiterals;

namespace {

using FeedValues = std::array<float, kComponentCount + 1>;

// Checks what a ration supplies, its sufficiency, ratios, mix composition, cost and the texts
// shown for them. The tests work on the one global store: init resets it before each test, PutFeed
// fills a slot and its price entry, and a test sets the current cow where it needs one. PutFeed
// calculates nothing, so Recalculate must run before Supply is read, and again after an amount
// changes. One test instead passes copied inputs straight to the calculation functions.
void PutFeed(int slot, const FeedValues& values, float amount, float packSize, float packPrice) {
  RationSlot& s = store().Ration[slot];
  s.Name = u"feed"_s;
  s.Values = values;
  s.Amount = amount;
  store().PriceTable[slot] = {packSize, packPrice};
}

// The worked ration: 10 kg of a basal feed, 12 kg of a production feed.
void SetUpWorkedExample() {
  store().CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
  // Element 0 is a filler; the components start at 1 with DM in percent. Cost: 10 kg × 40 / 1 =
  // 400 yen.
  PutFeed(1, {0, 88, 10, 5, 50, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40}, 10, 1, 40);
  // Priced by the 20 kg pack: 12 × 1200 / 20 = 720 yen, so the ration costs 1120.
  PutFeed(11, {0, 87, 18, 14, 75, 3.3f, 2.7f, 1.0f, 0.7f, 8, 10, 25, 60}, 12, 20, 1200);
  Recalculate();
}

// `expected` is written with the decimals it is known to; the value must round to it.
void CompareToShownDecimals(double actual, const QString& expected, const char* what) {
  const qsizetype point = expected.indexOf(u'.');
  const int decimals = point < 0 ? 0 : int(expected.size() - point - 1);
  // Half a unit of the last written decimal: "61.6" allows 0.05, "3160" allows 0.5. The 1e-9 lets
  // an exact half pass despite floating-point error.
  const double tolerance = 0.5 * std::pow(10.0, -decimals) + 1e-9;
  QVERIFY2(std::abs(actual - expected.toDouble()) <= tolerance,
           qPrintable(u"%1: %2 is not %3"_s.arg(what).arg(actual, 0, 'f', 6).arg(expected)));
}

}  // namespace

class TestSupply : public QObject {
  Q_OBJECT

 private slots:
  void init() { ResetStore(); }

  void workedExample() {
    SetUpWorkedExample();
    const SupplyTotals& t = store().Supply;
    const QStringList supplied = {u"19.24"_s, u"3160"_s, u"2180"_s,  u"14.0"_s,
                                  u"61.6"_s,  u"50.4"_s, u"148.4"_s, u"99.48"_s};
    // Supplied as a percentage of required, e.g. DM 19.24 / 22.0246 = 87.36 %.
    const QStringList sufficiency = {u"87.36"_s, u"111.19"_s, u"119.93"_s, u"98.98"_s,
                                     u"98.76"_s, u"98.54"_s,  u"122.74"_s, u"137.25"_s};
    for (int n = 1; n <= kNutrientCount; ++n) {
      CompareToShownDecimals(t.Supplied[n], supplied[n - 1], "supplied");
      CompareToShownDecimals(t.Sufficiency[n], sufficiency[n - 1], "sufficiency");
    }
    const QStringList indicators = {u"1120"_s,    u"5.422"_s,   u"3.2067"_s,  u"45.738"_s,
                                    u"16.4241"_s, u"11.3306"_s, u"72.7651"_s, u"3.2017"_s,
                                    u"2.6195"_s,  u"0.7713"_s,  u"0.517"_s,   u"20.5821"_s,
                                    u"24.4283"_s, u"46.7775"_s};
    // The list follows the enum and is indexed by i directly, unlike the nutrient lists above,
    // which start one lower.
    for (int i = Indicator::DailyCost; i < Indicator::Count; ++i)
      CompareToShownDecimals(t.RationIndicators[i], indicators[i], "indicator");

    // Entry 0 is empty because the sides count from 1. Slot 1 counts as left and slot 11 as right.
    // NR is (TDN − DCP) / DCP: left (50 − 5) / 5 = 9.0, right (75 − 14) / 14 = 4.3571.
    const QStringList sides[4] = {{},
                                  {u"9.0"_s, u"1.4667"_s, u"0.8333"_s, u"5.0"_s},
                                  {u"4.3571"_s, u"1.74"_s, u"1.5"_s, u"14.0"_s},
                                  {u"5.422"_s, u"3.2067"_s, u"2.3333"_s, u"9.9091"_s}};
    for (int s = Side::Left; s <= Side::Whole; ++s)
      for (int i = SideIndicator::Nr; i < SideIndicator::Count; ++i)
        CompareToShownDecimals(t.SideIndicators[s][i], sides[s][i - 1], "side");

    // Element 0 is the total amount, 10 + 12 = 22 kg. Most entries are per kg as fed, e.g. CP (10
    // × 10 + 12 × 18) / 22 = 14.4, but Ca and P are shares of DM: 148.4 g in 19.24 kg is 0.77 %.
    const std::array<double, kComponentCount + 1> mix = {22,   87.5, 14.4, 9.9,  63.6, 2.8, 2.29,
                                                         0.77, 0.52, 18.0, 21.4, 40.9, 50.9};
    // Arrays are compared with ==, without the tolerance QCOMPARE gives single doubles, so the
    // stored values must already be rounded.
    QCOMPARE(t.MixComposition, mix);
  }

  void workedExampleTexts() {
    SetUpWorkedExample();
    // The first argument is the nutrient; column 2 is the supply, 3 the sufficiency and 4 the
    // content in DM. Trailing spaces belong to the expected text.
    QCOMPARE(ResultCellText(1, 2), u"19.24kg"_s);
    QCOMPARE(ResultCellText(2, 2), u"3160.0 g "_s);
    QCOMPARE(ResultCellText(6, 2), u"50.40Mcal"_s);
    QCOMPARE(ResultCellText(8, 2), u"99.5 g "_s);
    QCOMPARE(ResultCellText(1, 3), u"87.4%"_s);
    QCOMPARE(ResultCellText(1, 4), QString());
    QCOMPARE(ResultCellText(2, 4), u"16.4%  "_s);
    QCOMPARE(ResultCellText(5, 4), u"3.2/kg"_s);
    QCOMPARE(ResultCellText(7, 4), u"0.8%  "_s);
    // The cost comes last here, although it is first among the indicators.
    const QStringList indicatorColumn = {u"5.42 "_s,  u"3.21%"_s,  u"45.74%"_s, u"20.58%"_s,
                                         u"24.43%"_s, u"46.78%"_s, u"1120.0"_s};
    for (int r = 0; r < 7; ++r) QCOMPARE(IndicatorCellText(r), indicatorColumn[r]);
  }

  // The calculations need nothing from the store: given the worked example's
  // inputs on an empty store, they return what Recalculate stored.
  void calculationsGiveWhatRecalculateStores() {
    SetUpWorkedExample();
    // A full copy, taken before ResetStore clears the inputs and the results it is compared with.
    const Store stored = store();
    ResetStore();
    const RequirementSet required = CalcRequirements(stored.CurrentCow);
    QCOMPARE(required, stored.Required);
    const SupplyTotals t =
        CalcSupply(stored.CurrentCow, required, stored.Ration, stored.PriceTable);
    QCOMPARE(t.Supplied, stored.Supply.Supplied);
    QCOMPARE(t.Sufficiency, stored.Supply.Sufficiency);
    QCOMPARE(t.RationIndicators, stored.Supply.RationIndicators);
    QCOMPARE(t.SideIndicators, stored.Supply.SideIndicators);
    QCOMPARE(t.MixComposition, stored.Supply.MixComposition);
    QCOMPARE(CalcRationCost(stored.Ration, stored.PriceTable), 1120.0f);
    // Still 0 after the reset, so the overloads taking arguments leave the store alone.
    QCOMPARE(store().Supply.DailyCost(), 0.0);
  }

  void emptyRation() {
    store().CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
    Recalculate();
    const SupplyTotals& t = store().Supply;
    for (int n = 1; n <= kNutrientCount; ++n) {
      QCOMPARE(t.Supplied[n], 0.0);
      QCOMPARE(t.Sufficiency[n], 0.0);
    }
    for (double v : t.RationIndicators) QCOMPARE(v, 0.0);
    for (double v : t.MixComposition) QCOMPARE(v, 0.0);
    QCOMPARE(ResultCellText(3, 3), u"0.0%"_s);
  }

  void rightGridOnlyAndFeedsWithoutDcp() {
    store().CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
    // Slot 14 belongs to the right side. With DCP 0 the NR would divide by zero, and the left side
    // has no feed at all; both must give 0, not NaN or infinity.
    PutFeed(14, {0, 90, 10, 0, 60, 2, 2, 0, 0, 5, 5, 5, 0}, 8, 0, 0);
    Recalculate();
    const SupplyTotals& t = store().Supply;
    QCOMPARE(t.RationIndicators[Indicator::Nr], 0.0);  // NR without DCP
    QCOMPARE(t.RationIndicators[Indicator::LdmPerDm], 0.0);
    for (int i = SideIndicator::Nr; i < SideIndicator::Count; ++i)
      QCOMPARE(t.SideIndicators[Side::Left][i], 0.0);
    QVERIFY(t.SideIndicators[Side::Right][SideIndicator::DmPerBw] > 0);
  }

  void caAndPGoThroughDryMatter() {
    store().CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
    PutFeed(2, {0, 50, 0, 0, 0, 0, 0, 1.0f, 0.5f, 0, 0, 0, 0}, 10, 0, 0);
    Recalculate();
    // 10 kg at 50 % DM is 5 kg of DM, and 1.0 % of that is 50 g; taken as fed it would be 100 g.
    QCOMPARE(store().Supply.Supplied[kCa], 50.0);
    QCOMPARE(store().Supply.Supplied[kP], 25.0);
  }

  // 1000 × DM / T exactly 872.5 and 873.5: the mix's DM rounds to the even tenth.
  void mixCompositionHalvesToEven() {
    store().CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
    PutFeed(1, {0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1745, 0, 0);
    PutFeed(2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 255, 0, 0);
    Recalculate();
    // 872.5 goes to 872, hence 87.2; rounding halves up would give 87.3.
    QCOMPARE(store().Supply.MixComposition[kDM], 87.2);
    // The amounts still add up to 2000, so only the DM share moves: 873.5 goes up to 874, hence
    // 87.4, which cutting off the half would miss.
    store().Ration[1].Amount = 1747;
    store().Ration[2].Amount = 253;
    Recalculate();
    QCOMPARE(store().Supply.MixComposition[kDM], 87.4);
  }

  void amountsWithoutDryMatterDoNotFail() {
    store().CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
    // 5 kg with no DM but with CP and Ca values, so each ratio to DM has a zero denominator.
    PutFeed(3, {0, 0, 10, 5, 50, 2, 2, 1, 1, 3, 3, 3, 0}, 5, 0, 0);
    Recalculate();
    const SupplyTotals& t = store().Supply;
    QCOMPARE(t.MixComposition[kCa], 0.0);
    QCOMPARE(t.RationIndicators[Indicator::CpPerDm], 0.0);
    QVERIFY(std::isfinite(t.RationIndicators[Indicator::Nr]));
  }

  void cowWithoutWeightDoesNotFail() {
    store().CurrentCow = CowState{0, 0, 0, 0, 0, 0};
    PutFeed(1, {0, 88, 10, 5, 50, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40}, 10, 1, 40);
    Recalculate();
    // isfinite refuses NaN as well as infinity, the two results a division by a zero requirement
    // or weight could leave.
    for (double v : store().Supply.Sufficiency) QVERIFY(std::isfinite(v));
    for (double v : store().Supply.RationIndicators) QVERIFY(std::isfinite(v));
  }

  void cost() {
    PutFeed(1, {0, 88, 10, 5, 50, 2, 2, 1, 1, 3, 3, 3, 50}, 5, 20, 1000);
    PutFeed(11, {0, 88, 10, 5, 50, 2, 2, 1, 1, 3, 3, 3, 35}, 2, 1, 35);
    PutFeed(5, {0, 88, 10, 5, 50, 2, 2, 1, 1, 3, 3, 3, 35}, 4, 0, 500);  // no package size
    PutFeed(6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 900);      // emptied slot
    // 5 × 1000 / 20 = 250 plus 2 × 35 = 70. Slot 5 adds nothing without a package size, even
    // though its component values hold a price of 35.
    QCOMPARE(CalcRationCost(), 320.0f);
    // Recalculate was not called: CalcRationCost without arguments stores the cost itself.
    QCOMPARE(store().Supply.DailyCost(), 320.0);
  }

  void costSumsInSinglePrecision() {
    // 0.1 kg at 1 yen/kg three times: a single-precision running sum.
    for (int s = 1; s <= 3; ++s) PutFeed(s, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.1f, 1, 1);
    float expected = 0;
    // Pack size and price are both 1, so each slot costs its amount: the widened 0.1f, not 0.1.
    for (int s = 1; s <= 3; ++s) expected = float(expected + double(0.1f));
    QCOMPARE(CalcRationCost(), expected);
  }
};

QTEST_GUILESS_MAIN(TestSupply)
#include "tst_supply.moc"
