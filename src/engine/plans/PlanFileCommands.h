// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The plan file commands of the main window's file menu.

// "新規設計ファイル(&S)": creates a plan file of 300 empty plans and switches to it.
void NewPlanFileCommand();
// "設計ファイル(&S)" under "ファイル変更(&H)": switches to another plan file.
void ChangePlanFileCommand();
