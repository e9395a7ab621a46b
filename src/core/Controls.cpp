/*
 * Helpers that set up fixed-size windows and their picture labels from measurements in twips.
 */
#include "core/Controls.h"

#include <QLabel>

#include "core/Fonts.h"
#include "core/Pictures.h"

QLabel* AddPicture(QWidget* parent, const QString& name, const QRect& twips, Picture picture) {
  auto* label = AddControl<QLabel>(parent, name, twips);
  // The picture is fetched at the size the label has after AddControl, so the label must come
  // first.
  label->setPixmap(PictureAt(picture, label->size()));
  return label;
}

void SetUpFixedWindow(QWidget* window, const QString& name, const QString& caption,
                      const QSizeF& twips, Qt::WindowType type) {
  window->setObjectName(name);
  window->setWindowTitle(caption);
  // CustomizeWindowHint turns off the default title bar buttons, leaving the title and the close
  // button.
  window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  window->setFont(GothicFont(9.75));
  window->setFixedSize(TwipsSize(twips.width(), twips.height()));
}
