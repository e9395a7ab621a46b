// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window and control geometry is given in twips (1/1440 inch); these convert
// it with the screen's logical DPI.

int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(int pixels);
double PixelsToTwipsY(int pixels);

// Twips per pixel, rounded to whole numbers (15 at 96 DPI).
int TwipsPerPixelX();
int TwipsPerPixelY();

QRect TwipsRect(double left, double top, double width, double height);
QSize TwipsSize(double width, double height);
QPoint TwipsPoint(double left, double top);
