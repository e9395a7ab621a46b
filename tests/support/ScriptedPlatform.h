#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

#include "core/Platform.h"

// A platform that answers from a script and records every request, so that
// tests never wait on a real dialog.
class ScriptedPlatform : public Platform {
 public:
  struct Message {
    QString text;
    QString title;
    MsgButtons buttons;
    MsgIcon icon;
  };

  // Answers for the next message boxes, in order. When none is left the box
  // is answered with its first button (OK or Yes).
  std::deque<MsgAnswer> messageAnswers;
  QList<Message> messages;

  // Answers for the next file dialogs; nothing = the user cancels. When none
  // is left the dialog is cancelled.
  QList<std::optional<QString>> fileAnswers;
  QList<FileDialogRequest> fileRequests;

  QString clipboard;
  bool clipboardAvailable = true;
  QString printerName;
  QStringList helpFilesStarted;
  bool helpViewerStarts = true;
  int endProcessCalls = 0;

  MsgAnswer ShowMessage(const QString& text, const QString& title, MsgButtons buttons,
                        MsgIcon icon) override;
  std::optional<QString> AskOpenFileName(const FileDialogRequest& request) override;
  std::optional<QString> AskSaveFileName(const FileDialogRequest& request) override;
  bool PutClipboardText(const QString& text) override;
  QString PrinterDeviceName() override;
  bool StartHelpViewer(const QString& helpFile) override;
  void EndProcess() override;

 private:
  std::optional<QString> NextFileAnswer(const FileDialogRequest& request);
};

// Installs a fresh scripted platform and returns it.
ScriptedPlatform& InstallScriptedPlatform();
