// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace {

QString ResourceOf(Picture picture) {
  switch (picture) {
    case Picture::Cow: return u":/pictures/cow.svg"_s;
    case Picture::ProgramIcon: return u":/pictures/program.svg"_s;
    case Picture::OkButton: return u":/pictures/ok.svg"_s;
    case Picture::Splash: return u":/pictures/splash.svg"_s;
  }
  return {};
}

}  // namespace

// The drawings are compiled into this static library; registering them here
// keeps the linker from dropping them. Outside the anonymous namespace, since
// the registration function is declared in the enclosing one.
static void RegisterDrawings() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(pictures);
    return true;
  }();
  Q_UNUSED(registered);
}

QPixmap PictureAt(Picture picture, const QSize& size) {
  RegisterDrawings();
  return DrawingAt(ResourceOf(picture), size);
}

QPixmap DrawingAt(const QString& resource, const QSize& size) {
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(resource);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return pixmap;
}
