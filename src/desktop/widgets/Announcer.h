// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Speaks a short text through a screen reader without moving the focus: the
// outcome of a calculation, a summary asked for, why a typed value was put
// back, a file written. The text appears as a notification of the window of
// `from`, which a screen reader reads out as it appears; nothing is shown on
// the screen. Without a screen reader nothing happens.
void Announce(QWidget* from, const QString& text);

// The text the window of `from` last announced (empty: none yet).
QString LastAnnouncement(const QWidget* from);
