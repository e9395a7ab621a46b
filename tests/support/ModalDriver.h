// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

class QWidget;

// Drives one of the program's own modal windows from a test: `act` runs on
// the next modal window that opens (a window other than the one that is
// modal now), so a test can start something that calls exec() and still
// work the window.
//
// The drive fails the running test when the window does not open within a
// few seconds, when `act` leaves it open (it is then closed, so the test never
// hangs), and when the drive ends (goes out of scope) before the window has
// opened at all. Keep it in a named variable for as long as the window is
// expected:
//
//   const ModalDrive exitQuestion = WhenModalOpens([](QWidget* dialog) { … });
//   window.close();
class ModalDrive {
 public:
  struct State;
  explicit ModalDrive(std::function<void(QWidget* modal)> act);
  ModalDrive(ModalDrive&&) noexcept;
  ModalDrive& operator=(ModalDrive&&) noexcept;
  ~ModalDrive();

  // True once the window has opened and `act` has run on it.
  bool seen() const;

 private:
  std::shared_ptr<State> state_;
};

[[nodiscard]] ModalDrive WhenModalOpens(std::function<void(QWidget* modal)> act);
