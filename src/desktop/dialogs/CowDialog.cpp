// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/CowDialog.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <iterator>

#include "nutrition/CowLimits.h"
#include "widgets/Controls.h"
#include "widgets/Fonts.h"
#include "widgets/KeyPreview.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// The dialog's inner area, in twips.
constexpr int kClientWidth = 3090;
constexpr int kClientHeight = 2385;

// Rows of caption, entry and unit; the late-pregnancy row is the fifth.
constexpr int kCaptionLeft = 120;
constexpr int kCaptionWidth = 855;
constexpr int kEntryLeft = 1080;
constexpr int kEntryWidth = 615;
constexpr int kUnitLeft = 1800;
constexpr int kUnitWidth = 375;
constexpr int kRowHeight = 300;
constexpr int kNinRowTop = 2040;
constexpr int kNinLeft = 1200;

// A row of a cow value: caption, box, unit, the field it edits and the value
// whose limits test it. Weight 701 to 800 stays in the box (Confirm) but OK
// does not take it (Take).
struct CowRow {
  const char16_t* caption;
  const char16_t* boxName;
  const char16_t* unit;
  int top;
  int maxLength;
  bool decimals;
  double CowState::*field;
  CowValue value;
};

const CowRow kCowRows[] = {
    {u"体  重", u"TxtBw", u"kg", 120, 3, false, &CowState::BW, CowValue::BodyWeight},
    {u"産  歴", u"TxtSan", u"産", 600, 2, false, &CowState::San, CowValue::Parity},
    {u"乳  量", u"TxtMilk", u"kg", 1080, 5, false, &CowState::Milk, CowValue::Milk},
    {u"乳脂率", u"TxtFat", u"%", 1560, 5, true, &CowState::Fat, CowValue::Fat},
};

QLabel* AddLabel(QWidget* parent, int left, int top, int width, const QString& text) {
  auto* label = AddControl<QLabel>(parent, QString(), {left, top, width, kRowHeight}, text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QPushButton* AddButton(QWidget* parent, const QString& name, int top, const QString& caption) {
  auto* button = AddControl<QPushButton>(parent, name, {2280, top, 735, 375}, caption);
  button->setAutoDefault(false);  // Enter never presses a button
  return button;
}

// The caption of the row that has the focus is 9 pt bold; a caption whose
// row has had the focus and lost it is 10 pt regular.
void ShowFocusedCaption(QLabel* caption) { caption->setFont(GothicFont(9, true)); }
void ShowLeftCaption(QLabel* caption) { caption->setFont(GothicFont(10)); }

// Follows one control's focus and shows it on the row's caption. Moving to
// another window or a popup for a while does not count.
class CaptionEmphasis : public QObject {
 public:
  CaptionEmphasis(QWidget* control, QLabel* caption) : QObject(control), caption_(caption) {
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    if (event->type() == QEvent::FocusIn) {
      ShowFocusedCaption(caption_);
    } else {
      ShowLeftCaption(caption_);
    }
    return false;
  }

 private:
  QLabel* caption_;
};

}  // namespace

CowDialog::CowDialog(QWidget* parent) : QDialog(parent) {
  SetUpFixedWindow(this, u"FrmCowRuvo"_s, u"牛設定"_s, {kClientWidth, kClientHeight});
  CreateControls();
  ShowCow();
  new KeyPreview(
      this, [this](QWidget* control, QKeyEvent* event) { return PreviewKeyPress(control, event); });
  PlaceFromMain(this, 550, 1500);
}

void CowDialog::CreateControls() {
  static_assert(std::size(kCowRows) == std::tuple_size_v<decltype(cowBoxes_)>);
  for (std::size_t i = 0; i < cowBoxes_.size(); ++i) {
    const CowRow& row = kCowRows[i];
    QLabel* caption =
        AddLabel(this, kCaptionLeft, row.top, kCaptionWidth, QString::fromUtf16(row.caption));
    auto* box = AddControl<TextBox>(this, QString::fromUtf16(row.boxName),
                                    {kEntryLeft, row.top, kEntryWidth, kRowHeight});
    box->setTypingLimit(row.maxLength);
    box->setFont(GothicFont(9.75, true));
    box->setNumberFilter(row.decimals ? TextBox::IsDigitOrPoint : TextBox::IsDigit);
    AddLabel(this, kUnitLeft, row.top, kUnitWidth, QString::fromUtf16(row.unit));
    new CaptionEmphasis(box, caption);
    connect(box, &TextBox::focusEntered, box, &QLineEdit::selectAll);
    connect(box, &TextBox::focusLeft, this, [this, i] { CheckCowBox(cowBoxes_[i]); });
    cowBoxes_[i] = {box, row.field, row.value};
    box->setAccessibleName(CowValueName(row.value));
    if (i == 0) firstCaption_ = caption;
  }

  QLabel* ninCaption = AddLabel(this, kCaptionLeft, kNinRowTop, kCaptionWidth, u"妊娠末期"_s);
  ChkNin = AddControl<QCheckBox>(this, u"ChkNin"_s, {kNinLeft, kNinRowTop, 255, kRowHeight});
  ChkNin->setAccessibleName(ninCaption->text());
  new CaptionEmphasis(ChkNin, ninCaption);

  connect(AddButton(this, u"CmdOk"_s, 120, u"&OK"_s), &QPushButton::clicked, this,
          &CowDialog::StoreCow);
  connect(AddButton(this, u"CmdCancel"_s, 720, u"&Cancel"_s), &QPushButton::clicked, this,
          &QDialog::reject);
}

void CowDialog::ShowCow() {
  const CowState& cow = store().CurrentCow;
  for (const CowBox& cowBox : cowBoxes_) cowBox.box->setNumber(cow.*cowBox.field);
  ChkNin->setChecked(cow.Pregnant());
  // The dialog opens in the weight box as if the user had just entered it.
  TextBox* first = cowBoxes_[0].box;
  first->setFocus();
  first->selectAll();
  ShowFocusedCaption(firstCaption_);
}

bool CowDialog::PreviewKeyPress(QWidget* control, QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
  if (control == ChkNin) {
    cowBoxes_[0].box->setFocus();
    return true;
  }
  for (std::size_t i = 0; i < cowBoxes_.size(); ++i) {
    if (control != cowBoxes_[i].box) continue;
    CheckCowBox(cowBoxes_[i]);
    QWidget* next = i + 1 < cowBoxes_.size() ? static_cast<QWidget*>(cowBoxes_[i + 1].box) : ChkNin;
    next->setFocus();
    return true;
  }
  return true;  // Enter on a button presses nothing
}

// A value that fails the box's test gives way to the cow's current value.
void CowDialog::CheckCowBox(const CowBox& cowBox) {
  const double v = cowBox.box->number();
  const bool stays = AcceptsCowValue(cowBox.value, CowCheck::Confirm, v, cowBox.box->text());
  cowBox.box->setNumber(stays ? v : store().CurrentCow.*cowBox.field);
}

void CowDialog::StoreCow() {
  CowState& cow = store().CurrentCow;
  for (const CowBox& cowBox : cowBoxes_) {
    const double v = cowBox.box->number();
    if (AcceptsCowValue(cowBox.value, CowCheck::Take, v, cowBox.box->text())) {
      cow.*cowBox.field = v;
    }
  }
  cow.Nin = ChkNin->isChecked() ? 1 : 0;
  accept();
}
