// SPDX-License-Identifier: GPL-3.0-or-later
#include "feeds/LibraryFeeds.h"

#include <utility>

#include "core/Mask.h"
#include "core/Store.h"
#include "core/Text.h"

// Lists, exchanges and copies feeds straight from the store's FeedTable, and flags the library or
// the ration as changed when it alters one.
QString LibraryEntryText(int code) {
  return FormatMask(code, u"000") + u' ' + RightTrimBlanks(store().FeedTable[code].Name);
}

bool ExchangeLibraryFeeds(int a, int b) {
  if (!IsFeedCode(a) || !IsFeedCode(b)) return false;
  Store& s = store();
  std::swap(s.FeedTable[a], s.FeedTable[b]);
  s.FoodFileChanged = 1;
  return true;
}

// Both numbers index their tables unchecked, so the caller must pass a valid code and slot.
void PutLibraryFeedIntoSlot(int code, int slot) {
  Store& s = store();
  const FeedRecord& feed = s.FeedTable[code];
  RationSlot& target = s.Ration[slot];
  target.Name = feed.Name;
  for (int c = 1; c <= kComponentCount; ++c) target.Values[c] = feed.Values[c].value_or(0);
  target.Amount = 0;
  // The price is read from the slot, where a blank one has already become 0.
  s.PriceTable[slot] = {1, target.Values[kPrice]};
  s.RationChanged = 1;
}
