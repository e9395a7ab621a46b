// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Components.h"

#include "core/Store.h"

using namespace Qt::StringLiterals;

namespace {

struct Names {
  QStringView name;
  QStringView caption;
};
constexpr Names kNames[kComponentCount + 1] = {
    {},
    {u"DM", u"D M"},
    {u"CP", u"C P"},
    {u"DCP", u"DCP"},
    {u"TDN", u"TDN"},
    {u"DE", u"D E"},
    {u"ME", u"M E"},
    {u"Ca", u"Ca"},
    {u"P", u"P"},
    {u"CF", u"C F"},
    {u"ADF", u"ADF"},
    {u"NDF", u"NDF"},
    {u"価格", u"価格"},
};

const Names& NamesOf(int component) {
  static const Names none;
  return component >= kDM && component <= kPrice ? kNames[component] : none;
}

}  // namespace

QString ComponentName(int component) { return NamesOf(component).name.toString(); }
QString ComponentCaption(int component) { return NamesOf(component).caption.toString(); }
