// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Digestible and metabolisable energy of a feed, in Mcal per kg as fed.
struct FeedEnergy {
  double de = 0;
  double me = 0;
};

// DE and ME derived from TDN (% of the fresh weight): 4.41 Mcal DE per kg
// TDN and ME = 0.82 DE, each taken to two decimals with halves to the even
// number. ME is derived from the unrounded DE.
FeedEnergy EnergyFromTdn(double tdn);
