// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/PainterReportSurface.h"

#include <QFontMetricsF>
#include <QPaintDevice>

PainterReportSurface::PainterReportSurface(QPaintDevice* device) : painter_(device) {
  painter_.setPen(Qt::black);
  FontChanged();
}

bool PainterReportSurface::EndDocument() { return painter_.isActive() && painter_.end(); }

// A column is the advance of a half-width blank in the fixed-pitch font.
void PainterReportSurface::FontChanged() {
  if (!painter_.isActive()) return;
  QFont font(Font().name);
  font.setPointSizeF(Font().points);
  font.setBold(Font().bold);
  painter_.setFont(font);
  const QFontMetricsF metrics(painter_.font(), painter_.device());
  columnWidth_ = metrics.horizontalAdvance(QChar(u' '));
  lineHeight_ = metrics.height();
  ascent_ = metrics.ascent();
}

void PainterReportSurface::DrawText(double x, double top, const QString& text) {
  if (painter_.isActive()) painter_.drawText(QPointF(x, top + ascent_), text);
}
