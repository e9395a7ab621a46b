#pragma once

#include "core/Platform.h"

// The desktop services as Qt provides them: QMessageBox, QFileDialog, the
// system clipboard, the printer list, the desktop's handler for the help
// file, and the application's event loop.
class QtPlatform : public Platform {
 public:
  MsgAnswer ShowMessage(const QString& text, const QString& title, MsgButtons buttons,
                        MsgIcon icon) override;
  std::optional<QString> AskOpenFileName(const FileDialogRequest& request) override;
  std::optional<QString> AskSaveFileName(const FileDialogRequest& request) override;
  bool PutClipboardText(const QString& text) override;
  QString PrinterDeviceName() override;
  bool StartHelpViewer(const QString& helpFile) override;
  void EndProcess() override;
};
