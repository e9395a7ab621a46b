// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/TextReportSurface.h"

#include <cmath>

// Keeps a drawn report as a grid of cells, so that its text can be read back by line and column.
// DrawText fills the grid, and the reading methods join cells again. Lines count from 0 and
// columns from 1, so column c is cell c - 1.
QStringList TextReportSurface::Lines() const {
  QStringList lines;
  for (const QList<QString>& row : cells_) {
    QString line;
    for (const QString& cell : row) line += cell;
    while (line.endsWith(u' ')) line.chop(1);
    lines.append(line);
  }
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QString TextReportSurface::At(int line, int column, int length) const {
  if (line >= cells_.size()) return {};
  const QList<QString>& row = cells_[line];
  QString text;
  for (int c = column - 1; c < column - 1 + length && c < row.size(); ++c) text += row[c];
  return text;
}

int TextReportSurface::ColumnOf(int line, const QString& text) const {
  if (line >= cells_.size()) return 0;
  const QList<QString>& row = cells_[line];
  for (int c = 0; c < row.size(); ++c) {
    // The length asked for is in columns, not characters, so a text with double-width characters
    // is compared whole.
    if (At(line, c + 1, Columns(text)) == text) return c + 1;
  }
  // Columns start at 1, which leaves 0 free to mean not found.
  return 0;
}

PrintOutcome TextReportSurface::EndDocument() {
  ++documentsEnded;
  return PrintOutcome{true, {}, 0, {}};
}

void TextReportSurface::FontChanged() {
  fontChanges.append(FontChange{static_cast<int>(std::lround(Top())),
                                static_cast<int>(std::lround(X())) + 1, Font()});
}

void TextReportSurface::DrawText(double x, double top, const QString& text) {
  const int line = static_cast<int>(std::lround(top));
  while (cells_.size() <= line) cells_.append(QList<QString>());
  QList<QString>& row = cells_[line];
  int column = static_cast<int>(std::lround(x));
  for (QChar c : text) {
    const int width = Columns(QStringView(&c, 1));
    while (row.size() < column + width) row.append(QString(QChar(u' ')));
    row[column] = QString(c);
    // The second cell of a double-width character is empty, not blank, so joined cells give the
    // text back without gaps. Drawn at x = 4 it takes cells 4 and 5, and the next character goes
    // to 6.
    if (width == 2) row[column + 1] = QString();
    column += width;
  }
}
