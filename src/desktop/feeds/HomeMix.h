// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// "自家配合として登録(&J)": offers one kilogram of the current ration as a new
// library feed at the lowest free code, in the feed edit dialog.
void RegisterHomeMix(QWidget* parent);
