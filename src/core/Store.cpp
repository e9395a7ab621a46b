/*
 * Holds the single Store and its helpers; ResetStore() assigns over the instance, so references
 * from store() stay valid.
 */
#include "core/Store.h"

bool FeedRecord::IsFree() const {
  // Spaces and control characters count as blank, a full-width space does not.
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
