#pragma once

class QWidget;

// The main window, which dialogs place themselves against.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

// Moves a window to the main window's top-left corner plus offsets in twips.
void PlaceFromMain(QWidget* window, double twipsDown, double twipsRight);
// Centres a window over the main window.
void CenterOverMain(QWidget* window);
