// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModalDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {
// Lets a test work a modal window while the code that opened it is still inside exec(). A
// repeating timer, served by the dialog's own event loop, compares the active modal widget with
// the one noted at the start. The first different one stops the timer and is handed to `act`; a
// single-shot timer later checks that it was closed. The drive and the timer callback share one
// State, whose flags tell the destructor whether a failure is still to be reported.
constexpr int kPollMs = 5;
constexpr int kGiveUpMs = 5000;
}  // namespace

struct ModalDrive::State {
  std::function<void(QWidget*)> act;
  QPointer<QWidget> before;
  QTimer poll;
  QElapsedTimer clock;
  bool seen = false;
  bool gaveUp = false;
};

namespace {

// Closes the window when it is still open after a while: the drive left it
// open, and the test would otherwise wait on it for ever.
void FailIfLeftOpen(QPointer<QWidget> modal) {
  QTimer::singleShot(kGiveUpMs, [modal] {
    if (modal && modal->isVisible()) {
      QTest::qFail("The test left a modal window open; it was closed.", __FILE__, __LINE__);
      modal->close();
    }
  });
}

}  // namespace

ModalDrive::ModalDrive(std::function<void(QWidget* modal)> act)
    : state_(std::make_shared<State>()) {
  state_->act = std::move(act);
  state_->before = QApplication::activeModalWidget();
  state_->clock.start();
  // The timer that holds this callback is itself part of State, so a shared pointer here would
  // form a cycle and keep State alive for ever.
  std::weak_ptr<State> weak = state_;
  QObject::connect(&state_->poll, &QTimer::timeout, [weak] {
    const std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    QWidget* modal = QApplication::activeModalWidget();
    const bool opened = modal && modal != state->before;
    if (!opened) {
      if (state->clock.elapsed() < kGiveUpMs) return;
      state->poll.stop();
      state->gaveUp = true;
      QTest::qFail("The modal window the test waits for did not open.", __FILE__, __LINE__);
      return;
    }
    // Stopped before `act` runs: if `act` spins an event loop, another tick would otherwise run it
    // a second time.
    state->poll.stop();
    state->seen = true;
    state->act(modal);
    FailIfLeftOpen(modal);
  });
  state_->poll.start(kPollMs);
}

ModalDrive::ModalDrive(ModalDrive&&) noexcept = default;
ModalDrive& ModalDrive::operator=(ModalDrive&&) noexcept = default;

ModalDrive::~ModalDrive() {
  // A drive that was moved from has no state and nothing to report.
  if (!state_) return;
  state_->poll.stop();
  if (!state_->seen && !state_->gaveUp) {
    QTest::qFail("The modal window the test drives never opened.", __FILE__, __LINE__);
  }
}

bool ModalDrive::seen() const { return state_ && state_->seen; }

ModalDrive WhenModalOpens(std::function<void(QWidget* modal)> act) {
  return ModalDrive(std::move(act));
}
