// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of the calculation chain that runs after every key press in the
// cow boxes: Recalculate alone, and Recalculate followed by ShowResults on
// the main window (offscreen), the same with the mixing sheet and the
// economics open, one key press in the body-weight box from
// the key event to the results shown, and the same key press up to the
// window painted with the new results: the whole window rendered, and the
// shown window repainting what changed, with a screen reader listening or not.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "app/MainWindow.h"
#include "app/QtPlatform.h"
#include "core/Store.h"
#include "nutrition/Calculation.h"
#include "widgets/Fonts.h"
#include "widgets/TextBox.h"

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

// The main window, loaded from an empty library, with a full ration.
class LoadedWindow {
 public:
  LoadedWindow() {
    Store& s = store();
    s.Settings.FoodFileSave = 1;
    s.Settings.DefaultCow = CowState{600, 3, 30, 3.5, 0, 0};
    s.Settings.FoodFile = work_.filePath(QStringLiteral("Food.rvf"));
    QFile(s.Settings.FoodFile).open(QIODevice::WriteOnly);
    window_.Load();
    FillExampleRation();
  }
  MainWindow& window() { return window_; }

 private:
  QTemporaryDir work_;
  MainWindow window_;
};

void BM_RecalculateAndShowResults(benchmark::State& state) {
  LoadedWindow loaded;
  Store& s = store();
  double milk = 30;
  for (auto _ : state) {
    s.CurrentCow.Milk = milk = milk == 30 ? 31 : 30;  // new texts every time
    Recalculate();
    loaded.window().ShowResults();
  }
}
BENCHMARK(BM_RecalculateAndShowResults);

// The same with the mixing sheet (40 cows, a 2,000 kg mixer, 3 % loss) and
// the economics (milk at 110 yen) open beside the main window: both follow.
void BM_RecalculateWithMixingAndEconomics(benchmark::State& state) {
  LoadedWindow loaded;
  Store& s = store();
  s.Settings.Mixing = {40, 2000, 3};
  s.Settings.MilkPrice = 110;
  for (const char* item : {"MnuMixing", "MnuEconomics"})
    loaded.window().findChild<QAction*>(QString::fromLatin1(item))->trigger();
  double milk = 30;
  for (auto _ : state) {
    s.CurrentCow.Milk = milk = milk == 30 ? 31 : 30;
    s.Ration[1].Amount = milk == 30 ? 5 : 6;  // a new mixing sheet every time
    Recalculate();
    loaded.window().ShowResults();
  }
}
BENCHMARK(BM_RecalculateWithMixingAndEconomics);

void BM_KeyPressInBodyWeightBox(benchmark::State& state) {
  LoadedWindow loaded;
  auto* box = loaded.window().findChild<TextBox*>(QStringLiteral("TxtBw"));
  double milk = 30;
  for (auto _ : state) {
    store().CurrentCow.Milk = milk = milk == 30 ? 31 : 30;  // new texts every time
    QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(box, &press);
  }
}
BENCHMARK(BM_KeyPressInBodyWeightBox);

// The shown window, a digit typed at the end of the body weight and the whole
// window painted once: what the adviser waits for after one key. Between
// presses, untimed, the box gets its two digits back and the cow a new milk
// yield, so every press changes the box and the result cells.
void BM_KeyPressInBodyWeightBoxPainted(benchmark::State& state) {
  LoadedWindow loaded;
  MainWindow& window = loaded.window();
  auto* box = window.findChild<TextBox*>(QStringLiteral("TxtBw"));
  QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
  double milk = 30;
  for (auto _ : state) {
    state.PauseTiming();
    box->setText(QStringLiteral("60"));
    store().CurrentCow.Milk = milk = milk == 30 ? 31 : 30;
    state.ResumeTiming();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    QApplication::sendEvent(box, &press);
    window.render(&image);
  }
  benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_KeyPressInBodyWeightBoxPainted);

// The same key press on the shown window, up to the window repainted as the
// desktop would have it: the widgets that changed paint what changed. With
// the argument 1 accessibility is on, as when a screen reader listens (its
// announcements of the changed cells come after, once the keys rest).
void BM_KeyPressInBodyWeightBoxRepainted(benchmark::State& state) {
  QAccessible::setActive(state.range(0) != 0);
  LoadedWindow loaded;
  MainWindow& window = loaded.window();
  window.show();
  QCoreApplication::processEvents();
  auto* box = window.findChild<TextBox*>(QStringLiteral("TxtBw"));
  box->setFocus();
  double milk = 30;
  for (auto _ : state) {
    state.PauseTiming();
    box->setText(QStringLiteral("60"));
    store().CurrentCow.Milk = milk = milk == 30 ? 31 : 30;
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    state.ResumeTiming();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    QApplication::sendEvent(box, &press);
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
  }
  QAccessible::setActive(false);
}
BENCHMARK(BM_KeyPressInBodyWeightBoxRepainted)->Arg(0)->Arg(1);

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
