// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/Store.h"
#include "nutrition/Calculation.h"

class LpSolver;

// The grid of amounts as fed that a design rounds to, in kg.
inline constexpr double kAmountStep = 0.01;

// How an occupied slot may change in a design.
struct SlotLimits {
  double Min = 0;             // kg as fed
  std::optional<double> Max;  // kg as fed; none = no limit
  bool Locked = false;        // the slot keeps its current amount
};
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
};

// A bound that holds the design where it is, and what the daily cost gains
// when its limit is one unit higher (1 % of the requirement, one % point of
// a fibre ratio, 0.1 of NR, 1 kg of a slot); negative when that saves.
struct BindingBound {
  BoundRef bound;
  double yenPerUnit;
};

// A bound that the nearest ration does not meet, and where the nearest
// ration stands (the sufficiency, the ratio's value).
struct UnmetBound {
  BoundRef bound;
  double reached;
};

enum class DesignOutcome {
  Cheapest,  // every bound is met
  Nearest,   // no amounts meet every bound: the ration nearest to them
  Failed     // nothing to design (no slot to change, limits that contradict)
};

struct DesignResult {
  DesignOutcome outcome = DesignOutcome::Failed;
  RationSlots ration{};  // the ration with the rounded amounts, as it will be applied
  SupplyTotals supply;   // what the rounded ration supplies
  double exactCost = 0;  // the optimum's daily cost before rounding
  std::vector<BindingBound> binding;
  std::vector<UnmetBound> unmet;
};

// The cheapest amounts of the occupied slots that meet the bounds, rounded to
// kAmountStep; when none do, the ration that comes nearest to them.
DesignResult DesignLeastCost(const DesignInput& input, const LpSolver& solver);

// The value a nutrient or ratio bound is tested on: the sufficiency in %, the
// fibre ratio in % of DM, NR, as the calculation of `supply` gives them.
double BoundValue(const BoundRef& bound, const SupplyTotals& supply);

// Texts of the dialog: "TDN 下限 100 %", "03 乾草 最大 5.00 kg", ...
QString BoundText(const BoundRef& bound, const RationSlots& ration);
// "TDN 100 % に届きません（最大 96.3 %）", "DM 100 % を超えます（最小 104.0 %）"
QString UnmetText(const UnmetBound& unmet);
// What one unit of the bound is: "1 %", "0.1", "1 kg".
QString BoundUnitText(const BoundRef& bound);
