// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The feed and plan files a run starts with instead of those of the settings
// (empty: the settings' file). They are this run's files only: the settings
// keep naming the user's usual files.
struct StartFiles {
  QString feedFile;
  QString planFile;
};
