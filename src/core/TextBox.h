#pragma once

#include <QLineEdit>

#include <functional>

// A one-line text box as the program's windows use it. Every typed character
// passes the box's character filter first; one that fails is swallowed (so
// are control characters such as paste shortcuts). Enter is always consumed
// and reported. Getting and losing the focus are reported, except when the
// focus only moves to another window or a popup menu for a while.
class TextBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);

  // Decides whether a typed printable character may enter the text.
  // Backspace always may. Default: every character.
  void setCharFilter(std::function<bool(QChar)> filter) { filter_ = std::move(filter); }

  // Limits the text to `bytes` bytes of code page 932, the size of the file
  // field it is kept in: a double-byte character counts two.
  void setMaxCp932Bytes(int bytes);

  // Digits only, or digits and the period.
  static bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
  static bool IsDigitOrPoint(QChar c) { return IsDigit(c) || c == u'.'; }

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
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool Accepts(QKeyEvent* event) const;

  std::function<bool(QChar)> filter_;
};
