// Timings of the calculation chain that runs after every key press in the
// cow boxes: Recalculate alone, and Recalculate followed by ShowResults on
// the main window (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "core/Fonts.h"
#include "core/FrmMain.h"
#include "core/QtPlatform.h"
#include "core/Store.h"
#include "nutrition/Calculation.h"

namespace {

void FillExampleRation() {
  Store& s = store();
  s.CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    RationSlot& r = s.Ration[slot];
    r.Values = {0, 88, 10, 5, 50, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40};
    r.Amount = static_cast<float>(slot % 7);
    s.PriceTable[slot] = {20, 1200};
  }
}

void BM_Recalculate(benchmark::State& state) {
  FillExampleRation();
  for (auto _ : state) {
    Recalculate();
    benchmark::DoNotOptimize(store().Supply);
  }
}
BENCHMARK(BM_Recalculate);

void BM_RecalculateAndShowResults(benchmark::State& state) {
  QTemporaryDir work;
  Store& s = store();
  s.Settings.FoodFileSave = 1;
  s.Settings.FoodFile = work.filePath(QStringLiteral("Food.rvf"));
  QFile(s.Settings.FoodFile).open(QIODevice::WriteOnly);
  FrmMain window;
  window.Load();
  FillExampleRation();
  double milk = 30;
  for (auto _ : state) {
    s.CurrentCow.Milk = milk = milk == 30 ? 31 : 30;  // new texts every time
    Recalculate();
    window.ShowResults();
  }
}
BENCHMARK(BM_RecalculateAndShowResults);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallFontSubstitutions();
  InstallPlatform(std::make_unique<QtPlatform>());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
