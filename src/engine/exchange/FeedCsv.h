// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "exchange/Csv.h"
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
// width of its characters and a unit in brackets after it ("ＣＰ(%)" is CP);
// kIgnoredField for a header that names none.
int FeedFieldOfHeader(QStringView header);
// The fields of a header row; a field named twice is taken from its first column.
QList<int> FeedFieldsOfHeaders(const QStringList& headers);
// The field's name as the header row of an exported library writes it and
// the import dialog lists it: "飼料名", "DM" … "NDF", "価格"; "(取り込まない)"
// for kIgnoredField.
QString FeedFieldLabel(int field);

enum class FeedImportMode {
  AddToFreeCodes,   // every row into the lowest free codes
  ReplaceSameName,  // a row replaces the library feed of its name; others go to free codes
};

struct FeedImportOptions {
  QList<int> fields;  // the field of each column
  // The values are per kg of dry matter: all but DM, Ca and P are converted
  // to the fresh weight with the row's DM. Ca and P stay per DM.
  bool dryMatterBasis = false;
  // DE and ME, where the table has no value for them, derived from TDN as
  // the feed edit dialog does.
  bool deriveEnergy = false;
  FeedImportMode mode = FeedImportMode::AddToFreeCodes;
  // A comma in a number is its decimal point (tables separated by
  // semicolons write numbers so); otherwise it separates the thousands.
  bool decimalComma = false;
};

// One row of the table as it will be stored.
struct FeedImportRow {
  int line = 0;           // the row's number in the table, the header row being 1
  FeedRecord feed;        // the name and values as they will be stored
  int code = 0;           // the library code it goes to; 0 when it is not stored
  bool replaces = false;  // the code holds a feed of the same name, which it replaces
  QStringList changes;    // what was changed so that the row can be stored
  QStringList faults;     // why the row cannot be stored

  bool Stored() const { return code > 0; }
};

struct FeedImport {
  QList<FeedImportRow> rows;
  int freeCodes = 0;  // free codes of the library before the import
  int StoredCount() const;
};

// Checks the rows under the header row and plans their codes in `library`.
FeedImport PlanFeedImport(const CsvRows& table, const FeedImportOptions& options,
                          const FeedLibrary& library);

// Writes the stored rows of the plan into the library.
void ApplyFeedImport(const FeedImport& import, FeedLibrary& library);

// The library as a table: the header row, then every feed that is not free,
// in code order; a blank value is an empty cell.
CsvRows FeedLibraryTable(const FeedLibrary& library);
