// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The four cow values typed into entry boxes.
enum class CowValue { BodyWeight, Parity, Milk, Fat };

// The moments a typed cow value is tested. The body weight and the parity
// are taken more or less widely depending on the moment; milk and fat are
// tested alike at every one.
enum class CowCheck {
  // Enter in a main window box; Enter or leaving a box of the cow dialog.
  // Body weight 150 to 800 kg, parity 1 to 24.
  Confirm,
  // Leaving a main window box; OK of the cow and settings dialogs.
  // Body weight 150 to 700 kg, parity 1 to 24 or the text "0".
  Take,
  // Leaving a box of the settings dialog's default cow.
  // Body weight 150 to 700 kg, parity 1 to 24.
  DefaultBox,
};

// The value's name with its unit, as a screen reader names its box.
QString CowValueName(CowValue value);

// The values `check` takes for `value`, e.g. "150～700" (parity in whole
// numbers), as a screen reader and a tooltip tell them.
QString CowValueRange(CowValue value, CowCheck check);

// Whether `v`, the leading number of a box's `text`, passes `check` for
// `value`. Milk and fat pass 0 only as the text "0" itself.
bool AcceptsCowValue(CowValue value, CowCheck check, double v, const QString& text);
