// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;

namespace {
const QString kGothic = u"ＭＳ ゴシック"_s;
const QString kPGothic = u"ＭＳ Ｐゴシック"_s;

QFont MakeFont(const QString& family, double pointSize, bool bold) {
  QFont font(family);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}
}  // namespace

void InstallFontSubstitutions() {
  QFont::insertSubstitution(kGothic, u"IPAGothic"_s);
  QFont::insertSubstitution(kPGothic, u"IPAPGothic"_s);
}

// The windows ask for the IPA fonts by their own names: asking for a family
// the desktop lacks makes Qt build its fallback lists again for every font,
// a good part of the program's start. The reports keep the Windows names,
// which the substitutions above resolve.
QFont GothicFont(double pointSize, bool bold) { return MakeFont(u"IPAGothic"_s, pointSize, bold); }

QFont PGothicFont(double pointSize, bool bold) {
  return MakeFont(u"IPAPGothic"_s, pointSize, bold);
}
