// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// The program's layouts are made for the Japanese Gothic fonts "ＭＳ ゴシック"
// (fixed pitch) and "ＭＳ Ｐゴシック" (proportional); on this desktop they are
// drawn with the IPA Gothic fonts, which keep the same fixed pitch. The
// substitutions let the reports name the fonts as they always have.
void InstallFontSubstitutions();

// The fixed-pitch and the proportional Gothic of the windows.
QFont GothicFont(double pointSize, bool bold = false);
QFont PGothicFont(double pointSize, bool bold = false);
