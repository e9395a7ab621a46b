// SPDX-License-Identifier: GPL-3.0-or-later
#include "mixing/MixingSheet.h"

#include <algorithm>
#include <cmath>

#include "core/Mask.h"
#include "core/Text.h"

using namespace Qt::StringLiterals;

namespace {

// `kg` to the nearest multiple of `step`, halves up. The value is first taken
// to whole milligrams so that 12.45 held as 12.4499… still rounds up.
double RoundToStep(double kg, double step) {
  // With a step of 0.1, 12.45 kg becomes 12450000 mg, which is 124.5 steps, so 125 steps or 12.5
  // kg.
  const double milligrams = std::round(kg * 1e6);
  return std::round(milligrams / (step * 1e6)) * step;
}

bool Measured(const std::optional<double>& dm) { return dm && *dm > 0; }

}  // namespace

// Takes the weight of one batch, not of the day: 99.9 kg is weighed in tenths, 100 kg in whole
// kilograms.
double ScaleStep(double batchKg) { return batchKg >= 100 ? 1.0 : 0.1; }

double CorrectedAmount(const MixingFeed& feed) {
  // Without both DM values there is nothing to correct by, and a today's DM of 0 would divide by
  // zero.
  if (!(feed.todayDm > 0) || !(feed.designDm > 0)) return feed.amount;
  // Keeps the dry matter the same: 10 kg designed at 50 % DM and measured at 40 % today becomes
  // 12.5 kg.
  return feed.amount * feed.designDm / feed.todayDm;
}

int BatchCount(double totalKg, const std::optional<double>& capacity) {
  // 0 batches means there is nothing to mix; CalcMixingSheet stops on it before dividing.
  if (!(totalKg > 0)) return 0;
  if (!capacity || !(*capacity > 0)) return 1;
  // A load that fills the mixer to within a milligram is one batch, not two.
  return std::max(1, static_cast<int>(std::ceil(totalKg / *capacity - 1e-9)));
}

MixingSheet CalcMixingSheet(const std::vector<MixingFeed>& feeds, const MixingInputs& inputs) {
  MixingSheet sheet;
  // A negative head count is taken as 0, which makes the total 0 and the sheet empty.
  const double group = std::max(0, inputs.HeadCount) * (1 + inputs.LossPercent / 100);
  std::vector<double> exact;   // kg per day at today's DM
  std::vector<double> design;  // kg per day at the design's DM
  double total = 0;
  for (const MixingFeed& feed : feeds) {
    exact.push_back(CorrectedAmount(feed) * group);
    design.push_back(feed.amount * group);
    total += exact.back();
  }
  sheet.batches = BatchCount(total, inputs.Capacity);
  if (sheet.batches == 0) return sheet;

  const double batchTotal = total / sheet.batches;
  // Chosen once from the unrounded batch weight, so all lines and totals share one step.
  sheet.step = ScaleStep(batchTotal);
  double cumulative = 0;
  double lastReading = 0;
  for (std::size_t i = 0; i < feeds.size(); ++i) {
    const MixingFeed& feed = feeds[i];
    const double perBatch = exact[i] / sheet.batches;
    cumulative += perBatch;
    MixingLine line;
    line.slot = feed.slot;
    line.name = feed.name;
    line.todayDm = feed.todayDm > 0 ? feed.todayDm : feed.designDm;
    // The running total is rounded, not each feed, so rounding errors do not add up. Three feeds
    // of 33.4 kg at step 1 read 33, 67 and 100 and weigh 33, 34 and 33 kg; rounded singly they
    // would give only 99 kg.
    line.reading = RoundToStep(cumulative, sheet.step);
    // Both readings are already multiples of the step; rounding their difference again only
    // removes floating-point residue.
    line.perBatch = RoundToStep(line.reading - lastReading, sheet.step);
    // Built from the rounded batch weight, so it is what the scale adds up to over the day's
    // batches.
    line.perDay = RoundToStep(line.perBatch * sheet.batches, sheet.step);
    // Change and dry matter use the unrounded weights, so a line's dry matter can differ slightly
    // from its shown weight times DM.
    line.change = (exact[i] - design[i]) / sheet.batches;
    line.dmPerBatch = perBatch * line.todayDm / 100;
    lastReading = line.reading;
    sheet.dmPerBatch += line.dmPerBatch;
    sheet.lines.push_back(line);
  }
  // The last reading equals the sum of the lines' batch weights, because each is the difference
  // from the reading before it.
  sheet.perBatch = lastReading;
  sheet.perDay = RoundToStep(lastReading * sheet.batches, sheet.step);
  return sheet;
}

std::vector<int> LoadingOrder(const MixingRation& ration, const MixingRun& run) {
  const auto loaded = [&ration](int slot) {
    // The range is tested first because run.Order may hold numbers that are no slot, and they must
    // not index the ration.
    return slot >= 1 && slot <= kSlotCount && ration[slot].IsOccupied() && ration[slot].Amount > 0;
  };
  std::vector<int> order;
  // The user's order comes first, without repeats; loaded slots it leaves out follow by number.
  // With slots 1, 2 and 5 loaded, the order 5, 2, 5 gives 5, 2, 1.
  for (int slot : run.Order) {
    if (loaded(slot) && std::find(order.begin(), order.end(), slot) == order.end())
      order.push_back(slot);
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (loaded(slot) && std::find(order.begin(), order.end(), slot) == order.end())
      order.push_back(slot);
  }
  return order;
}

std::vector<MixingFeed> MixingFeeds(const MixingRation& ration, const MixingRun& run) {
  std::vector<MixingFeed> feeds;
  for (int slot : LoadingOrder(ration, run)) {
    const RationSlot& entry = ration[slot];
    MixingFeed feed;
    feed.slot = slot;
    feed.name = RightTrimBlanks(entry.Name);
    feed.amount = entry.Amount;
    feed.designDm = entry.Values[kDM];
    // A measured DM belongs to the feed it was entered for. Once the slot holds another name, the
    // old value is ignored and the design's DM applies, which means no correction. The names are
    // compared untrimmed.
    const bool sameFeed = run.TodayDmFeed[slot] == entry.Name;
    feed.todayDm = sameFeed && Measured(run.TodayDm[slot]) ? *run.TodayDm[slot] : feed.designDm;
    feeds.push_back(feed);
  }
  return feeds;
}

QString ScaleText(double kg, double step) { return FormatMask(kg, step >= 1 ? u"0" : u"0.0"); }

QStringList MixingHeadings() {
  return {u"飼料名"_s,    u"本日の乾物(%)"_s, u"1回量(kg)"_s, u"計量値(kg)"_s,
          u"1日量(kg)"_s, u"乾物補正(kg)"_s,  u"乾物(kg)"_s};
}

std::vector<QStringList> MixingRows(const MixingSheet& sheet) {
  std::vector<QStringList> rows;
  const double step = sheet.step;
  for (const MixingLine& line : sheet.lines) {
    // A change below half a scale step is no change on the scale.
    const bool changed = std::abs(line.change) >= step / 2;
    QString change;
    // Only an increase needs a sign added; a negative number brings its own.
    if (changed) change = (line.change > 0 ? u"+"_s : QString()) + ScaleText(line.change, step);
    rows.push_back({line.name, FormatMask(line.todayDm, u"0.0"), ScaleText(line.perBatch, step),
                    ScaleText(line.reading, step), ScaleText(line.perDay, step), change,
                    FormatMask(line.dmPerBatch, u"0.0")});
  }
  // The total row leaves DM, reading and change blank but keeps their cells, so that it lines up
  // with the seven MixingHeadings.
  rows.push_back({u"合計"_s, QString(), ScaleText(sheet.perBatch, step), QString(),
                  ScaleText(sheet.perDay, step), QString(), FormatMask(sheet.dmPerBatch, u"0.0")});
  return rows;
}

QStringList MixingSummary(const MixingSheet& sheet, const MixingInputs& inputs) {
  // The same test as in BatchCount, so a capacity shown as not set is also one that does not split
  // the load.
  const QString capacity = inputs.Capacity && *inputs.Capacity > 0
                               ? FormatPlainNumber(*inputs.Capacity, 15) + u" kg"_s
                               : u"指定なし"_s;
  return {u"頭数: %1 頭"_s.arg(inputs.HeadCount),
          u"ロス: %1 %"_s.arg(FormatPlainNumber(inputs.LossPercent, 15)),
          u"ミキサー容量: "_s + capacity, u"バッチ数: %1 回"_s.arg(sheet.batches)};
}

MixingSheet CurrentMixingSheet() {
  const Store& s = store();
  return CalcMixingSheet(MixingFeeds(s.Ration, s.Mixing), s.Settings.Mixing);
}
