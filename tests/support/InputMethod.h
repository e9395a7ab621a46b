// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QString>
#include <QWidget>

// What a Japanese input method does with a box: it asks whether the box
// takes it, shows its composition and commits the text.

inline bool TakesInputMethod(QWidget* box) {
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QCoreApplication::sendEvent(box, &query);
  return query.value(Qt::ImEnabled).toBool();
}

inline void CommitFromInputMethod(QWidget* box, const QString& text) {
  QInputMethodEvent composing(text, {});
  QCoreApplication::sendEvent(box, &composing);
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(box, &commit);
}
