// SPDX-License-Identifier: GPL-3.0-or-later
#include "feeds/HomeMix.h"

#include "core/Platform.h"
#include "core/Store.h"
#include "feeds/FeedEditDialog.h"
#include "nutrition/Calculation.h"

using namespace Qt::StringLiterals;

namespace {

// The lowest code whose record has no name, or 0 when every code is taken.
int LowestFreeCode() {
  const Store& s = store();
  for (int code = 1; code <= kFeedCount; ++code) {
    // A name made only of blanks also counts as free: with codes 1 and 2 named and 3 blank, the
    // result is 3.
    if (s.FeedTable[code].Name.trimmed().isEmpty()) return code;
  }
  return 0;
}

}  // namespace

void RegisterHomeMix(QWidget* parent) {
  const int code = LowestFreeCode();
  if (code == 0) {
    platform().ShowMessage(
        u"登録できる場所がありません。\r"
        "飼料リストに空きを作れば登録できるようになります。"_s,
        u"Ruvo Win"_s, MsgButtons::Ok, MsgIcon::None);
    return;
  }
  // Comes before the loop that reads the store's mix composition, which could otherwise still hold
  // figures from an earlier ration.
  Recalculate();
  FeedRecord mix;
  for (int c = kDM; c <= kPrice; ++c) {
    mix.Values[c] = static_cast<float>(store().Supply.MixComposition[c]);
  }
  // Nothing is written to the feed table here; the dialog gets the target code and the filled
  // record.
  FeedEditDialog(code, mix, parent).exec();
}
