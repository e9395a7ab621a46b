// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>

#include "core/ReportSurface.h"

class QPaintDevice;

// A report surface that paints on a device: the printer's page or the
// preview's picture. Column widths and line heights come from the font on
// this device without hinting, so a column lands on the same place of the
// page whatever the device's resolution. The report is gathered first and
// painted when the document ends, inside `area` (in the device's units; on a
// printer the device's origin is the corner of the printable area): a report
// larger than the area is scaled down as a whole to fit it, never cut.
class PainterReportSurface : public PrintJob {
 public:
  // Starts painting on `device`, which must outlive the surface.
  PainterReportSurface(QPaintDevice* device, const QRectF& area);

  // False when the device could not be opened for painting.
  bool IsActive() const { return painter_.isActive(); }
  // The size the gathered report takes at full size, in the device's units.
  QSizeF ReportSize() const { return extent_; }
  // The scale the report is painted at: 1, or less when it does not fit.
  double FitScale() const;
  // Paints the report and ends painting; on a printer this finishes the
  // page. False when the device failed.
  bool Paint();
  // Paints; the outcome is sent when the device took the page.
  PrintOutcome EndDocument() override;

 protected:
  void FontChanged() override;
  double ColumnWidth() const override { return columnWidth_; }
  double LineHeight() const override { return lineHeight_; }
  void DrawText(double x, double top, const QString& text) override;

 private:
  struct Piece {
    QPointF baseline;
    QString text;
    QFont font;
  };

  QPainter painter_;
  QPaintDevice* device_;
  QRectF area_;
  QFont font_;
  double columnWidth_ = 0;
  double lineHeight_ = 0;
  double ascent_ = 0;
  QList<Piece> pieces_;
  QSizeF extent_;
};
