// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

// Everything the program asks of the desktop that a test cannot click
// through: message boxes, file dialogs, the clipboard, the printer and ending
// the process. The program installs the Qt implementation;
// tests install a scripted one that answers and records.

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class PrintJob;

struct FileDialogRequest {
  QString title;
  QString filter;      // "label|pattern|label|pattern|"
  QString defaultExt;  // added when a typed name has no extension
  QString initialName;
  bool fileMustExist = false;
  bool confirmOverwrite = false;
};

// A file chosen in a save dialog together with the file type chosen for it.
struct SaveFileChoice {
  QString path;
  int type = 0;  // 0-based index of the chosen choice of the request's filter
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows a modal message box and returns the button pressed. Lines of `text`
  // are separated by CR, LF or CR LF. `defaultAnswer` is the button that Enter
  // presses; without it, the first button (OK or Yes). Escape or the close
  // box answers Cancel, or No when there is no Cancel, or OK when it is the
  // only button.
  virtual MsgAnswer ShowMessage(const QString& text, const QString& title, MsgButtons buttons,
                                MsgIcon icon,
                                std::optional<MsgAnswer> defaultAnswer = std::nullopt) = 0;
  // The chosen path, or nothing when the user cancels.
  virtual std::optional<QString> AskOpenFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> AskSaveFileName(const FileDialogRequest& request) = 0;
  // A save dialog whose file types say how the file is written (an
  // encoding, say): the path and the type chosen, or nothing when the user cancels.
  virtual std::optional<SaveFileChoice> AskSaveFileAndType(const FileDialogRequest& request) = 0;
  // Replaces the clipboard's content by one text; false when that failed.
  virtual bool PutClipboardText(const QString& text) = 0;
  // The device name of the printer reports go to; empty when there is none.
  virtual QString PrinterDeviceName() = 0;
  // The printable area of the printer's page, in twips.
  virtual QSizeF PrintableSizeTwips() = 0;
  // The system's page setup for the printer (paper, orientation).
  virtual void ShowPrintSetup() = 0;
  // Starts a document on the printer; nothing when the user cancelled or the
  // printer could not start (the user has been told why).
  virtual std::unique_ptr<PrintJob> StartPrintJob() = 0;
  // Ends the program once control returns to the event loop.
  virtual void EndProcess() = 0;
};

Platform& platform();
// Installs the implementation that platform() returns from now on.
void InstallPlatform(std::unique_ptr<Platform> implementation);
