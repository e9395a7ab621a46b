// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModalDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int kPollMs = 5;
constexpr int kGiveUpMs = 5000;

void CloseIfStillOpen(QPointer<QWidget> modal) {
  QTimer::singleShot(kGiveUpMs, [modal] {
    if (modal && modal->isVisible()) {
      qWarning("A modal window was left open by the test; closing it.");
      modal->close();
    }
  });
}
}  // namespace

void WhenModalOpens(std::function<void(QWidget* modal)> act) {
  QPointer<QWidget> before = QApplication::activeModalWidget();
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, before, act] {
    QWidget* modal = QApplication::activeModalWidget();
    const bool opened = modal && modal != before;
    if (!opened && clock->elapsed() < kGiveUpMs) return;
    timer->stop();
    timer->deleteLater();
    delete clock;
    if (!opened) {
      qWarning("No modal window opened.");
      return;
    }
    act(modal);
    CloseIfStillOpen(modal);
  });
  timer->start(kPollMs);
}
