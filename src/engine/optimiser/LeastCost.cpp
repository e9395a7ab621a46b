// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimiser/LeastCost.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/Components.h"
#include "core/Text.h"

using namespace Qt::StringLiterals;

namespace {

const QString kRatioNames[] = {u"CF/DM"_s, u"ADF/DM"_s, u"NDF/DM"_s,
                               u"NR"_s,    u"LDM/DM"_s, u"Ca/P"_s};

using SlotValues = std::array<double, kSlotCount + 1>;

// What one kg as fed of a slot adds to a component, as the supply
// calculation sums it.
double SupplyPerKg(const RationSlot& slot, int c) { return ComponentSupply(slot, c, 1); }

// A ratio as scale × numerator ÷ denominator + offset, both sums over the
// slots: a share of DM is 100 × part ÷ DM in kg, NR is 1000 × TDN in kg ÷
// DCP in g − 1, Ca/P is Ca in g ÷ P in g.
struct RatioTerms {
  double scale;
  double offset;
  double unit;  // one unit of the limit: 1 % point, 0.1 of NR or Ca/P
  int denominatorNutrient;
};

RatioTerms TermsOf(int ratio) {
  switch (ratio) {
    case DesignRatio::Nr: return {1000, -1, 0.1, kDCP};
    case DesignRatio::CaPerP: return {1, 0, 0.1, kP};
    default: return {100, 0, 1, kDM};
  }
}

double RatioNumeratorPerKg(int ratio, const RationSlot& slot, int s) {
  switch (ratio) {
    case DesignRatio::CfPerDm: return SupplyPerKg(slot, kCF);
    case DesignRatio::AdfPerDm: return SupplyPerKg(slot, kADF);
    case DesignRatio::NdfPerDm: return SupplyPerKg(slot, kNDF);
    case DesignRatio::Nr: return SupplyPerKg(slot, kTDN);
    case DesignRatio::LdmPerDm: return s <= kSlotsPerGrid ? SupplyPerKg(slot, kDM) : 0;
    default: return SupplyPerKg(slot, kCa);
  }
}

double RatioDenominatorPerKg(int ratio, const RationSlot& slot) {
  return SupplyPerKg(slot, TermsOf(ratio).denominatorNutrient);
}

// The tolerance of a bound: just under half of its last shown decimal.
double ShownTolerance(const BoundRef& b) { return 0.49 * std::pow(10.0, -BoundDecimals(b)); }

// A bound as one linear row over the slots: the row's value is the sum of
// perKg × amount, held at or above `rhs` (lower) or at or below it (upper).
// Nutrient rows are in % of the requirement; a ratio's row is scale ×
// numerator − (limit − offset) × denominator, against 0.
struct BoundRow {
  BoundRef ref;
  SlotValues perKg{};
  double rhs = 0;
  double weight = 1;  // a shortfall's weight in the nearest ration, about % points
};

// The rows of the bounds; `relaxed` moves each limit out by its tolerance,
// so that a row holds exactly when the bound is met as shown.
std::vector<BoundRow> BuildRows(const DesignInput& in, const RequirementSet& required,
                                bool relaxed) {
  std::vector<BoundRow> rows;
  auto add = [&](BoundRef ref, auto perKgOf, double rhs, double weight) {
    BoundRow row{ref, {}, rhs, weight};
    for (int s = 1; s <= kSlotCount; ++s) {
      if (in.ration[s].IsOccupied()) row.perKg[s] = perKgOf(in.ration[s], s);
    }
    rows.push_back(row);
  };
  auto limitOf = [relaxed](const BoundRef& ref) {
    if (!relaxed) return ref.limit;
    return ref.lower ? ref.limit - ShownTolerance(ref) : ref.limit + ShownTolerance(ref);
  };
  for (int n = 1; n <= kNutrientCount; ++n) {
    if (!(required[n] > 0)) continue;
    const Limits& l = in.bounds.Nutrients[n];
    auto perKg = [&](const RationSlot& slot, int) {
      return 100 * SupplyPerKg(slot, n) / required[n];
    };
    for (const auto& [limit, lower] : {std::pair{l.Low, true}, std::pair{l.High, false}}) {
      if (!limit) continue;
      const BoundRef ref{BoundRef::Nutrient, n, lower, *limit};
      add(ref, perKg, limitOf(ref), 1);
    }
  }
  for (int r = 0; r < DesignRatio::Count; ++r) {
    const Limits& l = in.bounds.Ratios[r];
    const RatioTerms terms = TermsOf(r);
    const double denominator = required[terms.denominatorNutrient];
    const double weight = denominator > 0 ? 1 / (terms.unit * denominator) : 1;
    for (const auto& [limit, lower] : {std::pair{l.Low, true}, std::pair{l.High, false}}) {
      if (!limit) continue;
      const BoundRef ref{BoundRef::Ratio, r, lower, *limit};
      const double v = limitOf(ref) - terms.offset;
      add(
          ref,
          [&](const RationSlot& slot, int s) {
            return terms.scale * RatioNumeratorPerKg(r, slot, s) -
                   v * RatioDenominatorPerKg(r, slot);
          },
          0, weight);
    }
  }
  return rows;
}

// The slots a design may change, in slot order, and each one's column.
struct Columns {
  std::vector<int> slotOf;  // the slot of each column
  LpProblem problem;
};

LpRow RowOver(const BoundRow& row, const std::vector<int>& slotOf) {
  LpRow lp;
  for (int s : slotOf) lp.coefficients.push_back(row.perKg[s]);
  (row.ref.lower ? lp.low : lp.high) = row.rhs;
  return lp;
}

Columns BuildColumns(const DesignInput& in, const std::vector<BoundRow>& rows) {
  Columns c;
  for (int s = 1; s <= kSlotCount; ++s) {
    if (!in.ration[s].IsOccupied()) continue;
    const SlotLimits& limits = in.limits[s];
    LpColumn column;
    column.cost = PricePerKg(in.prices[s]);
    if (limits.Locked) {
      column.low = in.ration[s].Amount;
      column.high = column.low;
    } else {
      column.low = std::max(0.0, limits.Min);
      column.high = limits.Max;
    }
    c.slotOf.push_back(s);
    c.problem.columns.push_back(column);
  }
  for (const BoundRow& row : rows) c.problem.rows.push_back(RowOver(row, c.slotOf));
  return c;
}

SlotValues AmountsOf(const Columns& columns, const std::vector<double>& values) {
  SlotValues amounts{};
  for (std::size_t j = 0; j < columns.slotOf.size(); ++j) amounts[columns.slotOf[j]] = values[j];
  return amounts;
}

RationSlots WithAmounts(RationSlots ration, const SlotValues& amounts,
                        const std::vector<int>& slotOf) {
  for (int s : slotOf) ration[s].Amount = static_cast<float>(amounts[s]);
  return ration;
}

// The nearest ration: each bound row gets a shortfall column that takes up
// what the slots cannot give. First the smallest weighted shortfall, then the
// cheapest amounts that keep it.
LpResult SolveNearest(const LpProblem& strict, const std::vector<BoundRow>& rows,
                      const LpSolver& solver) {
  const std::size_t slotColumns = strict.columns.size();
  LpProblem p = strict;
  for (LpColumn& c : p.columns) c.cost = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    p.columns.push_back({rows[i].weight, 0, std::nullopt});
    for (std::size_t k = 0; k < rows.size(); ++k) {
      p.rows[k].coefficients.push_back(k == i ? (rows[i].ref.lower ? 1.0 : -1.0) : 0.0);
    }
  }
  const LpResult nearest = solver.Solve(p);
  if (!nearest.optimal()) return nearest;

  LpRow keep;
  for (std::size_t j = 0; j < p.columns.size(); ++j) {
    keep.coefficients.push_back(j < slotColumns ? 0.0 : p.columns[j].cost);
  }
  keep.high = nearest.objective + 1e-7 * (1 + nearest.objective);
  p.rows.push_back(keep);
  for (std::size_t j = 0; j < p.columns.size(); ++j) {
    p.columns[j].cost = j < slotColumns ? strict.columns[j].cost : 0.0;
  }
  LpResult cheapest = solver.Solve(p);
  if (!cheapest.optimal()) return nearest;
  cheapest.values.resize(slotColumns);
  return cheapest;
}

// The slot limit that holds a column where it is, if any: its lock, its
// maximum, or a minimum above 0.
std::optional<BoundRef> SlotLimitAt(const DesignInput& in, int s, double value) {
  const SlotLimits& limits = in.limits[s];
  constexpr double kNear = 1e-7;
  if (limits.Locked) return BoundRef{BoundRef::SlotLock, s, true, in.ration[s].Amount};
  if (limits.Max && std::abs(value - *limits.Max) <= kNear * (1 + *limits.Max)) {
    return BoundRef{BoundRef::SlotMax, s, false, *limits.Max};
  }
  if (limits.Min > 0 && std::abs(value - limits.Min) <= kNear * (1 + limits.Min)) {
    return BoundRef{BoundRef::SlotMin, s, true, limits.Min};
  }
  return std::nullopt;
}

// Whether `other` pulls against reaching `target`: the other side's nutrient
// limits, and every ratio limit (a ratio holds the feeds in proportion).
bool PullsAgainst(const BoundRef& other, const BoundRef& target) {
  if (other == target) return false;
  return other.kind == BoundRef::Ratio || other.lower != target.lower;
}

constexpr double kZeroDual = 1e-9;

// The best value a nutrient bound can reach: its sufficiency, largest (for a
// lower limit) or smallest, over the slots' limits and the rows pulling
// against it; the rows and slot limits with a dual value stop it there.
std::optional<UnreachableBound> ReachNutrient(const DesignInput& in, const Columns& columns,
                                              const std::vector<BoundRow>& rows,
                                              const BoundRow& target, const LpSolver& solver) {
  LpProblem p;
  p.maximise = target.ref.lower;
  p.columns = columns.problem.columns;
  for (std::size_t j = 0; j < columns.slotOf.size(); ++j) {
    p.columns[j].cost = target.perKg[columns.slotOf[j]];
  }
  std::vector<const BoundRow*> used;
  for (const BoundRow& row : rows) {
    if (!PullsAgainst(row.ref, target.ref)) continue;
    p.rows.push_back(RowOver(row, columns.slotOf));
    used.push_back(&row);
  }
  const LpResult r = solver.Solve(p);
  if (!r.optimal()) return std::nullopt;
  UnreachableBound u{target.ref, r.objective, {}};
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (std::abs(r.rowDuals[i]) > kZeroDual) u.stoppedBy.push_back(used[i]->ref);
  }
  for (std::size_t j = 0; j < columns.slotOf.size(); ++j) {
    if (std::abs(r.columnDuals[j]) <= kZeroDual) continue;
    if (auto limit = SlotLimitAt(in, columns.slotOf[j], r.values[j])) u.stoppedBy.push_back(*limit);
  }
  return u;
}

// The best value a ratio bound can reach. A ratio of two sums is no linear
// function of the amounts; with y = t × amounts and the denominator held at
// 1 it is (Charnes and Cooper): the columns are y per slot and t, each slot
// limit a row y − t × limit, each nutrient row a·y − t × rhs.
std::optional<UnreachableBound> ReachRatio(const DesignInput& in, const Columns& columns,
                                           const std::vector<BoundRow>& rows,
                                           const BoundRow& target, const LpSolver& solver) {
  const int ratio = target.ref.index;
  const RatioTerms terms = TermsOf(ratio);
  const std::size_t n = columns.slotOf.size();
  LpProblem p;
  p.maximise = target.ref.lower;
  for (int s : columns.slotOf) {
    p.columns.push_back({RatioNumeratorPerKg(ratio, in.ration[s], s), 0, std::nullopt});
  }
  p.columns.push_back({0, 0, std::nullopt});  // t
  auto row = [&](std::vector<double> coefficients, std::optional<double> low,
                 std::optional<double> high) {
    p.rows.push_back({coefficients, low, high});
  };

  std::vector<double> denominator;
  for (int s : columns.slotOf) denominator.push_back(RatioDenominatorPerKg(ratio, in.ration[s]));
  denominator.push_back(0);
  row(denominator, 1, 1);

  std::vector<BoundRef> refs;  // the bound of each row after the first
  for (std::size_t j = 0; j < n; ++j) {
    const LpColumn& c = columns.problem.columns[j];
    std::vector<double> coefficients(n + 1, 0);
    coefficients[j] = 1;
    if (c.high) {
      coefficients[n] = -*c.high;
      row(coefficients, c.high == c.low ? std::optional(0.0) : std::nullopt, 0);
      refs.push_back(*SlotLimitAt(in, columns.slotOf[j], *c.high));
    }
    if (c.low > 0 && c.high != c.low) {
      coefficients[n] = -c.low;
      row(coefficients, 0, std::nullopt);
      refs.push_back(*SlotLimitAt(in, columns.slotOf[j], c.low));
    }
  }
  for (const BoundRow& b : rows) {
    if (!PullsAgainst(b.ref, target.ref)) continue;
    LpRow lp = RowOver(b, columns.slotOf);
    lp.coefficients.push_back(-b.rhs);
    if (lp.low) lp.low = 0;
    if (lp.high) lp.high = 0;
    p.rows.push_back(lp);
    refs.push_back(b.ref);
  }
  const LpResult r = solver.Solve(p);
  if (!r.optimal()) return std::nullopt;
  UnreachableBound u{target.ref, terms.scale * r.objective + terms.offset, {}};
  for (std::size_t i = 1; i < p.rows.size(); ++i) {
    if (std::abs(r.rowDuals[i]) > kZeroDual) u.stoppedBy.push_back(refs[i - 1]);
  }
  return u;
}

// Each bound that is out of reach on its own. A bound held only by bounds
// that tell the cause themselves is left to them: an upper limit pushed over
// by lower limits out of reach (TDN cannot keep under 110 % because DCP's
// lower limit pushes it, while DCP cannot reach its limit for DM's upper
// one), and any bound held by bounds that the feeds alone keep out of reach
// (nothing can be fed at a Ca/P no feed has). Where two bounds stop each
// other, the one told first (a lower limit) tells it.
std::vector<UnreachableBound> UnreachableBounds(const DesignInput& in, const Columns& columns,
                                                const std::vector<BoundRow>& rows,
                                                const LpSolver& solver) {
  std::vector<UnreachableBound> all;
  for (bool lower : {true, false}) {
    for (const BoundRow& row : rows) {
      if (row.ref.lower != lower) continue;
      const auto reach = row.ref.kind == BoundRef::Nutrient
                             ? ReachNutrient(in, columns, rows, row, solver)
                             : ReachRatio(in, columns, rows, row, solver);
      if (reach && !BoundMet(row.ref, reach->best)) all.push_back(*reach);
    }
  }
  auto names = [](const UnreachableBound& u, const BoundRef& b) {
    return std::find(u.stoppedBy.begin(), u.stoppedBy.end(), b) != u.stoppedBy.end();
  };
  auto entryOf = [&all](const BoundRef& b) {
    return std::find_if(all.begin(), all.end(), [&b](const auto& u) { return u.bound == b; });
  };
  std::vector<UnreachableBound> told;
  for (const UnreachableBound& u : all) {
    const bool mutualTold = std::any_of(told.begin(), told.end(), [&](const auto& earlier) {
      return names(earlier, u.bound) && names(u, earlier.bound);
    });
    const bool causedElsewhere =
        !u.stoppedBy.empty() &&
        std::all_of(u.stoppedBy.begin(), u.stoppedBy.end(), [&](const BoundRef& b) {
          const auto cause = entryOf(b);
          return cause != all.end() &&
                 (cause->stoppedBy.empty() || (!u.bound.lower && cause->bound.lower));
        });
    if (!mutualTold && !causedElsewhere) told.push_back(u);
  }
  return told;
}

// The amounts on the kAmountStep grid: GLPK's branch and bound over whole
// steps of every slot that is not locked, first with the bounds as they are,
// then with the bounds as shown; plain rounding within the slots' limits
// when neither has a solution.
SlotValues RoundAmounts(const DesignInput& in, const Columns& columns,
                        const std::vector<double>& exact, const RequirementSet& required,
                        bool search, const LpSolver& solver) {
  if (search) {
    for (bool relaxed : {false, true}) {
      const std::vector<BoundRow> rows = BuildRows(in, required, relaxed);
      Columns steps = BuildColumns(in, rows);
      for (std::size_t j = 0; j < steps.slotOf.size(); ++j) {
        if (in.limits[steps.slotOf[j]].Locked) continue;
        LpColumn& c = steps.problem.columns[j];
        c.integer = true;
        c.cost *= kAmountStep;
        c.low = std::ceil(c.low / kAmountStep - 1e-9);
        if (c.high) c.high = std::floor(*c.high / kAmountStep + 1e-9);
        for (LpRow& row : steps.problem.rows) row.coefficients[j] *= kAmountStep;
      }
      const LpResult r = solver.Solve(steps.problem);
      if (!r.optimal()) continue;
      SlotValues amounts = AmountsOf(steps, r.values);
      for (int s : steps.slotOf) {
        if (!in.limits[s].Locked) amounts[s] = std::round(amounts[s]) * kAmountStep;
      }
      return amounts;
    }
  }
  SlotValues amounts = AmountsOf(columns, exact);
  for (std::size_t j = 0; j < columns.slotOf.size(); ++j) {
    const int s = columns.slotOf[j];
    if (in.limits[s].Locked) continue;
    const LpColumn& c = columns.problem.columns[j];
    const double floorSteps = std::ceil(c.low / kAmountStep - 1e-9);
    const double ceilSteps = c.high ? std::floor(*c.high / kAmountStep + 1e-9) : HUGE_VAL;
    amounts[s] = std::clamp(std::round(exact[j] / kAmountStep), floorSteps,
                            std::max(floorSteps, ceilSteps)) *
                 kAmountStep;
  }
  return amounts;
}

// The bounds that hold the optimum, per unit of the limit, with the range of
// the limit over which that holds.
std::vector<BindingBound> BindingBounds(const DesignInput& in, const Columns& columns,
                                        const LpResult& lp, const std::vector<BoundRow>& rows) {
  const LpSensitivity& sense = *lp.sensitivity;
  std::vector<BindingBound> binding;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double dual = lp.rowDuals[i];
    if (std::abs(dual) <= kZeroDual) continue;
    const BoundRef& ref = rows[i].ref;
    if (ref.kind == BoundRef::Nutrient) {
      binding.push_back({ref, dual, sense.rowLimitRanges[i]});
      continue;
    }
    // A limit one unit higher moves the row's right-hand side by the
    // denominator's sum times the unit.
    const RatioTerms terms = TermsOf(ref.index);
    double denominator = 0;
    for (std::size_t j = 0; j < columns.slotOf.size(); ++j) {
      const int s = columns.slotOf[j];
      denominator += RatioDenominatorPerKg(ref.index, in.ration[s]) * lp.values[j];
    }
    binding.push_back({ref, dual * denominator * terms.unit, std::nullopt});
  }
  for (std::size_t j = 0; j < columns.slotOf.size(); ++j) {
    const double dual = lp.columnDuals[j];
    if (std::abs(dual) <= kZeroDual) continue;
    if (auto limit = SlotLimitAt(in, columns.slotOf[j], lp.values[j])) {
      binding.push_back({*limit, dual, sense.columnLimitRanges[j]});
    }
  }
  return binding;
}

// The price ranges of the slots from the optimal basis: a slot in the basis
// keeps the design within GLPK's cost range; a slot held at a limit keeps it
// while its reduced cost keeps its sign.
std::vector<SlotSensitivity> SlotSensitivities(const DesignInput& in, const Columns& columns,
                                               const LpResult& lp) {
  const LpSensitivity& sense = *lp.sensitivity;
  std::vector<SlotSensitivity> prices;
  for (std::size_t j = 0; j < columns.slotOf.size(); ++j) {
    const int s = columns.slotOf[j];
    if (in.limits[s].Locked) continue;
    const double price = columns.problem.columns[j].cost;
    const double reduced = lp.columnDuals[j];
    SlotSensitivity slot{s, price, std::nullopt, std::nullopt};
    if (!sense.columnAtLimit[j]) {
      slot.priceRange = sense.costRanges[j];
    } else if (lp.values[j] <= 1e-9 && in.limits[s].Min <= 0) {
      slot.cheaperToEnter = std::max(0.0, reduced);
    } else if (reduced >= 0) {
      slot.priceRange = LpRange{price - reduced, std::nullopt};
    } else {
      slot.priceRange = LpRange{std::nullopt, price - reduced};
    }
    prices.push_back(slot);
  }
  return prices;
}

std::vector<UnmetBound> UnmetBy(const std::vector<BoundRow>& rows, const SupplyTotals& supply) {
  std::vector<UnmetBound> unmet;
  for (const BoundRow& row : rows) {
    const double value = BoundValue(row.ref, supply);
    if (!BoundMet(row.ref, value)) unmet.push_back({row.ref, value});
  }
  return unmet;
}

// Why the design cannot start, if it cannot: no slot to design, a negative
// price, a minimum above its maximum.
QString RefusalOf(const DesignInput& in) {
  bool any = false;
  for (int s = 1; s <= kSlotCount; ++s) {
    if (!in.ration[s].IsOccupied()) continue;
    any = true;
    const double price = PricePerKg(in.prices[s]);
    if (price < 0) {
      return SlotText(s, in.ration) + u" の価格が負の値です（"_s + QString::number(price, 'f', 2) +
             u" 円/kg）。飼料価格で直してから設計してください。"_s;
    }
    const SlotLimits& l = in.limits[s];
    if (!l.Locked && l.Max && l.Min > *l.Max) {
      return SlotText(s, in.ration) + u" の最小が最大を超えています。"_s;
    }
  }
  return any ? QString() : u"設計する給与飼料がありません。"_s;
}

QString LimitText(const BoundRef& b) {
  if (b.kind == BoundRef::Nutrient) return FormatShortest(b.limit) + u" %"_s;
  if (b.kind == BoundRef::Ratio) {
    const bool share = TermsOf(b.index).denominatorNutrient == kDM;
    return FormatShortest(b.limit) + (share ? u" %"_s : QString());
  }
  return QString::number(b.limit, 'f', 2) + u" kg"_s;
}

QString QuantityName(const BoundRef& b) {
  return b.kind == BoundRef::Nutrient ? ComponentName(b.index) : kRatioNames[b.index];
}

}  // namespace

BoxRange BoundBoxRange(BoundRef::Kind kind, int index) {
  switch (kind) {
    case BoundRef::Nutrient: return {0, 300};
    case BoundRef::Ratio:
      return index == DesignRatio::Nr       ? BoxRange{0, 50}
             : index == DesignRatio::CaPerP ? BoxRange{0, 10}
                                            : BoxRange{0, 100};
    default: return {0, 100};
  }
}

int BoundDecimals(const BoundRef& b) { return b.kind == BoundRef::Nutrient ? 1 : 2; }

bool BoundMet(const BoundRef& b, double value) {
  const double shown = QString::number(value, 'f', BoundDecimals(b)).toDouble();
  constexpr double kEqual = 1e-9;
  return b.lower ? shown >= b.limit - kEqual : shown <= b.limit + kEqual;
}

QString BoundValueText(const BoundRef& b, double value) {
  const QString number = QString::number(value, 'f', BoundDecimals(b));
  if (b.kind == BoundRef::Nutrient) return number + u" %"_s;
  if (b.kind == BoundRef::Ratio) {
    return TermsOf(b.index).denominatorNutrient == kDM ? number + u" %"_s : number;
  }
  return number + u" kg"_s;
}

double BoundValue(const BoundRef& bound, const SupplyTotals& supply) {
  if (bound.kind == BoundRef::Nutrient) return supply.Sufficiency[bound.index];
  switch (bound.index) {
    case DesignRatio::CfPerDm: return supply.RationIndicators[Indicator::CfPerDm];
    case DesignRatio::AdfPerDm: return supply.RationIndicators[Indicator::AdfPerDm];
    case DesignRatio::NdfPerDm: return supply.RationIndicators[Indicator::NdfPerDm];
    case DesignRatio::LdmPerDm: return supply.RationIndicators[Indicator::LdmPerDm];
    case DesignRatio::CaPerP:
      return supply.Supplied[kP] > 0 ? supply.Supplied[kCa] / supply.Supplied[kP] : 0;
    default: return supply.RationIndicators[Indicator::Nr];
  }
}

DesignResult DesignLeastCost(const DesignInput& in, const LpSolver& solver) {
  DesignResult result;
  result.ration = in.ration;
  result.message = RefusalOf(in);
  if (!result.message.isEmpty()) return result;

  const RequirementSet required = CalcRequirements(in.cow);
  const std::vector<BoundRow> rows = BuildRows(in, required, false);
  const Columns columns = BuildColumns(in, rows);

  LpResult lp = solver.Solve(columns.problem, true);
  if (lp.status == LpStatus::Unbounded) {
    result.outcome = DesignOutcome::Unbounded;
    result.message = u"費用がいくらでも下がる設計になり、解がありません。"_s;
    return result;
  }
  result.outcome = DesignOutcome::Cheapest;
  if (lp.status == LpStatus::Infeasible) {
    lp = SolveNearest(columns.problem, rows, solver);
    result.outcome = DesignOutcome::Nearest;
  }
  if (!lp.optimal()) {
    result.outcome = DesignOutcome::Failed;
    result.message =
        u"計算が途中で止まりました（GLPK の状態 %1）。範囲を見直してください。"_s.arg(lp.code);
    return result;
  }
  const SlotValues exact = AmountsOf(columns, lp.values);
  for (std::size_t j = 0; j < columns.slotOf.size(); ++j) {
    result.exactCost += columns.problem.columns[j].cost * lp.values[j];
  }
  const bool cheapest = result.outcome == DesignOutcome::Cheapest;
  const SlotValues amounts = RoundAmounts(in, columns, lp.values, required, cheapest, solver);
  result.ration = WithAmounts(in.ration, amounts, columns.slotOf);
  result.supply = CalcSupply(in.cow, required, result.ration, in.prices);

  if (cheapest) {
    result.binding = BindingBounds(in, columns, lp, rows);
    result.slotPrices = SlotSensitivities(in, columns, lp);
    const SupplyTotals exactSupply =
        CalcSupply(in.cow, required, WithAmounts(in.ration, exact, columns.slotOf), in.prices);
    for (const UnmetBound& miss : UnmetBy(rows, result.supply)) {
      if (BoundMet(miss.bound, BoundValue(miss.bound, exactSupply))) {
        result.roundingMisses.push_back(miss);
      }
    }
  } else {
    result.unreachable = UnreachableBounds(in, columns, rows, solver);
    result.nearestUnmet = UnmetBy(rows, result.supply);
  }
  return result;
}

QString SlotText(int slot, const RationSlots& ration) {
  return QString::number(slot).rightJustified(2, u'0') + u' ' + RightTrimBlanks(ration[slot].Name);
}

QString BoundName(const BoundRef& b, const RationSlots& ration) {
  switch (b.kind) {
    case BoundRef::Nutrient:
    case BoundRef::Ratio: return QuantityName(b) + (b.lower ? u" 下限"_s : u" 上限"_s);
    case BoundRef::SlotMin: return SlotText(b.index, ration) + u" 最小 kg"_s;
    case BoundRef::SlotMax: return SlotText(b.index, ration) + u" 最大 kg"_s;
    case BoundRef::SlotLock: return SlotText(b.index, ration) + u" 固定"_s;
  }
  return {};
}

QString BoundText(const BoundRef& b, const RationSlots& ration) {
  switch (b.kind) {
    case BoundRef::Nutrient:
    case BoundRef::Ratio: return BoundName(b, ration) + u' ' + LimitText(b);
    case BoundRef::SlotMin: return SlotText(b.index, ration) + u" 最小 "_s + LimitText(b);
    case BoundRef::SlotMax: return SlotText(b.index, ration) + u" 最大 "_s + LimitText(b);
    case BoundRef::SlotLock: return SlotText(b.index, ration) + u" 固定 "_s + LimitText(b);
  }
  return {};
}

QString UnreachableText(const UnreachableBound& u, const RationSlots& ration) {
  const BoundRef& b = u.bound;
  QString text = BoundText(b, ration) +
                 (b.lower ? u" に届きません：最大 "_s : u" を超えます：最小 "_s) +
                 BoundValueText(b, u.best);
  QStringList stops;
  for (const BoundRef& s : u.stoppedBy) stops << BoundText(s, ration);
  if (stops.isEmpty()) return text + u"（給与飼料の成分で決まります）"_s;
  return text + (b.lower ? u"（止めている範囲："_s : u"（押し上げている範囲："_s) +
         stops.join(u"、"_s) + u"）"_s;
}

QString UnmetText(const UnmetBound& u) {
  return QuantityName(u.bound) + u' ' + BoundValueText(u.bound, u.reached) +
         (u.bound.lower ? u"（下限 "_s : u"（上限 "_s) + LimitText(u.bound) + u"）"_s;
}

QString BoundUnitText(const BoundRef& b) {
  if (b.kind == BoundRef::Nutrient) return u"1 %"_s;
  if (b.kind == BoundRef::Ratio) return TermsOf(b.index).unit == 1 ? u"1 %"_s : u"0.1"_s;
  return u"1 kg"_s;
}
