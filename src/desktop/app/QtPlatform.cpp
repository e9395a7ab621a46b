// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>

#include "core/ReportSurface.h"
#include "reports/SystemPrinter.h"

using namespace Qt::StringLiterals;

namespace {

// Turns requests for messages, file names, clipboard and printing into calls on Qt's widgets and
// translates the answers back, so that callers handle no dialog class themselves. The file
// questions all end in RunFileDialog, and the printing methods reach their printer through
// Printer(). Boxes and dialogs are modal: the calling method waits in exec() until the user
// answers. They belong to whichever window is active at that moment.
QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ToQtButton(MsgAnswer answer) {
  switch (answer) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
  }
  return QMessageBox::NoButton;
}

// Message texts separate their lines by CR, LF or CR LF; a label wants LF.
QString ToDisplayLines(QString text) {
  // CR LF has to go first: replacing single CRs before it would turn each pair into two LFs and
  // show an empty line between the lines.
  text.replace(u"\r\n"_s, u"\n"_s);
  text.replace(u'\r', u'\n');
  return text;
}

// "label|pattern|label|pattern|" as Qt's "label (pattern);;label (pattern)".
QString ToQtFilter(const QString& filter) {
  // Skipping empty parts drops the one after the closing bar, so "A|*.a|B|*.b|" gives four parts
  // and becomes "A (*.a);;B (*.b)".
  const QStringList parts = filter.split(u'|', Qt::SkipEmptyParts);
  QStringList choices;
  // Steps by label and pattern together; a last label without a pattern is left out.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // Qt separates the patterns of one choice by spaces, so "*.a;*.b" becomes "*.a *.b".
    choices << parts[i] + u" ("_s + QString(parts[i + 1]).replace(u';', u' ') + u')';
  }
  return choices.join(u";;"_s);
}

std::optional<SaveFileChoice> RunFileDialog(const FileDialogRequest& request,
                                            QFileDialog::AcceptMode mode) {
  QFileDialog dialog(QApplication::activeWindow(), request.title, QString(),
                     ToQtFilter(request.filter));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(request.defaultExt);
  // Qt's option is the negative one: it is set when the request does not want the question about
  // overwriting.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.selectFile(request.initialName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The type is the chosen filter's position counted from 0, so the second label of the request
  // gives 1. A filter that is not found (-1) counts as the first.
  const int type = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
  return SaveFileChoice{dialog.selectedFiles().constFirst(), type < 0 ? 0 : type};
}

}  // namespace

MsgAnswer QtPlatform::ShowMessage(const QString& text, const QString& title, MsgButtons buttons,
                                  MsgIcon icon, std::optional<MsgAnswer> defaultAnswer) {
  QMessageBox box(ToQtIcon(icon), title, ToDisplayLines(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  if (defaultAnswer) box.setDefaultButton(ToQtButton(*defaultAnswer));
  switch (box.exec()) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Ok: return MsgAnswer::Ok;
    default:  // closed by Escape or the close box
      // The mildest answer the box offered: OK where there is nothing else, No for Yes / No, and
      // Cancel for both sets that have a Cancel button. The caller thus gets an answer that fits
      // the buttons it asked for.
      return buttons == MsgButtons::Ok      ? MsgAnswer::Ok
             : buttons == MsgButtons::YesNo ? MsgAnswer::No
                                            : MsgAnswer::Cancel;
  }
}

std::optional<QString> QtPlatform::AskOpenFileName(const FileDialogRequest& request) {
  const std::optional<SaveFileChoice> chosen = RunFileDialog(request, QFileDialog::AcceptOpen);
  return chosen ? std::optional(chosen->path) : std::nullopt;
}

std::optional<QString> QtPlatform::AskSaveFileName(const FileDialogRequest& request) {
  // Asks in the same way as AskSaveFileAndType and drops the chosen type.
  const std::optional<SaveFileChoice> chosen = AskSaveFileAndType(request);
  return chosen ? std::optional(chosen->path) : std::nullopt;
}

std::optional<SaveFileChoice> QtPlatform::AskSaveFileAndType(const FileDialogRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptSave);
}

bool QtPlatform::PutClipboardText(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->clear();
  clipboard->setText(text);
  return true;
}

QtPlatform::QtPlatform() = default;
// Defined here, where SystemPrinter is a complete type: the header only declares it, and the
// unique_ptr needs the full class to delete it.
QtPlatform::~QtPlatform() = default;

SystemPrinter& QtPlatform::Printer() {
  if (!printer_) printer_ = std::make_unique<SystemPrinter>();
  return *printer_;
}

QString QtPlatform::PrinterDeviceName() { return Printer().DeviceName(); }

QSizeF QtPlatform::PrintableSizeTwips() { return Printer().PrintableSizeTwips(); }

void QtPlatform::ShowPrintSetup() { Printer().ShowPageSetup(QApplication::activeWindow()); }

std::unique_ptr<PrintJob> QtPlatform::StartPrintJob() {
  QString pdfPath;
  if (Printer().IsPdf()) {
    FileDialogRequest request;
    request.title = u"PDF ファイルへ印刷"_s;
    request.filter = u"PDFファイル(PDF)|*.pdf|全てのファイル|*.*|"_s;
    request.defaultExt = u"pdf"_s;
    request.initialName = u"Ruvo.pdf"_s;
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = AskSaveFileName(request);
    // Cancelling the file question also returns null, but without a message, since the user chose
    // it.
    if (!chosen) return nullptr;
    pdfPath = *chosen;
  }
  // The path stays empty unless the printer is the PDF one.
  std::unique_ptr<PrintJob> job = Printer().StartJob(pdfPath);
  if (!job) {
    // The user has been told by the time null is returned, so a caller can simply stop.
    ShowMessage(u"印刷を開始できません。"_s, u"Ruvo Win"_s, MsgButtons::Ok, MsgIcon::Exclamation);
  }
  return job;
}

// QCoreApplication::exit does nothing while no event loop runs (a close
// request handled during start-up), so the request is also kept.
void QtPlatform::EndProcess() {
  // Set before the loop is told to exit and not cleared again; RunEventLoop can ask for it through
  // EndRequested.
  endRequested_ = true;
  QCoreApplication::exit(0);
}
