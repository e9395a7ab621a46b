// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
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
    MsgAnswer defaultAnswer;  // the button Enter presses
  };

  // Answers for the next message boxes, in order. When none is left the box
  // is answered with its default button, as Enter would.
  std::deque<MsgAnswer> messageAnswers;
  QList<Message> messages;

  // Answers for the next file dialogs; nothing = the user cancels. When none
  // is left the dialog is cancelled.
  QList<std::optional<QString>> fileAnswers;
  QList<FileDialogRequest> fileRequests;
  // The file types chosen in the next save dialogs that ask for one, in
  // order; the first type when none is left.
  std::deque<int> fileTypeAnswers;

  QString clipboard;
  bool clipboardAvailable = true;
  QString printerName;
  // The printer's page: A4 portrait with margins of 10 points by default.
  QSizeF printableSize{11506, 16440};
  // What the page setup does when shown (nothing by default: cancelled).
  std::function<void()> printSetup;
  int printSetupCalls = 0;
  // Whether a print job starts (false: the user cancelled).
  bool printJobStarts = true;
  // Why the printer refuses every document from now on, as the print
  // service's answer reads (a refusing queue, a printer gone, no scheduler);
  // empty: documents are taken, numbered 1, 2, … as jobs.
  QString printFailure;
  // The title of every document ended, taken or not, in order.
  QStringList printedTitles;
  // The lines of every page taken, in order, and the point sizes of the
  // fonts each page took, in the order it took them.
  QList<QStringList> printedPages;
  QList<QList<double>> printedFontSizes;
  int endProcessCalls = 0;

  MsgAnswer ShowMessage(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon,
                        std::optional<MsgAnswer> defaultAnswer = std::nullopt) override;
  std::optional<QString> AskOpenFileName(const FileDialogRequest& request) override;
  std::optional<QString> AskSaveFileName(const FileDialogRequest& request) override;
  std::optional<SaveFileChoice> AskSaveFileAndType(const FileDialogRequest& request) override;
  bool PutClipboardText(const QString& text) override;
  QString PrinterDeviceName() override;
  QSizeF PrintableSizeTwips() override;
  void ShowPrintSetup() override;
  std::unique_ptr<PrintJob> StartPrintJob(const QString& title) override;
  void EndProcess() override;

 private:
  std::optional<QString> NextFileAnswer(const FileDialogRequest& request);
};

// Installs a fresh scripted platform and returns it.
ScriptedPlatform& InstallScriptedPlatform();
