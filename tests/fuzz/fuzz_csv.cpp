// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet table reader: any bytes decoded and split into rows as an
// import reads them. The table is written and read back the same; every cell
// is read as a number with the decimal mark found in the table, and a number
// that reads two ways reads the other way with the other mark; the header
// row is found. What an import makes of the table is fuzz_feedimport's.

#include <algorithm>

#include "FuzzSupport.h"
#include "exchange/Csv.h"
#include "exchange/FeedCsv.h"
#include "exchange/SheetNumbers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallSilentPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = InputBytes(data, size);
  const CsvEncoding encoding = DetectCsvEncoding(bytes);
  const QString text = DecodeCsv(bytes, encoding);
  QList<int> lines;
  const CsvRows table = ParseCsv(text, DetectCsvSeparator(text), &lines);
  FUZZ_CHECK(lines.size() == table.size() && std::is_sorted(lines.begin(), lines.end()));
  FUZZ_CHECK(ParseCsv(DecodeCsv(CsvBytes(table, CsvEncoding::Utf8), CsvEncoding::Utf8), u',') ==
             table);
  if (table.isEmpty()) return 0;

  const DecimalMarkGuess guess = DetectDecimalMark(table);
  const DecimalMark otherMark =
      guess.mark == DecimalMark::Point ? DecimalMark::Comma : DecimalMark::Point;
  for (const QStringList& row : table) {
    for (const QString& cell : row) {
      const SheetNumber number = ReadSheetNumber(cell, guess.mark);
      if (number.ambiguous) FUZZ_CHECK(ReadSheetNumber(cell, otherMark).value == number.other);
    }
  }
  const int headerRow = DetectHeaderRow(table);
  FUZZ_CHECK(headerRow >= 0 && headerRow < table.size());
  return 0;
}
