// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/PainterReportSurface.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>

PainterReportSurface::PainterReportSurface(QPaintDevice* device, const QRectF& area)
    : painter_(device), device_(device), area_(area) {
  painter_.setPen(Qt::black);
  FontChanged();
}

double PainterReportSurface::FitScale() const {
  double scale = 1;
  if (extent_.width() > area_.width() && extent_.width() > 0) {
    scale = std::min(scale, area_.width() / extent_.width());
  }
  if (extent_.height() > area_.height() && extent_.height() > 0) {
    scale = std::min(scale, area_.height() / extent_.height());
  }
  return scale;
}

bool PainterReportSurface::Paint() {
  if (!painter_.isActive()) return false;
  const double scale = FitScale();
  painter_.translate(area_.topLeft());
  painter_.scale(scale, scale);
  for (const Piece& piece : pieces_) {
    painter_.setFont(piece.font);
    painter_.drawText(piece.baseline, piece.text);
  }
  return painter_.end();
}

PrintOutcome PainterReportSurface::EndDocument() {
  PrintOutcome outcome;
  outcome.sent = Paint();
  return outcome;
}

// A column is the advance of a half-width blank in the fixed-pitch font.
// Without hinting the metrics grow in step with the resolution, so the
// preview and the printer measure alike.
void PainterReportSurface::FontChanged() {
  font_ = QFont(Font().name);
  font_.setPointSizeF(Font().points);
  font_.setBold(Font().bold);
  font_.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF metrics(font_, device_);
  columnWidth_ = metrics.horizontalAdvance(QChar(u' '));
  lineHeight_ = metrics.height();
  ascent_ = metrics.ascent();
}

// The report's size counts every text to its last character that is not a
// blank, and every line to its foot.
void PainterReportSurface::DrawText(double x, double top, const QString& text) {
  pieces_.append({QPointF(x, top + ascent_), text, font_});
  QString inked = text;
  while (inked.endsWith(u' ')) inked.chop(1);
  if (inked.isEmpty()) return;
  const QFontMetricsF metrics(font_, device_);
  extent_ = extent_.expandedTo(QSizeF(x + metrics.horizontalAdvance(inked), top + lineHeight_));
}
