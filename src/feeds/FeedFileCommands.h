#pragma once

// The feed file commands of the main window's file menu.

// "飼料成分ファイル更新(&S)": asks, then writes the library to the current feed file.
void WriteFeedFileCommand();
// "新規飼料成分ファイル(&E)": creates an empty feed file and switches to it.
void NewFeedFileCommand();
// "飼料成分ファイル(&E)" under "ファイル変更(&H)": switches to another feed file.
void ChangeFeedFileCommand();

// Tells the user that the library could not be written to the current feed file.
void ShowFeedFileWriteError();
