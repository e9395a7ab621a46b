// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPrinter>
#include <QSizeF>
#include <QString>
#include <memory>

class PrintJob;
class QWidget;

// The printer reports go to: the system's default printer when it has any,
// otherwise a PDF printer (A4 portrait until the page setup changes it). The
// page setup chosen stays with it for the rest of the run.
class SystemPrinter {
 public:
  SystemPrinter();

  bool IsPdf() const { return printer_.outputFormat() == QPrinter::PdfFormat; }
  // The printer's name, "PDF" for the PDF printer; empty when it is unusable.
  QString DeviceName() const;
  // The printable area of the page in twips.
  QSizeF PrintableSizeTwips() const;
  // The system's page setup dialog (paper, orientation, margins).
  void ShowPageSetup(QWidget* parent);
  // Starts a document: on the PDF printer into the file `pdfPath`, which is
  // replaced whole once the document ends. Nothing when it cannot start.
  std::unique_ptr<PrintJob> StartJob(const QString& pdfPath = {});

 private:
  QPrinter printer_;
};
