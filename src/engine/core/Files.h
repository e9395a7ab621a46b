// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// True when a file (not a folder) of that path exists.
bool FileExists(const QString& path);

// Replaces the file's contents atomically: the bytes go to a temporary file
// beside it, which then takes the file's name. On failure the old file stays
// as it was. False when anything failed.
bool ReplaceFile(const QString& path, const QByteArray& bytes);

// The whole file, or nothing when it cannot be opened or read.
std::optional<QByteArray> ReadWholeFile(const QString& path);
