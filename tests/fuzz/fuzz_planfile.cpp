// SPDX-License-Identifier: GPL-3.0-or-later
// A short plan file: the titles the plan dialog lists, and every plan the
// file holds (and the first it does not) read into the working state.

#include <algorithm>

#include "FuzzSupport.h"
#include "core/Store.h"
#include "core/Text.h"
#include "plans/PlanFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallSilentPlatform();
  // The store keeps nothing of this input, so that libFuzzer, which looks for
  // a leak whenever an input leaves allocations behind, has none to look for.
  ResetPlanState();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray file = InputBytes(data, size);
  const QStringList titles = PlanTitlesFromBytes(file);
  FUZZ_CHECK(titles.size() == kPlanCount);

  constexpr qsizetype kBlock = qsizetype(kRecordsPerPlan) * kPlanRecordSize;
  const int plans = int(std::min<qsizetype>(kPlanCount, file.size() / kBlock + 1));
  ResetPlanState();
  for (int n = 1; n <= plans; ++n) {
    store().RationChanged = 1;
    const PlanOutcome outcome = ReadPlanFromBytes(file, n);
    const qsizetype start = (n - 1) * kBlock;
    // A plan reads whole when the file holds all its records; its title is
    // known as soon as the file holds its header, and is the one listed.
    FUZZ_CHECK(outcome.ok == (file.size() >= start + kBlock));
    FUZZ_CHECK(outcome.mainWindowTitle.has_value() == (file.size() >= start + kPlanRecordSize));
    if (outcome.mainWindowTitle)
      FUZZ_CHECK(*outcome.mainWindowTitle == PlanWindowTitle(n, titles[n - 1]));
    else
      FUZZ_CHECK(titles[n - 1].isEmpty());
    FUZZ_CHECK((store().RationChanged == 0) == outcome.ok);
  }
  // The store keeps nothing of this input, so that libFuzzer, which looks for
  // a leak whenever an input leaves allocations behind, has none to look for.
  ResetPlanState();
  return 0;
}
