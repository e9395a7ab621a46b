#pragma once

#include <memory>

class MainWindow;
class QtPlatform;

// Prepares the application once it exists: the font names the windows use,
// Qt's Japanese texts, the default font and icon, and the desktop services,
// which it returns.
QtPlatform* SetUpApplication();

// Qt's own dialogs and buttons (file dialogs, page setup, Yes / No) speak
// Japanese like the rest of the program, whatever the desktop's language.
void InstallQtTranslations();

// Reads the settings (the first run creates them), shows the splash window
// while the main window loads and returns the main window shown; nothing when
// the user declined the first run.
std::unique_ptr<MainWindow> StartProgram();

// Runs the event loop until the program is ended; not at all when it was
// told to end before the loop could run (a close request during start-up).
int RunEventLoop(const QtPlatform& platform);

// The program's entry routine: starts the program, then runs the event loop
// until the exit sequence ends it. Returns the process's exit code.
int RunProgram(int argc, char** argv);
