// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "core/Platform.h"

class SystemPrinter;

// The desktop services as Qt provides them: QMessageBox, QFileDialog, the
// system clipboard, the print service (CUPS), the desktop's handler for the
// help file, and the application's event loop. On a desktop without printers
// a print goes to a PDF file, and printing asks for the file's name.
class QtPlatform : public Platform {
 public:
  MsgAnswer ShowMessage(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon,
                        std::optional<MsgAnswer> defaultAnswer = std::nullopt) override;
  std::optional<QString> AskOpenFileName(const FileDialogRequest& request) override;
  std::optional<QString> AskSaveFileName(const FileDialogRequest& request) override;
  std::optional<SaveFileChoice> AskSaveFileAndType(const FileDialogRequest& request) override;
  bool PutClipboardText(const QString& text) override;
  QtPlatform();
  ~QtPlatform() override;

  QString PrinterDeviceName() override;
  QSizeF PrintableSizeTwips() override;
  void ShowPrintSetup() override;
  std::unique_ptr<PrintJob> StartPrintJob(const QString& title) override;
  // Leaves the event loop; asked before the loop runs, the loop is not
  // entered at all (see EndRequested).
  void EndProcess() override;
  // True once the program has been asked to end.
  bool EndRequested() const { return endRequested_; }

 private:
  // Made on first use, so that it is only made once the application runs.
  SystemPrinter& Printer();

  std::unique_ptr<SystemPrinter> printer_;
  bool endRequested_ = false;
};
