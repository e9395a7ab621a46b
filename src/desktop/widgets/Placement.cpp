// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Placement.h"

#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "widgets/Twips.h"

namespace {

QPointer<QWidget>& Main() {
  static QPointer<QWidget> main;
  return main;
}

// The frame around a window's inner area as the desktop draws it; none while
// the window has no native window yet.
QMargins FrameMargins(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

void ApplyFrame(QWidget* window, const QRect& frame) {
  if (frame.size().isValid()) window->resize(frame.size().shrunkBy(FrameMargins(window)));
  window->move(frame.topLeft());
}

// Places a window that is not shown yet: now as well as it can (a window
// moved before it is shown gets its frame's corner there), and again once it
// is exposed and the desktop has told its frame. Until then the window's idea
// of its place is off by its frame, since the desktop framed it where the
// program asked; the second placement, with the frame known, sets that right
// without moving it. A busy desktop may tell the frame only after the first
// exposure, as it moves the window into its frame: placing the window by a
// frame still unknown would move its inner area to the frame's place, so the
// second placement waits for the frame, for a short while.
class PendingFramePlacement : public QObject {
 public:
  static constexpr char kName[] = "PendingFramePlacement";

  PendingFramePlacement(QWidget* window, const QRect& frame)
      : QObject(window), window_(window), frame_(frame) {
    setObjectName(kName);
    window->installEventFilter(this);
    if (QWindow* handle = window->windowHandle()) handle->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      // The native window exists from now on.
      if (QWindow* handle = window_->windowHandle()) handle->installEventFilter(this);
    } else if (event->type() == QEvent::Expose && watched == window_->windowHandle() &&
               window_->windowHandle()->isExposed() && !exposed_) {
      exposed_ = true;
      QTimer::singleShot(kFrameWaitMs, this, &QObject::deleteLater);
      Settle();
    } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
               watched == window_ && exposed_) {
      Settle();
    }
    return false;
  }

 private:
  // How long after the first exposure a late frame is still waited for.
  static constexpr int kFrameWaitMs = 3000;

  void Settle() {
    if (FrameMargins(window_).isNull()) return;
    ApplyFrame(window_, frame_);
    deleteLater();
  }

  QWidget* window_;
  QRect frame_;
  bool exposed_ = false;
};

}  // namespace

void SetMainWindowWidget(QWidget* window) { Main() = window; }

QWidget* MainWindowWidget() { return Main(); }

void PlaceFrame(QWidget* window, const QPoint& topLeft) {
  PlaceFrame(window, QRect(topLeft, QSize()));
}

void PlaceFrame(QWidget* window, const QRect& frame) {
  for (QObject* pending :
       window->findChildren<QObject*>(PendingFramePlacement::kName, Qt::FindDirectChildrenOnly))
    delete pending;
  const bool exposed = window->windowHandle() && window->windowHandle()->isExposed();
  if (!exposed) {
    // The frame's size is not known yet: the main window's serves meanwhile.
    const QWidget* main = Main();
    const QMargins guess = main && main != window ? FrameMargins(main) : QMargins();
    if (frame.size().isValid()) window->resize(frame.size().shrunkBy(guess));
    window->move(frame.topLeft());
    new PendingFramePlacement(window, frame);
    return;
  }
  ApplyFrame(window, frame);
}

QPoint PointFromMain(double twipsDown, double twipsRight) {
  const QPoint origin = Main() ? Main()->frameGeometry().topLeft() : QPoint();
  return origin + QPoint(TwipsToPixelsX(twipsRight), TwipsToPixelsY(twipsDown));
}

void PlaceFromMain(QWidget* window, double twipsDown, double twipsRight) {
  if (!Main()) return;
  PlaceFrame(window, PointFromMain(twipsDown, twipsRight));
}

void CenterOverMain(QWidget* window) {
  if (!Main()) return;
  const QRect main = Main()->frameGeometry();
  const QSize size = window->frameGeometry().size();
  window->move(main.left() + (main.width() - size.width()) / 2,
               main.top() + (main.height() - size.height()) / 2);
}
