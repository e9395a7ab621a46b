// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ProgramStyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace {

// Two chevrons pointing right (or down), in the palette's text colour.
class ChevronIconEngine : public QIconEngine {
 public:
  explicit ChevronIconEngine(Qt::Orientation orientation) : orientation_(orientation) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    // Read at each paint, so a changed palette shows at the next drawing.
    const QPalette palette = QGuiApplication::palette();
    const QColor colour = palette.color(
        mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
    // A quarter is cut from each side: a 16 by 16 rect at the origin leaves a box from 4 to 12.
    const QRectF box = QRectF(rect).adjusted(rect.width() * 0.25, rect.height() * 0.25,
                                             -rect.width() * 0.25, -rect.height() * 0.25);
    QPainterPath path;
    // Both chevrons join one path, the second starting halfway along the box. From 4 to 12, they
    // span 4 to 7.2 and 8 to 11.2, which leaves a gap of 0.8.
    for (const double start : {0.0, 0.5}) {
      if (orientation_ == Qt::Horizontal) {
        const double x = box.left() + start * box.width();
        path.moveTo(x, box.top());
        path.lineTo(x + box.width() * 0.4, box.center().y());
        path.lineTo(x, box.bottom());
      } else {
        const double y = box.top() + start * box.height();
        path.moveTo(box.left(), y);
        path.lineTo(box.center().x(), y + box.height() * 0.4);
        path.lineTo(box.right(), y);
      }
    }
    // The painter may be the caller's, so its pen and hints are put back afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colour, 1.2));
    painter->drawPath(path);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap picture(size);
    // A new pixmap's contents are undefined; without the fill, the area around the strokes would
    // show them.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return picture;
  }

  // The orientation is the engine's whole state, so a copy needs nothing more.
  QIconEngine* clone() const override { return new ChevronIconEngine(orientation_); }

 private:
  Qt::Orientation orientation_;
};

}  // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
  switch (icon) {
    // QIcon takes ownership of the engine and deletes it.
    case SP_ToolBarHorizontalExtensionButton: return QIcon(new ChevronIconEngine(Qt::Horizontal));
    case SP_ToolBarVerticalExtensionButton: return QIcon(new ChevronIconEngine(Qt::Vertical));
    default: return QProxyStyle::standardIcon(icon, option, widget);
  }
}
