#pragma once

// The program's entry routine: reads the settings (the first run creates
// them), shows the splash window while the main window loads, then runs the
// event loop until the exit sequence ends it. Returns the process's exit code.
int RunProgram(int argc, char** argv);
