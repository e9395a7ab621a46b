// SPDX-License-Identifier: GPL-3.0-or-later
// The feed component file: any bytes read as a library, then saved and
// read again.

#include <cmath>

#include "FuzzSupport.h"
#include "feeds/FeedFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallSilentPlatform();
  return 0;
}

namespace {

bool HasDryMatter(const FeedRecord& record) { return record.Values[kDM].value_or(0.0f) > 0; }

// The name as the file writes it: it cannot hold a quotation mark.
QString WrittenName(QString name) { return name.replace(u'"', u'”'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<FeedLibrary> library = ParseFeedFile(InputBytes(data, size));
  if (!library) return 0;
  for (int code = 1; code <= kFeedCount; ++code) {
    for (const FeedValue& value : (*library)[code].Values)
      FUZZ_CHECK(!value || std::isfinite(*value));
  }

  // Saving keeps every feed with DM above 0, in code order, with its name and
  // its values; the rest of the library comes back free.
  const std::optional<FeedLibrary> again = ParseFeedFile(FeedFileBytes(*library));
  FUZZ_CHECK(again);
  int next = 1;
  for (int code = 1; code <= kFeedCount; ++code) {
    const FeedRecord& feed = (*library)[code];
    if (!HasDryMatter(feed)) continue;
    const FeedRecord& back = (*again)[next++];
    FUZZ_CHECK(back.Name == WrittenName(feed.Name));
    for (int c = kDM; c <= kPrice; ++c) FUZZ_CHECK(back.Values[c] == feed.Values[c]);
  }
  for (; next <= kFeedCount; ++next) {
    FUZZ_CHECK((*again)[next].Name.isEmpty());
    for (const FeedValue& value : (*again)[next].Values) FUZZ_CHECK(!value);
  }
  return 0;
}
