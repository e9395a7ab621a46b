#pragma once

#include <QString>

// Opens the program's settings at start-up: reads the settings file in the
// program's folder or, on the very first run, greets the user and writes the
// first-run settings, an empty feed file and an empty plan file (files that
// already exist are left as they are). False when the user declines the
// first run: the program ends then, having written nothing.
bool OpenSettings(const QString& programFolder);
