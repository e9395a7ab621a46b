// SPDX-License-Identifier: GPL-3.0-or-later
// One record of the plan file: decoded, encoded again, and read as the header
// and every slot of a plan.

#include "FuzzSupport.h"
#include "core/Cp932.h"
#include "core/Store.h"
#include "plans/PlanFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallSilentPlatform();
  // The store keeps nothing of this input, so that libFuzzer, which looks for
  // a leak whenever an input leaves allocations behind, has none to look for.
  ResetPlanState();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input, cut or filled with zero bytes to one record.
  QByteArray bytes = InputBytes(data, size).left(kPlanRecordSize);
  bytes.append(kPlanRecordSize - bytes.size(), '\0');

  const PlanRecord record = DecodePlanRecord(bytes);
  const QByteArray encoded = EncodePlanRecord(record);
  FUZZ_CHECK(encoded.size() == kPlanRecordSize);
  // The numbers are written back bit for bit.
  FUZZ_CHECK(encoded.sliced(kPlanTextWidth) == bytes.sliced(kPlanTextWidth));
  bool validText = false;
  DecodeCp932(bytes.first(kPlanTextWidth), &validText);
  if (validText) {
    // A valid text field is written back as the same text.
    const PlanRecord again = DecodePlanRecord(encoded);
    FUZZ_CHECK(again.text == record.text);
  }

  // The record as the header and as every slot of plan 1.
  ResetPlanState();
  const PlanOutcome outcome = ReadPlanFromBytes(bytes.repeated(kRecordsPerPlan), 1);
  FUZZ_CHECK(outcome.ok);
  const Store& s = store();
  // Slot names are taken over as stored, trailing blanks included.
  for (int slot = 1; slot <= kSlotCount; ++slot) FUZZ_CHECK(s.Ration[slot].Name == record.text);
  // The store keeps nothing of this input, so that libFuzzer, which looks for
  // a leak whenever an input leaves allocations behind, has none to look for.
  ResetPlanState();
  return 0;
}
