// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/DisplayCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// DISPLAY is "[host]:number[.screen]"; without a host (or with "unix") the
// server listens on its socket in /tmp/.X11-unix.
bool CanReachX11() {
  const QString display = qEnvironmentVariable("DISPLAY");
  static const QRegularExpression form(u"^(.*):(\\d+)(\\.\\d+)?$"_s);
  const QRegularExpressionMatch match = form.match(display);
  if (!match.hasMatch()) return false;
  const QString host = match.captured(1);
  if (!host.isEmpty() && host != u"unix") return true;
  return QFileInfo::exists(u"/tmp/.X11-unix/X"_s + match.captured(2));
}

// WAYLAND_DISPLAY is a socket's path, or its name in XDG_RUNTIME_DIR.
bool CanReachWayland() {
  const QString socket = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (socket.isEmpty()) return false;
  if (QDir::isAbsolutePath(socket)) return QFileInfo::exists(socket);
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + u'/' + socket);
}

// One entry of a platform list such as "wayland;xcb" or "vnc:size=800x600".
bool CanReachPlatform(QStringView entry) {
  const QStringView name =
      entry.first(entry.indexOf(u':') < 0 ? entry.size() : entry.indexOf(u':'));
  if (name == u"xcb") return CanReachX11();
  if (name.startsWith(u"wayland")) return CanReachWayland();
  return !name.isEmpty();
}

}  // namespace

bool CanReachDisplay(const QString& platformName) {
  const QString platforms =
      platformName.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platformName;
  if (platforms.isEmpty()) return CanReachX11() || CanReachWayland();
  for (const QStringView entry : QStringView(platforms).split(u';')) {
    if (CanReachPlatform(entry.trimmed())) return true;
  }
  return false;
}

QString NoDisplayText() {
  return u"画面に接続できません。X11 (DISPLAY) か Wayland (WAYLAND_DISPLAY) の"
         u"デスクトップで起動してください。"_s;
}
