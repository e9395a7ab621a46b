// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPainter>

#include "core/ReportSurface.h"

class QPaintDevice;

// A report surface that paints on a device: the printer's page or the
// preview's picture. Its origin is the device's top-left corner, which on a
// printer is the corner of the printable area. Column widths and line heights
// come from the font on this device, so a column lands on the same place of
// the page whatever the device's resolution.
class PainterReportSurface : public PrintJob {
 public:
  // Starts painting on `device`, which must outlive the surface.
  explicit PainterReportSurface(QPaintDevice* device);

  // False when the device could not be opened for painting.
  bool IsActive() const { return painter_.isActive(); }
  // Ends painting; on a printer this sends the page. False when the device
  // failed.
  bool EndDocument() override;

 protected:
  void FontChanged() override;
  double ColumnWidth() const override { return columnWidth_; }
  double LineHeight() const override { return lineHeight_; }
  void DrawText(double x, double top, const QString& text) override;

 private:
  QPainter painter_;
  double columnWidth_ = 0;
  double lineHeight_ = 0;
  double ascent_ = 0;
};
