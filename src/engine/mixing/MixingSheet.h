// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/Store.h"

using MixingRation = std::array<RationSlot, kSlotCount + 1>;

// The mixing sheet "配合表": the ration on screen loaded into a mixer for a
// group of cows, in batches, with the readings of the mixer's scale.

// One feed of the ration as it goes into the mixer, per cow and day.
struct MixingFeed {
  int slot = 0;
  QString name;
  double amount = 0;    // kg as fed, as designed
  double designDm = 0;  // % DM of the feed
  double todayDm = 0;   // % DM measured today; the design's when not measured
};

// One row of the sheet. Every kg figure is as fed; the batch figures are
// rounded for the scale.
struct MixingLine {
  int slot = 0;
  QString name;
  double todayDm = 0;     // % DM the row is loaded by
  double perBatch = 0;    // kg in one batch
  double reading = 0;     // the scale's reading once this feed is in
  double perDay = 0;      // kg for the group and day: perBatch × batches
  double change = 0;      // kg per batch against the design (DM correction)
  double dmPerBatch = 0;  // kg DM in one batch
};

struct MixingSheet {
  int batches = 0;    // 0 when nothing is to be loaded
  double step = 0.1;  // the scale's resolution: 1 kg or 0.1 kg
  std::vector<MixingLine> lines;
  double perBatch = 0;    // kg in one batch, the sum of the rows
  double perDay = 0;      // kg for the group and day
  double dmPerBatch = 0;  // kg DM in one batch
};

// The scale's resolution for a batch of `batchKg`: whole kg at 100 kg and
// above, 0.1 kg below.
double ScaleStep(double batchKg);

// The as-fed kg per cow that keeps the design's DM kg at today's DM.
double CorrectedAmount(const MixingFeed& feed);

// The fewest equal batches that each stay within `capacity` kg; one batch
// without a capacity (blank or not above 0), none for nothing to load.
int BatchCount(double totalKg, const std::optional<double>& capacity);

// The sheet of `feeds` (in loading order) for the group of `inputs`: per day
// amount × head × (1 + loss/100) at today's DM, split in batches; each row
// read on the scale as the rounding of the cumulative load, so the rows add
// up to the rounded batch total.
MixingSheet CalcMixingSheet(const std::vector<MixingFeed>& feeds, const MixingInputs& inputs);

// The ration's feeds with an amount, in the run's loading order (slots not
// in it follow in slot order), each with today's DM when one was entered for
// that feed.
std::vector<MixingFeed> MixingFeeds(const MixingRation& ration, const MixingRun& run);

// The loading order of the ration: the run's order of the slots that still
// hold a feed with an amount, then the others in slot order.
std::vector<int> LoadingOrder(const MixingRation& ration, const MixingRun& run);

// The sheet as texts. The window's grid, the printed sheet and the CSV
// export all show these.
namespace MixingColumn {
enum : int { Name, TodayDm, PerBatch, Reading, PerDay, Change, DmPerBatch, Count };
}
// The column headings.
QStringList MixingHeadings();
// One row per feed, then the totals.
std::vector<QStringList> MixingRows(const MixingSheet& sheet);
// The lines above the table: the group, the loss, the mixer, the batches.
QStringList MixingSummary(const MixingSheet& sheet, const MixingInputs& inputs);
// A scale figure as shown: whole kg "1234", tenths "12.3".
QString ScaleText(double kg, double step);

// The sheet of the store's ration, its run choices and the settings' inputs.
MixingSheet CurrentMixingSheet();
