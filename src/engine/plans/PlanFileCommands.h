// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The plan file commands of the main window's file menu.

// "新規設計ファイル(&S)": creates a plan file of 300 empty plans and switches to it.
void NewPlanFileCommand();
// "設計ファイル(&S)" under "ファイル変更(&H)": switches to another plan file.
void ChangePlanFileCommand();
// Makes `path` the plan file, as the file menu's change of plan file does,
// without its file dialog (a file handed over by a later start).
void OpenPlanFileCommand(const QString& path);
