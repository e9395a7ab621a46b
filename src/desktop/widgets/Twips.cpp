// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

constexpr double kTwipsPerInch = 1440;

QSizeF LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {96, 96};
  return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

}  // namespace

int TwipsToPixelsX(double twips) {
  return static_cast<int>(std::lround(twips * LogicalDpi().width() / kTwipsPerInch));
}

int TwipsToPixelsY(double twips) {
  return static_cast<int>(std::lround(twips * LogicalDpi().height() / kTwipsPerInch));
}

double PixelsToTwipsX(int pixels) { return pixels * kTwipsPerInch / LogicalDpi().width(); }

double PixelsToTwipsY(int pixels) { return pixels * kTwipsPerInch / LogicalDpi().height(); }

int TwipsPerPixelX() { return static_cast<int>(std::lround(kTwipsPerInch / LogicalDpi().width())); }

int TwipsPerPixelY() {
  return static_cast<int>(std::lround(kTwipsPerInch / LogicalDpi().height()));
}

QRect TwipsRect(double left, double top, double width, double height) {
  return {TwipsPoint(left, top), TwipsSize(width, height)};
}

QSize TwipsSize(double width, double height) {
  return {TwipsToPixelsX(width), TwipsToPixelsY(height)};
}

QPoint TwipsPoint(double left, double top) { return {TwipsToPixelsX(left), TwipsToPixelsY(top)}; }
