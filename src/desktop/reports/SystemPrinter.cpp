// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/SystemPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include "core/Files.h"
#include "reports/PainterReportSurface.h"
#include "widgets/Announcer.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kTwipsPerInch = 1440;

// A PDF document drawn into a temporary file beside its target, which takes
// the target's place only when the document is complete: an existing file is
// never left half-written.
class PdfPrintJob : public PainterReportSurface {
 public:
  PdfPrintJob(QPrinter& printer, std::unique_ptr<QTemporaryFile> temporary, const QString& target)
      : PainterReportSurface(&printer), temporary_(std::move(temporary)), target_(target) {}

  bool EndDocument() override {
    if (!PainterReportSurface::EndDocument()) return false;
    const std::optional<QByteArray> bytes = ReadWholeFile(temporary_->fileName());
    if (!bytes || !ReplaceFile(target_, *bytes)) return false;
    Announce(QApplication::activeWindow(),
             u"PDF を保存しました。"_s + QFileInfo(target_).fileName());
    return true;
  }

 private:
  std::unique_ptr<QTemporaryFile> temporary_;
  QString target_;
};

}  // namespace

SystemPrinter::SystemPrinter() : printer_(QPrinter::HighResolution) {
  const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
  if (!printers.isEmpty()) {
    const QPrinterInfo chosen = QPrinterInfo::defaultPrinter().isNull()
                                    ? printers.constFirst()
                                    : QPrinterInfo::defaultPrinter();
    printer_.setPrinterName(chosen.printerName());
    return;
  }
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setPageSize(QPageSize(QPageSize::A4));
  printer_.setPageOrientation(QPageLayout::Portrait);
}

QString SystemPrinter::DeviceName() const {
  if (!printer_.isValid()) return {};
  return IsPdf() ? u"PDF"_s : printer_.printerName();
}

QSizeF SystemPrinter::PrintableSizeTwips() const {
  return printer_.pageLayout().paintRect(QPageLayout::Inch).size() * kTwipsPerInch;
}

void SystemPrinter::ShowPageSetup(QWidget* parent) {
  QPageSetupDialog dialog(&printer_, parent);
  dialog.exec();
}

std::unique_ptr<PrintJob> SystemPrinter::StartJob(const QString& pdfPath) {
  std::unique_ptr<PainterReportSurface> job;
  if (IsPdf()) {
    auto temporary = std::make_unique<QTemporaryFile>(
        QFileInfo(pdfPath).absoluteDir().filePath(u".ruvo-print-XXXXXX.pdf"_s));
    if (!temporary->open()) return nullptr;
    temporary->close();
    printer_.setOutputFileName(temporary->fileName());
    job = std::make_unique<PdfPrintJob>(printer_, std::move(temporary), pdfPath);
  } else {
    printer_.setOutputFileName({});
    job = std::make_unique<PainterReportSurface>(&printer_);
  }
  if (!job->IsActive()) return nullptr;
  return job;
}
