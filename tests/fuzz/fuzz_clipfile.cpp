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

// An entry as the file writes it: a text cannot hold a quotation mark.
ClipEntry Written(const ClipEntry& entry) { return ClipEntry(entry.Text().replace(u'"', u'”')); }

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
        FUZZ_CHECK(again.Value(row, clip, kind) == Written(clips.Value(row, clip, kind)));
    }
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    for (int column = 0; column < kClipFeedColumns; ++column)
      FUZZ_CHECK(again.Feed(slot, column) == Written(clips.Feed(slot, column)));
  }
  return 0;
}
