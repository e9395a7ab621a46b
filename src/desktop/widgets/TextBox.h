// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <functional>
#include <optional>

class QInputMethodEvent;

// A one-line text box as the program's windows use it. What the user puts
// into the box — typed characters, a paste (Shift+Insert, the middle mouse
// button) and the commits of an input method — passes the box's character
// filter first, and the box's typing limits: a refused character is
// dropped, and what goes beyond a limit is cut. Control characters (those
// of Ctrl+V among them) are swallowed; Ctrl+A selects the whole text. Text
// the program puts into the box
// is shown whole. Enter is always consumed and reported. Getting and losing
// the focus are reported, except when the focus only moves to another
// window or a popup menu for a while.
class TextBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);

  // Decides whether a printable character may join `text`, the box's text
  // as it stands when the character comes in.
  using CharFilter = std::function<bool(QChar c, QStringView text)>;

  // A box for text: `filter` decides which characters may enter it, from
  // the keyboard and from the input method alike. Default: every character.
  void setCharFilter(CharFilter filter) { filter_ = std::move(filter); }
  // A box for a number: only the characters `filter` lets through, and the
  // input method stays off, since a number is typed on the keyboard as is.
  void setNumberFilter(CharFilter filter);

  // Limits what the user enters to `characters` characters of text in all.
  void setTypingLimit(int characters) { maxChars_ = characters; }
  // Limits what the user enters to `bytes` bytes of code page 932 in all,
  // the size of the file field the text is kept in: a double-byte
  // character counts two.
  void setMaxCp932Bytes(int bytes) { maxBytes_ = bytes; }

  // Shows a stored number, in its shortest form or as `text` (which must
  // read back as the same number), and keeps it: while the box still holds
  // that text, number() gives the stored number back bit for bit.
  void setNumber(double value);
  void setNumber(double value, const QString& text);
  // The number the box holds: the stored number while the text is the one
  // setNumber put there and the user has not edited it; otherwise the
  // leading number of the text (0 when there is none).
  double number() const;

  // Digits only, or digits and the period.
  static bool IsDigit(QChar c, QStringView = {}) { return c >= u'0' && c <= u'9'; }
  static bool IsDigitOrPoint(QChar c, QStringView = {}) { return IsDigit(c) || c == u'.'; }

 signals:
  void enterPressed();
  // After every key press, whether the key reached the text or was swallowed.
  void keyHandled();
  void focusEntered();
  void focusLeft();

 protected:
  // Ctrl shortcuts belong to the window's menus, not to the box's editing.
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  struct ShownNumber {
    QString text;
    double value;
  };

  bool TakesKey(const QKeyEvent* event) const;
  void PasteFrom(QClipboard::Mode mode);
  // The text that stays when the selection, and then `length` characters
  // from `start` characters after the caret, give way to new text.
  QString TextKept(int start = 0, int length = 0) const;
  // The part of `entered` that may join `kept`: refused characters are
  // dropped, and the rest is cut where it would pass a typing limit.
  QString Admissible(QStringView entered, const QString& kept) const;

  CharFilter filter_;
  int maxChars_ = 32767;
  std::optional<int> maxBytes_;
  std::optional<ShownNumber> shown_;
};
