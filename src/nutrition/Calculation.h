#pragma once

// The nutrition engine. Each operation takes no arguments and works on the
// shared store: inputs from CurrentCow, the Ration and the PriceTable, results
// into Required and Supply.

// The current cow's daily requirement of the eight balance nutrients.
void CalcRequirements();
// What the ration supplies, sufficiency, indicators, mix composition and cost.
void CalcSupply();
// The ration's cost in yen per day; also stored as DailyCost.
float CalcRationCost();
// CalcRequirements followed by CalcSupply.
void Recalculate();
