// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include "startup/StartFiles.h"

// The program's command line: --help and --version, which answer without a
// window, and the files to open, a feed file (.rvf) or a plan file (.rvp).
class CommandLine {
 public:
  enum class Request { Start, Help, Version, Mistake };

  CommandLine();

  // Reads the arguments (the program's name first). Help and version are
  // answered whatever else is given; an unknown option, a file of another
  // kind or two files of one kind are a mistake. The files' names are made
  // absolute against the working folder of this moment.
  Request Parse(const QStringList& arguments);

  QString HelpText() const { return parser_.helpText(); }
  static QString VersionText();
  // What was wrong with the arguments, for the terminal.
  QString mistake() const { return mistake_; }
  const StartFiles& files() const { return files_; }

 private:
  bool TakeFile(const QString& name);

  QCommandLineParser parser_;
  QString mistake_;
  StartFiles files_;
};

// The files to start with: the named files that exist. A named file that does
// not exist is reported, and the settings' file is opened in its place.
StartFiles ExistingStartFiles(const StartFiles& named);
