// SPDX-License-Identifier: GPL-3.0-or-later
#include "feeds/FeedSelectionDialog.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <algorithm>

#include "core/Mask.h"
#include "core/Platform.h"
#include "core/Store.h"
#include "core/Text.h"
#include "feeds/FeedEditDialog.h"
#include "feeds/FeedLibraryList.h"
#include "feeds/LibraryFeeds.h"
#include "widgets/Controls.h"
#include "widgets/Fonts.h"
#include "widgets/KeyPreview.h"
#include "widgets/ListBox.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// The dialog's inner area, in twips.
constexpr int kClientWidth = 8670;
constexpr int kClientHeight = 4260;

constexpr int kCodeLength = 3;
constexpr int kSlotLength = 2;

// Controls inside the two frames, in twips from the frame's corner.
constexpr int kFrameInnerLeft = 120;
constexpr int kBoxTop = 300;
constexpr int kButtonTop = 660;
constexpr int kLowestTop = 1000;
constexpr int kRowHeight = 300;

// The title of a list, drawn like the title bar of an active window while the
// list has the focus and like that of an inactive window otherwise.
class ListTitle : public QLabel {
 public:
  ListTitle(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    ShowActive(false);
  }

  void Follow(QWidget* list) { list->installEventFilter(this); }

 protected:
  // A focus change only for a while (another window, a popup) is no change.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        ShowActive(event->type() == QEvent::FocusIn);
    }
    return QLabel::eventFilter(watched, event);
  }

 private:
  void ShowActive(bool active) {
    const QPalette& window = parentWidget()->palette();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, window.color(active ? QPalette::Highlight : QPalette::Mid));
    colours.setColor(QPalette::WindowText,
                     window.color(active ? QPalette::HighlightedText : QPalette::WindowText));
    setPalette(colours);
    setFont(GothicFont(11.25, active));
  }
};

bool IsSlot(int slot) { return slot >= 1 && slot <= kSlotCount; }

// Only a feed with a name can be put into the ration from here.
bool IsNamedFeed(int code) { return IsFeedCode(code) && !store().FeedTable[code].IsFree(); }

QString SlotNumberText(int slot) { return FormatMask(slot, u"00"); }

QString RationEntryText(int slot) {
  return SlotNumberText(slot) + u' ' + RightTrimBlanks(store().Ration[slot].Name);
}

// An emptied slot also loses its price row.
void EmptySlot(int slot) {
  store().Ration[slot].Clear();
  store().PriceTable[slot] = {};
}

TextBox* AddNumberBox(QWidget* parent, const QString& name, const QRect& twips, int maxLength) {
  auto* box = AddControl<TextBox>(parent, name, twips);
  box->setTypingLimit(maxLength);
  box->setNumberFilter(TextBox::IsDigit);
  return box;
}

QListWidget* AddList(QWidget* parent, const QString& name, const QRect& twips) {
  auto* list = AddControl<ListBox>(parent, name, twips);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

}  // namespace

FeedSelectionDialog::FeedSelectionDialog(QWidget* parent) : QDialog(parent) {
  SetUpFixedWindow(this, u"FrmFoodSelect"_s, u"給与飼料選択"_s, {kClientWidth, kClientHeight});
  CreateControls();
  new KeyPreview(
      this, [this](QWidget* control, QKeyEvent* event) { return PreviewKeyPress(control, event); });
  PlaceFromMain(this, 550, 100);
  FillRationList();
  SelectRememberedEntry();
}

void FeedSelectionDialog::CreateControls() {
  auto* foodTitle =
      AddControl<ListTitle>(this, u"LblFoodname"_s, {130, 120, 3770, 330}, u"飼料リスト"_s);
  LstFood = AddControl<FeedLibraryList>(this, u"LstFood"_s, {120, 480, 3800, 3660});
  foodTitle->Follow(LstFood);
  connect(LstFood, &QListWidget::currentRowChanged, this, &FeedSelectionDialog::ShowSelectedCode);
  connect(LstFood, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ShowSelectedCode(LstFood->row(item)); });

  CreateLibraryFrame();
  CreateRationFrame();

  CmdSelect = AddControl<QPushButton>(this, u"CmdSelect"_s, {4060, 3360, 820, 375}, u"選択(&S)"_s);
  connect(CmdSelect, &QPushButton::clicked, this, &FeedSelectionDialog::PutFeedIntoSlot);
  QPushButton* cancel =
      AddControl<QPushButton>(this, u"CmdCancel"_s, {4060, 3840, 820, 255}, u"戻る"_s);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* rationTitle =
      AddControl<ListTitle>(this, u"LblSisou"_s, {5050, 120, 3465, 330}, u"給与飼料"_s);
  LstKyuyo = AddList(this, u"LstKyuyo"_s, {5040, 480, 3495, 3660});
  LstKyuyo->setAccessibleName(rationTitle->text());
  rationTitle->Follow(LstKyuyo);
  connect(LstKyuyo, &QListWidget::currentRowChanged, this, &FeedSelectionDialog::ShowSelectedSlot);
  connect(LstKyuyo, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ShowSelectedSlot(LstKyuyo->row(item)); });
  connect(LstKyuyo, &QListWidget::itemDoubleClicked, this, &FeedSelectionDialog::SelectIfFeedNamed);

  CreateConnectingLines();

  // Nothing can be edited, chosen or deleted before a code or slot is given.
  for (QPushButton* button : {CmdEdit, CmdSelect, CmdDelete}) button->setEnabled(false);
}

// Frame "リスト": the code box, "成分(&E)" and the two move buttons.
void FeedSelectionDialog::CreateLibraryFrame() {
  auto* frame = AddControl<QGroupBox>(this, u"Frame(0)"_s, {3970, 120, 1005, 1300}, u"リスト"_s);
  constexpr int width = 765;
  TxtCode =
      AddNumberBox(frame, u"TxtCode"_s, {kFrameInnerLeft, kBoxTop, width, kRowHeight}, kCodeLength);
  connect(TxtCode, &QLineEdit::textChanged, this, &FeedSelectionDialog::OnCodeChanged);
  connect(TxtCode, &TextBox::focusLeft, this, &FeedSelectionDialog::CheckLeftCode);

  CmdEdit = AddControl<QPushButton>(
      frame, u"CmdEdit"_s, {kFrameInnerLeft, kButtonTop, width, kRowHeight}, u"成分(&E)"_s);
  connect(CmdEdit, &QPushButton::clicked, this, &FeedSelectionDialog::EditFeed);

  constexpr int moveWidth = 375;
  const int moveLeft[2] = {kFrameInnerLeft, kFrameInnerLeft + width - moveWidth};
  const QString arrows[2] = {u"▲"_s, u"▼"_s};
  for (int i = 0; i < 2; ++i) {
    QPushButton* move = AddControl<QPushButton>(
        frame, u"CmdMove(%1)"_s.arg(i), {moveLeft[i], kLowestTop, moveWidth, 255}, arrows[i]);
    const int step = i == 0 ? -1 : 1;
    connect(move, &QPushButton::clicked, this,
            [this, step] { LstFood->MoveFeed(LstFood->SelectedCode(), step); });
  }
}

// Frame "給  与": the slot box, "削除(&D)" and "ｸﾘｱ(&C)".
void FeedSelectionDialog::CreateRationFrame() {
  auto* frame = AddControl<QGroupBox>(this, u"Frame(1)"_s, {3970, 1800, 1000, 1335}, u"給  与"_s);
  constexpr int width = 760;
  TxtNumber = AddNumberBox(frame, u"TxtNumber"_s, {kFrameInnerLeft, kBoxTop, width, kRowHeight},
                           kSlotLength);
  connect(TxtNumber, &QLineEdit::textChanged, this, &FeedSelectionDialog::OnSlotChanged);
  connect(TxtNumber, &TextBox::focusLeft, this, &FeedSelectionDialog::CheckLeftSlot);

  CmdDelete = AddControl<QPushButton>(
      frame, u"CmdDelete"_s, {kFrameInnerLeft, kButtonTop, width, kRowHeight}, u"削除(&D)"_s);
  connect(CmdDelete, &QPushButton::clicked, this, &FeedSelectionDialog::DeleteSlot);
  QPushButton* clear = AddControl<QPushButton>(
      frame, u"CmdAllDelete"_s, {kFrameInnerLeft, kLowestTop, width, kRowHeight}, u"ｸﾘｱ(&C)"_s);
  connect(clear, &QPushButton::clicked, this, &FeedSelectionDialog::DeleteAllSlots);
}

// Short plain lines from the lists to the middle of each frame; they only
// show which list a frame works on.
void FeedSelectionDialog::CreateConnectingLines() {
  const QRect lines[4] = {
      {3920, 770, 50, 15}, {4975, 770, 65, 15}, {3920, 2467, 50, 15}, {4970, 2467, 70, 15}};
  for (int i = 0; i < 4; ++i) {
    auto* line = AddControl<QFrame>(this, u"Line(%1)"_s.arg(i), lines[i]);
    line->setFrameStyle(QFrame::HLine | QFrame::Plain);
  }
}

void FeedSelectionDialog::FillRationList() {
  for (int slot = 1; slot <= kSlotCount; ++slot) LstKyuyo->addItem(RationEntryText(slot));
}

// The remembered entry is selected, which writes its code; the box is then
// emptied, so nothing is chosen until a code is given.
void FeedSelectionDialog::SelectRememberedEntry() {
  LstFood->SelectCode(std::clamp<int>(store().FoodSelectIndex, 0, kFeedCount - 1) + 1);
  TxtCode->clear();
}

void FeedSelectionDialog::done(int result) {
  store().FoodSelectIndex = static_cast<std::int16_t>(std::max(0, LstFood->currentRow()));
  QDialog::done(result);
}

bool FeedSelectionDialog::PreviewKeyPress(QWidget* control, QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape: reject(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const QWidget* entryControls[] = {LstFood, LstKyuyo, TxtCode, TxtNumber};
      if (std::find(std::begin(entryControls), std::end(entryControls), control) ==
          std::end(entryControls)) {
        return false;  // a button handles its own Enter
      }
      SelectIfFeedNamed();
      return true;
    }
    default: return false;
  }
}

void FeedSelectionDialog::ShowSelectedCode(int row) {
  const int code = row + 1;
  if (row >= 0 && CodeInBox() != code) TxtCode->setText(QString::number(code));
}

void FeedSelectionDialog::ShowSelectedSlot(int row) {
  const int slot = row + 1;
  if (row >= 0 && SlotInBox() != slot) TxtNumber->setText(QString::number(slot));
}

void FeedSelectionDialog::OnCodeChanged() {
  const int code = CodeInBox();
  CmdEdit->setEnabled(IsFeedCode(code));
  CmdSelect->setEnabled(IsSlot(SlotInBox()) && IsNamedFeed(code));
  if (IsFeedCode(code)) LstFood->SelectCode(code);
}

// An invalid slot leaves "選択(&S)" as the code box last set it.
void FeedSelectionDialog::OnSlotChanged() {
  const int slot = SlotInBox();
  CmdDelete->setEnabled(IsSlot(slot));
  if (!IsSlot(slot)) return;
  CmdSelect->setEnabled(IsNamedFeed(CodeInBox()));
  LstKyuyo->setCurrentRow(slot - 1);
}

void FeedSelectionDialog::CheckLeftCode() {
  if (CodeInBox() > kFeedCount) RefuseLeftBox(TxtCode, u"1-300 の値を入力して下さい。"_s);
}

void FeedSelectionDialog::CheckLeftSlot() {
  if (SlotInBox() > kSlotCount) RefuseLeftBox(TxtNumber, u"1-20 の値を入力して下さい。"_s);
}

void FeedSelectionDialog::RefuseLeftBox(TextBox* box, const QString& message) {
  if (pullingFocusBack_) return;
  platform().ShowMessage(message, u"注意!"_s, MsgButtons::Ok, MsgIcon::None);
  const QScopedValueRollback guard(pullingFocusBack_, true);
  box->setFocus();
  box->selectAll();
}

// Double-clicking the ration list and Enter choose only a feed with a name.
void FeedSelectionDialog::SelectIfFeedNamed() {
  if (IsNamedFeed(CodeInBox())) PutFeedIntoSlot();
}

// The feed in the code box goes into the slot in the slot box, replacing what
// was there; the dialog stays open for the next one.
void FeedSelectionDialog::PutFeedIntoSlot() {
  const int slot = SlotInBox();
  if (!IsSlot(slot)) return;
  PutLibraryFeedIntoSlot(CodeInBox(), slot);
  RewriteRationEntry(slot, RationEntryText(slot));
}

void FeedSelectionDialog::DeleteSlot() {
  const int slot = SlotInBox();
  if (!IsSlot(slot)) {
    platform().ShowMessage(u"削除する飼料番号を先に指定してください。"_s, u"注意 !"_s,
                           MsgButtons::Ok, MsgIcon::None);
    return;
  }
  if (platform().ShowMessage(TxtNumber->text() + u" 番の給与飼料を削除します。"_s, u"削　除"_s,
                             MsgButtons::OkCancel, MsgIcon::Question) != MsgAnswer::Ok) {
    return;
  }
  EmptySlot(slot);
  RewriteRationEntry(slot, SlotNumberText(slot));
}

void FeedSelectionDialog::DeleteAllSlots() {
  if (platform().ShowMessage(u"給与飼料を全部削除します。"_s, u"全削除"_s, MsgButtons::OkCancel,
                             MsgIcon::Question) != MsgAnswer::Ok) {
    return;
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    EmptySlot(slot);
    RewriteRationEntry(slot, SlotNumberText(slot));
  }
  LstKyuyo->setCurrentRow(0);
}

// The edit dialog may change or free the feed, or give a free record a feed.
void FeedSelectionDialog::EditFeed() {
  const int code = CodeInBox();
  FeedEditDialog(code, store().FeedTable[code], this).exec();
  LstFood->RewriteEntry(code);
  LstFood->SelectCode(code);
  OnCodeChanged();
}

// The boxes take digits only; an empty box reads as 0.
int FeedSelectionDialog::CodeInBox() const { return TxtCode->text().toInt(); }
int FeedSelectionDialog::SlotInBox() const { return TxtNumber->text().toInt(); }

void FeedSelectionDialog::RewriteRationEntry(int slot, const QString& text) {
  LstKyuyo->item(slot - 1)->setText(text);
}
