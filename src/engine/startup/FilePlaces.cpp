// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/FilePlaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "core/Files.h"
#include "core/SettingsFile.h"

// Only chooses paths and creates nothing. The empty dataFolder marks the portable case; otherwise
// documents in "/home/u/Documents" give "/home/u/Documents/RuvoWin".
FilePlaces ChooseFilePlaces(const QString& programFolder, const QString& userConfigFolder,
                            const QString& userDocumentsFolder) {
  if (FileExists(SettingsPathIn(programFolder))) return {programFolder, {}};
  return {userConfigFolder, QDir(userDocumentsFolder).filePath(QLatin1StringView(kDataFolderName))};
}

// Needs a running QCoreApplication with its name already set, because applicationDirPath and
// AppConfigLocation depend on them.
FilePlaces FilePlacesOfThisRun() {
  return ChooseFilePlaces(QCoreApplication::applicationDirPath(),
                          QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}
