// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRect>
#include <optional>

class QLabel;
class TextBox;

// An input of the mixing sheet or the economics: its label, its number box
// (whose accessible name is the label) and its unit. The value is taken on
// Enter and on leaving the box. A number outside the range is refused with a
// message that names the range, and the box shows the value it had; a blank
// box is no value where the field allows one.
class NumberField : public QObject {
  Q_OBJECT

 public:
  struct Range {
    double low = 0;
    double high = 0;
    bool wholeNumber = false;
    bool blankAllowed = false;
  };
  // The label from `left`, `labelWidth` wide, the box after it, the unit after the box.
  NumberField(QWidget* parent, const QString& name, const QString& label, const QString& unit,
              const QRect& twips, int labelWidth, Range range);

  std::optional<double> value() const { return value_; }
  // Shows `value` without reporting it.
  void setValue(const std::optional<double>& value);
  TextBox* box() const { return box_; }
  // A new label (and accessible name), as for the feed a box is now for.
  void setLabel(const QString& label);

 signals:
  // A new value was taken from the box.
  void changed(std::optional<double> value);

 private:
  void Take();

  QLabel* label_;
  TextBox* box_;
  QString unit_;
  Range range_;
  std::optional<double> value_;
};
