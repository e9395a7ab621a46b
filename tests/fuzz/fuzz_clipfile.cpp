// SPDX-License-Identifier: GPL-3.0-or-later
// The clip file: any bytes read into the clips, shown as the clip window and
// the clipboard show them, then saved and read again.

#include "FuzzSupport.h"
#include "clips/ClipFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallSilentPlatform();
  return 0;
}

namespace {

// Whether an entry read back from a clip file is `entry` as the file writes
// it: its text, where a quotation mark cannot stand (an entry read is always
// a text or empty).
bool ReadBackAsWritten(const ClipEntry& back, const ClipEntry& entry) {
  QString written = entry.Text();
  written.replace(u'"', u'”');
  return back.Text() == written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Clips clips;
  const bool complete = ParseClipFile(InputBytes(data, size), clips);

  // What was read, whole or in part, can be shown.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    for (int column = 0; column < kClipFeedColumns; ++column) clips.Feed(slot, column).Shown();
  }
  // The kinds and orders differ only in which entries they take.
  ClipboardText(clips, static_cast<ClipKind>(kRequired + size % 3), size % 2 == 0);
  if (!complete) return 0;

  // Saving and reading again gives every entry back.
  Clips again;
  FUZZ_CHECK(ParseClipFile(ClipFileBytes(clips), again));
  for (ClipKind kind : {kRequired, kSupplied, kSufficiency}) {
    for (int clip = 1; clip <= kClipCount; ++clip) {
      for (int row = 0; row < kClipValueRows; ++row)
        FUZZ_CHECK(ReadBackAsWritten(again.Value(row, clip, kind), clips.Value(row, clip, kind)));
    }
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    for (int column = 0; column < kClipFeedColumns; ++column)
      FUZZ_CHECK(ReadBackAsWritten(again.Feed(slot, column), clips.Feed(slot, column)));
  }
  return 0;
}
