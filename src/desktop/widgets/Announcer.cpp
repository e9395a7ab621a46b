// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Makes a screen reader speak a text by letting a tiny child widget with this name appear in the
// caller's window. Announce installs the accessible factory once, finds or creates the window's
// carrier and has it hide and show again. The factory recognises the carrier by its object name
// and wraps it as a notification whose name is the stored text. The text stays in the carrier,
// where LastAnnouncement reads it back.
const QString kAnnouncementName = u"RuvoAnnouncement"_s;

// The invisible carrier of a window's announcements. Each announcement shows
// it anew, and a screen reader reads a notification as it is shown.
class Announcement : public QWidget {
 public:
  explicit Announcement(QWidget* window) : QWidget(window) {
    setObjectName(kAnnouncementName);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
  }

  void Say(const QString& text) {
    text_ = text;
    // show() does nothing on a widget already shown, so without hiding first a second announcement
    // would raise no event. The text is stored before that, since a reader may ask for it during
    // show().
    hide();
    show();  // announces the notification's appearance
  }
  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override {}

 private:
  QString text_;
};

class AnnouncementAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncementAccessible(Announcement* widget)
      : QAccessibleWidget(widget, QAccessible::Notification) {}

  QString text(QAccessible::Text type) const override {
    if (type != QAccessible::Name && type != QAccessible::Description) return {};
    return static_cast<const Announcement*>(widget())->text();
  }
};

QAccessibleInterface* CreateAnnouncementAccessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  // The cast below is unchecked, so no other widget may carry this name.
  if (!widget || widget->objectName() != kAnnouncementName) return nullptr;
  return new AnnouncementAccessible(static_cast<Announcement*>(widget));
}

Announcement* AnnouncementOf(const QWidget* from) {
  if (!from) return nullptr;
  // Found by name: the carrier is a plain widget to the meta-object system.
  return static_cast<Announcement*>(
      from->window()->findChild<QWidget*>(kAnnouncementName, Qt::FindDirectChildrenOnly));
}

}  // namespace

void Announce(QWidget* from, const QString& text) {
  if (!from) return;
  static const bool installed = [] {
    QAccessible::installFactory(CreateAnnouncementAccessible);
    return true;
  }();
  Q_UNUSED(installed);
  Announcement* announcement = AnnouncementOf(from);
  if (!announcement) announcement = new Announcement(from->window());
  announcement->Say(text);
}

QString LastAnnouncement(const QWidget* from) {
  const Announcement* announcement = AnnouncementOf(from);
  return announcement ? announcement->text() : QString();
}
