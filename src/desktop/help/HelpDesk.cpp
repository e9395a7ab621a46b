// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpDesk.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/Platform.h"
#include "help/HelpWindow.h"
#include "help/Manual.h"

using namespace Qt::StringLiterals;

HelpDesk::HelpDesk(QWidget* owner) : QObject(owner), owner_(owner) {
  qApp->installEventFilter(this);
}

void HelpDesk::ShowStart() { Show(ManualStart()); }

void HelpDesk::ShowWindowSection(const QString& windowName) { Show(WindowSection(windowName)); }

void HelpDesk::Show(const QUrl& page) {
  if (!ManualAvailable()) {
    platform().ShowMessage(u"ヘルプを表示できません。"_s, u"Ruvo Win"_s, MsgButtons::Ok,
                           MsgIcon::Exclamation);
    return;
  }
  if (!window_) window_ = new HelpWindow(owner_);
  window_->ShowPage(page);
}

// F1 reaches the focused widget first; its window names the section. A window
// the manual has no section for (a menu, a message box, a file dialog) stands
// for the window it was opened from.
bool HelpDesk::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
  QWidget* window = static_cast<QWidget*>(watched)->window();
  while (WindowSection(window->objectName()) == ManualStart() && window->parentWidget())
    window = window->parentWidget()->window();
  ShowWindowSection(window->objectName());
  return true;
}
