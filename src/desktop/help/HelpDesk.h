// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class HelpWindow;
class QUrl;
class QWidget;

// Answers the help menu and F1 with the manual in one help window, made at
// the first request and reused. F1 in any of the program's windows opens the
// section of that window. A manual missing from the program is reported.
class HelpDesk : public QObject {
  Q_OBJECT

 public:
  // `owner` is the main window; the help window belongs to it. F1 is taken
  // application-wide from now on.
  explicit HelpDesk(QWidget* owner);

  // The manual's first page.
  void ShowStart();
  // The section of the window with the object name `windowName`.
  void ShowWindowSection(const QString& windowName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show(const QUrl& page);

  QWidget* owner_;
  QPointer<HelpWindow> window_;
};
