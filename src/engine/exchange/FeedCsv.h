// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "exchange/Csv.h"
#include "exchange/SheetNumbers.h"
#include "feeds/FeedFile.h"

// The feed library as a spreadsheet table: a header row naming the columns,
// then one row per feed with its name and its 12 component values. Reading
// such a table checks every row as the feed edit dialog checks a feed, and
// plans where each storable row goes in the library before anything changes.

// What a column holds: the feed's name, one of its 12 components, or nothing
// the library keeps.
inline constexpr int kNameField = 0;
inline constexpr int kIgnoredField = -1;

// The field a header names, in Japanese or English, whatever the case, the
// width of its characters and a unit after it, in brackets or a percent sign
// ("ＣＰ(%)", "NDF%" and "ＮＤＦ" are the fields CP and NDF); kIgnoredField
// for a header that names none.
int FeedFieldOfHeader(QStringView header);
// The fields of a header row; a field named twice is taken from its first column.
QList<int> FeedFieldsOfHeaders(const QStringList& headers);
// The field's name as the import dialog lists it: "飼料名", "DM" … "NDF",
// "価格"; "(取り込まない)" for kIgnoredField.
QString FeedFieldLabel(int field);
// The header row of the table: the first of its first rows that names at
// least two fields, or its first row.
int DetectHeaderRow(const CsvRows& table);
// True when a Ca or P column's header gives its values as % of dry matter
// ("Ca(%DM)", "P（乾物中%）"), as the library keeps them.
bool HeadersGiveCaPPerDryMatter(const QStringList& headers, const QList<int>& fields);

enum class FeedImportMode {
  AddToFreeCodes,   // every row into the lowest free codes
  ReplaceSameName,  // a row replaces the library feed of its name; others go to free codes
};

// The components the dry-matter option converts: the nutrients given in % of
// the feed. DM, DE and ME (Mcal per kg as fed), the price (yen per kg as fed)
// are never converted; Ca and P follow their own basis.
bool ConvertedFromDryMatter(int component);

struct FeedImportOptions {
  QList<int> fields;  // the field of each column
  int headerRow = 0;  // the table row of the headers; the feeds are the rows below it
  // The nutrients (ConvertedFromDryMatter) are per kg of dry matter:
  // converted to the fresh weight with the row's DM.
  bool dryMatterBasis = false;
  // Ca and P are given in % of dry matter, as the library keeps them;
  // otherwise in % of the fresh weight, converted with ×100/DM.
  bool caPPerDryMatter = true;
  // DE and ME, where the table has no value for them, derived from TDN as
  // the feed edit dialog does.
  bool deriveEnergy = false;
  FeedImportMode mode = FeedImportMode::AddToFreeCodes;
  DecimalMark decimalMark = DecimalMark::Point;
  // The table does not tell its decimal mark: a value that reads two ways
  // is noted on its row.
  bool decimalMarkUnsure = false;
};

// One row of the table as it will be stored.
struct FeedImportRow {
  int line = 0;           // the row's number as the spreadsheet numbers it
  FeedRecord feed;        // the name and values as they will be stored
  int code = 0;           // the library code it goes to; 0 when it is not stored
  bool replaces = false;  // the code holds a feed of the same name, which it replaces
  QStringList changes;    // notes: what was read or filled in so that the row can be stored
  QStringList updates;    // when it replaces a feed: each value changed, "価格 1000 → 1200"
  QStringList faults;     // why the row cannot be stored

  bool Stored() const { return code > 0; }
};

struct FeedImport {
  QList<FeedImportRow> rows;
  int freeCodes = 0;  // free codes of the library before the import
  int StoredCount() const;
  int NotedCount() const;  // stored rows with notes
};

// Checks the rows under the header row and plans their codes in `library`.
// `lines` holds each table row's line number (ParseCsv); without it a row's
// number is its place in the table.
FeedImport PlanFeedImport(const CsvRows& table, const FeedImportOptions& options,
                          const FeedLibrary& library, const QList<int>& lines = {});

// Writes the stored rows of the plan into the library.
void ApplyFeedImport(const FeedImport& import, FeedLibrary& library);

// The library as a table: the header row with each column's unit ("CP(%)",
// "Ca(%DM)", "価格(円/kg)"), then every feed that is not free, in code
// order; a blank value is an empty cell.
CsvRows FeedLibraryTable(const FeedLibrary& library);
