// SPDX-License-Identifier: GPL-3.0-or-later
#include "feeds/FeedEditDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <algorithm>

#include "core/Components.h"
#include "core/Mask.h"
#include "core/Platform.h"
#include "core/Store.h"
#include "core/Text.h"
#include "feeds/Energy.h"
#include "feeds/LibraryFeeds.h"
#include "widgets/Controls.h"
#include "widgets/KeyPreview.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// The dialog's inner area, in twips.
constexpr int kClientWidth = 4140;
constexpr int kClientHeight = 3600;

// Value boxes: components 1..6 in the left column, 7..12 in the right one.
constexpr int kRowsPerColumn = 6;
constexpr int kBoxLeft[2] = {720, 2040};
constexpr int kLabelLeft[2] = {240, 1560};
constexpr int kFirstRowTop = 960;
constexpr int kRowPitch = 360;
constexpr int kBoxWidth = 735;
constexpr int kBoxHeight = 300;
constexpr int kLabelWidth = 435;
constexpr int kValueLength = 5;
constexpr int kNameLength = 34;  // bytes of code page 932, as the plan file keeps it

// Buttons in a column on the right.
constexpr int kButtonLeft = 3000;
constexpr int kButtonWidth = 855;
constexpr int kButtonHeight = 375;

// Values 1..11 outside 0..110 are refused when their box is left.
constexpr double kMaxValue = 110;

QRect ValueRowTwips(int component, const int (&left)[2], int width) {
  const int column = (component - 1) / kRowsPerColumn;
  const int row = (component - 1) % kRowsPerColumn;
  return {left[column], kFirstRowTop + row * kRowPitch, width, kBoxHeight};
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QRect& twips, const QString& text) {
  auto* label = AddControl<QLabel>(parent, name, twips, text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

void Underline(QWidget* widget) {
  QFont font = widget->font();
  font.setUnderline(true);
  widget->setFont(font);
}

QPushButton* AddColumnButton(QWidget* parent, const QString& name, int top,
                             const QString& caption) {
  return AddControl<QPushButton>(parent, name, {kButtonLeft, top, kButtonWidth, kButtonHeight},
                                 caption);
}

// A name is blank when it holds no character above code 32, the same test
// that makes a library record free.
bool IsBlankName(const QString& name) { return RightTrimBlanks(name).isEmpty(); }

// A library value as the user reads it, with one or two decimals; a value
// that two decimals would change shows all its digits instead.
QString ValueText(float value) {
  const QString masked = FormatSingleMask(value, u"##0.0#");
  return static_cast<float>(LeadingNumber(masked)) == value ? masked : FormatShortest(value);
}

}  // namespace

FeedEditDialog::FeedEditDialog(int code, const FeedRecord& start, QWidget* parent)
    : QDialog(parent), targetCode_(code) {
  Q_ASSERT(targetCode_ >= 1 && targetCode_ <= kFeedCount);
  SetUpFixedWindow(this, u"FrmFoodEdit"_s, u"飼料成分変更"_s, {kClientWidth, kClientHeight});

  CreateControls();
  ShowStartRecord(start);
  new KeyPreview(
      this, [this](QWidget* control, QKeyEvent* event) { return PreviewKeyPress(control, event); });
  PlaceFromMain(this, 550, 2700);
}

void FeedEditDialog::CreateControls() {
  LblCode = AddLabel(this, u"LblCode"_s, {240, 120, 615, 255}, QString());
  LblCode->setFrameStyle(QFrame::Box | QFrame::Plain);

  auto* name = AddControl<TextBox>(this, u"TxtName"_s, {240, 480, 3615, 300});
  name->setMaxCp932Bytes(kNameLength);
  // The feed file quotes names with '"', so a name cannot hold one.
  name->setCharFilter([](QChar c, QStringView) { return c != u'"'; });
  connect(name, &TextBox::focusEntered, this, &FeedEditDialog::SelectName);
  name->setAccessibleName(u"飼料名"_s);
  fields_[0] = name;

  for (int i = 1; i <= kComponentCount; ++i) {
    auto* box = AddControl<TextBox>(this, u"TxtFoodValue(%1)"_s.arg(i),
                                    ValueRowTwips(i, kBoxLeft, kBoxWidth));
    box->setTypingLimit(kValueLength);
    box->setNumberFilter(TextBox::IsDigitOrPoint);
    connect(box, &TextBox::focusEntered, box, &QLineEdit::selectAll);
    if (i != kPrice) connect(box, &TextBox::focusLeft, this, [this, i] { CheckLeftValue(i); });
    box->setAccessibleName(ComponentName(i));
    fields_[i] = box;

    QLabel* label = AddLabel(this, u"Lbl(%1)"_s.arg(i - 1),
                             ValueRowTwips(i, kLabelLeft, kLabelWidth), ComponentName(i));
    const bool dryMatterBasis = i == kCa || i == kP;
    if (dryMatterBasis) Underline(label);
  }
  Underline(AddLabel(this, u"Lbl(12)"_s, {2760, 3120, 1140, 255}, u"Ca,P：DM%"_s));

  connect(AddColumnButton(this, u"CmdChange"_s, 960, u"更新(&S)"_s), &QPushButton::clicked, this,
          &FeedEditDialog::StoreFeed);
  connect(AddColumnButton(this, u"CmdDeMe"_s, 1440, u"D&E ME"_s), &QPushButton::clicked, this,
          &FeedEditDialog::DeriveEnergy);
  connect(AddColumnButton(this, u"CmdDelete"_s, 1920, u"削除(&D)"_s), &QPushButton::clicked, this,
          &FeedEditDialog::DeleteFeed);
  QPushButton* cancel = AddColumnButton(this, u"CmdCancel"_s, 2400, u"&Cancel"_s);
  // Clicking Cancel leaves the focus where it is: a value about to be thrown
  // away is not checked first.
  cancel->setFocusPolicy(Qt::TabFocus);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FeedEditDialog::ShowStartRecord(const FeedRecord& start) {
  LblCode->setText(FormatMask(targetCode_, u"000"));
  fields_[0]->setText(RightTrimBlanks(start.Name));
  for (int i = 1; i <= kComponentCount; ++i) {
    const FeedValue& value = start.Values[i];
    if (value) fields_[i]->setNumber(*value, ValueText(*value));  // a blank value shows nothing
  }
  fields_[0]->setFocus();
  SelectName();
}

bool FeedEditDialog::PreviewKeyPress(QWidget* control, QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape: reject(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const auto field = std::find(fields_.begin(), fields_.end(), control);
      if (field == fields_.end()) return false;  // a button handles its own Enter
      fields_[(field - fields_.begin() + 1) % kFieldCount]->setFocus();
      return true;
    }
    default: return false;
  }
}

// Selects the name up to its last non-blank character, caret at the start.
void FeedEditDialog::SelectName() {
  TextBox* name = fields_[0];
  const qsizetype length = RightTrimBlanks(name->text()).size();
  name->setSelection(length, -length);
}

void FeedEditDialog::CheckLeftValue(int component) {
  if (pullingFocusBack_) return;
  const double value = ValueOf(component);
  if (value >= 0 && value <= kMaxValue) return;
  platform().ShowMessage(u"値が不正です。"_s, u"注意"_s, MsgButtons::Ok, MsgIcon::Critical);
  const QScopedValueRollback guard(pullingFocusBack_, true);
  fields_[component]->setFocus();
}

double FeedEditDialog::ValueOf(int component) const { return fields_[component]->number(); }

TextBox* FeedEditDialog::FirstValueOutOfRange() const {
  for (int i = 1; i < kPrice; ++i) {
    const double value = ValueOf(i);
    if (value < 0 || value > kMaxValue) return fields_[i];
  }
  return nullptr;
}

void FeedEditDialog::StoreFeed() {
  // Leaving the box has already reported the value; the focus goes back to it.
  if (TextBox* refused = FirstValueOutOfRange()) {
    refused->setFocus();
    return;
  }
  const QString name = fields_[0]->text();
  if (ValueOf(kDM) <= 0 || IsBlankName(name)) {
    platform().ShowMessage(u"飼料名またはＤＭが空欄です"_s, u"注意"_s, MsgButtons::Ok,
                           MsgIcon::None);
    return;
  }
  Store& s = store();
  FeedRecord& record = s.FeedTable[targetCode_];
  record.Name = name;
  for (int i = 1; i <= kComponentCount; ++i) record.Values[i] = static_cast<float>(ValueOf(i));
  s.FoodFileChanged = 1;
  accept();
}

// The question names the library entry it deletes, as the list shows it.
void FeedEditDialog::DeleteFeed() {
  const QString question = LibraryEntryText(targetCode_) + u"\r削除していいんですね?"_s;
  if (platform().ShowMessage(question, u"飼料削除"_s, MsgButtons::OkCancel, MsgIcon::Exclamation) !=
      MsgAnswer::Ok) {
    return;
  }
  Store& s = store();
  s.FeedTable[targetCode_].Clear();
  s.FoodFileChanged = 1;
  accept();
}

// DE and ME from the TDN box, with two decimals.
void FeedEditDialog::DeriveEnergy() {
  const FeedEnergy energy = EnergyFromTdn(ValueOf(kTDN));
  fields_[kDE]->setText(FormatMask(energy.de, u"0.00"));
  fields_[kME]->setText(FormatMask(energy.me, u"0.00"));
}
