// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class MainWindow;
class QWidget;

// The object names of the windows listed in docs/windows.md.
QStringList ListedWindows();

// Opens the window called `name` over `main` (not yet shown) the way the
// program would, with the store's current cow, library and ration; the main
// window itself for "FrmMain". Nothing when the name is unknown. A window
// without a parent (the splash) is the caller's to delete.
QWidget* MakeWindow(const QString& name, MainWindow& main);
