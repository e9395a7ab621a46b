// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/ReportSurface.h"

// The system's print service (CUPS), asked afresh on every call over a
// connection of its own, so that a printer added or a scheduler started while
// the program runs is seen at the next print.

// A printer as the print setup lists it.
struct SystemPrinterEntry {
  QString name;
  QString description;  // the printer's own description, may be empty
  bool isDefault = false;
  bool accepting = true;
};

// The system's printers in its order; nothing when the print service cannot
// be reached.
std::optional<QList<SystemPrinterEntry>> ListSystemPrinters();

// Hands the PDF file `file` to the printer `printer` as a job called `title`
// on paper `media` (a PWG media name). The outcome carries the job's number,
// or why the print service did not take it.
PrintOutcome SubmitPrintFile(const QString& printer, const QString& file, const QString& title,
                             const QByteArray& media);
