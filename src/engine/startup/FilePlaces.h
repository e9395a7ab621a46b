// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where a run of the program keeps its files.
struct FilePlaces {
  // The folder of the settings file ruvo_win.ini.
  QString settingsFolder;
  // The folder that the relative names of the feed and plan files are taken
  // against: the program makes it its working folder at start-up. Empty for
  // a portable copy, whose names are taken against the working folder it
  // was started in.
  QString dataFolder;
};

// The name of the folder, among the user's documents, that holds an
// installed program's feed and plan files.
inline constexpr char kDataFolderName[] = "RuvoWin";

// A settings file beside the program makes it a portable copy: the settings
// stay there and the working folder is left as it is. Without one the
// program counts as installed: the settings live in the user's configuration
// folder and the feed and plan files in a folder of their own among the
// user's documents, so that nothing is ever written beside the program.
FilePlaces ChooseFilePlaces(const QString& programFolder, const QString& userConfigFolder,
                            const QString& userDocumentsFolder);

// The places of this process: the program's own folder and the user's
// folders as the desktop names them.
FilePlaces FilePlacesOfThisRun();
