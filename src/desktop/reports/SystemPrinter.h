// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPageLayout>
#include <QPrinter>
#include <QSizeF>
#include <QString>
#include <memory>

#include "core/Store.h"

class PrintJob;

// A paper the print setup offers: its name in the settings and on screen,
// its size and the print service's name for it.
struct PaperChoice {
  QString name;
  QPageSize::PageSizeId size;
  QByteArray media;
};
// The papers offered, A4 first.
const QList<PaperChoice>& PaperChoices();

// The page a print setup gives: its paper (A4 for one not offered), the
// orientation and the margins.
QPageLayout PageLayoutOf(const PrinterSettings& setup);

// The printer reports go to, looked up afresh on each call: the printer chosen
// in the print setup, else the system's default printer, else its first; with
// no printer at all (and none chosen) a PDF file. A chosen printer that has
// gone away, or the printer last seen before the print service stopped,
// stays the target, so that a print says why it failed instead of going
// elsewhere. The page comes from the print setup.
class SystemPrinter {
 public:
  // The printer's name; empty when a print goes to a PDF file.
  QString TargetPrinter(const PrinterSettings& setup);

  // The printable area of the page in twips.
  static QSizeF PrintableSizeTwips(const PrinterSettings& setup);
  // Starts a document called `title` on the printer `printer`, or into the
  // PDF file `pdfPath` when `printer` is empty (the file is replaced whole once
  // the document ends). The job's outcome says whether it was taken.
  std::unique_ptr<PrintJob> StartJob(const PrinterSettings& setup, const QString& printer,
                                     const QString& title, const QString& pdfPath);

 private:
  QPrinter printer_{QPrinter::HighResolution};
  QString lastSeen_;
};
