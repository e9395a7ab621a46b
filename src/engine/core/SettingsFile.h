// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "core/Store.h"

// The settings file ruvo_win.ini in the program's folder: code page 932
// text of [sections] and key=value lines ended by CR LF.

inline constexpr char kSettingsFileName[] = "ruvo_win.ini";

// The program folder followed by the settings file's name.
QString SettingsPathIn(const QString& programFolder);

// The values of a new installation.
AppSettings FirstRunSettings();

// Takes the values of the known keys from the file's text into `settings`;
// other lines are skipped, a key that occurs twice takes its later value.
// The least-cost bounds come from their own section; a file without it
// leaves them as they were.
void ParseSettingsText(const QString& text, AppSettings& settings);

// The whole file as it is written.
QByteArray SettingsFileBytes(const AppSettings& settings);

// Fills store().Settings from the settings file in the program's folder. A
// file that cannot be read is reported, and the first-run values are used.
void ReadSettings(const QString& programFolder);

// Writes store().Settings to its file, replacing it atomically. False when the
// file could not be written (the user has been told).
bool WriteSettings();
