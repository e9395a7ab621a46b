// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The names of the feed components (DM .. NDF and the price, indexed by
// Component): every window, report, file and message takes them from here.

// The short name of files, boxes and messages: "DM", "CP", …, "NDF", "価格".
QString ComponentName(int component);
// The caption of the printed reports and of the windows that space the
// two-letter names: "D M", "C P", "DCP", …, "C F", "ADF", "NDF", "価格".
QString ComponentCaption(int component);
