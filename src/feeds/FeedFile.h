#pragma once

#include <QByteArray>

#include <array>
#include <optional>

#include "core/Store.h"

// The feed component file: code page 932 text, one CR LF line of 13
// comma-separated fields per feed (the name in double quotation marks, then
// the 12 component values), no header. A feed's code is its place in the file.

using FeedLibrary = std::array<FeedRecord, kFeedCount + 1>;  // records 1..300

// Reads the file's bytes field by field into records 1..300 (record 0 and the
// records after the last one read are free). Nothing when the bytes are not
// code page 932 or the last record is cut short.
std::optional<FeedLibrary> ParseFeedFile(const QByteArray& bytes);

// The file's bytes for records 1..300: every record whose DM is above 0, in
// code order; free records and records with DM 0 are left out.
QByteArray FeedFileBytes(const FeedLibrary& library);

// Loads the library from CurrentFoodFile into FeedTable records 1..300 and
// clears FoodFileChanged and FoodFileUnread. When the file cannot be opened or
// read, the library and the flags stay as they were and the result is false.
bool LoadFeedFile();

// Writes FeedTable records 1..300 to CurrentFoodFile, replacing it
// atomically, and clears FoodFileChanged and FoodFileUnread. When the file
// cannot be written, the old file and the flags stay as they were and the
// result is false.
bool SaveFeedFile();
