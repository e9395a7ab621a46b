// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The feed file commands of the main window's file menu.

// "飼料成分ファイル更新(&S)": asks, then writes the library to the current feed file.
void WriteFeedFileCommand();
// "新規飼料成分ファイル(&E)": creates an empty feed file and switches to it.
void NewFeedFileCommand();
// "飼料成分ファイル(&E)" under "ファイル変更(&H)": switches to another feed file.
void ChangeFeedFileCommand();
// Opens the feed file `path` as the file menu's change of feed file does,
// without its file dialog (a file handed over by a later start).
void OpenFeedFileCommand(const QString& path);

// Makes `path` the current feed file and loads the library from it; unsaved
// library changes are dropped. When the file cannot be read, the user is told
// and the library, its changed flag and the current feed file stay as they were.
void SwitchToFeedFile(const QString& path);

// Before the library is loaded again from a feed file: when it has unsaved
// changes, asks whether to save them to the current feed file first (はい),
// drop them (いいえ) or stay (キャンセル). True when the load may go ahead:
// nothing was unsaved, the changes were written, or the user drops them.
// False when the user stays or the changes could not be written (the user has
// been told); the library and the current feed file are then untouched.
bool SaveOrDropFeedChanges();

// Tells the user that the library could not be written to the current feed file.
void ShowFeedFileWriteError();

// The opening lines of a message telling the user that the feed file `path`
// could not be read, followed by `why` (LoadFeedFile's cause) when there is one.
QString FeedFileReadFailure(const QString& path, const QString& why);
