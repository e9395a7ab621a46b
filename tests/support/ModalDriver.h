// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

// Drives one of the program's own modal windows from a test: `act` runs on
// the next modal window that opens (a window other than the one that is
// modal now), so a test can start something that calls exec() and still
// work the window. A window that `act` leaves open is closed after a few
// seconds with a warning, so a test never hangs on it.
void WhenModalOpens(std::function<void(QWidget* modal)> act);
