// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Store.h"

#include "core/Text.h"

bool FeedRecord::IsFree() const {
  for (QChar c : Name)
    if (c.unicode() > 32) return false;
  return true;
}

void FeedRecord::Clear() {
  Name.clear();
  Values.fill(std::nullopt);
}

void RationSlot::Clear() {
  Name.clear();
  Values.fill(0);
  Amount = 0;
}

LeastCostBounds DefaultLeastCostBounds() {
  LeastCostBounds b;
  b.Nutrients[kDM].High = 100;
  for (int n : {kCP, kDCP, kTDN, kCa, kP}) b.Nutrients[n].Low = 100;
  b.Nutrients[kTDN].High = 110;
  b.Ratios[DesignRatio::AdfPerDm].Low = 19;
  b.Ratios[DesignRatio::NdfPerDm].Low = 30;
  return b;
}

double Store::Balance(int n, int c) const {
  switch (c) {
    case kRequired: return Required[n];
    case kSupplied: return Supply.Supplied[n];
    default: return Supply.Sufficiency[n];
  }
}

Store& store() {
  static Store instance;
  return instance;
}

void ResetStore() { store() = Store{}; }

std::int16_t NinFromNumber(double stored) {
  const double nin = RoundHalfEven(stored);
  return nin >= -32768 && nin <= 32767 ? static_cast<std::int16_t>(nin) : 0;
}

double PricePerKg(const PriceRow& row) {
  return row.PackSize > 0 ? double(row.PackPrice) / row.PackSize : 0;
}

float RoundedPricePerKg(const PriceRow& row) {
  if (!(row.PackSize > 0)) return 0;
  return static_cast<float>(RoundHalfEven(10.0 * row.PackPrice / row.PackSize) / 10);
}
