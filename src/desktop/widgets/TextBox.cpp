// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TextBox.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "core/Cp932.h"
#include "core/Text.h"

namespace {

// The character a key press types, or a null character for keys that type
// nothing (arrows, Delete, function keys).
QChar TypedChar(const QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete || event->text().isEmpty()) return {};
  return event->text().front();
}

bool IsMoment(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  setDragEnabled(false);
  setAcceptDrops(false);
  // Once the user has edited the text, it is read as it stands.
  connect(this, &QLineEdit::textEdited, this, [this] { shown_.reset(); });
}

void TextBox::setNumberFilter(CharFilter filter) {
  filter_ = std::move(filter);
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TextBox::setNumber(double value) { setNumber(value, FormatShortest(value)); }

void TextBox::setNumber(double value, const QString& text) {
  setText(text);
  shown_ = ShownNumber{text, value};
}

double TextBox::number() const {
  if (shown_ && shown_->text == text()) return shown_->value;
  return LeadingNumber(text());
}

// Editing keys and Backspace always reach the text; a typed character only
// when the filter and the limits let it in whole.
bool TextBox::TakesKey(const QKeyEvent* event) const {
  const QChar c = TypedChar(event);
  if (c.isNull() || c == u'\b') return true;
  return Admissible(event->text(), TextKept()) == event->text();
}

void TextBox::PasteFrom(QClipboard::Mode mode) {
  const QString admitted = Admissible(QGuiApplication::clipboard()->text(mode), TextKept());
  if (!admitted.isEmpty()) insert(admitted);
}

QString TextBox::TextKept(int start, int length) const {
  QString kept = text();
  int caret = cursorPosition();
  if (hasSelectedText()) {
    caret = selectionStart();
    kept.remove(caret, selectionLength());
  }
  kept.remove(std::clamp(caret + start, 0, static_cast<int>(kept.size())), length);
  return kept;
}

// The characters come in one after another as if typed: the first one
// meets the box's text as it stands, selection and all; once one is taken,
// the next meet the kept text with the characters taken so far.
QString TextBox::Admissible(QStringView entered, const QString& kept) const {
  QString admitted;
  QString standing = text();
  qsizetype bytes = maxBytes_ ? Cp932Length(kept) : 0;
  for (qsizetype i = 0; i < entered.size();) {
    const QStringView character = entered.sliced(i, CharacterLength(entered, i));
    i += character.size();
    const QChar first = character.front();
    if (IsControlCharacter(first) || (filter_ && !filter_(first, standing))) continue;
    if (kept.size() + admitted.size() + character.size() > maxChars_) break;
    if (maxBytes_) {
      bytes += Cp932Length(character);
      if (bytes > *maxBytes_) break;
    }
    admitted += character;
    standing = kept + admitted;
  }
  return admitted;
}

bool TextBox::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier) {
    event->ignore();
    return true;
  }
  return QLineEdit::event(event);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    emit enterPressed();
  } else if (event->key() == Qt::Key_Escape) {
    QLineEdit::keyPressEvent(event);  // left to the window
    return;
  } else if (event->matches(QKeySequence::Paste)) {
    // Ctrl+V types a control character and is swallowed like the others.
    // Shift+Insert pastes the clipboard, Ctrl+Shift+Insert the selection.
    if (event->key() != Qt::Key_V) {
      const bool selection =
          event->key() == Qt::Key_Insert && event->modifiers().testFlag(Qt::ControlModifier);
      PasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
    }
    event->accept();
  } else if (TakesKey(event)) {
    QLineEdit::keyPressEvent(event);
  } else {
    event->accept();
  }
  emit keyHandled();
}

// The middle button pastes the selection, through the filter like any paste.
void TextBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    PasteFrom(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

// What the input method commits passes the filter and the limits as typed
// text does; its composition is shown as it comes. A number box has the
// input method off, and a commit that reaches it anyway is dropped.
void TextBox::inputMethodEvent(QInputMethodEvent* event) {
  if (!testAttribute(Qt::WA_InputMethodEnabled)) {
    event->ignore();
    return;
  }
  if (event->commitString().isEmpty()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  const int start = event->replacementStart();
  const int length = event->replacementLength();
  QInputMethodEvent admitted(event->preeditString(), event->attributes());
  admitted.setCommitString(Admissible(event->commitString(), TextKept(start, length)), start,
                           length);
  QLineEdit::inputMethodEvent(&admitted);
}

// The input method asks whether the box takes it before it starts.
QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) return testAttribute(Qt::WA_InputMethodEnabled);
  return QLineEdit::inputMethodQuery(query);
}

void TextBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (!IsMoment(event->reason())) emit focusEntered();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!IsMoment(event->reason())) emit focusLeft();
}
