// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <memory>

#include "startup/StartFiles.h"

class MainWindow;
class QtPlatform;

// The program's names for the desktop: the application name "ruvo" (the
// user's configuration folder is named after it), its version and the
// desktop entry it is started from.
void NameApplication();

// The windows' icon, drawn for each size a desktop asks for (16 to 256 px).
QIcon ProgramIcon();

// Prepares the application once it exists: the font names the windows use,
// Qt's Japanese texts, the default font and icon, and the desktop services,
// which it returns.
QtPlatform* SetUpApplication();

// Qt's own dialogs and buttons (file dialogs, page setup, Yes / No) speak
// Japanese like the rest of the program, whatever the desktop's language.
void InstallQtTranslations();

// Reads the settings where they live (the first run creates them), shows the
// splash window while the main window loads with `files` and returns the
// main window shown; nothing when the user declined the first run.
std::unique_ptr<MainWindow> StartProgram(const StartFiles& files = {});

// Runs the event loop until the program is ended; not at all when it was
// told to end before the loop could run (a close request during start-up).
int RunEventLoop(const QtPlatform& platform);

// The program's entry routine: answers --help and --version without a
// window; refuses a mistaken command line or a start without a display with
// status 2 (its message on standard error, and in a box where there is a
// display); hands the files to a copy already running; or starts the program
// with the files named on the command line and runs the event loop until the
// exit sequence ends it. Returns the process's exit code.
int RunProgram(int argc, char** argv);
