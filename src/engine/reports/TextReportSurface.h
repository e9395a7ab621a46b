// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/ReportSurface.h"

// A surface of plain text: one column per half-width character, one row per
// line, whatever the font. A report drawn on it can be read back line by line
// and column by column (the preview gives a screen reader its text this way);
// font changes are kept in a log.
class TextReportSurface : public PrintJob {
 public:
  struct FontChange {
    int line;    // 0-based
    int column;  // 1-based
    ReportFont font;
  };

  // The lines, trailing blanks removed; a full-width character stands as
  // itself, so a line's string index is not its column.
  QStringList Lines() const;
  // The text that starts in column `column` (1-based) of line `line`, as far
  // as `length` columns reach.
  QString At(int line, int column, int length) const;
  // The 1-based column where `text` starts on line `line`, 0 when absent.
  int ColumnOf(int line, const QString& text) const;

  QList<FontChange> fontChanges;
  int documentsEnded = 0;
  PrintOutcome EndDocument() override;

 protected:
  void FontChanged() override;
  double ColumnWidth() const override { return 1; }
  double LineHeight() const override { return 1; }
  void DrawText(double x, double top, const QString& text) override;

 private:
  // Each cell holds the character that starts in that column; the second
  // column of a full-width character holds nothing.
  QList<QList<QString>> cells_;
};
