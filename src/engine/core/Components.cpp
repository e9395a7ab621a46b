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

// The table's text as a string that refers to it: the names are asked for
// per line and per cell, and need no copy of their own.
QString TableText(QStringView text) { return QString::fromRawData(text.data(), text.size()); }

}  // namespace

QString ComponentName(int component) { return TableText(NamesOf(component).name); }
QString ComponentCaption(int component) { return TableText(NamesOf(component).caption); }
