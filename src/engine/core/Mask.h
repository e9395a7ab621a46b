// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// Formats a number with a display mask: "0" is a digit always shown, "#" a
// digit shown only when needed, "." the decimal point. The first run of these
// characters is the number; text before and after it is literal, "\" marks
// the next character as literal. The number is rounded to the mask's last
// decimal, halves away from zero; integer digits beyond the mask are shown.
// Examples: "#0.00kg" 22.0246 -> "22.02kg", "(00)" 5 -> "(05)",
// "0.0##" 12.5 -> "12.5", "#0.00( \0.9- 1.1)" 1.016 -> "1.02( 0.9- 1.1)".
QString FormatMask(double value, QStringView mask);

// Formats a single with a display mask as the user reads it: from its 7
// significant digits, so that 2.675f shows "2.68" with "#0.00", not the
// "2.67" its binary value 2.67499995... would round to.
QString FormatSingleMask(float value, QStringView mask);
