// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Store.h"

// The nutrition engine. The calculations take their inputs and return their
// results; Recalculate runs them on the shared store for the windows.

using RationSlots = std::array<RationSlot, kSlotCount + 1>;
using PriceRows = std::array<PriceRow, kSlotCount + 1>;

// What `amount` kg as fed of `slot` adds to component `c` (DM .. NDF), in the
// units the supply sums: kg for DM, TDN and the fibres, g for CP, DCP, Ca and
// P, Mcal for DE and ME. The supply sums it over the ration; least-cost
// design takes it for 1 kg, which gives the same numbers bit for bit.
double ComponentSupply(const RationSlot& slot, int c, double amount);

// The daily requirement of the eight balance nutrients of `cow`.
RequirementSet CalcRequirements(const CowState& cow);
// What `ration` supplies to `cow`, its sufficiency against `required`, the
// indicators, the mix composition and the cost by `prices`.
SupplyTotals CalcSupply(const CowState& cow, const RequirementSet& required,
                        const RationSlots& ration, const PriceRows& prices);
// The ration's cost in yen per day, summed in single precision.
float CalcRationCost(const RationSlots& ration, const PriceRows& prices);

// The cost of the store's Ration by its PriceTable; also stored as DailyCost.
float CalcRationCost();
// The requirements of CurrentCow and the supply of the Ration by the
// PriceTable, stored as Required and Supply.
void Recalculate();
