// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet table reader: any bytes read as a table of feeds and
// planned into a library with the decimal mark and header row found in it.
// Every stored feed must be one the feed edit dialog would store; a number
// that reads two ways reads the other way with the other mark; the table is
// written and read back the same, and so is the library the feeds went into.

#include <QSet>
#include <algorithm>
#include <cmath>

#include "FuzzSupport.h"
#include "core/Cp932.h"
#include "exchange/Csv.h"
#include "exchange/FeedCsv.h"
#include "exchange/SheetNumbers.h"

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallSilentPlatform();
  return 0;
}

namespace {

// A library with a few feeds, so that the import meets taken codes and names.
const FeedLibrary& StartingLibrary() {
  static const FeedLibrary library = [] {
    FeedLibrary feeds{};
    for (int code : {1, 2, 4}) {
      feeds[code].Name = u"乾草"_s + QString::number(code);
      for (int c = kDM; c <= kPrice; ++c) feeds[code].Values[c] = 10.0f * static_cast<float>(c);
    }
    return feeds;
  }();
  return library;
}

const FeedLibrary kEmptyLibrary{};

void CheckStoredFeed(const FeedRecord& feed) {
  FUZZ_CHECK(!feed.IsFree());
  FUZZ_CHECK(!feed.Name.contains(u'"'));
  bool encodable = false;
  FUZZ_CHECK(EncodeCp932(feed.Name, &encodable).size() <= 34 && encodable);
  FUZZ_CHECK(feed.Values[kDM].value_or(0) > 0);
  for (int c = kDM; c <= kPrice; ++c) {
    FUZZ_CHECK(feed.Values[c] && std::isfinite(*feed.Values[c]));
    FUZZ_CHECK(*feed.Values[c] >= 0);
    if (c != kPrice) FUZZ_CHECK(*feed.Values[c] <= 110);
  }
}

}  // namespace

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

  // The options follow from the input's length, so that each input is
  // planned one way (the same way every time) and all ways are met.
  const FeedLibrary& before = StartingLibrary();
  {
    FeedImportOptions options;
    options.fields = FeedFieldsOfHeaders(table[headerRow]);
    options.headerRow = headerRow;
    options.decimalMark = guess.mark;
    options.decimalMarkUnsure = !guess.decided;
    options.mode =
        size / 6 % 2 == 0 ? FeedImportMode::AddToFreeCodes : FeedImportMode::ReplaceSameName;
    options.dryMatterBasis = size % 2 == 1;
    options.deriveEnergy = size % 3 == 1;
    const FeedImport import = PlanFeedImport(table, options, before, lines);
    FUZZ_CHECK(import.rows.size() == table.size() - 1 - headerRow);

    FeedLibrary after = before;
    ApplyFeedImport(import, after);
    QSet<int> codes;
    for (const FeedImportRow& row : import.rows) {
      FUZZ_CHECK(row.Stored() == row.faults.isEmpty());
      if (!row.Stored()) continue;
      FUZZ_CHECK(!codes.contains(row.code));
      codes.insert(row.code);
      FUZZ_CHECK(row.replaces || before[row.code].IsFree());
      CheckStoredFeed(after[row.code]);
    }
    for (int code = 1; code <= kFeedCount; ++code) {
      if (!codes.contains(code)) FUZZ_CHECK(after[code].Name == before[code].Name);
    }

    // The library exported and read into an empty library comes back whole.
    const CsvRows exported = FeedLibraryTable(after);
    FeedImportOptions again;
    again.fields = FeedFieldsOfHeaders(exported.front());
    const FeedImport back = PlanFeedImport(
        ParseCsv(DecodeCsv(CsvBytes(exported, CsvEncoding::Cp932), CsvEncoding::Cp932), u','),
        again, kEmptyLibrary);
    FUZZ_CHECK(back.rows.size() == exported.size() - 1);
    int next = 0;
    for (int code = 1; code <= kFeedCount; ++code) {
      if (after[code].IsFree()) continue;
      const FeedImportRow& row = back.rows[next++];
      FUZZ_CHECK(row.Stored() && row.feed.Name == after[code].Name);
      for (int c = kDM; c <= kPrice; ++c) FUZZ_CHECK(row.feed.Values[c] == after[code].Values[c]);
    }
  }
  return 0;
}
