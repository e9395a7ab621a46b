// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of the file readers on full files: a feed library of 300 feeds and
// a plan file of 300 plans, read from bytes already in memory (so the figures
// are the readers' and the code page 932 conversion's, not the disk's).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "core/Store.h"
#include "feeds/FeedFile.h"
#include "plans/PlanFile.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kNames = {u"チモシー乾草 1番"_s,
                            u"アルファルファ 輸入"_s,
                            u"コーンサイレージ（黄熟期）"_s,
                            u"配合飼料Ａ"_s,
                            u"大豆粕"_s,
                            u"ビートパルプ"_s,
                            u"ルーサンペレット"_s};

// A library with every code taken: Japanese names, every value set.
QByteArray FullFeedLibrary() {
  FeedLibrary library{};
  for (int code = 1; code <= kFeedCount; ++code) {
    FeedRecord& feed = library[code];
    feed.Name = kNames[code % kNames.size()] + QString::number(code);
    for (int c = kDM; c <= kPrice; ++c) feed.Values[c] = 10.0f + 0.25f * float(code % 40 + c);
  }
  return FeedFileBytes(library);
}

// A plan file with all 300 plans written through the program, each with a
// title and a ration of 4 to 12 feeds.
QByteArray FullPlanFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath(u"plans.rvp"_s);
  Store& s = store();
  for (int n = 1; n <= kPlanCount; ++n) {
    s.CurrentCow = CowState{550.0 + n, 3, 20.0 + n % 25, 3.8, 0, 0};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      RationSlot& r = s.Ration[slot];
      r = RationSlot{};
      if (slot > 4 + n % 9) continue;
      r.Name = kNames[(n + slot) % kNames.size()];
      r.Values = {0, 88, 10.5f, 5, 55, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40};
      r.Amount = 0.5f * float(slot + n % 7);
    }
    WritePlan(path, n, u"設計 %1 号"_s.arg(n));
  }
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_ReadFeedLibrary300(benchmark::State& state) {
  const QByteArray bytes = FullFeedLibrary();
  for (auto _ : state) {
    std::optional<FeedLibrary> library = ParseFeedFile(bytes);
    benchmark::DoNotOptimize(library);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadFeedLibrary300)->Unit(benchmark::kMicrosecond);

// The plan list's titles, then every plan read into the working state.
void BM_ReadPlanFile300(benchmark::State& state) {
  const QByteArray bytes = FullPlanFile();
  if (bytes.size() != kPlanFileSize) state.SkipWithError("the plan file was not written");
  for (auto _ : state) {
    QStringList titles = PlanTitlesFromBytes(bytes);
    benchmark::DoNotOptimize(titles);
    for (int n = 1; n <= kPlanCount; ++n) {
      PlanOutcome outcome = ReadPlanFromBytes(bytes, n);
      benchmark::DoNotOptimize(outcome);
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadPlanFile300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
