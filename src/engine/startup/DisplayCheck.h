// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Whether the windows can be shown, asked before QApplication is made: Qt
// ends the process (status 134) when its display plugin cannot connect. A
// platform that needs no display server (offscreen, vnc, eglfs, ...) always
// can; X11 needs DISPLAY naming a server (a local one by its socket) and
// Wayland needs its socket. `platformName` is the -platform option's value;
// empty: QT_QPA_PLATFORM, or else X11 or Wayland, whichever is there.
bool CanReachDisplay(const QString& platformName);

// The message for a start where it cannot.
QString NoDisplayText();
