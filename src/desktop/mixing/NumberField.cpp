// SPDX-License-Identifier: GPL-3.0-or-later
#include "mixing/NumberField.h"

#include <QLabel>

#include "core/Platform.h"
#include "core/Text.h"
#include "widgets/Controls.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// Places a label, a number box and a unit side by side on the parent and keeps the last accepted
// number in value_. Enter and leaving the box both run Take, which either accepts the text through
// setValue and emits changed, or puts the old value back. Owners fill the box with setValue, which
// emits nothing.
constexpr int kBoxHeight = 300;
constexpr int kLabelTop = 45;  // the label's text level with the box's
constexpr int kUnitGap = 60;
constexpr int kUnitWidth = 700;

}  // namespace

NumberField::NumberField(QWidget* parent, const QString& name, const QString& label,
                         const QString& unit, const QRect& twips, int labelWidth, Range range)
    : QObject(parent), unit_(unit), range_(range) {
  // With x 120, a label width of 600 and a box width of 840, the box starts at 720 and the unit at
  // 720 + 840 + 60 = 1620 twips.
  const int boxLeft = twips.x() + labelWidth;
  label_ = AddControl<QLabel>(
      parent, QString(), {twips.x(), twips.y() + kLabelTop, labelWidth, kBoxHeight - kLabelTop});
  box_ = AddControl<TextBox>(parent, name, {boxLeft, twips.y(), twips.width(), kBoxHeight});
  box_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box_->setTypingLimit(7);
  box_->setNumberFilter(range.wholeNumber ? TextBox::IsDigit : TextBox::IsDigitOrPoint);
  label_->setBuddy(box_);
  setLabel(label);
  auto* unitLabel = AddControl<QLabel>(parent, QString(),
                                       {boxLeft + twips.width() + kUnitGap, twips.y() + kLabelTop,
                                        kUnitWidth, kBoxHeight - kLabelTop});
  unitLabel->setText(unit);
  connect(box_, &TextBox::enterPressed, this, &NumberField::Take);
  connect(box_, &TextBox::focusLeft, this, &NumberField::Take);
}

void NumberField::setLabel(const QString& label) {
  label_->setText(label);
  box_->setAccessibleName(label);
}

void NumberField::setValue(const std::optional<double>& value) {
  value_ = value;
  box_->setText(value ? FormatShortest(*value) : QString());
}

void NumberField::Take() {
  const QString text = box_->text().trimmed();
  std::optional<double> typed;
  bool ok = text.isEmpty() && range_.blankAllowed;
  if (!text.isEmpty()) {
    const double v = text.toDouble(&ok);
    ok = ok && v >= range_.low && v <= range_.high;
    typed = v;
  }
  if (!ok) {
    const QString range = FormatShortest(range_.low) + u'-' + FormatShortest(range_.high) + u' ' +
                          unit_ + (range_.blankAllowed ? u"（空欄可）"_s : QString());
    platform().ShowMessage(range, label_->text(), MsgButtons::Ok, MsgIcon::Exclamation);
    // value_ still holds the last accepted value, so this restores the box and changed is not
    // emitted.
    setValue(value_);
    return;
  }
  // Leaving the box after Enter runs Take again; the equal value ends it here, so one entry is
  // reported once.
  if (typed == value_) return;
  setValue(typed);
  emit changed(value_);
}
