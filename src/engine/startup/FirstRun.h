// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "startup/FilePlaces.h"

// Opens the program's settings at start-up: enters the data folder (made when
// missing) and reads the settings file in the settings folder or, on the
// very first run, greets the user and writes the first-run settings, an
// empty feed file and an empty plan file (files that already exist are left
// as they are). False when the user declines the first run: the program ends
// then, having written nothing and made no folder.
bool OpenSettings(const FilePlaces& places);
