// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Controls.h"

#include <QLabel>

#include "widgets/Fonts.h"
#include "widgets/Pictures.h"

QLabel* AddPicture(QWidget* parent, const QString& name, const QRect& twips, Picture picture) {
  auto* label = AddControl<QLabel>(parent, name, twips);
  label->setPixmap(PictureAt(picture, label->size()));
  return label;
}

void SetUpFixedWindow(QWidget* window, const QString& name, const QString& caption,
                      const QSizeF& twips, WindowKind kind) {
  window->setObjectName(name);
  window->setWindowTitle(caption);
  // A tool window is a dialog-type window that the desktop draws as a utility
  // window. Qt hands the keys of an active Qt::Tool window to its parent's
  // shortcuts, so the window's own menu and button keys would never reach it.
  if (kind == WindowKind::Tool) window->setAttribute(Qt::WA_X11NetWmWindowTypeUtility);
  window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  window->setFont(GothicFont(9.75));
  window->setFixedSize(TwipsSize(twips.width(), twips.height()));
}
