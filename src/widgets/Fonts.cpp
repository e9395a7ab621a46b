/*
 * Builds fonts under two fixed Japanese family names and registers a substitute family for each,
 * which Qt uses where the named one is not installed.
 */
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;

namespace {
const QString kGothic = u"ＭＳ ゴシック"_s;
const QString kPGothic = u"ＭＳ Ｐゴシック"_s;

QFont MakeFont(const QString& family, double pointSize, bool bold) {
  QFont font(family);
  // The floating-point setter keeps sizes such as 9.75.
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}
}  // namespace

void InstallFontSubstitutions() {
  QFont::insertSubstitution(kGothic, u"IPAGothic"_s);
  QFont::insertSubstitution(kPGothic, u"IPAPGothic"_s);
}

QFont GothicFont(double pointSize, bool bold) { return MakeFont(kGothic, pointSize, bold); }

QFont PGothicFont(double pointSize, bool bold) { return MakeFont(kPGothic, pointSize, bold); }
