// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPoint;
class QRect;
class QWidget;

// The main window, which dialogs place themselves against.
void SetMainWindowWidget(QWidget* window);
QWidget* MainWindowWidget();

// Places a top-level window by its frame, the quantity every remembered
// window place means: the frame's top-left corner at `topLeft` (pixels).
// Before a window is shown its frame is not known yet; it is placed again
// once the desktop has framed and exposed it, so that the window's reported
// place is the one it really has.
void PlaceFrame(QWidget* window, const QPoint& topLeft);
// The same, with the frame `frame.size()` big: the inner area is smaller by
// the window's own frame.
void PlaceFrame(QWidget* window, const QRect& frame);

// The main window's frame corner plus offsets in twips (the origin alone when
// there is no main window).
QPoint PointFromMain(double twipsDown, double twipsRight);
// Places a window's frame corner at PointFromMain.
void PlaceFromMain(QWidget* window, double twipsDown, double twipsRight);
// Centres a window over the main window.
void CenterOverMain(QWidget* window);
