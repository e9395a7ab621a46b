// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of least-cost design: one design of a full ration of 20 slots with
// a lower and an upper limit on every nutrient and ratio (the optimum, its
// rounding to 0.01 kg by branch and bound, and the sensitivity), the same
// ration under bounds no amounts meet (the nearest ration and the best value
// of every bound out of reach), and 計算 in the dialog up to the dialog
// painted with the design.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPushButton>

#include "optimiser/LeastCost.h"
#include "optimiser/LeastCostDialog.h"
#include "optimiser/LpSolver.h"

namespace {

// Twenty feeds between a hay and a concentrate, each at its own price, for a
// cow in milk; every bound has both sides, wide enough to be met.
DesignInput FullRation() {
  DesignInput in{CowState{600, 3, 30, 3.5, 0, 0}, {}, {}, {}, {}};
  for (int s = 1; s <= kSlotCount; ++s) {
    const float t = float(s - 1) / (kSlotCount - 1);
    auto mix = [t](float hay, float concentrate) { return hay + t * (concentrate - hay); };
    in.ration[s].Name = QStringLiteral("feed %1").arg(s);
    in.ration[s].Values = {0,
                           mix(88, 87),
                           mix(10, 18),
                           mix(5, 14),
                           mix(50, 75),
                           mix(2.2f, 3.3f),
                           mix(1.8f, 2.7f),
                           mix(0.5f, 1.0f),
                           mix(0.3f, 0.7f),
                           mix(30, 8),
                           mix(35, 10),
                           mix(60, 25),
                           0};
    in.ration[s].Amount = 1;
    in.prices[s] = {20, 600 + 40.0f * float((s * 7) % kSlotCount)};
  }
  for (int n = 1; n <= kNutrientCount; ++n) in.bounds.Nutrients[n] = {95, 130};
  in.bounds.Ratios[DesignRatio::CfPerDm] = {10, 30};
  in.bounds.Ratios[DesignRatio::AdfPerDm] = {19, 35};
  in.bounds.Ratios[DesignRatio::NdfPerDm] = {30, 60};
  in.bounds.Ratios[DesignRatio::Nr] = {3, 8};
  in.bounds.Ratios[DesignRatio::LdmPerDm] = {30, 80};
  in.bounds.Ratios[DesignRatio::CaPerP] = {1, 3};
  return in;
}

// The full ration with DM held under 60 % of the requirement: no amounts
// meet the energy and protein limits.
DesignInput InfeasibleRation() {
  DesignInput in = FullRation();
  in.bounds.Nutrients[kDM].High = 60;
  return in;
}

void BM_DesignLeastCost20Slots(benchmark::State& state) {
  const DesignInput in = FullRation();
  const auto solver = MakeGlpkSolver();
  for (auto _ : state) {
    const DesignResult r = DesignLeastCost(in, *solver);
    if (r.outcome != DesignOutcome::Cheapest) state.SkipWithError("no design");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_DesignLeastCost20Slots);

void BM_ExplainInfeasible20Slots(benchmark::State& state) {
  const DesignInput in = InfeasibleRation();
  const auto solver = MakeGlpkSolver();
  for (auto _ : state) {
    const DesignResult r = DesignLeastCost(in, *solver);
    if (r.outcome != DesignOutcome::Nearest) state.SkipWithError("not infeasible");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ExplainInfeasible20Slots);

void BM_CalculateToDesignShown(benchmark::State& state) {
  LeastCostDialog dialog(FullRation());
  dialog.show();
  auto* calculate = dialog.findChild<QPushButton*>(QStringLiteral("CmdCalc"));
  QImage image(dialog.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    calculate->click();
    dialog.render(&image);
  }
  benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_CalculateToDesignShown);

}  // namespace
