// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>
#include <cmath>
#include <functional>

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

// How far a supply is inside one bound, as a linear function of the amounts:
// the sufficiency less the limit; a ratio's value less the limit, times its
// denominator (DM in kg, DCP or P in g). Positive = inside for a lower limit.
double Margin(const BoundRef& b, const SupplyTotals& s) {
  if (b.kind == BoundRef::Nutrient) return s.Sufficiency[b.index] - b.limit;
  if (b.index == DesignRatio::Nr) return 1000 * s.Supplied[kTDN] - (1 + b.limit) * s.Supplied[kDCP];
  if (b.index == DesignRatio::CaPerP) return s.Supplied[kCa] - b.limit * s.Supplied[kP];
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

// ---- an independent solver: the vertices of the feasible region ----

// A function of the changeable slots' amounts that is linear: its value at
// no amounts and its change per kg of each.
struct Affine {
  double constant = 0;
  std::vector<double> perKg;
  double at(const std::vector<double>& x) const {
    double v = constant;
    for (std::size_t j = 0; j < x.size(); ++j) v += perKg[j] * x[j];
    return v;
  }
};

// The changeable slots of a design and the ration with every one at 0.
struct Space {
  std::vector<int> changeable;
  RationSlots base;
};

Space SpaceOf(const DesignInput& in) {
  Space space{{}, in.ration};
  for (int s = 1; s <= kSlotCount; ++s) {
    if (!in.ration[s].IsOccupied() || in.limits[s].Locked) continue;
    space.changeable.push_back(s);
    space.base[s].Amount = 0;
  }
  return space;
}

// `f` of the supply, taken apart by the supply calculation itself.
Affine AffineOf(const DesignInput& in, const Space& space,
                const std::function<double(const SupplyTotals&)>& f) {
  const RequirementSet required = CalcRequirements(in.cow);
  Affine a;
  a.constant = f(CalcSupply(in.cow, required, space.base, in.prices));
  for (int s : space.changeable) {
    RationSlots one = space.base;
    one[s].Amount = 1;
    a.perKg.push_back(f(CalcSupply(in.cow, required, one, in.prices)) - a.constant);
  }
  return a;
}

// Constraints g(x) >= 0: each bound's margin (negated for an upper limit)
// and each slot's limits.
std::vector<Affine> ConstraintsOf(const DesignInput& in, const Space& space,
                                  const std::vector<BoundRef>& bounds) {
  std::vector<Affine> g;
  for (const BoundRef& b : bounds) {
    const double sign = b.lower ? 1 : -1;
    g.push_back(AffineOf(in, space, [&](const SupplyTotals& s) { return sign * Margin(b, s); }));
  }
  const std::size_t n = space.changeable.size();
  for (std::size_t j = 0; j < n; ++j) {
    const SlotLimits& l = in.limits[space.changeable[j]];
    Affine low{-std::max(0.0, l.Min), std::vector<double>(n, 0)};
    low.perKg[j] = 1;
    g.push_back(low);
    if (l.Max) {
      Affine high{*l.Max, std::vector<double>(n, 0)};
      high.perKg[j] = -1;
      g.push_back(high);
    }
  }
  return g;
}

// Solves A x = b by Gaussian elimination; none when A is singular.
std::optional<std::vector<double>> SolveSquare(std::vector<std::vector<double>> a,
                                               std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r) {
      if (std::abs(a[r][c]) > std::abs(a[pivot][c])) pivot = r;
    }
    if (std::abs(a[pivot][c]) < 1e-12) return std::nullopt;
    std::swap(a[c], a[pivot]);
    std::swap(b[c], b[pivot]);
    for (std::size_t r = 0; r < n; ++r) {
      if (r == c) continue;
      const double f = a[r][c] / a[c][c];
      for (std::size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  for (std::size_t c = 0; c < n; ++c) b[c] /= a[c][c];
  return b;
}

// The best of `objective` over every vertex where n constraints hold as
// equalities and all hold; none when no vertex is feasible. The regions of
// the cases are bounded where the optimum lies, so a vertex holds it.
std::optional<double> BestVertex(const std::vector<Affine>& g, const Affine& objective,
                                 bool maximise) {
  const std::size_t n = objective.perKg.size();
  std::optional<double> best;
  std::vector<std::size_t> pick(n);
  std::function<void(std::size_t, std::size_t)> choose = [&](std::size_t depth, std::size_t from) {
    if (depth == n) {
      std::vector<std::vector<double>> a;
      std::vector<double> b;
      for (std::size_t k : pick) {
        a.push_back(g[k].perKg);
        b.push_back(-g[k].constant);
      }
      const auto x = SolveSquare(a, b);
      if (!x) return;
      for (const Affine& c : g) {
        if (c.at(*x) < -1e-7 * (1 + std::abs(c.constant))) return;
      }
      const double v = objective.at(*x);
      if (!best || (maximise ? v > *best : v < *best)) best = v;
      return;
    }
    for (std::size_t k = from; k < g.size(); ++k) {
      pick[depth] = k;
      choose(depth + 1, k + 1);
    }
  };
  choose(0, 0);
  return best;
}

// The cheapest daily cost over the vertices.
std::optional<double> CheapestByVertices(const DesignInput& in) {
  const Space space = SpaceOf(in);
  const Affine cost = AffineOf(in, space, [](const SupplyTotals& s) { return s.DailyCost(); });
  return BestVertex(ConstraintsOf(in, space, BoundsOf(in.bounds)), cost, false);
}

// The best sufficiency a nutrient bound reaches over the vertices of the
// slots' limits and the bounds pulling the other way: the other side's
// nutrient limits and every ratio limit.
std::optional<double> ReachByVertices(const DesignInput& in, const BoundRef& target) {
  const Space space = SpaceOf(in);
  std::vector<BoundRef> against;
  for (const BoundRef& b : BoundsOf(in.bounds)) {
    if (b == target) continue;
    if (b.kind == BoundRef::Ratio || b.lower != target.lower) against.push_back(b);
  }
  const Affine value =
      AffineOf(in, space, [&](const SupplyTotals& s) { return s.Sufficiency[target.index]; });
  return BestVertex(ConstraintsOf(in, space, against), value, target.lower);
}

struct Case {
  const char* name;
  std::function<void(DesignInput&)> setUp;
  DesignOutcome outcome;
  QStringList binding;  // "bound text = yen per unit", rounded to 0.01, in the design's order
  QStringList said;     // the unreachable bounds' texts, or the refusal
};

// The cases: each optimum is checked against the vertices, each text as the
// dialog says it.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"two feeds: corn gives TDN cheaper",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay);
         PutFeed(in, 11, kCorn);
         in.bounds = TdnAtLeast100();
       },
       DesignOutcome::Cheapest,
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
       {u"TDN 下限 100 % = 9.01"_s, u"ADF/DM 下限 19 % = 8.14"_s},
       {}},
      {"locked slot keeps its amount",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay, 10);
         PutFeed(in, 11, kCorn, 3);
         in.bounds = TdnAtLeast100();
         in.limits[1].Locked = true;
       },
       DesignOutcome::Cheapest,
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
       {u"CP 下限 100 % = 4.59"_s, u"TDN 下限 100 % = 6.01"_s, u"ADF/DM 下限 19 % = 2.58"_s},
       {}},
      {"degenerate tie: the same corn twice",
       [](DesignInput& in) {
         PutFeed(in, 3, kCorn);
         PutFeed(in, 13, kCorn);
         in.bounds = TdnAtLeast100();
       },
       DesignOutcome::Cheapest,
       {u"TDN 下限 100 % = 7.96"_s},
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
       {u"TDN 下限 100 % = 11.32"_s},
       {}},
      {"rounding at a binding DM limit: the mix fills what the hay cannot",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay);
         PutFeed(in, 11, kMix);
         in.prices[1] = {1, 20};
         in.prices[11] = {1, 48};
         in.bounds = DefaultLeastCostBounds();
         in.bounds.Nutrients[kTDN] = {100, std::nullopt};
       },
       DesignOutcome::Cheapest,
       {u"DM 上限 100 % = -8.81"_s, u"TDN 下限 100 % = 15.61"_s},
       {}},
      {"new bounds: NR, upper CP and P, lower DM, LDM/DM, Ca/P",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay);
         PutFeed(in, 2, kMix);
         PutFeed(in, 11, kCorn);
         in.bounds = TdnAtLeast100();
         in.bounds.Nutrients[kCP] = {100, 115};
         in.bounds.Nutrients[kP] = {std::nullopt, 160};
         in.bounds.Nutrients[kDM].Low = 95;
         in.bounds.Ratios[DesignRatio::Nr] = {4.5, 7};
         in.bounds.Ratios[DesignRatio::LdmPerDm].Low = 40;
         in.bounds.Ratios[DesignRatio::CaPerP].Low = 1.2;
       },
       DesignOutcome::Cheapest,
       {u"DM 下限 95 % = 2.39"_s, u"CP 下限 100 % = 4.63"_s, u"TDN 下限 100 % = 4.00"_s},
       {}},
      // Cow A on hay alone at 30 yen per kg with the default bounds: TDN
      // reaches only 88.5 % before DM reaches 100 %, which stops it, and so
      // do CP, DCP, Ca and P. TDN's upper limit, pushed over by DCP's lower
      // one, is left to DCP's line.
      {"infeasible: hay alone cannot give TDN within DM",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay);
         in.prices[1] = {1, 30};
         in.bounds = DefaultLeastCostBounds();
       },
       DesignOutcome::Nearest,
       {},
       {u"CP 下限 100 % に届きません：最大 88.1 %（止めている範囲：DM 上限 100 %）"_s,
        u"DCP 下限 100 % に届きません：最大 68.8 %（止めている範囲：DM 上限 100 %）"_s,
        u"TDN 下限 100 % に届きません：最大 88.5 %（止めている範囲：DM 上限 100 %）"_s,
        u"Ca 下限 100 % に届きません：最大 91.1 %（止めている範囲：DM 上限 100 %）"_s,
        u"P 下限 100 % に届きません：最大 91.2 %（止めている範囲：DM 上限 100 %）"_s}},
      {"infeasible: a lock pushes DM over its limit",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay, 30);
         PutFeed(in, 11, kCorn);
         in.bounds = TdnAtLeast100();
         in.bounds.Nutrients[kDM].High = 100;
         in.limits[1].Locked = true;
       },
       DesignOutcome::Nearest,
       {},
       {u"DM 上限 100 % を超えます：最小 119.9 %（押し上げている範囲：01 feed 1 固定 30.00 kg）"_s}},
      {"infeasible: Ca/P out of the feeds' reach",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay);
         PutFeed(in, 11, kCorn);
         in.bounds = TdnAtLeast100();
         in.bounds.Ratios[DesignRatio::CaPerP].Low = 2;
       },
       DesignOutcome::Nearest,
       {},
       {u"Ca/P 下限 2 に届きません：最大 1.67（給与飼料の成分で決まります）"_s}},
      {"nothing to change: every slot locked",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay, 5);
         in.bounds = NoBounds();
         in.limits[1].Locked = true;
       },
       DesignOutcome::Cheapest,
       {u"01 feed 1 固定 5.00 kg = 40.00"_s},
       {}},
      {"minimum above maximum is refused",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay);
         in.ration[1].Name = u"乾草  "_s;
         in.limits[1] = {5, 3, false};
       },
       DesignOutcome::Refused,
       {},
       {u"01 乾草 の最小が最大を超えています。"_s}},
      {"a negative price is refused, naming the slot",
       [](DesignInput& in) {
         PutFeed(in, 1, kHay);
         PutFeed(in, 3, kCorn);
         in.ration[3].Name = u"圧ぺんトウモロコシ"_s;
         in.prices[3] = {20, -100};
       },
       DesignOutcome::Refused,
       {},
       {u"03 圧ぺんトウモロコシ の価格が負の値です（-5.00 円/kg）。飼料価格で直してから設計してください。"_s}},
      {"nothing to design",
       [](DesignInput& in) { in.bounds = DefaultLeastCostBounds(); },
       DesignOutcome::Refused,
       {},
       {u"設計する給与飼料がありません。"_s}},
  };
  return cases;
}

}  // namespace

class TestLeastCost : public QObject {
  Q_OBJECT

 private slots:
  void designsTheIndependentOptimum_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < Cases().size(); ++i) {
      QTest::newRow(Cases()[i].name) << int(i);
    }
  }
  void designsTheIndependentOptimum() {
    QFETCH(int, index);
    const Case& c = Cases()[index];
    DesignInput in{kCow, {}, {}, {}, {}};
    c.setUp(in);
    const DesignResult r = DesignLeastCost(in, *MakeGlpkSolver());
    QCOMPARE(r.outcome, c.outcome);

    QStringList said;
    if (r.outcome == DesignOutcome::Refused) said << r.message;
    for (const UnreachableBound& u : r.unreachable) said << UnreachableText(u, in.ration);
    QCOMPARE(said, c.said);
    if (r.outcome == DesignOutcome::Refused) return;

    for (int s = 1; s <= kSlotCount; ++s) {
      if (!in.ration[s].IsOccupied() || in.limits[s].Locked) continue;
      const double steps = r.ration[s].Amount / kAmountStep;
      QVERIFY2(std::abs(steps - std::round(steps)) < 1e-3, "amounts are whole 0.01 kg steps");
    }
    const SupplyTotals rounded = CalcSupply(in.cow, CalcRequirements(in.cow), r.ration, in.prices);
    QCOMPARE(r.supply.DailyCost(), rounded.DailyCost());

    if (r.outcome == DesignOutcome::Cheapest) {
      const std::optional<double> cheapest = CheapestByVertices(in);
      QVERIFY(cheapest);
      QVERIFY2(std::abs(r.exactCost - *cheapest) < 1e-6 * (1 + *cheapest),
               qPrintable(u"cost %1, the vertices %2"_s.arg(r.exactCost).arg(*cheapest)));
      // The rounded amounts meet every bound as it is shown, cost no less
      // than the optimum, and no more than a step of each slot would add.
      QVERIFY(r.roundingMisses.empty());
      for (const BoundRef& b : BoundsOf(in.bounds)) {
        QVERIFY2(BoundMet(b, BoundValue(b, rounded)), qPrintable(BoundText(b, in.ration)));
      }
      double stepCost = 0;
      for (int s = 1; s <= kSlotCount; ++s) stepCost += kAmountStep * PricePerKg(in.prices[s]);
      QVERIFY(rounded.DailyCost() >= r.exactCost - 1e-3);
      QVERIFY(rounded.DailyCost() <= r.exactCost + stepCost + 1e-3);
    } else {
      // Each nutrient bound out of reach reaches what the vertices reach.
      for (const UnreachableBound& u : r.unreachable) {
        if (u.bound.kind != BoundRef::Nutrient) continue;
        const std::optional<double> reach = ReachByVertices(in, u.bound);
        QVERIFY(reach);
        QVERIFY2(std::abs(u.best - *reach) < 1e-6 * (1 + *reach),
                 qPrintable(u"%1 against %2"_s.arg(u.best).arg(*reach)));
      }
      for (const UnmetBound& u : r.nearestUnmet) QVERIFY(!BoundMet(u.bound, u.reached));
    }
    // Every case states which bounds bind; none is an answer too.
    QStringList binding;
    for (const BindingBound& b : r.binding) {
      binding << BoundText(b.bound, in.ration) + u" = "_s + QString::number(b.yenPerUnit, 'f', 2);
    }
    QCOMPARE(binding, c.binding);
  }

  // Corn gives TDN at 56.25 yen per kg of TDN, hay at 80: the hay would enter
  // 11.875 yen per kg cheaper (40 − 0.5 × 56.25); the corn stays alone up to
  // 64 yen per kg (0.8 × 80), down to 0 (below it, the more the better).
  // TDN's 7.96 yen per % holds from 0 % upwards.
  void sensitivityFromTheBasis() {
    DesignInput in{kCow, {}, {}, TdnAtLeast100(), {}};
    PutFeed(in, 1, kHay);
    PutFeed(in, 11, kCorn);
    const DesignResult r = DesignLeastCost(in, *MakeGlpkSolver());
    QCOMPARE(r.slotPrices.size(), std::size_t(2));
    const SlotSensitivity& hay = r.slotPrices[0];
    const SlotSensitivity& corn = r.slotPrices[1];
    QVERIFY(hay.cheaperToEnter && !hay.priceRange);
    QVERIFY(std::abs(*hay.cheaperToEnter - (40 - 0.5 * 45 / 0.8)) < 1e-4);
    QVERIFY(corn.priceRange && !corn.cheaperToEnter);
    QVERIFY(std::abs(corn.priceRange->low.value_or(-1)) < 1e-6);
    QVERIFY(std::abs(*corn.priceRange->high - 0.8 * 40 / 0.5) < 1e-4);
    QCOMPARE(r.binding.size(), std::size_t(1));
    QVERIFY(r.binding[0].range);
    QVERIFY(std::abs(r.binding[0].range->low.value_or(-1)) < 1e-6);
    QVERIFY(!r.binding[0].range->high);
  }

  // The solver tells its outcomes apart.
  void solverOutcomes() {
    const auto solver = MakeGlpkSolver();
    LpProblem unbounded{{{-1, 0, std::nullopt}}, {}};
    QCOMPARE(solver->Solve(unbounded).status, LpStatus::Unbounded);
    LpProblem infeasible{{{1, 0, 5}}, {{{1}, 6, std::nullopt}}};
    QCOMPARE(solver->Solve(infeasible).status, LpStatus::Infeasible);
    LpProblem whole{{{1, 0, std::nullopt, true}}, {{{2}, 3, std::nullopt}}};
    const LpResult r = solver->Solve(whole);
    QCOMPARE(r.status, LpStatus::Optimal);
    QCOMPARE(r.values[0], 2.0);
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
};

QTEST_GUILESS_MAIN(TestLeastCost)
#include "tst_leastcost.moc"
