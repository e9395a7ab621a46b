// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRandomGenerator>
#include <QString>

#include "core/Store.h"

// Random contents that the program can hold, for round-trip tests. A fixed
// seed keeps every run of a test the same.
class RandomData {
 public:
  explicit RandomData(quint32 seed) : rng_(seed) {}

  // A whole number from `low` to `high`, both included.
  int Int(int low, int high);
  bool Chance(double probability);
  // A name of characters code page 932 holds, without a quotation mark or a
  // trailing blank, at most `maxBytes` bytes in code page 932; may be empty
  // when `maxBytes` allows nothing.
  QString Name(int maxBytes);
  // A value from 0 to `limit`: mostly as typed (up to three decimals),
  // sometimes any single in that range.
  float Value(float limit);
  // A feed with a dry matter above 0 and every component set.
  FeedRecord Feed();
  // A cow as the cow fields accept it.
  CowState Cow();

 private:
  QRandomGenerator rng_;
};
