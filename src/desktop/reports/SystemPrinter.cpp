// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/SystemPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "core/Files.h"
#include "reports/PainterReportSurface.h"
#include "reports/PrintSystem.h"
#include "widgets/Announcer.h"

using namespace Qt::StringLiterals;

namespace {

// Turns a print setup into a page layout, finds the printer to use and starts jobs that draw a
// report as a PDF. StartJob sets up the shared printer_ and wraps it in one of two jobs: an empty
// printer name means a PDF at a given path, any other name a job for the print service. The job
// owns the temporary file it draws into, and its EndDocument paints the page and then delivers the
// file.
constexpr double kTwipsPerInch = 1440;

// The page's printable area in the printer's own units, from the origin the
// printer paints at (the corner of the printable area).
QRectF PaintArea(const QPrinter& printer) {
  // Just the size is taken: the rectangle's own corner is the margin, which would otherwise be
  // applied twice.
  return QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
}

// A PDF document drawn into a temporary file beside its target, which takes
// the target's place only when the document is complete: an existing file is
// never left half-written.
class PdfPrintJob : public PainterReportSurface {
 public:
  // PaintArea reads the page layout here, so the printer must be set up before the job is built.
  PdfPrintJob(QPrinter& printer, std::unique_ptr<QTemporaryFile> temporary, const QString& target)
      : PainterReportSurface(&printer, PaintArea(printer)),
        temporary_(std::move(temporary)),
        target_(target) {}

  PrintOutcome EndDocument() override {
    PrintOutcome outcome;
    outcome.destination = target_;
    if (Paint()) {
      // The finished bytes are copied to the target, which stays untouched if painting or reading
      // fails. The temporary file itself is deleted with the job.
      const std::optional<QByteArray> bytes = ReadWholeFile(temporary_->fileName());
      outcome.sent = bytes && ReplaceFile(target_, *bytes);
    }
    if (!outcome.sent) {
      outcome.reason = u"PDF ファイル \"%1\" を書き込めません。"_s.arg(target_);
    } else {
      Announce(QApplication::activeWindow(),
               u"PDF を保存しました。"_s + QFileInfo(target_).fileName());
    }
    return outcome;
  }

 private:
  std::unique_ptr<QTemporaryFile> temporary_;
  QString target_;
};

// A page drawn as a PDF into a temporary file and handed to the print
// service, which says whether it took the job.
class ServicePrintJob : public PainterReportSurface {
 public:
  ServicePrintJob(QPrinter& printer, std::unique_ptr<QTemporaryFile> temporary,
                  const QString& printerName, const QString& title, const QByteArray& media)
      : PainterReportSurface(&printer, PaintArea(printer)),
        temporary_(std::move(temporary)),
        printerName_(printerName),
        title_(title),
        media_(media) {}

  PrintOutcome EndDocument() override {
    if (!Paint()) {
      PrintOutcome outcome;
      outcome.destination = printerName_;
      outcome.reason = u"印刷データを作れません (%1)。"_s.arg(temporary_->fileName());
      return outcome;
    }
    // The temporary file must exist until this call returns, as the service is sent its contents;
    // the job still owns it here.
    return SubmitPrintFile(printerName_, temporary_->fileName(), title_, media_);
  }

 private:
  std::unique_ptr<QTemporaryFile> temporary_;
  QString printerName_;
  QString title_;
  QByteArray media_;
};

// An unknown or empty paper name gives the first entry, A4. The reference stays valid because the
// list is static.
const PaperChoice& PaperOf(const PrinterSettings& setup) {
  const QList<PaperChoice>& papers = PaperChoices();
  for (const PaperChoice& paper : papers) {
    if (paper.name == setup.Paper) return paper;
  }
  return papers.constFirst();
}

}  // namespace

const QList<PaperChoice>& PaperChoices() {
  // The name is what the setup stores, and the media name must mean the same sheet as the page
  // size, or the PDF and the paper requested would differ. The B sizes are JIS ones, larger than
  // ISO B.
  static const QList<PaperChoice> papers = {
      {u"A4"_s, QPageSize::A4, "iso_a4_210x297mm"},
      {u"A5"_s, QPageSize::A5, "iso_a5_148x210mm"},
      {u"B5"_s, QPageSize::JisB5, "jis_b5_182x257mm"},
      {u"A3"_s, QPageSize::A3, "iso_a3_297x420mm"},
      {u"B4"_s, QPageSize::JisB4, "jis_b4_257x364mm"},
      {u"Letter"_s, QPageSize::Letter, "na_letter_8.5x11in"},
      {u"Legal"_s, QPageSize::Legal, "na_legal_8.5x14in"},
  };
  return papers;
}

// The same margin goes on all four sides: A4 portrait with 10 mm leaves 190 by 277 mm to print on.
QPageLayout PageLayoutOf(const PrinterSettings& setup) {
  const double margin = setup.MarginMm;
  return QPageLayout(QPageSize(PaperOf(setup).size),
                     setup.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
}

// A chosen printer is returned without asking the service, so one that is gone shows up only when
// the job is submitted. Otherwise the system default is used, else the first printer, else an
// empty name.
QString SystemPrinter::TargetPrinter(const PrinterSettings& setup) {
  if (!setup.Name.isEmpty()) return setup.Name;
  const std::optional<QList<SystemPrinterEntry>> printers = ListSystemPrinters();
  // With the service unreachable, the printer found last time is kept instead of acting as if
  // there were none.
  if (!printers) return lastSeen_;
  lastSeen_ = printers->isEmpty() ? QString() : printers->constFirst().name;
  for (const SystemPrinterEntry& printer : *printers) {
    if (printer.isDefault) lastSeen_ = printer.name;
  }
  return lastSeen_;
}

QSizeF SystemPrinter::PrintableSizeTwips(const PrinterSettings& setup) {
  // StartJob uses the same layout, so this size matches the printed page; A4 portrait with 10 mm
  // margins gives about 10,800 by 15,700 twips.
  return PageLayoutOf(setup).paintRect(QPageLayout::Inch).size() * kTwipsPerInch;
}

// Returns null when the temporary file cannot be created or the surface is not active, so callers
// must check. The job paints through printer_, so this object must outlive it.
std::unique_ptr<PrintJob> SystemPrinter::StartJob(const PrinterSettings& setup,
                                                  const QString& printer, const QString& title,
                                                  const QString& pdfPath) {
  const QString folder = printer.isEmpty() ? QFileInfo(pdfPath).absolutePath() : QDir::tempPath();
  auto temporary =
      std::make_unique<QTemporaryFile>(QDir(folder).filePath(u".ruvo-print-XXXXXX.pdf"_s));
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setPageLayout(PageLayoutOf(setup));
  printer_.setDocName(title);
  printer_.setCreator(u"乳牛飼料計算"_s);
  std::unique_ptr<PainterReportSurface> job;
  if (temporary->open()) {
    // Opening created the file and fixed its unique name; it is closed so that printer_ can write
    // to it by that name.
    temporary->close();
    printer_.setOutputFileName(temporary->fileName());
    if (printer.isEmpty()) {
      job = std::make_unique<PdfPrintJob>(printer_, std::move(temporary), pdfPath);
    } else {
      job = std::make_unique<ServicePrintJob>(printer_, std::move(temporary), printer, title,
                                              PaperOf(setup).media);
    }
  }
  // Dropping an inactive job also deletes its temporary file.
  if (job && !job->IsActive()) job.reset();
  return job;
}
