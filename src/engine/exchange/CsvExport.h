// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "clips/ClipFile.h"
#include "exchange/Csv.h"

// Writing a table for spreadsheet programs.

// The file types of the save dialog, in its order: UTF-8 with its byte order
// mark first (what spreadsheet programs open correctly), code page 932 second.
CsvEncoding CsvEncodingOfType(int type);

// Asks where to write the table and in which encoding, and writes it,
// replacing the file atomically. A table that code page 932 cannot hold
// whole, or a file that cannot be written, is reported to the user.
void ExportCsvCommand(const CsvRows& table, const QString& title, const QString& initialName);

// The commands of the submenu "CSVへ書出(&E)": the feed library, the current
// results, the clip comparison.
void ExportFeedLibraryCommand();
void ExportResultsCommand();
void ExportClipsCommand(const Clips& clips);
// The mixing sheet of the current ration, from its window.
void ExportMixingSheetCommand();
