// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "core/Store.h"

// The feed component file: code page 932 text, one CR LF line of 13
// comma-separated fields per feed (the name in double quotation marks, then
// the 12 component values), no header. A feed's code is its place in the file.

using FeedLibrary = std::array<FeedRecord, kFeedCount + 1>;  // records 1..300

// Reads the file's bytes field by field into records 1..300 (record 0 and the
// records after the last one read are free). A record may spread over several
// lines, and records may share a line; but a line that ends with the comma in
// front of a record's last field (the price) leaves that field empty. A Ctrl-Z
// (0x1A) ends the file. Nothing when the bytes are not code page 932 or the
// last record is cut short.
std::optional<FeedLibrary> ParseFeedFile(const QByteArray& bytes);

// The file's bytes for records 1..300: every record whose DM is above 0, in
// code order; free records and records with DM 0 are left out.
QByteArray FeedFileBytes(const FeedLibrary& library);

// Loads the library from CurrentFoodFile into FeedTable records 1..300 and
// clears FoodFileChanged and FeedFileUnread. When the file cannot be opened or
// read, the library and the flags stay as they were and the result is false;
// `why`, when given, then receives a line for the user naming the cause when
// it is one they can mend (a file saved as UTF-8), or nothing.
bool LoadFeedFile(QString* why = nullptr);

// What a save does when CurrentFoodFile could not be read (FeedFileUnread):
// the library in memory is not that file's content.
enum class UnreadFeedFile {
  Ask,   // replace the file only when the user says so; the default keeps it
  Keep,  // keep the file without asking (the automatic save at exit)
};

// What a save did.
enum class FeedFileSave {
  Written,
  Kept,    // the file could not be read and is kept: nothing was written
  Failed,  // the file could not be written
};

// Writes FeedTable records 1..300 to CurrentFoodFile, replacing it
// atomically, and clears FoodFileChanged and FeedFileUnread. Every save of the
// library passes here, so a file that could not be read is never replaced
// without the user's word (see UnreadFeedFile). When nothing is written, the
// file and the flags stay as they were.
// Before the first save after an import, the file as it was is copied beside
// it (FeedFileBackupPath); when that copy cannot be written, nothing is.
FeedFileSave SaveFeedFile(UnreadFeedFile unread = UnreadFeedFile::Ask);

// Where the feed file is kept before it is first overwritten after an
// import: "Food.rvf" → "Food.rvf.bak".
QString FeedFileBackupPath(const QString& feedFile);

// Called just before an import changes FeedTable: remembers the library so
// that the import can be taken back, and asks for a backup of the feed file
// before its next save.
void RememberLibraryBeforeImport();
// True while the last import can be taken back: from the import until the
// library is next saved or loaded.
bool CanUndoImport();
// Restores FeedTable and FoodFileChanged as they were before the last import;
// no backup is kept for an import taken back.
void UndoImport();
