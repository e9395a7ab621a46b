// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/Store.h"
#include "nutrition/Calculation.h"
#include "optimiser/LpSolver.h"

// The grid of amounts as fed that a design rounds to, in kg.
inline constexpr double kAmountStep = 0.01;

using SlotLimitTable = std::array<SlotLimits, kSlotCount + 1>;

// What a design starts from: the cow, the ration with its prices (the
// occupied slots are the candidates), the bounds and each slot's limits.
struct DesignInput {
  CowState cow;
  RationSlots ration;
  PriceRows prices;
  LeastCostBounds bounds;
  SlotLimitTable limits{};
};

// One side of one bound of a design.
struct BoundRef {
  enum Kind { Nutrient, Ratio, SlotMin, SlotMax, SlotLock };
  Kind kind;
  int index;     // nutrient 1..8, DesignRatio, or slot 1..20
  bool lower;    // a lower limit (a slot's lock counts as both)
  double limit;  // % of the requirement, the ratio's value, or kg
  bool operator==(const BoundRef&) const = default;
};

// The numbers a bound's box takes: "TDN 下限" 0..300 (% of the requirement),
// a share of DM 0..100, NR 0..50, Ca/P 0..10, a slot's kg 0..100.
struct BoxRange {
  double low;
  double high;
};
BoxRange BoundBoxRange(BoundRef::Kind kind, int index);

// The decimals a bound's value is shown with: a sufficiency 1, a ratio 2,
// kg 2. A bound is met when its value, shown so, meets the limit; every
// "met" and "unmet" of a design is decided here.
int BoundDecimals(const BoundRef& bound);
bool BoundMet(const BoundRef& bound, double value);
// The value as shown: "88.5 %", "4.25", "12.00 kg".
QString BoundValueText(const BoundRef& bound, double value);

// A bound that holds the design where it is, what the daily cost gains when
// its limit is one unit higher (1 % of the requirement, one % point of a
// share, 0.1 of NR or Ca/P, 1 kg of a slot; negative when that saves), and
// the range of the limit over which that figure holds, in the bound's units
// (absent for a ratio, whose limit is no right-hand side of the programme).
struct BindingBound {
  BoundRef bound;
  double yenPerUnit;
  std::optional<LpRange> range;
};

// A bound that no amounts within the slots' limits and the bounds pulling
// the other way can meet: the best value that can be reached (the largest
// for a lower limit, the smallest for an upper one) and the bounds and
// slot limits that stop it there.
struct UnreachableBound {
  BoundRef bound;
  double best;
  std::vector<BoundRef> stoppedBy;
};

// A bound missed by a ration, and where the ration stands.
struct UnmetBound {
  BoundRef bound;
  double reached;
};

// What a slot's price does to the design: for a slot left at 0, how much
// cheaper per kg it would have to be to enter; for a slot in use, the price
// range (yen/kg) within which the design keeps the same feeds.
struct SlotSensitivity {
  int slot;
  double price;
  std::optional<double> cheaperToEnter;
  std::optional<LpRange> priceRange;
};

enum class DesignOutcome {
  Cheapest,   // every bound is met
  Nearest,    // no amounts meet every bound: the ration nearest to them
  Refused,    // nothing to design, or a slot the design cannot take (see message)
  Unbounded,  // the cost falls without end (see message)
  Failed      // the solver stopped without an answer (see message)
};

struct DesignResult {
  DesignOutcome outcome = DesignOutcome::Refused;
  QString message;       // why there is no design, when there is none
  RationSlots ration{};  // the ration with the rounded amounts, as it will be applied
  SupplyTotals supply;   // what the rounded ration supplies
  double exactCost = 0;  // the optimum's daily cost before rounding
  std::vector<BindingBound> binding;
  std::vector<SlotSensitivity> slotPrices;
  // Infeasible bounds: each one out of reach on its own, and where the
  // nearest ration misses; when `unreachable` is empty, the bounds are met
  // one by one but not all together.
  std::vector<UnreachableBound> unreachable;
  std::vector<UnmetBound> nearestUnmet;
  // Bounds that the exact design meets and the rounded amounts miss.
  std::vector<UnmetBound> roundingMisses;
};

// The cheapest amounts of the occupied slots that meet the bounds, on
// kAmountStep; when none do, the ration that comes nearest to them.
DesignResult DesignLeastCost(const DesignInput& input, const LpSolver& solver);

// The value a bound is tested on: the sufficiency in %, a share in % of DM,
// NR and Ca/P, as the calculation of `supply` gives them.
double BoundValue(const BoundRef& bound, const SupplyTotals& supply);

// Texts of the dialog: "TDN 下限", "03 乾草 最大 kg" (a box's name) and
// "TDN 下限 100 %", "03 乾草 最大 5.00 kg" (a bound with its limit).
QString BoundName(const BoundRef& bound, const RationSlots& ration);
QString BoundText(const BoundRef& bound, const RationSlots& ration);
// "TDN 下限 100 % に届きません：最大 88.5 %（止めている範囲：DM 上限 100 %）"
QString UnreachableText(const UnreachableBound& unreachable, const RationSlots& ration);
// "TDN 88.5 %（下限 100 %）"
QString UnmetText(const UnmetBound& unmet);
// What one unit of the bound is: "1 %", "0.1", "1 kg".
QString BoundUnitText(const BoundRef& bound);
// "03 乾草": a slot's number and its feed's name.
QString SlotText(int slot, const RationSlots& ration);
