// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/Store.h"

// Operations on the feed library that the windows listing it share.

// Whether `code` is a library code, 1..300.
inline bool IsFeedCode(int code) { return code >= 1 && code <= kFeedCount; }

// The list entry of library feed `code`: the code with three digits, a blank
// and the name without trailing blanks ("007 乾草"; a free record gives "007 ").
QString LibraryEntryText(int code);

// Exchanges library feeds `a` and `b` completely (name and 12 values), so that
// each takes the other's code, and sets FoodFileChanged. Returns false and
// changes nothing when either code lies outside 1..300.
bool ExchangeLibraryFeeds(int a, int b);

// Puts library feed `code` into ration slot `slot`: its name and 12 values (a
// blank value as 0), amount 0, a price row of one 1 kg package at the feed's
// price; sets RationChanged.
void PutLibraryFeedIntoSlot(int code, int slot);
