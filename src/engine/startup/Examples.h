// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "startup/StartFiles.h"

// The example files that come with the program: a feed file of example
// feeds (their names begin with "例：") and a plan file whose first plan is
// the manual's worked example.

// The folder, within the data folder, that the examples are copied into.
inline constexpr char16_t kExampleFolder[] = u"サンプル";

// The examples in `dataFolder` (empty: the working folder), copied there
// from the program when missing; a copy already there is left as it is, also
// when the user has changed it. Nothing when a copy cannot be written (the
// user has been told).
std::optional<StartFiles> ProvideExampleFiles(const QString& dataFolder = QString());

// Opens the examples for this run, as a feed and a plan file named at the
// start do: the feed file is loaded and the plan file's first plan restored;
// the settings keep naming the user's own files. The main window's new title
// when the plan was read.
std::optional<QString> OpenExampleFiles(const StartFiles& files);
