// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ReportParts.h"

#include "core/Mask.h"
#include "core/ReportSurface.h"
#include "core/Store.h"
#include "reports/Reports.h"

using namespace Qt::StringLiterals;

// The date as typed, without zeros added or checks; the customer with "様"
// when there is one.
void PrintHeaderLine(ReportSurface& surface, const ReportFontSizes& sizes) {
  const Store& s = store();
  const PrintHeaderText& header = s.PrintHeader;
  // Name, size and weight are all set before the first text, so the page does not depend on the
  // font the surface had before.
  surface.SetFontName(kReportFontName);
  surface.SetFontSize(sizes.body);
  surface.SetFontBold(false);
  surface.PrintText(u"  "_s + header.Year + u"年"_s + header.Month + u"月"_s + header.Day +
                    u"日"_s);
  surface.Blanks(6);
  // Without a customer only the name drops out: both gaps stay, and the designer follows after 12
  // blanks.
  if (!header.Name.isEmpty()) surface.PrintText(header.Name + u"  様"_s);
  surface.Blanks(6);
  surface.PrintText(u"設計:"_s + s.CurrentUserName + u" (By RUVO WIN)"_s);
  surface.EndLine();
  surface.EndLine();
  surface.EndLine();
}

void PrintTitle(ReportSurface& surface, const ReportFontSizes& sizes, int indent,
                const QString& title) {
  // The indent has to come before the size change, or its blanks would take the width of the title
  // font.
  surface.Blanks(indent);
  surface.SetFontSize(sizes.title);
  surface.SetFontBold(true);
  surface.PrintText(title);
  surface.EndLine();
  surface.SetFontBold(false);
  surface.EndLine();
  surface.EndLine();
  surface.SetFontSize(sizes.body);
}

void PrintAt(ReportSurface& surface, int column, const QString& text) {
  // Callers align to the right by passing last column + 1 - width: a text of 5 columns ending in
  // column 43 starts at 39.
  surface.Tab(column);
  surface.PrintText(text);
}

void PrintRule(ReportSurface& surface, int length) {
  surface.Blanks(2);
  // The hyphens start in column 3, so a length of 90 ends in column 92.
  surface.PrintText(QString(length, u'-'));
  surface.EndLine();
}

QString MaskedTrimmed(double value, const QString& mask) {
  return FormatMask(value, mask).trimmed();
}
