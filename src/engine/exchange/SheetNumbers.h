// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include "exchange/Csv.h"

// Numbers as a spreadsheet writes them into a CSV file: with the decimal
// mark of its language ("88.5" or "88,5"), the other mark grouping the
// thousands ("1,200" or "1.200"), and as a cell's format shows them
// ("￥1,200", "30%", "８８．０" typed with a Japanese input method).

enum class DecimalMark { Point, Comma };

// The mark as the import dialog shows it: "." or ",".
QChar DecimalMarkCharacter(DecimalMark mark);

struct SheetNumber {
  enum class Kind { Empty, Number, NotNumber };
  Kind kind = Kind::Empty;
  double value = 0;
  // Written in another form than a plain number: full-width characters, a
  // currency mark or a percent sign, which are left out.
  bool reformed = false;
  // With the other decimal mark the text reads as a different number, `other`.
  bool ambiguous = false;
  double other = 0;
};

// The number a cell's text shows, read with the decimal mark given; blanks
// around it are ignored. Thousands groups must be whole ("1,200", not "1,20"):
// a text that is not a number this way is Kind::NotNumber.
SheetNumber ReadSheetNumber(QStringView text, DecimalMark mark);

struct DecimalMarkGuess {
  DecimalMark mark = DecimalMark::Point;
  // False when no cell reads only one way (every number is like "88" or
  // "1,200"): the mark is then the point, and values that read two ways are
  // flagged.
  bool decided = false;
};

// The decimal mark of the rows: the mark of the numbers that read one way
// only ("88.5" or "1,200.5" give the point; "88,5" or "1.200,5" the comma),
// whichever are more.
DecimalMarkGuess DetectDecimalMark(const CsvRows& rows);
