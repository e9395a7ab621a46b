#include "core/TextBox.h"

#include <QKeyEvent>
#include <QValidator>

#include "core/Cp932.h"

namespace {

// The character a key press types, or a null character for keys that type
// nothing (arrows, Delete, function keys).
QChar TypedChar(const QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete || event->text().isEmpty()) return {};
  return event->text().front();
}

// Accepts a text while its code page 932 form fits a number of bytes. A
// longer text that came from a file may still be shortened.
class Cp932LengthValidator : public QValidator {
 public:
  Cp932LengthValidator(int bytes, QLineEdit* box) : QValidator(box), bytes_(bytes), box_(box) {}

  State validate(QString& input, int&) const override {
    const qsizetype length = EncodeCp932(input).size();
    if (length <= bytes_) return Acceptable;
    return length < EncodeCp932(box_->text()).size() ? Intermediate : Invalid;
  }

 private:
  int bytes_;
  QLineEdit* box_;
};

bool IsMoment(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  setDragEnabled(false);
  setAcceptDrops(false);
}

bool TextBox::Accepts(QKeyEvent* event) const {
  const QChar c = TypedChar(event);
  if (c.isNull() || c == u'\b') return true;  // editing keys and Backspace
  if (c.unicode() < 32 || c.unicode() == 127) return false;
  return !filter_ || filter_(c);
}

void TextBox::setMaxCp932Bytes(int bytes) {
  setMaxLength(bytes);
  setValidator(new Cp932LengthValidator(bytes, this));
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
  } else if (Accepts(event)) {
    QLineEdit::keyPressEvent(event);
  } else {
    event->accept();
  }
  emit keyHandled();
}

void TextBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (!IsMoment(event->reason())) emit focusEntered();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!IsMoment(event->reason())) emit focusLeft();
}
