// SPDX-License-Identifier: GPL-3.0-or-later
#include "ration/RationGrids.h"

#include <QKeyEvent>
#include <QMenu>

#include "core/Mask.h"
#include "core/Platform.h"
#include "core/Store.h"
#include "core/Text.h"
#include "feeds/FeedDisplayDialog.h"
#include "nutrition/Calculation.h"
#include "nutrition/ResultTexts.h"
#include "ration/RationFeedPicker.h"
#include "widgets/Announcer.h"
#include "widgets/CellGrid.h"
#include "widgets/Fonts.h"
#include "widgets/KeyPreview.h"
#include "widgets/TextBox.h"
#include "widgets/Twips.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 10;
constexpr int kRowHeight = 240;                    // twips
constexpr int kColumnWidths[] = {300, 3200, 600};  // twips
// The three columns add up to 4100 twips, so a right grid starting at 4320 leaves 220 twips after
// the left grid's last column.
constexpr double kRightGridLeft = 4440 - 120;      // twips, from the left grid's left edge

// The slot's feed name without the blanks a plan pads it with, behind its
// nutritive ratio when NR display is on.
QString SlotLabel(const RationSlot& slot) {
  const QString name = RightTrimBlanks(slot.Name);
  if (!store().NrMode) return name;
  const double dcp = slot.Values[kDCP];
  // The ratio is (TDN - DCP) / DCP: a TDN of 72.5 with a DCP of 10 gives 6.25. A slot without DCP
  // shows 0 instead of dividing by zero.
  double nr = dcp > 0 ? (slot.Values[kTDN] - dcp) / dcp : 0;
  // Rounded to one decimal before formatting, a tie going to the even digit: 6.25 becomes 62.5,
  // then 62, and shows as 6.2.
  nr = RoundHalfEven(nr * 10) / 10;
  return u'[' + FormatMask(nr, u"00.0") + u"] "_s + name;
}

// An amount of 0 leaves the cell blank instead of showing a zero.
QString AmountText(float amount) { return amount > 0 ? FormatMask(amount, u"#0.0#") : QString(); }

}  // namespace

RationGrids::RationGrids(QWidget* parent) : QWidget(parent) {
  setObjectName(u"RationGrids"_s);
  for (int g = 1; g <= 2; ++g) {
    auto* grid = new CellGrid(kRows, 3, this);
    grid->setObjectName(u"grdKyuyo%1"_s.arg(g));
    grid->setAccessibleName(u"給与飼料 %1～%2"_s.arg((g - 1) * kRows + 1).arg(g * kRows));
    grid->setFixedRows(0);
    grid->setFixedColumns(0);
    grid->setColumnHeaders({u"No"_s, u"飼料名"_s, u"給与量"_s});
    grid->setFont(GothicFont(9));
    grid->move(g == 1 ? 0 : TwipsToPixelsX(kRightGridLeft), 0);
    connect(grid, &CellGrid::cellDoubleClicked, this, [this, g] {
      // Must be set first, since OpenRationCell takes the row and column from the active grid.
      ActiveGrid = g;
      OpenRationCell();
    });
    connect(grid, &CellGrid::mousePressed, this,
            [this, g](Qt::MouseButton button, const QPoint& pos) {
              OnGridMousePressed(g, button, pos);
            });
    grdKyuyo[g - 1] = grid;
  }

  txtKyuyo = new CellEditor(this);
  txtKyuyo->setObjectName(u"txtKyuyo"_s);
  txtKyuyo->setFont(GothicFont(9));
  connect(txtKyuyo, &CellEditor::editEnded, this, &RationGrids::CommitAmountEditor);
  // Enter is sent to Leave and not to CommitAmountEditor, so the amount is stored in one place,
  // the handler of editEnded.
  connect(txtKyuyo, &TextBox::enterPressed, txtKyuyo, &CellEditor::Leave);

  R_menu = new QMenu(u"給与飼料操作"_s, this);
  R_menu->setObjectName(u"R_menu"_s);
  // Only raises a flag, because this runs while the menu's exec is still in progress; ShowPopup
  // opens the picker after exec returns.
  mnuSelect = R_menu->addAction(u"飼料選択"_s, this, [this] { popupSelectRequested_ = true; });
  mnuViewFood = R_menu->addAction(u"成分表示"_s, this, &RationGrids::OnPopupShowFeed);
  R_menu->addSeparator()->setObjectName(u"MnuBar4"_s);
  mnuClear = R_menu->addAction(u"給与量ｸﾘｱ"_s, this, &RationGrids::OnPopupClearAmounts);
  mnuDelete = R_menu->addAction(u"飼料削除"_s, this, &RationGrids::OnPopupDeleteFeed);
  mnuAllClear = R_menu->addAction(u"全部削除"_s, this, &RationGrids::OnPopupDeleteAll);
  mnuSelect->setObjectName(u"mnuSelect"_s);
  mnuViewFood->setObjectName(u"mnuViewFood"_s);
  mnuClear->setObjectName(u"mnuClear"_s);
  mnuDelete->setObjectName(u"mnuDelete"_s);
  mnuAllClear->setObjectName(u"mnuAllClear"_s);

  keys_ = new KeyPreview(
      this, [this](QWidget* c, QKeyEvent* e) { return OnKeyPress(c, e); },
      [this](QWidget* c, QKeyEvent* e) { return OnKeyRelease(c, e); });
}

void RationGrids::LayOut() {
  for (int g = 1; g <= 2; ++g) {
    CellGrid* grid = grdKyuyo[g - 1];
    grid->setRowHeight(TwipsToPixelsY(kRowHeight));
    for (int c = 0; c < 3; ++c) grid->setColumnWidth(c, TwipsToPixelsX(kColumnWidths[c]));
    grid->setColumnAlignment(kAmountColumn, Qt::AlignRight);
    for (int r = 0; r < kRows; ++r)
      grid->setText(r, kNumberColumn, FormatMask(SlotOf(g, r), u"00"));
    grid->setCurrentCell(0, 0);
  }
  const CellGrid* right = grdKyuyo[1];
  // QRect::right() is left + width - 1, hence the 1 added to take in the right grid's last pixel
  // column.
  setFixedSize(right->geometry().right() + 1, right->height());
}

void RationGrids::RefreshRationGrids() {
  const Store& s = store();
  for (int g = 1; g <= 2; ++g) {
    CellGrid* grid = grdKyuyo[g - 1];
    for (int r = 0; r < kRows; ++r) {
      const RationSlot& slot = s.Ration[SlotOf(g, r)];
      grid->setText(r, kNameColumn, slot.IsOccupied() ? SlotLabel(slot) : QString());
      grid->setText(r, kAmountColumn, AmountText(slot.Amount));
    }
    // This loses the user's place, so a caller that wants to keep it has to set the current cell
    // again afterwards, usually with RestoreActiveCell.
    grid->setCurrentCell(0, 0);
  }
}

// Reads from the grid that ActiveGrid names, so ActiveGrid has to be right before this is called.
void RationGrids::NoteActiveCell() {
  ActiveRow = ActiveCellGrid()->currentRow();
  ActiveCol = ActiveCellGrid()->currentColumn();
}

void RationGrids::RestoreActiveCell() { ActiveCellGrid()->setCurrentCell(ActiveRow, ActiveCol); }

void RationGrids::RecalculateAndShow() {
  // The calculation comes before the signal, whose receiver is to show the results of the last
  // calculation.
  Recalculate();
  emit showResultsRequested();
}

// ---- keys ----

bool RationGrids::OnKeyPress(QWidget* control, QKeyEvent* event) {
  for (int g = 1; g <= 2; ++g) {
    if (control == grdKyuyo[g - 1]) return OnGridKeyPress(g, event);
  }
  return false;
}

bool RationGrids::OnKeyRelease(QWidget* control, QKeyEvent* event) {
  const bool onGrid = control == grdKyuyo[0] || control == grdKyuyo[1];
  // A held Delete key can send auto-repeated releases; skipping them lets only the real release
  // delete, so the question is not asked over and over.
  if (!onGrid || event->key() != Qt::Key_Delete || event->isAutoRepeat()) return false;
  DeleteOnKeyRelease();
  return true;
}

bool RationGrids::OnGridKeyPress(int gridNumber, QKeyEvent* event) {
  ActiveGrid = gridNumber;
  NoteActiveCell();
  const int key = event->key();
  // The two grids act as one wide table: Right on the amount of slot 3 (row 2) goes to the number
  // cell of slot 13, and Left there comes back. ActiveGrid follows with the next key or press on
  // the other grid.
  if (key == Qt::Key_Right && gridNumber == 1 && ActiveCol == kAmountColumn) {
    grdKyuyo[1]->setCurrentCell(ActiveRow, kNumberColumn);
    grdKyuyo[1]->setFocus();
    return true;
  }
  if (key == Qt::Key_Left && gridNumber == 2 && ActiveCol == kNumberColumn) {
    grdKyuyo[0]->setCurrentCell(ActiveRow, kAmountColumn);
    grdKyuyo[0]->setFocus();
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    OpenRationCell();
    return true;
  }
  const QChar typed = CellEditor::StartKey(event);
  if (!typed.isNull() && ActiveCol == kAmountColumn) {
    OpenRationCell(typed);  // an empty slot drops the key
    return true;
  }
  return false;
}

// Works on the cell noted by OnGridKeyPress when the key went down. On the amount column only the
// amount is zeroed, without a question; on the other columns the feed itself goes, once the user
// agrees.
void RationGrids::DeleteOnKeyRelease() {
  const int slot = SlotOf(ActiveGrid, ActiveRow);
  CurrentSlot = slot;
  if (!store().Ration[slot].IsOccupied()) return;
  if (ActiveCol == kAmountColumn) {
    store().Ration[slot].Amount = 0;
  } else if (AskDeleteSlot(slot)) {
    EmptySlot(slot);
  }
  Recalculate();
  RefreshRationGrids();
  emit showResultsRequested();
  // Has to follow RefreshRationGrids, which moves both grids to their first cell.
  RestoreActiveCell();
}

// ---- opening a cell ----

void RationGrids::OpenRationCell(QChar typed) {
  // The column decides what opens: the number cell opens the feed picker even for an empty slot,
  // while the name and amount cells do nothing unless the slot is occupied.
  NoteActiveCell();
  const int slot = SlotOf(ActiveGrid, ActiveRow);
  CurrentSlot = slot;
  const bool occupied = store().Ration[slot].IsOccupied();
  if (ActiveCol == kNameColumn && occupied) {
    FeedDisplayDialog(store().Ration[slot], window()).exec();
  } else if (ActiveCol == kNumberColumn) {
    ChooseFeedForCurrentSlot();
  } else if (ActiveCol == kAmountColumn && occupied) {
    OpenAmountEditor(typed);
  }
  RestoreActiveCell();
}

void RationGrids::ChooseFeedForCurrentSlot() {
  // The picker writes the chosen feed into the slot itself and its result is not looked at, so the
  // refresh and recalculation also run after Escape.
  RationFeedPicker(CurrentSlot, window()).exec();
  RefreshRationGrids();
  RecalculateAndShow();
}

void RationGrids::OpenAmountEditor(QChar typed) {
  const float amount = store().Ration[CurrentSlot].Amount;
  txtKyuyo->setAccessibleName(FormatMask(CurrentSlot, u"00") + u' ' +
                              RightTrimBlanks(store().Ration[CurrentSlot].Name) + u" 給与量 kg"_s);
  // An amount of 0 is passed as no number, matching the blank cell that AmountText shows for it.
  txtKyuyo->Open(ActiveCellGrid(), ActiveRow, kAmountColumn,
                 amount == 0 ? std::nullopt : std::optional<double>(amount), typed);
}

void RationGrids::CommitAmountEditor() {
  // Read afresh instead of using ActiveRow and ActiveCol, which still name the edited cell if the
  // edit ended by moving to another one.
  const int noteRow = ActiveCellGrid()->currentRow();
  const int noteColumn = ActiveCellGrid()->currentColumn();
  bool changed = false;
  if (!txtKyuyo->cancelled()) {
    // Narrowed to float before the comparison: 0.1 as a double differs from 0.1f and would count
    // as a change. The comparison must also come before the slot is overwritten.
    const float amount = static_cast<float>(txtKyuyo->number());
    changed = amount != store().Ration[CurrentSlot].Amount;
    store().Ration[CurrentSlot].Amount = amount;
    // Goes through the editor's own grid and row, as a press on the other grid can already have
    // changed ActiveGrid.
    txtKyuyo->grid()->setText(txtKyuyo->row(), kAmountColumn, AmountText(amount));
    if (amount > 0) store().RationChanged = 1;
  }
  RecalculateAndShow();
  ActiveCellGrid()->setCurrentCell(noteRow, noteColumn);
  // The results changed where the adviser is not looking: a screen reader
  // says what they now are.
  if (changed) Announce(this, ResultsSummary());
}

// ---- emptying slots ----

bool RationGrids::AskDeleteSlot(int slot) {
  const QString title =
      u'(' + FormatMask(slot, u"00") + u")  "_s + store().Ration[slot].Name.trimmed();
  return platform().ShowMessage(u"削除していいですか?"_s, title, MsgButtons::OkCancel,
                                MsgIcon::Question) == MsgAnswer::Ok;
}

// The slot loses its feed; its price row stays as it was.
void RationGrids::EmptySlot(int slot) { store().Ration[slot].Clear(); }

// ---- popup menu ----

void RationGrids::OnGridMousePressed(int gridNumber, Qt::MouseButton button,
                                     const QPoint& globalPos) {
  ActiveGrid = gridNumber;
  if (button == Qt::RightButton) ShowPopup(globalPos);
}

void RationGrids::ShowPopup(const QPoint& globalPos) {
  // The slot comes from the grid's current cell; globalPos only places the menu. CurrentSlot must
  // be set before exec, because the menu's handlers run inside it and read it.
  NoteActiveCell();
  const int slot = SlotOf(ActiveGrid, ActiveRow);
  CurrentSlot = slot;
  const bool occupied = store().Ration[slot].IsOccupied();
  mnuViewFood->setEnabled(occupied);
  mnuDelete->setEnabled(occupied);
  R_menu->exec(globalPos);
  if (popupSelectRequested_) {
    ChooseFeedForCurrentSlot();
    RestoreActiveCell();
  }
  // Cleared last, so that the next popup does not open the picker unasked.
  popupSelectRequested_ = false;
}

void RationGrids::OnPopupShowFeed() {
  const int slot = CurrentSlot;
  // A slot whose dry matter is 0 shows no feed window, even when the menu entry was enabled.
  if (store().Ration[slot].Values[kDM] != 0) {
    FeedDisplayDialog(store().Ration[slot], window()).exec();
  }
  RestoreActiveCell();
}

void RationGrids::OnPopupClearAmounts() {
  const bool left = ActiveGrid == 1;
  const QString text =
      left ? u"左の表の給与量を全部０にします。"_s : u"右の表の給与量を全部０にします。"_s;
  if (platform().ShowMessage(text, u"給与量クリア(L)"_s, MsgButtons::OkCancel, MsgIcon::Question) ==
      MsgAnswer::Ok) {
    // With ten slots to a grid, the left one covers 1 to 10 and the right one 11 to 20.
    const int first = left ? 1 : kSlotsPerGrid + 1;
    for (int s = first; s < first + kSlotsPerGrid; ++s) store().Ration[s].Amount = 0;
  }
  Recalculate();
  RefreshRationGrids();
  emit showResultsRequested();
  RestoreActiveCell();
}

void RationGrids::OnPopupDeleteFeed() {
  const int slot = CurrentSlot;
  // Occupancy is tested first, so an empty slot never raises the question. After a refusal the
  // steps below still run and leave the ration unchanged.
  if (store().Ration[slot].IsOccupied() && AskDeleteSlot(slot)) EmptySlot(slot);
  Recalculate();
  RefreshRationGrids();
  emit showResultsRequested();
  RestoreActiveCell();
}

void RationGrids::OnPopupDeleteAll() {
  if (platform().ShowMessage(u"給与飼料を全部削除します。"_s, u"全削除"_s, MsgButtons::OkCancel,
                             MsgIcon::Question) != MsgAnswer::Ok) {
    return;
  }
  for (int s = 1; s <= kSlotCount; ++s) EmptySlot(s);
  // The current cell is not restored here: after everything is deleted, both grids stay on their
  // first cell.
  RefreshRationGrids();
  RecalculateAndShow();
}
