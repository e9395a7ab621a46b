// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ReportSurface.h"

#include <cmath>

#include "core/Cp932.h"
#include "core/Text.h"

namespace {

// Positions are compared with a little slack: on a device they are sums of
// fractional widths.
constexpr double kSlack = 1e-6;

}  // namespace

void ReportSurface::SetFontName(const QString& name) {
  font_.name = name;
  FontChanged();
}

void ReportSurface::SetFontSize(double points) {
  font_.points = points;
  FontChanged();
}

void ReportSurface::SetFontBold(bool bold) {
  font_.bold = bold;
  FontChanged();
}

// A character that code page 932 holds in two bytes is full width; one that
// it cannot hold is written as "?", one column.
int ReportSurface::Columns(QStringView text) { return static_cast<int>(Cp932Length(text)); }

void ReportSurface::PrintText(QStringView text) {
  if (text.isEmpty()) return;
  DrawText(x_, top_, text.toString());
  x_ += Columns(text) * ColumnWidth();
}

void ReportSurface::PrintNumber(double value) {
  PrintNumberText(value < 0, FormatDouble(std::abs(value)));
}

void ReportSurface::PrintNumber(float value) {
  PrintNumberText(value < 0, FormatSingle(std::abs(value)));
}

void ReportSurface::PrintNumberText(bool negative, const QString& digits) {
  PrintText(QString(negative ? u'-' : u' ') + digits + u' ');
}

void ReportSurface::Blanks(int n) { x_ += n * ColumnWidth(); }

void ReportSurface::Tab(int column) {
  const double target = (column - 1) * ColumnWidth();
  if (x_ > target + kSlack) top_ += LineHeight();
  x_ = target;
}

void ReportSurface::EndLine() {
  top_ += LineHeight();
  x_ = 0;
}

void ReportSurface::ResetPosition() {
  x_ = 0;
  top_ = 0;
}
