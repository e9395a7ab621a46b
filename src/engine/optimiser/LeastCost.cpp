// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimiser/LeastCost.h"

#include <algorithm>
#include <cmath>

#include "core/Components.h"
#include "core/Text.h"
#include "optimiser/LpSolver.h"

using namespace Qt::StringLiterals;

namespace {

const QString kRatioNames[] = {u"CF/DM"_s, u"ADF/DM"_s, u"NDF/DM"_s, u"NR"_s};

// A bound as one linear row over the slots: the row's value is the sum of
// perKg × amount, held at or above `rhs` (lower) or at or below it (upper).
// Nutrient rows are in % of the requirement; the fibre rows are fibre − limit
// × DM in kg, the NR rows 1000 TDN − (1 + limit) DCP in g, both against 0.
struct BoundRow {
  BoundRef ref;
  std::array<double, kSlotCount + 1> perKg{};
  double rhs = 0;
  double weight = 1;  // a shortfall's weight in the nearest ration, about % points
};

// The fibre component that a fibre ratio bound holds against DM.
int FibreOf(int ratio) {
  return ratio == DesignRatio::CfPerDm ? kCF : ratio == DesignRatio::AdfPerDm ? kADF : kNDF;
}

std::vector<BoundRow> BuildRows(const DesignInput& in, const RequirementSet& required) {
  std::vector<BoundRow> rows;
  auto add = [&](BoundRef ref, auto perKgOf, double rhs, double weight) {
    BoundRow row{ref, {}, rhs, weight};
    for (int s = 1; s <= kSlotCount; ++s) {
      if (in.ration[s].IsOccupied()) row.perKg[s] = perKgOf(in.ration[s]);
    }
    rows.push_back(row);
  };
  for (int n = 1; n <= kNutrientCount; ++n) {
    if (!(required[n] > 0)) continue;
    const Limits& l = in.bounds.Nutrients[n];
    auto perKg = [&](const RationSlot& slot) {
      return 100 * ComponentSupply(slot, n, 1) / required[n];
    };
    if (l.Low) add({BoundRef::Nutrient, n, true, *l.Low}, perKg, *l.Low, 1);
    if (l.High) add({BoundRef::Nutrient, n, false, *l.High}, perKg, *l.High, 1);
  }
  const double dmWeight = required[kDM] > 0 ? 100 / required[kDM] : 1;
  const double dcpWeight = required[kDCP] > 0 ? 10 / required[kDCP] : 1;
  for (int r = 0; r < DesignRatio::Count; ++r) {
    const Limits& l = in.bounds.Ratios[r];
    for (const auto& [limit, lower] : {std::pair{l.Low, true}, std::pair{l.High, false}}) {
      if (!limit) continue;
      const double v = *limit;
      const BoundRef ref{BoundRef::Ratio, r, lower, v};
      if (r == DesignRatio::Nr) {
        add(
            ref,
            [v](const RationSlot& s) {
              return 10.0 * s.Values[kTDN] - (1 + v) * 10.0 * s.Values[kDCP];
            },
            0, dcpWeight);
      } else {
        add(
            ref,
            [v, r](const RationSlot& s) {
              return ComponentSupply(s, FibreOf(r), 1) - v / 100 * s.Values[kDM] / 100.0;
            },
            0, dmWeight);
      }
    }
  }
  return rows;
}

double RowValue(const BoundRow& row, const std::array<double, kSlotCount + 1>& amounts) {
  double sum = 0;
  for (int s = 1; s <= kSlotCount; ++s) sum += row.perKg[s] * amounts[s];
  return sum;
}

bool RowMet(const BoundRow& row, double value) {
  constexpr double kSlack = 1e-9;
  return row.ref.lower ? value >= row.rhs - kSlack : value <= row.rhs + kSlack;
}

// The slots a design may change, in slot order, and each one's column.
struct Columns {
  std::vector<int> slotOf;  // the slot of each column
  LpProblem problem;
};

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
  for (const BoundRow& row : rows) {
    LpRow lp;
    for (int s : c.slotOf) lp.coefficients.push_back(row.perKg[s]);
    (row.ref.lower ? lp.low : lp.high) = row.rhs;
    c.problem.rows.push_back(lp);
  }
  return c;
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
  if (!nearest.optimal) return nearest;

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
  if (!cheapest.optimal) return nearest;
  return cheapest;
}

// Amounts on the kAmountStep grid within each slot's limits. A lower bound
// that the exact amounts met and the rounded ones miss is mended by steps on
// the slot that gives it the most for its price.
std::array<double, kSlotCount + 1> RoundAmounts(const DesignInput& in, const Columns& columns,
                                                const std::vector<double>& exact,
                                                const std::vector<BoundRow>& rows) {
  std::array<double, kSlotCount + 1> amounts{}, ceiling{};
  std::array<double, kSlotCount + 1> exactAmounts{};
  for (std::size_t j = 0; j < columns.slotOf.size(); ++j) {
    const int s = columns.slotOf[j];
    exactAmounts[s] = exact[j];
    const SlotLimits& limits = in.limits[s];
    if (limits.Locked) {
      amounts[s] = ceiling[s] = in.ration[s].Amount;
      continue;
    }
    const double floorSteps = std::ceil(std::max(0.0, limits.Min) / kAmountStep - 1e-9);
    const double ceilSteps = limits.Max ? std::floor(*limits.Max / kAmountStep + 1e-9) : HUGE_VAL;
    const double steps =
        std::clamp(std::round(exact[j] / kAmountStep), floorSteps, std::max(floorSteps, ceilSteps));
    amounts[s] = steps * kAmountStep;
    ceiling[s] = ceilSteps * kAmountStep;
  }
  for (int guard = 0; guard < 100 * kSlotCount; ++guard) {
    const auto broken = std::find_if(rows.begin(), rows.end(), [&](const BoundRow& row) {
      return row.ref.lower && RowMet(row, RowValue(row, exactAmounts)) &&
             !RowMet(row, RowValue(row, amounts));
    });
    if (broken == rows.end()) break;
    int best = 0;
    double bestPrice = HUGE_VAL;
    for (int s : columns.slotOf) {
      if (in.limits[s].Locked || broken->perKg[s] <= 0) continue;
      if (amounts[s] + kAmountStep > ceiling[s] + 1e-9) continue;
      const double price = PricePerKg(in.prices[s]) / broken->perKg[s];
      if (price < bestPrice) bestPrice = price, best = s;
    }
    if (best == 0) break;
    amounts[best] = std::round(amounts[best] / kAmountStep + 1) * kAmountStep;
  }
  return amounts;
}

// The dual values of the bounds that hold the optimum, per unit of the limit.
std::vector<BindingBound> BindingBounds(const DesignInput& in, const Columns& columns,
                                        const LpResult& lp, const std::vector<BoundRow>& rows,
                                        const SupplyTotals& exactSupply) {
  constexpr double kZero = 1e-9;
  std::vector<BindingBound> binding;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double dual = lp.rowDuals[i];
    if (std::abs(dual) <= kZero) continue;
    const BoundRef& ref = rows[i].ref;
    double scale = 1;  // a row's change for a limit one unit higher
    if (ref.kind == BoundRef::Ratio) {
      scale = ref.index == DesignRatio::Nr ? 0.1 * exactSupply.Supplied[kDCP]
                                           : exactSupply.Supplied[kDM] / 100;
    }
    binding.push_back({ref, dual * scale});
  }
  for (std::size_t j = 0; j < columns.slotOf.size(); ++j) {
    const double dual = lp.columnDuals[j];
    if (std::abs(dual) <= kZero) continue;
    const int s = columns.slotOf[j];
    const SlotLimits& limits = in.limits[s];
    const double value = lp.values[j];
    if (limits.Locked) {
      binding.push_back({{BoundRef::SlotLock, s, true, value}, dual});
    } else if (dual > 0 && limits.Min > 0) {
      binding.push_back({{BoundRef::SlotMin, s, true, limits.Min}, dual});
    } else if (dual < 0 && limits.Max) {
      binding.push_back({{BoundRef::SlotMax, s, false, *limits.Max}, dual});
    }
  }
  return binding;
}

RationSlots WithAmounts(RationSlots ration, const std::array<double, kSlotCount + 1>& amounts,
                        const std::vector<int>& slotOf) {
  for (int s : slotOf) ration[s].Amount = static_cast<float>(amounts[s]);
  return ration;
}

QString Number(double v, int decimals) { return QString::number(v, 'f', decimals); }

QString LimitText(const BoundRef& b) {
  if (b.kind == BoundRef::Nutrient) return FormatShortest(b.limit) + u" %"_s;
  if (b.kind == BoundRef::Ratio) {
    return b.index == DesignRatio::Nr ? FormatShortest(b.limit) : FormatShortest(b.limit) + u" %"_s;
  }
  return Number(b.limit, 2) + u" kg"_s;
}

QString ValueText(const BoundRef& b, double v) {
  if (b.kind == BoundRef::Ratio && b.index == DesignRatio::Nr) return Number(v, 2);
  return Number(v, 1) + u" %"_s;
}

QString QuantityName(const BoundRef& b) {
  return b.kind == BoundRef::Nutrient ? ComponentName(b.index) : kRatioNames[b.index];
}

}  // namespace

double BoundValue(const BoundRef& bound, const SupplyTotals& supply) {
  if (bound.kind == BoundRef::Nutrient) return supply.Sufficiency[bound.index];
  switch (bound.index) {
    case DesignRatio::CfPerDm: return supply.RationIndicators[Indicator::CfPerDm];
    case DesignRatio::AdfPerDm: return supply.RationIndicators[Indicator::AdfPerDm];
    case DesignRatio::NdfPerDm: return supply.RationIndicators[Indicator::NdfPerDm];
    default: return supply.RationIndicators[Indicator::Nr];
  }
}

DesignResult DesignLeastCost(const DesignInput& in, const LpSolver& solver) {
  DesignResult result;
  result.ration = in.ration;
  const RequirementSet required = CalcRequirements(in.cow);
  const std::vector<BoundRow> rows = BuildRows(in, required);
  const Columns columns = BuildColumns(in, rows);
  if (columns.slotOf.empty()) return result;

  LpResult lp = solver.Solve(columns.problem);
  result.outcome = DesignOutcome::Cheapest;
  if (!lp.optimal) {
    lp = SolveNearest(columns.problem, rows, solver);
    result.outcome = DesignOutcome::Nearest;
    if (!lp.optimal) {
      result.outcome = DesignOutcome::Failed;
      return result;
    }
  }
  std::array<double, kSlotCount + 1> exact{};
  double exactCost = 0;
  for (std::size_t j = 0; j < columns.slotOf.size(); ++j) {
    exact[columns.slotOf[j]] = lp.values[j];
    exactCost += columns.problem.columns[j].cost * lp.values[j];
  }
  result.exactCost = exactCost;

  const auto amounts = RoundAmounts(in, columns, lp.values, rows);
  result.ration = WithAmounts(in.ration, amounts, columns.slotOf);
  result.supply = CalcSupply(in.cow, required, result.ration, in.prices);

  if (result.outcome == DesignOutcome::Cheapest) {
    const SupplyTotals exactSupply =
        CalcSupply(in.cow, required, WithAmounts(in.ration, exact, columns.slotOf), in.prices);
    result.binding = BindingBounds(in, columns, lp, rows, exactSupply);
  } else {
    for (const BoundRow& row : rows) {
      if (RowMet(row, RowValue(row, exact))) continue;
      result.unmet.push_back({row.ref, BoundValue(row.ref, result.supply)});
    }
  }
  return result;
}

QString BoundText(const BoundRef& b, const RationSlots& ration) {
  switch (b.kind) {
    case BoundRef::Nutrient:
    case BoundRef::Ratio:
      return QuantityName(b) + (b.lower ? u" 下限 "_s : u" 上限 "_s) + LimitText(b);
    case BoundRef::SlotMin:
    case BoundRef::SlotMax:
    case BoundRef::SlotLock: {
      const QString which = b.kind == BoundRef::SlotMin   ? u" 最小 "_s
                            : b.kind == BoundRef::SlotMax ? u" 最大 "_s
                                                          : u" 固定 "_s;
      return QString::number(b.index).rightJustified(2, u'0') + u' ' +
             RightTrimBlanks(ration[b.index].Name) + which + LimitText(b);
    }
  }
  return {};
}

QString UnmetText(const UnmetBound& u) {
  const BoundRef& b = u.bound;
  if (b.lower) {
    return QuantityName(b) + u' ' + LimitText(b) + u" に届きません（最大 "_s +
           ValueText(b, u.reached) + u"）"_s;
  }
  return QuantityName(b) + u' ' + LimitText(b) + u" を超えます（最小 "_s + ValueText(b, u.reached) +
         u"）"_s;
}

QString BoundUnitText(const BoundRef& b) {
  if (b.kind == BoundRef::Nutrient) return u"1 %"_s;
  if (b.kind == BoundRef::Ratio) return b.index == DesignRatio::Nr ? u"0.1"_s : u"1 %"_s;
  return u"1 kg"_s;
}
