// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Components.h"
#include "core/Mask.h"
#include "core/ReportSurface.h"
#include "core/Store.h"
#include "core/Text.h"
#include "reports/ReportParts.h"
#include "reports/Reports.h"

using namespace Qt::StringLiterals;

namespace {

// Component k ends in column 37 + 6·k: DM in 43 … NDF in 103.
int LastColumn(int component) { return 37 + 6 * component; }

const QString& ComponentMask(int component) {
  static const QString kOneDecimal = u"##0.0"_s;
  static const QString kTwoDecimals = u"##0.00"_s;
  return component >= kDE && component <= kP ? kTwoDecimals : kOneDecimal;
}

void PrintHeading(ReportSurface& surface) {
  surface.Blanks(7);
  surface.PrintText(u"飼  料  名"_s);
  for (int k = kDM; k <= kNDF; ++k) {
    PrintAt(surface, LastColumn(k) - 3, ComponentCaption(k));
  }
  surface.EndLine();
}

// One feed and its eleven components, then an empty line.
void PrintFeedRow(ReportSurface& surface, const RationSlot& slot) {
  surface.Blanks(3);
  surface.PrintText(RightTrimBlanks(slot.Name));
  for (int k = kDM; k <= kNDF; ++k) {
    const QString text = FormatSingleMask(slot.Values[k], ComponentMask(k));
    PrintAt(surface, LastColumn(k) + 1 - static_cast<int>(text.size()), text);
  }
  surface.EndLine();
  surface.EndLine();
}

}  // namespace

// Every slot holding a feed is listed in slot order, also one without an
// amount; a slot is taken by its DM component.
void PrintFeedReport(ReportSurface& surface, const ReportFontSizes& sizes) {
  PrintHeaderLine(surface, sizes);
  PrintTitle(surface, sizes, 44, u"給与飼料成分"_s);
  PrintHeading(surface);
  PrintRule(surface, 102);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const RationSlot& entry = store().Ration[slot];
    if (entry.Values[kDM] > 0) PrintFeedRow(surface, entry);
  }
  PrintRule(surface, 102);
  PrintAt(surface, 54, u"( Ca,P : DM %,   DE,ME : Mcal/kg,   他は原物中 % )"_s);
  surface.EndLine();
}
