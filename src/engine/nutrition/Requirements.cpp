// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "core/Store.h"
#include "nutrition/Calculation.h"

namespace {

// Builds a cow's daily requirement from three parts, maintenance, milk production and late
// pregnancy, each held in the same eight-field set so that they add up field by field.
// CalcRequirements works out the milk, parity and dry-cow factors, scales the first two parts with
// them and adds the pregnancy part unscaled. Recalculate stores that requirement in the shared
// store and then derives the supply from it.
struct Nutrients {
  double DM = 0, CP = 0, DCP = 0, TDN = 0, DE = 0, ME = 0, Ca = 0, P = 0;
};

Nutrients Maintenance(const CowState& cow) {
  const double w75 = std::pow(cow.BW, 0.75);
  Nutrients m;
  m.ME = 0.1163 * w75;
  m.DE = m.ME / 0.82;
  m.TDN = m.DE / 4.41;
  m.DCP = 2.71 * w75;
  m.CP = m.DCP / 0.6;
  m.DM = 0.01 * cow.BW + 1.5;
  m.Ca = 0.0154 * cow.BW / 0.38;
  m.P = 0.0143 * cow.BW / 0.5;
  return m;
}

Nutrients Production(const CowState& cow) {
  // Milk corrected to 4 % fat: at 4 % the factor is 0.4 + 15 × 4 / 100 = 1, so 30 kg stays 30 kg.
  const double fcm = cow.Milk * (0.4 + 15 * cow.Fat / 100);
  Nutrients p;
  // The constant 0.8 needs the test for milk; the other fields are products with Milk and reach 0
  // by themselves.
  p.DM = cow.Milk > 0 ? 0.8 + 0.43579 * fcm : 0;
  p.DCP = cow.Milk * (5.3 * cow.Fat + 26.6);
  p.CP = p.DCP / 0.65;
  p.ME = cow.Milk * (0.3678 + 0.0913 * cow.Fat) / 0.62;
  p.DE = p.ME / 0.82;
  p.TDN = p.DE / 4.41;
  p.Ca = 1.2 * fcm / 0.38;
  p.P = 0.9 * fcm / 0.5;
  return p;
}

Nutrients LatePregnancy(const CowState& cow) {
  Nutrients a;
  a.CP = 366.7;
  a.DCP = 220;
  a.TDN = 1.34;
  a.DE = 7.2;
  a.ME = 5.9;
  a.Ca = 0.0078 * 1.23 * cow.BW / 0.38;
  a.P = 0.0047 * 1.23 * cow.BW / 0.5;
  return a;
}

}  // namespace

RequirementSet CalcRequirements(const CowState& cow) {
  // The two milk factors are single-precision values; the dry-cow factor is exact.
  float milkLevelFactor = 1;
  float parityFactor = 1;
  double dryEnergyFactor = 1;
  // Raises only ME, DE and TDN of maintenance by 10 %.
  if (cow.Milk == 0 && !cow.Pregnant()) dryEnergyFactor = 1.1;
  if (cow.Milk > 0) {
    // 30 kg of milk gives 1 + 0.04 × 2 = 1.08.
    milkLevelFactor = static_cast<float>(1 + 0.04 * (cow.Milk / 15));
    if (cow.San == 1) parityFactor = 1.3f;
    if (cow.San == 2) parityFactor = 1.15f;
  }
  const double mlf = milkLevelFactor;
  const double pf = parityFactor;

  Nutrients m = Maintenance(cow);
  m.ME = m.ME * mlf * pf * dryEnergyFactor;
  m.DE = m.DE * mlf * pf * dryEnergyFactor;
  m.TDN = m.TDN * mlf * pf * dryEnergyFactor;
  m.DCP = m.DCP * mlf * pf;
  m.CP = m.CP * mlf * pf;
  m.DM = m.DM * mlf * pf;
  m.Ca = m.Ca * mlf * pf;
  m.P = m.P * mlf * pf;

  Nutrients p = Production(cow);
  for (double* v : {&p.DM, &p.CP, &p.DCP, &p.TDN, &p.DE, &p.ME, &p.Ca, &p.P}) *v *= mlf;

  const Nutrients a = cow.Pregnant() ? LatePregnancy(cow) : Nutrients{};

  RequirementSet r{};
  r[kDM] = p.DM + m.DM + a.DM;
  r[kCP] = p.CP + m.CP + a.CP;
  r[kDCP] = p.DCP + m.DCP + a.DCP;
  r[kTDN] = p.TDN + m.TDN + a.TDN;
  r[kDE] = p.DE + m.DE + a.DE;
  r[kME] = static_cast<float>(p.ME + m.ME + a.ME);
  r[kCa] = p.Ca + m.Ca + a.Ca;
  r[kP] = p.P + m.P + a.P;
  return r;
}

void Recalculate() {
  Store& s = store();
  // Required comes first because CalcSupply divides by it for the sufficiency.
  s.Required = CalcRequirements(s.CurrentCow);
  s.Supply = CalcSupply(s.CurrentCow, s.Required, s.Ration, s.PriceTable);
}
