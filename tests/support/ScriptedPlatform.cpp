// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedPlatform.h"

#include <memory>

#include "reports/TextReportSurface.h"

namespace {

// A text page that hands its title, its lines and the sizes of its fonts to
// the platform when the document ends, and is taken or refused as scripted.
class ScriptedPrintJob : public TextReportSurface {
 public:
  // The job keeps a reference to the platform, so the platform must outlive it.
  ScriptedPrintJob(ScriptedPlatform& platform, const QString& title)
      : platform_(platform), title_(title) {}
  // The title is recorded even when printing is refused, but lines and font sizes only on success.
  // After a refusal printedTitles therefore has an entry that the font size list lacks.
  PrintOutcome EndDocument() override {
    TextReportSurface::EndDocument();
    platform_.printedTitles.append(title_);
    if (!platform_.printFailure.isEmpty()) {
      return PrintOutcome{false, platform_.printerName, 0, platform_.printFailure};
    }
    platform_.printedPages.append(Lines());
    QList<double> sizes;
    for (const FontChange& change : fontChanges) sizes.append(change.font.points);
    platform_.printedFontSizes.append(sizes);
    return PrintOutcome{
        true, platform_.printerName, static_cast<int>(platform_.printedPages.size()), {}};
  }

 private:
  ScriptedPlatform& platform_;
  QString title_;
};

}  // namespace

MsgAnswer ScriptedPlatform::ShowMessage(const QString& text, const QString& title,
                                        MsgButtons buttons, MsgIcon icon,
                                        std::optional<MsgAnswer> defaultAnswer) {
  // What pressing Enter would choose: the caller's default if there is one, otherwise Yes for the
  // two Yes/No button sets and Ok for the others.
  const MsgAnswer enter = defaultAnswer.value_or(
      buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                         : MsgAnswer::Ok);
  // Recorded before the script is consulted, so `enter` is the default answer even when a scripted
  // answer differs from it.
  messages.append({text, title, buttons, icon, enter});
  // Scripted answers are used up in order; once they run out, each message is answered with its
  // default.
  if (!messageAnswers.empty()) {
    const MsgAnswer answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
  }
  return enter;
}

std::optional<QString> ScriptedPlatform::NextFileAnswer(const FileDialogRequest& request) {
  fileRequests.append(request);
  // An empty queue acts as a cancelled dialog. An entry may itself be empty, which scripts a
  // cancel between two answers.
  return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.takeFirst();
}

std::optional<QString> ScriptedPlatform::AskOpenFileName(const FileDialogRequest& request) {
  return NextFileAnswer(request);
}

std::optional<QString> ScriptedPlatform::AskSaveFileName(const FileDialogRequest& request) {
  return NextFileAnswer(request);
}

std::optional<SaveFileChoice> ScriptedPlatform::AskSaveFileAndType(
    const FileDialogRequest& request) {
  const std::optional<QString> path = NextFileAnswer(request);
  int type = 0;
  // The type is taken off its queue even when the path is a cancel, so both queues stay in step:
  // with paths {cancel, "a"} and types {1, 2}, the second call returns "a" with type 2. Without a
  // scripted type it is 0.
  if (!fileTypeAnswers.empty()) {
    type = fileTypeAnswers.front();
    fileTypeAnswers.pop_front();
  }
  if (!path) return std::nullopt;
  return SaveFileChoice{*path, type};
}

bool ScriptedPlatform::PutClipboardText(const QString& text) {
  // A refusal leaves the earlier clipboard text as it was.
  if (!clipboardAvailable) return false;
  clipboard = text;
  return true;
}

QString ScriptedPlatform::PrinterDeviceName() { return printerName; }

QSizeF ScriptedPlatform::PrintableSizeTwips() { return printableSize; }

void ScriptedPlatform::ShowPrintSetup() {
  // Counted whether or not a callback is set.
  ++printSetupCalls;
  if (printSetup) printSetup();
}

std::unique_ptr<PrintJob> ScriptedPlatform::StartPrintJob(const QString& title) {
  // A null job stands for printing that could not start; no title is recorded then.
  if (!printJobStarts) return nullptr;
  return std::make_unique<ScriptedPrintJob>(*this, title);
}

// Only counts the call, so the test process runs on and can check it.
void ScriptedPlatform::EndProcess() { ++endProcessCalls; }

ScriptedPlatform& InstallScriptedPlatform() {
  auto scripted = std::make_unique<ScriptedPlatform>();
  // Taken before the move, which hands over ownership but leaves the object where it is. The
  // reference is good only while the installed platform lives.
  ScriptedPlatform& ref = *scripted;
  InstallPlatform(std::move(scripted));
  return ref;
}
