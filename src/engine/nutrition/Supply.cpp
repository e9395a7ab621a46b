// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Store.h"
#include "core/Text.h"
#include "nutrition/Calculation.h"

namespace {

// Turns a ration into what it supplies: SumRation adds up each slot's components for the whole
// ration and for the left and right grids, and CalcSupply derives from those sums the sufficiency,
// the indicators, the mix composition and the cost. ComponentSupply sets the units that the later
// formulas rely on, kg, g or Mcal by component. The cost and the fresh weight are accumulated in
// single precision, so the order of the slots can affect their last digits. The calculations work
// on their arguments, except the CalcRationCost without arguments, which reads and writes the
// shared store.
struct SlotSums {
  double DM = 0, CP = 0, DCP = 0, TDN = 0, DE = 0, ME = 0, Ca = 0, P = 0;
  double CF = 0, ADF = 0, NDF = 0;
  float T = 0;  // fresh amount, accumulated in single precision
};

void AddSlot(SlotSums& sum, const RationSlot& slot) {
  const double a = slot.Amount;
  sum.DM += ComponentSupply(slot, kDM, a);
  sum.CP += ComponentSupply(slot, kCP, a);
  sum.DCP += ComponentSupply(slot, kDCP, a);
  sum.TDN += ComponentSupply(slot, kTDN, a);
  sum.DE += ComponentSupply(slot, kDE, a);
  sum.ME += ComponentSupply(slot, kME, a);
  sum.Ca += ComponentSupply(slot, kCa, a);
  sum.P += ComponentSupply(slot, kP, a);
  sum.CF += ComponentSupply(slot, kCF, a);
  sum.ADF += ComponentSupply(slot, kADF, a);
  sum.NDF += ComponentSupply(slot, kNDF, a);
  sum.T += slot.Amount;
}

// Sums of the whole ration and of each grid, every slot in slot order.
struct RationSums {
  SlotSums all, left, right;
};

// Adds every slot twice, once to the whole and once to its grid, instead of adding the two grids
// together at the end. Index 0 of the ration is not a slot and is skipped.
RationSums SumRation(const RationSlots& ration) {
  RationSums sums;
  for (int i = 1; i <= kSlotCount; ++i) {
    AddSlot(sums.all, ration[i]);
    AddSlot(i <= kSlotsPerGrid ? sums.left : sums.right, ration[i]);
  }
  return sums;
}

// TDN comes in kg and DCP in g, hence the 1000: 12 kg TDN and 2000 g DCP give (12000 - 2000) /
// 2000 = 5. Without DCP the ratio is 0.
double NutritiveRatio(double tdnKg, double dcpG) {
  return dcpG > 0 ? (1000 * tdnKg - dcpG) / dcpG : 0;
}

// numerator / denominator, or 0 where the denominator is 0 (a cow of BW 0 from
// a settings file, a ration of amounts without dry matter from a plan file).
double Ratio(double numerator, double denominator) {
  return denominator != 0 ? numerator / denominator : 0;
}

void FillSide(std::array<double, SideIndicator::Count>& side, const SlotSums& sum, double nr,
              double bw) {
  side[SideIndicator::Nr] = nr;
  side[SideIndicator::DmPerBw] = Ratio(100 * sum.DM, bw);
  side[SideIndicator::TdnPerBw] = Ratio(100 * sum.TDN, bw);
  // g per kg fresh times 0.1 is a percentage: 1000 g DCP in 20 kg gives 5 %.
  side[SideIndicator::DcpPerW] = sum.T > 0 ? 0.1 * sum.DCP / sum.T : 0;
}

void FillMixComposition(SupplyTotals& out, const SlotSums& all, float cost) {
  auto& mix = out.MixComposition;
  mix.fill(0);
  // An empty ration keeps the zeros filled in above, and the divisions by t below rely on this
  // return.
  if (!(all.T > 0)) return;
  const double t = all.T;
  mix[0] = t;
  // The scale before rounding sets the decimals kept: 18 kg DM in 40 kg gives 450, then 45.0 %.
  mix[kDM] = RoundHalfEven(1000 * all.DM / t) / 10;
  mix[kCP] = RoundHalfEven(all.CP / t) / 10;
  mix[kDCP] = RoundHalfEven(all.DCP / t) / 10;
  mix[kTDN] = RoundHalfEven(1000 * all.TDN / t) / 10;
  mix[kDE] = RoundHalfEven(100 * all.DE / t) / 100;
  mix[kME] = RoundHalfEven(100 * all.ME / t) / 100;
  // Ca and P are shares of DM, not of fresh weight, so a mix with weight but no DM needs Ratio
  // here: 100 g Ca in 20 kg DM gives 50, then 0.50 %.
  mix[kCa] = RoundHalfEven(Ratio(10 * all.Ca, all.DM)) / 100;
  mix[kP] = RoundHalfEven(Ratio(10 * all.P, all.DM)) / 100;
  mix[kCF] = RoundHalfEven(1000 * all.CF / t) / 10;
  mix[kADF] = RoundHalfEven(1000 * all.ADF / t) / 10;
  mix[kNDF] = RoundHalfEven(1000 * all.NDF / t) / 10;
  mix[kPrice] = RoundHalfEven(10 * cost / t) / 10;
}

}  // namespace

double ComponentSupply(const RationSlot& slot, int c, double amount) {
  const auto& v = slot.Values;
  switch (c) {
    case kCP:
    // Percent of fresh weight to g: 1 kg at 8 % gives 80 g.
    case kDCP: return 10 * amount * v[c];
    case kDE:
    case kME: return amount * v[c];
    case kCa:
    // The value is a percentage of DM, so the DM content enters too: 1 kg at 88 % DM with 0.5 % Ca
    // gives 0.5 × 88 / 10 = 4.4 g.
    case kP: return amount * v[c] * v[kDM] / 10;
    default: return amount * v[c] / 100;  // DM, TDN, CF, ADF, NDF
  }
}

float CalcRationCost(const RationSlots& ration, const PriceRows& prices) {
  float cost = 0;
  for (int i = 1; i <= kSlotCount; ++i) {
    const PriceRow& row = prices[i];
    // A row without a pack size has no price per kg, so its slot adds nothing to the cost.
    if (row.PackSize > 0) {
      cost = static_cast<float>(cost + double(ration[i].Amount) * row.PackPrice / row.PackSize);
    }
  }
  return cost;
}

// Refreshes the daily cost alone; the mix price in the store's Supply changes only when the whole
// supply is calculated again.
float CalcRationCost() {
  Store& s = store();
  const float cost = CalcRationCost(s.Ration, s.PriceTable);
  s.Supply.DailyCost() = cost;
  return cost;
}

SupplyTotals CalcSupply(const CowState& cow, const RequirementSet& required,
                        const RationSlots& ration, const PriceRows& prices) {
  SupplyTotals out;
  const double bw = cow.BW;

  const RationSums sums = SumRation(ration);
  const SlotSums& all = sums.all;
  const SlotSums& left = sums.left;
  const SlotSums& right = sums.right;
  const bool hasDm = all.DM > 0;
  const double cfPerDm = hasDm ? 100 * all.CF / all.DM : 0;
  const double adfPerDm = hasDm ? 100 * all.ADF / all.DM : 0;
  const double ndfPerDm = hasDm ? 100 * all.NDF / all.DM : 0;
  const double nr = NutritiveRatio(all.TDN, all.DCP);

  const double leftNr = NutritiveRatio(left.TDN, left.DCP);
  const float rightNr = static_cast<float>(NutritiveRatio(right.TDN, right.DCP));

  const double totals[kNutrientCount + 1] = {0,      all.DM, all.CP, all.DCP, all.TDN,
                                             all.DE, all.ME, all.Ca, all.P};
  for (int n = 1; n <= kNutrientCount; ++n) out.Supplied[n] = totals[n];

  const float cost = CalcRationCost(ration, prices);
  FillMixComposition(out, all, cost);

  for (int n = 1; n <= kNutrientCount; ++n) {
    // A nutrient with a requirement of 0 gets a sufficiency of 0.
    out.Sufficiency[n] = Ratio(100 * out.Supplied[n], required[n]);
  }

  FillSide(out.SideIndicators[Side::Left], left, leftNr, bw);
  FillSide(out.SideIndicators[Side::Right], right, rightNr, bw);
  FillSide(out.SideIndicators[Side::Whole], all, nr, bw);

  auto& ind = out.RationIndicators;
  ind[Indicator::Nr] = nr;
  ind[Indicator::DmPerBw] = Ratio(100 * all.DM, bw);
  ind[Indicator::LdmPerDm] = hasDm ? static_cast<float>(100 * left.DM / all.DM) : 0;
  ind[Indicator::CpPerDm] = hasDm ? 0.1 * all.CP / all.DM : 0;
  ind[Indicator::DcpPerDm] = hasDm ? 0.1 * all.DCP / all.DM : 0;
  ind[Indicator::TdnPerDm] = hasDm ? 100 * all.TDN / all.DM : 0;
  ind[Indicator::DePerDm] = hasDm ? all.DE / all.DM : 0;
  ind[Indicator::MePerDm] = hasDm ? all.ME / all.DM : 0;
  ind[Indicator::CaPerDm] = hasDm ? 0.1 * all.Ca / all.DM : 0;
  ind[Indicator::PPerDm] = hasDm ? 0.1 * all.P / all.DM : 0;
  ind[Indicator::CfPerDm] = cfPerDm;
  ind[Indicator::AdfPerDm] = adfPerDm;
  ind[Indicator::NdfPerDm] = ndfPerDm;
  ind[Indicator::DailyCost] = cost;
  return out;
}
