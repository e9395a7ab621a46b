// SPDX-License-Identifier: GPL-3.0-or-later
#include "feeds/Energy.h"

#include "core/Text.h"

// Works in hundredths of a Mcal so that rounding to whole numbers keeps two decimals: TDN 60 gives
// 264.6, so DE 2.65, and 216.972, so ME 2.17.
FeedEnergy EnergyFromTdn(double tdn) {
  const double deHundredths = tdn * 4.41;
  return {RoundHalfEven(deHundredths) / 100, RoundHalfEven(deHundredths * 0.82) / 100};
}
