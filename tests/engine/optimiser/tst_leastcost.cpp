// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>
#include <cmath>

#include "core/Store.h"
#include "nutrition/Calculation.h"
#include "optimiser/LeastCost.h"
#include "optimiser/LpSolver.h"

using namespace Qt::StringLiterals;

namespace {

using FeedValues = std::array<float, kComponentCount + 1>;

// Three feeds of the cases: a hay rich in fibre, a concentrate mix and a
// flaked corn with energy but little fibre; the last value is the price.
const FeedValues kHay = {0, 88, 10, 5, 50, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40};
const FeedValues kMix = {0, 87, 18, 14, 75, 3.3f, 2.7f, 1.0f, 0.7f, 8, 10, 25, 60};
const FeedValues kCorn = {0, 86, 8, 6, 80, 3.5f, 2.9f, 0.05f, 0.3f, 2, 3, 9, 45};

// Cow A: BW 600, 3rd parity, 30 kg of milk at 3.5 % fat.
constexpr CowState kCow{600, 3, 30, 3.5, 0, 0};

void PutFeed(DesignInput& in, int slot, const FeedValues& values, float amount = 0) {
  in.ration[slot].Name = u"feed %1"_s.arg(slot);
  in.ration[slot].Values = values;
  in.ration[slot].Amount = amount;
  in.prices[slot] = {1, values[kPrice]};
}

LeastCostBounds NoBounds() { return {}; }

LeastCostBounds TdnAtLeast100() {
  LeastCostBounds b;
  b.Nutrients[kTDN].Low = 100;
  return b;
}

struct Case {
  const char* name;
  std::function<void(DesignInput&)> setUp;
  DesignOutcome outcome;
  double exactCost;                             // yen per day before rounding
  std::vector<std::pair<int, double>> amounts;  // slot, exact kg (before rounding)
  QStringList binding;                          // "bound text = yen per unit", rounded to 0.01
  QStringList unmet;
};

// Optima worked out by hand at the vertices of each case's bounds.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"two feeds: corn gives TDN cheaper",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay);
         PutFeed(in, 11, kCorn);
         in.bounds = TdnAtLeast100();
       },
       DesignOutcome::Cheapest,
       795.589,
       {{1, 0}, {11, 17.6798}},
       {u"TDN 下限 100 % = 7.96"_s},
       {}},
      {"binding ratio: ADF/DM brings the hay in",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay);
         PutFeed(in, 11, kCorn);
         in.bounds = TdnAtLeast100();
         in.bounds.Ratios[DesignRatio::AdfPerDm].Low = 19;
       },
       DesignOutcome::Cheapest,
       900.809,
       {{1, 8.8606}, {11, 12.1419}},
       {},
       {}},
      {"locked slot keeps its amount",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay, 10);
         PutFeed(in, 11, kCorn, 3);
         in.bounds = TdnAtLeast100();
         in.limits[1].Locked = true;
       },
       DesignOutcome::Cheapest,
       914.339,
       {{1, 10}, {11, 11.4298}},
       {u"TDN 下限 100 % = 7.96"_s, u"01 feed 1 固定 10.00 kg = 11.88"_s},
       {}},
      {"slot maximum: the rest comes from the hay",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay);
         PutFeed(in, 11, kCorn);
         in.bounds = TdnAtLeast100();
         in.limits[11].Max = 10;
       },
       DesignOutcome::Cheapest,
       941.504,
       {{1, 12.2876}, {11, 10}},
       {u"TDN 下限 100 % = 11.32"_s, u"11 feed 11 最大 10.00 kg = -19.00"_s},
       {}},
      {"slot minimum of a dear feed",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay);
         PutFeed(in, 11, kCorn);
         in.bounds = TdnAtLeast100();
         in.limits[1].Min = 4;
       },
       DesignOutcome::Cheapest,
       160 + 45 * (14.1438 - 2) / 0.8,
       {{1, 4}, {11, 15.1798}},
       {u"TDN 下限 100 % = 7.96"_s, u"01 feed 1 最小 4.00 kg = 11.88"_s},
       {}},
      {"three feeds: CP, TDN and ADF/DM hold",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay);
         PutFeed(in, 2, kMix);
         PutFeed(in, 11, kCorn);
         in.bounds = TdnAtLeast100();
         in.bounds.Nutrients[kCP].Low = 100;
         in.bounds.Ratios[DesignRatio::AdfPerDm].Low = 19;
       },
       DesignOutcome::Cheapest,
       1059.826,
       {{1, 6.5034}, {2, 10.4987}, {11, 3.7725}},
       {},
       {}},
      {"degenerate tie: the same corn twice",
       [](DesignInput& in) {
         PutFeed(in, 3, kCorn);
         PutFeed(in, 13, kCorn);
         in.bounds = TdnAtLeast100();
       },
       DesignOutcome::Cheapest,
       795.589,
       {{0, 17.6798}},
       {},
       {}},
      // Hay and mix give TDN at the same 80 yen per kg: any split along TDN
      // 100 % that keeps DM within 100 % is cheapest.
      {"worked ration with the default bounds: a tie along TDN",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay, 10);
         PutFeed(in, 11, kMix, 12);
         in.prices[11] = {20, 1200};
         in.bounds = DefaultLeastCostBounds();
       },
       DesignOutcome::Cheapest,
       80 * 14.1438,
       {},
       {},
       {}},
      {"infeasible: hay alone cannot give TDN within DM",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay);
         in.bounds = TdnAtLeast100();
         in.bounds.Nutrients[kDM].High = 100;
       },
       DesignOutcome::Nearest,
       40 * 25.0280,
       {{1, 25.0280}},
       {},
       {u"TDN 100 % に届きません（最大 88.5 %）"_s}},
      {"nothing to change: every slot locked",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay, 5);
         in.bounds = NoBounds();
         in.limits[1].Locked = true;
       },
       DesignOutcome::Cheapest,
       200,
       {{1, 5}},
       {},
       {}},
  };
  return cases;
}

// How far a supply is inside one bound, as a linear function of the amounts:
// the sufficiency less the limit, fibre less limit × DM in kg, 1000 TDN less
// (1 + limit) DCP in g. Positive = inside for a lower limit.
double Margin(const BoundRef& b, const SupplyTotals& s) {
  if (b.kind == BoundRef::Nutrient) return s.Sufficiency[b.index] - b.limit;
  if (b.index == DesignRatio::Nr) return 1000 * s.Supplied[kTDN] - (1 + b.limit) * s.Supplied[kDCP];
  return (BoundValue(b, s) - b.limit) / 100 * s.Supplied[kDM];
}

std::vector<BoundRef> BoundsOf(const LeastCostBounds& bounds) {
  std::vector<BoundRef> refs;
  for (int n = 1; n <= kNutrientCount; ++n) {
    const Limits& l = bounds.Nutrients[n];
    if (l.Low) refs.push_back({BoundRef::Nutrient, n, true, *l.Low});
    if (l.High) refs.push_back({BoundRef::Nutrient, n, false, *l.High});
  }
  for (int r = 0; r < DesignRatio::Count; ++r) {
    const Limits& l = bounds.Ratios[r];
    if (l.Low) refs.push_back({BoundRef::Ratio, r, true, *l.Low});
    if (l.High) refs.push_back({BoundRef::Ratio, r, false, *l.High});
  }
  return refs;
}

// The bounds `ration` breaks by more than a change of `lowerSteps` (for a
// lower limit) or `upperSteps` (for an upper one) of kAmountStep on every
// changeable slot could.
QStringList BrokenBounds(const DesignInput& in, const RationSlots& ration, double lowerSteps,
                         double upperSteps) {
  const RequirementSet required = CalcRequirements(in.cow);
  const SupplyTotals supply = CalcSupply(in.cow, required, ration, in.prices);
  const SupplyTotals none = CalcSupply(in.cow, required, {}, in.prices);
  QStringList broken;
  for (const BoundRef& b : BoundsOf(in.bounds)) {
    const double steps = b.lower ? lowerSteps : upperSteps;
    double tolerance = 1e-6;
    for (int s = 1; s <= kSlotCount; ++s) {
      if (!ration[s].IsOccupied() || in.limits[s].Locked) continue;
      RationSlots one{};
      one[s] = ration[s];
      one[s].Amount = 1;
      const SupplyTotals perKg = CalcSupply(in.cow, required, one, in.prices);
      tolerance += steps * kAmountStep * std::abs(Margin(b, perKg) - Margin(b, none));
    }
    const double margin = Margin(b, supply);
    if (b.lower ? margin < -tolerance : margin > tolerance) {
      broken << BoundText(b, ration) + u": "_s + QString::number(BoundValue(b, supply));
    }
  }
  return broken;
}

}  // namespace

class TestLeastCost : public QObject {
  Q_OBJECT

 private slots:
  void designsTheHandWorkedOptimum_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < Cases().size(); ++i) {
      QTest::newRow(Cases()[i].name) << int(i);
    }
  }
  void designsTheHandWorkedOptimum() {
    QFETCH(int, index);
    const Case& c = Cases()[index];
    DesignInput in{kCow, {}, {}, {}, {}};
    c.setUp(in);
    const DesignResult r = DesignLeastCost(in, *MakeGlpkSolver());

    QCOMPARE(r.outcome, c.outcome);
    QVERIFY2(std::abs(r.exactCost - c.exactCost) < 0.01,
             qPrintable(u"cost %1"_s.arg(r.exactCost, 0, 'f', 4)));
    for (const auto& [slot, kg] : c.amounts) {
      // Slot 0 stands for the whole ration, where the split is free.
      double amount = 0;
      for (int s = 1; s <= kSlotCount; ++s) {
        if (slot == 0 || s == slot) amount += r.ration[s].Amount;
      }
      // Rounding, and a step up where rounding fell short of a lower bound.
      QVERIFY2(std::abs(amount - kg) <= 0.021,
               qPrintable(u"slot %1: %2 kg, not %3"_s.arg(slot).arg(amount).arg(kg)));
    }
    for (int s = 1; s <= kSlotCount; ++s) {
      const double steps = r.ration[s].Amount / kAmountStep;
      QVERIFY2(std::abs(steps - std::round(steps)) < 1e-3, "amounts are rounded to 0.01 kg");
    }
    if (!c.binding.isEmpty()) {
      QStringList binding;
      for (const BindingBound& b : r.binding) {
        binding << BoundText(b.bound, in.ration) + u" = "_s + QString::number(b.yenPerUnit, 'f', 2);
      }
      QCOMPARE(binding, c.binding);
    }
    if (c.outcome == DesignOutcome::Cheapest) {
      // Rounding may go past an upper limit, never below a lower one.
      QCOMPARE(BrokenBounds(in, r.ration, 0, 1), {});
    }
    QStringList unmet;
    for (const UnmetBound& u : r.unmet) unmet << UnmetText(u);
    QCOMPARE(unmet, c.unmet);
    // The supply shown is that of the rounded amounts.
    const SupplyTotals rounded = CalcSupply(in.cow, CalcRequirements(in.cow), r.ration, in.prices);
    QCOMPARE(r.supply.DailyCost(), rounded.DailyCost());
  }

  // Seeded random rations of two to six feeds like the three above, for
  // random cows, with random slot limits: the design meets every bound
  // within its rounding, and no random ration that meets them all costs less.
  void noFeasibleRandomRationIsCheaper() {
    QRandomGenerator rng(20261216);
    auto uniform = [&rng](double low, double high) {
      return low + rng.generateDouble() * (high - low);
    };
    const FeedValues* bases[] = {&kHay, &kMix, &kCorn};
    int designed = 0, feasibleFound = 0;
    for (int round = 0; round < 40; ++round) {
      DesignInput in{{uniform(450, 750), double(rng.bounded(1, 5)), double(rng.bounded(0, 46)),
                      uniform(3, 4.5), 0, 0},
                     {},
                     {},
                     DefaultLeastCostBounds(),
                     {}};
      const int feeds = rng.bounded(2, 7);
      for (int f = 0; f < feeds; ++f) {
        const int slot = 1 + f * 3;
        FeedValues v = *bases[rng.bounded(3)];
        for (int k = 1; k <= kComponentCount; ++k) v[k] *= float(uniform(0.7, 1.3));
        PutFeed(in, slot, v, float(uniform(0, 10)));
        if (rng.bounded(5) == 0) in.limits[slot].Max = uniform(2, 15);
        if (rng.bounded(8) == 0) in.limits[slot].Locked = true;
      }
      const DesignResult r = DesignLeastCost(in, *MakeGlpkSolver());
      if (r.outcome != DesignOutcome::Cheapest) continue;
      ++designed;
      QCOMPARE(BrokenBounds(in, r.ration, 1, 1), {});

      for (int trial = 0; trial < 2000; ++trial) {
        RationSlots ration = in.ration;
        const bool nearOptimum = trial % 2 == 0;
        for (int s = 1; s <= kSlotCount; ++s) {
          if (!ration[s].IsOccupied() || in.limits[s].Locked) continue;
          const double high = in.limits[s].Max.value_or(30);
          const double a = nearOptimum ? r.ration[s].Amount * uniform(0.8, 1.2) : uniform(0, high);
          ration[s].Amount = float(std::min(a, high));
        }
        if (!BrokenBounds(in, ration, 0, 0).isEmpty()) continue;
        ++feasibleFound;
        const float cost = CalcRationCost(ration, in.prices);
        QVERIFY2(cost >= r.exactCost - 0.01,
                 qPrintable(u"round %1: %2 yen < %3"_s.arg(round).arg(cost).arg(r.exactCost)));
      }
    }
    QVERIFY(designed >= 10);
    QVERIFY(feasibleFound >= 100);
  }

  void emptyRationHasNothingToDesign() {
    DesignInput in{kCow, {}, {}, DefaultLeastCostBounds(), {}};
    QCOMPARE(DesignLeastCost(in, *MakeGlpkSolver()).outcome, DesignOutcome::Failed);
  }
};

QTEST_GUILESS_MAIN(TestLeastCost)
#include "tst_leastcost.moc"
