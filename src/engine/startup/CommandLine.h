// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "startup/StartFiles.h"

// The program's command line: --help and --version, which answer without a
// window, and the files to open, a feed file (.rvf) or a plan file (.rvp).
// Qt's own options (-platform offscreen, -style fusion, ...) are passed over:
// QApplication takes them.
class CommandLine {
 public:
  enum class Request { Start, Help, Version, Mistake };

  // Reads the arguments (the program's name first). Help and version are
  // answered whatever else is given; an unknown option, a file of another
  // kind or two files of one kind are a mistake. The files' names are made
  // absolute against the working folder of this moment.
  Request Parse(const QStringList& arguments);

  // What --help prints, in the columns of a terminal.
  static QString HelpText();
  // What --version prints: the program's name and the version the about box
  // shows.
  static QString VersionText();
  // What was wrong with the arguments, for the terminal and a message box.
  QString mistake() const { return mistake_; }
  const StartFiles& files() const { return files_; }
  // The value of Qt's -platform option; empty when it was not given.
  QString platformName() const { return platformName_; }

 private:
  bool TakeFile(const QString& name);

  QString mistake_;
  StartFiles files_;
  QString platformName_;
};

// The files to start with: the named files that exist. A named file that does
// not exist is reported, and the settings' file is opened in its place.
StartFiles ExistingStartFiles(const StartFiles& named);

// Opens the files a later start handed over, as the file menu would: a file
// that does not exist is reported, unsaved library changes are confirmed.
void OpenHandedFiles(const StartFiles& files);
