// SPDX-License-Identifier: GPL-3.0-or-later
#include "plans/PlanDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

#include "core/Mask.h"
#include "core/Platform.h"
#include "core/Store.h"
#include "core/Text.h"
#include "plans/PlanFile.h"
#include "widgets/Announcer.h"
#include "widgets/Controls.h"
#include "widgets/KeyPreview.h"
#include "widgets/ListBox.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// The dialog's inner area, in twips.
constexpr int kClientWidth = 9150;
constexpr int kClientHeight = 5190;

// Labels above the two boxes; the list below them, 20 rows high; the buttons
// in a column on the right.
constexpr int kMargin = 120;
constexpr int kLabelTop = 120;
constexpr int kLabelHeight = 255;
constexpr int kBoxTop = 405;
constexpr int kBoxHeight = 315;
constexpr int kNumberWidth = 735;
constexpr int kTitleLeft = 975;
constexpr int kTitleWidth = 6600;
constexpr int kListTop = 840;
constexpr int kListWidth = kTitleLeft + kTitleWidth - kMargin;
constexpr int kListHeight = kClientHeight - kListTop - kMargin;
constexpr int kButtonLeft = kTitleLeft + kTitleWidth + 240;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
constexpr int kButtonPitch = 480;

constexpr int kNumberLength = 3;
constexpr int kTitleLength = 32;  // bytes of code page 932: the title always fits its field

// A list entry is the plan number in three digits, a blank and the title;
// the entry is read back by position.
constexpr int kEntryNumberLength = 3;
constexpr int kEntryTitleStart = 4;

QString PlanNumberText(int plan) { return FormatMask(plan, u"000"); }

QString EntryText(int plan, QStringView title) {
  return PlanNumberText(plan) + u' ' + title.toString();
}

// Shift, Ctrl and Alt held with a key, counting the key itself when it is one
// of them (a platform may report a modifier's own press without its flag).
Qt::KeyboardModifiers HeldModifiers(const QKeyEvent* event) {
  Qt::KeyboardModifiers held =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  switch (event->key()) {
    case Qt::Key_Shift: return held | Qt::ShiftModifier;
    case Qt::Key_Control: return held | Qt::ControlModifier;
    case Qt::Key_Alt: return held | Qt::AltModifier;
    default: return held;
  }
}

QLabel* AddBoldLabel(QWidget* parent, const QString& name, const QRect& twips,
                     const QString& text) {
  auto* label = AddControl<QLabel>(parent, name, twips, text);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

void SetUnderline(QWidget* widget, bool on) {
  QFont font = widget->font();
  font.setUnderline(on);
  widget->setFont(font);
}

}  // namespace

PlanDialog::PlanDialog(QWidget* parent) : QDialog(parent) {
  SetUpFixedWindow(this, u"FrmSekkei"_s, u"給与設計書  - "_s + store().CurrentSekkeiFile,
                   {kClientWidth, kClientHeight});
  CreateControls();
  new KeyPreview(
      this, [this](QWidget* control, QKeyEvent* event) { return PreviewKeyPress(control, event); },
      [this](QWidget*, QKeyEvent*) { return PreviewKeyRelease(); });
  PlaceFromMain(this, 550, 300);
  FillList();
}

void PlanDialog::CreateControls() {
  LblNumber =
      AddBoldLabel(this, u"Lbl(0)"_s, {kMargin, kLabelTop, kNumberWidth, kLabelHeight}, u"No."_s);
  LblTitle = AddBoldLabel(this, u"Lbl(1)"_s, {kTitleLeft, kLabelTop, kTitleWidth, kLabelHeight},
                          u"見　出　し"_s);

  TxtNumber =
      AddControl<TextBox>(this, u"TxtNumber"_s, {kMargin, kBoxTop, kNumberWidth, kBoxHeight});
  TxtNumber->setTypingLimit(kNumberLength);
  TxtNumber->setNumberFilter(TextBox::IsDigit);
  TxtNumber->setAccessibleName(u"設計番号"_s);
  TxtName = AddControl<TextBox>(this, u"TxtName"_s, {kTitleLeft, kBoxTop, kTitleWidth, kBoxHeight});
  TxtName->setAccessibleName(u"見出し"_s);
  TxtName->setMaxCp932Bytes(kTitleLength);

  LstSekkei =
      AddControl<ListBox>(this, u"LstSekkei"_s, {kMargin, kListTop, kListWidth, kListHeight});
  LstSekkei->setSelectionMode(QAbstractItemView::SingleSelection);
  LstSekkei->setAccessibleName(u"飼料設計の一覧"_s);
  LstSekkei->viewport()->installEventFilter(this);

  const auto addButton = [this](const QString& name, int index, const QString& caption) {
    return AddControl<QPushButton>(
        this, name, {kButtonLeft, kBoxTop + index * kButtonPitch, kButtonWidth, kButtonHeight},
        caption);
  };
  connect(addButton(u"CmdRead"_s, 0, u"読込(&R)"_s), &QPushButton::clicked, this,
          &PlanDialog::ReadNumberedPlan);
  connect(addButton(u"CmdWright"_s, 1, u"書込(&W)"_s), &QPushButton::clicked, this,
          &PlanDialog::WriteNumberedPlan);
  connect(addButton(u"CmdDel"_s, 2, u"削除(&D)"_s), &QPushButton::clicked, this,
          &PlanDialog::DeleteNumberedPlan);
  connect(addButton(u"CmdCancel"_s, 3, u"&Cancel"_s), &QPushButton::clicked, this,
          &QDialog::reject);
}

// Filled before the dialog is shown, so the list is drawn once, complete.
void PlanDialog::FillList() {
  const QStringList titles = ReadPlanTitles(store().CurrentSekkeiFile);
  for (int plan = 1; plan <= kPlanCount; ++plan)
    LstSekkei->addItem(EntryText(plan, titles[plan - 1]));
}

// The list can only be scrolled once it has its size.
void PlanDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const int top = std::clamp<int>(store().SekkeiTopIndex, 0, kPlanCount - 1);
  LstSekkei->scrollToItem(LstSekkei->item(top), QAbstractItemView::PositionAtTop);
}

void PlanDialog::done(int result) {
  store().SekkeiTopIndex = static_cast<std::int16_t>(TopRow());
  QDialog::done(result);
}

// The labels tell which box a click in the list fills: "No." while Shift
// alone is held, the title's label while Ctrl alone is held.
bool PlanDialog::PreviewKeyPress(QWidget* control, QKeyEvent* event) {
  const Qt::KeyboardModifiers held = HeldModifiers(event);
  UnderlineLabels(held == Qt::ShiftModifier, held == Qt::ControlModifier);
  switch (event->key()) {
    case Qt::Key_Escape: reject(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (control != LstSekkei) return false;
      CopySelectedEntry(Qt::NoModifier);
      return true;
    default: return false;
  }
}

bool PlanDialog::PreviewKeyRelease() {
  UnderlineLabels(false, false);
  return false;
}

void PlanDialog::UnderlineLabels(bool number, bool title) {
  SetUnderline(LblNumber, number);
  SetUnderline(LblTitle, title);
}

bool PlanDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != LstSekkei->viewport()) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: return OnListMousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
      CopySelectedEntry(static_cast<QMouseEvent*>(event)->modifiers());
      return false;
    case QEvent::MouseButtonDblClick: return OnListDoubleClick(static_cast<QMouseEvent*>(event));
    default: return false;
  }
}

// A Ctrl click picks its entry like any other click; the list itself would
// take the selection away from an entry that already has it.
bool PlanDialog::OnListMousePress(QMouseEvent* event) {
  QListWidgetItem* item = LstSekkei->itemAt(event->position().toPoint());
  if (!item || !(event->modifiers() & Qt::ControlModifier)) return false;
  LstSekkei->setFocus(Qt::MouseFocusReason);
  LstSekkei->setCurrentItem(item);
  return true;
}

// The release of the first click has already filled the boxes.
bool PlanDialog::OnListDoubleClick(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return false;
  ReadNumberedPlan();
  return true;
}

void PlanDialog::CopySelectedEntry(Qt::KeyboardModifiers held) {
  const int row = SelectedRow();
  if (row < 0) return;
  held &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  const bool number = held == Qt::NoModifier || held == Qt::ShiftModifier;
  const bool title = held == Qt::NoModifier || held == Qt::ControlModifier;
  const QString entry = LstSekkei->item(row)->text();
  if (number) TxtNumber->setText(entry.left(kEntryNumberLength));
  if (title) TxtName->setText(entry.mid(kEntryTitleStart));
}

int PlanDialog::CheckedPlanNumber(const QString& refusal) {
  const int plan = TxtNumber->text().toInt();  // digits only; an empty box gives 0
  if (plan >= 1 && plan <= kPlanCount) return plan;
  platform().ShowMessage(refusal, u"注意 !"_s, MsgButtons::Ok, MsgIcon::Exclamation);
  TxtNumber->setFocus();
  TxtNumber->selectAll();
  return 0;
}

// A successful read closes the dialog; after a file error it stays open.
void PlanDialog::ReadNumberedPlan() {
  const int plan = CheckedPlanNumber(u"設計書NOが不適切です。"_s);
  if (plan == 0) return;
  const PlanOutcome outcome = ReadPlan(store().CurrentSekkeiFile, plan);
  KeepMainWindowTitle(outcome);
  if (outcome.ok) accept();
}

// A plan with a title is only overwritten after the user agrees.
void PlanDialog::WriteNumberedPlan() {
  const int plan = CheckedPlanNumber(u"設計書NOが不適切です。"_s);
  if (plan == 0) return;
  const QString title = TxtName->text();
  LstSekkei->setCurrentRow(plan - 1);
  if (!EntryTitle(plan - 1).isEmpty() &&
      platform().ShowMessage(u"更新してもいいですか？"_s, u"注意"_s, MsgButtons::OkCancel,
                             MsgIcon::Question) != MsgAnswer::Ok) {
    return;
  }
  const PlanOutcome outcome = WritePlan(store().CurrentSekkeiFile, plan, title);
  KeepMainWindowTitle(outcome);
  if (!outcome.ok) return;
  LstSekkei->item(plan - 1)->setText(EntryText(plan, title));
  Announce(this, u"設計書 %1 に書き込みました。"_s.arg(plan));
}

// Only a selected entry with a title lets the typed plan be deleted; the
// entry then shows the bare number until the dialog is opened again.
void PlanDialog::DeleteNumberedPlan() {
  const int plan = CheckedPlanNumber(u"設計書Noが不適切です。"_s);
  if (plan == 0) return;
  const int selected = SelectedRow();
  if (selected < 0 || EntryTitle(selected).isEmpty()) return;
  if (platform().ShowMessage(u"削除してもいいですか？"_s, PlanNumberText(plan) + u"No."_s,
                             MsgButtons::OkCancel, MsgIcon::Question) != MsgAnswer::Ok) {
    return;
  }
  LstSekkei->item(plan - 1)->setText(PlanNumberText(plan));
  DeletePlan(store().CurrentSekkeiFile, plan);
}

void PlanDialog::KeepMainWindowTitle(const PlanOutcome& outcome) {
  if (outcome.mainWindowTitle) mainWindowTitle_ = outcome.mainWindowTitle;
}

QString PlanDialog::EntryTitle(int row) const {
  return RightTrimBlanks(LstSekkei->item(row)->text().mid(kEntryTitleStart));
}

int PlanDialog::SelectedRow() const {
  const QList<QListWidgetItem*> selected = LstSekkei->selectedItems();
  return selected.isEmpty() ? -1 : LstSekkei->row(selected.first());
}

int PlanDialog::TopRow() const { return std::max(0, LstSekkei->indexAt(QPoint(0, 0)).row()); }
