#pragma once

#include <QFont>

// The program's windows name the Japanese Gothic fonts "ＭＳ ゴシック" (fixed
// pitch) and "ＭＳ Ｐゴシック" (proportional); on this desktop they are drawn
// with the IPA Gothic fonts, which keep the same fixed pitch.
void InstallFontSubstitutions();

QFont GothicFont(double pointSize, bool bold = false);
QFont PGothicFont(double pointSize, bool bold = false);
