// SPDX-License-Identifier: GPL-3.0-or-later
// A spreadsheet table imported into the feed library: any bytes read as a
// table (fuzz_csv fuzzes the reading) and planned into a library that holds a
// few feeds, with the decimal mark and header row found in the table and the
// options following from the input. Every stored feed must be one the feed
// edit dialog would store, the rest of the library stays as it was, and the
// library exported and imported into an empty library comes back whole.

#include <QSet>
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
  const QString text = DecodeCsv(bytes, DetectCsvEncoding(bytes));
  QList<int> lines;
  const CsvRows table = ParseCsv(text, DetectCsvSeparator(text), &lines);
  if (table.isEmpty()) return 0;
  const DecimalMarkGuess guess = DetectDecimalMark(table);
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
