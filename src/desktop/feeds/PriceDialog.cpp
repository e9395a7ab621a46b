// SPDX-License-Identifier: GPL-3.0-or-later
#include "feeds/PriceDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/Mask.h"
#include "core/Platform.h"
#include "core/Store.h"
#include "core/Text.h"
#include "nutrition/Calculation.h"
#include "widgets/Announcer.h"
#include "widgets/CellEditor.h"
#include "widgets/CellGrid.h"
#include "widgets/Controls.h"
#include "widgets/Placement.h"

using namespace Qt::StringLiterals;

namespace {

enum Column { kSlotColumn = 0, kNameColumn = 1, kSizeColumn = 2, kPriceColumn = 3 };

// Grid layout, in twips.
constexpr int kColumnWidths[] = {500, 3200, 700, 700};
constexpr int kRowHeight = 240;
constexpr int kShownRows = 11;  // the header and ten slots
constexpr int kGridLeft = 160;
constexpr int kGridTop = 120;
constexpr int kWiderThanGrid = 320;

// Under the grid, in twips from its bottom edge: the two cost labels on the
// left, the button on the right, centred on the labels.
constexpr int kLabelTop = 120;
constexpr int kLabelWidth = 2400;
constexpr int kLabelHeight = 300;
constexpr int kLabelGap = 60;
constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 375;
constexpr int kBottomMargin = 160;

bool IsPriceColumn(int column) { return column == kSizeColumn || column == kPriceColumn; }

// The value of a price row that a price column shows.
float& PriceIn(PriceRow& row, int column) {
  return column == kSizeColumn ? row.PackSize : row.PackPrice;
}

QLabel* AddCostLabel(QWidget* parent, const QString& name, const QRect& twips) {
  auto* label = AddControl<QLabel>(parent, name, twips);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setIndent(TwipsToPixelsX(60));
  return label;
}

}  // namespace

PriceDialog::PriceDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(u"FrmKakaku"_s);
  CreateGrid();
  CreateControlsUnderGrid();
  PlaceFromMain(this, 550, 1500);
  FillGrid();
  RefreshCostLabels();
  GrdCost->setCurrentCell(1, kNameColumn);
}

void PriceDialog::CreateGrid() {
  GrdCost = new CellGrid(kSlotCount + 1, 4, this);
  GrdCost->setObjectName(u"GrdCost"_s);
  GrdCost->setAccessibleName(u"給与飼料の価格"_s);
  GrdCost->move(TwipsPoint(kGridLeft, kGridTop));
  GrdCost->setRowHeight(TwipsToPixelsY(kRowHeight));
  int columnsWidth = 0;
  for (int c = 0; c < 4; ++c) {
    GrdCost->setColumnWidth(c, TwipsToPixelsX(kColumnWidths[c]));
    columnsWidth += kColumnWidths[c];
  }
  // The columns plus 8 twips, a scroll bar and 6 pixels wide; the shown
  // rows plus 8 twips and 12 pixels high.
  GrdCost->setViewSize({TwipsToPixelsX(columnsWidth + 8) + GrdCost->scrollBarWidth() + 6,
                        TwipsToPixelsY(kShownRows * kRowHeight + 8) + 12});
  for (int c : {kSlotColumn, kSizeColumn, kPriceColumn}) {
    GrdCost->setColumnAlignment(c, Qt::AlignRight);
  }
  GrdCost->setText(0, kNameColumn, u"   飼 料 名"_s);
  GrdCost->setText(0, kSizeColumn, u" 規格"_s);
  GrdCost->setText(0, kPriceColumn, u" 価格"_s);
  connect(GrdCost, &CellGrid::keyPressed, this, &PriceDialog::OnGridKey);
  connect(GrdCost, &CellGrid::cellDoubleClicked, this, [this] { OpenPriceEditor(); });

  TxtInput = new CellEditor(this);
  TxtInput->setObjectName(u"TxtInput"_s);
  connect(TxtInput, &TextBox::enterPressed, this, &PriceDialog::AcceptOnEnter);
  connect(TxtInput, &CellEditor::editEnded, this, &PriceDialog::StoreEditedPrice);
}

void PriceDialog::CreateControlsUnderGrid() {
  const int gridWidth = qRound(PixelsToTwipsX(GrdCost->width()));
  const int labelsTop = qRound(PixelsToTwipsY(GrdCost->geometry().bottom() + 1)) + kLabelTop;
  const int labelsHeight = 2 * kLabelHeight + kLabelGap;
  const int secondLabelTop = labelsTop + kLabelHeight + kLabelGap;
  const int buttonTop = labelsTop + (labelsHeight - kButtonHeight) / 2;

  LblTotalCost =
      AddCostLabel(this, u"LblTotalCost"_s, {kGridLeft, labelsTop, kLabelWidth, kLabelHeight});
  LblTanka =
      AddCostLabel(this, u"LblTanka"_s, {kGridLeft, secondLabelTop, kLabelWidth, kLabelHeight});
  CmdCancel = AddControl<QPushButton>(
      this, u"CmdCancel"_s,
      {kGridLeft + gridWidth - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight},
      u"戻る(&R)"_s);
  CmdCancel->setAutoDefault(false);
  connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  SetUpFixedWindow(this, objectName(), u"飼料価格"_s,
                   QSizeF(gridWidth + kWiderThanGrid, labelsTop + labelsHeight + kBottomMargin));
}

void PriceDialog::FillGrid() {
  Store& s = store();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    PriceRow& prices = s.PriceTable[slot];
    const bool occupied = s.Ration[slot].IsOccupied();
    if (!occupied) prices = {};
    GrdCost->setText(slot, kSlotColumn, QString::number(slot));
    GrdCost->setText(slot, kNameColumn, RightTrimBlanks(s.Ration[slot].Name));
    GrdCost->setText(slot, kSizeColumn, occupied ? FormatShortest(prices.PackSize) : QString());
    GrdCost->setText(slot, kPriceColumn, occupied ? FormatShortest(prices.PackPrice) : QString());
  }
}

void PriceDialog::RefreshCostLabels() {
  const float cost = CalcRationCost();
  const double total = store().Supply.MixComposition[0];
  const double perKg = total > 0 ? cost / total : 0;
  LblTotalCost->setText(u"１日 : "_s + FormatSingleMask(cost, u"######0.0") + u'円');
  LblTanka->setText(u"１kg : "_s + FormatMask(perKg, u"#####0.0") + u'円');
}

void PriceDialog::done(int result) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    store().Ration[slot].Values[kPrice] = RoundedPricePerKg(store().PriceTable[slot]);
  }
  QDialog::done(result);
}

void PriceDialog::OnGridKey(QKeyEvent* event) {
  const int key = event->key();
  const QChar typed = CellEditor::StartKey(event);
  if (key == Qt::Key_Escape) {
    reject();
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    OpenPriceEditor();
  } else if (!typed.isNull()) {
    OpenPriceEditor(typed);  // a key typed elsewhere is dropped
  } else {
    return;
  }
  event->accept();
}

void PriceDialog::OpenPriceEditor(QChar typed) {
  const int row = GrdCost->currentRow();
  const int column = GrdCost->currentColumn();
  if (!IsPriceColumn(column) || !store().Ration[row].IsOccupied()) return;
  // The editor is named by its slot, feed and column, as a screen reader says it.
  TxtInput->setAccessibleName(QString::number(row) + u' ' +
                              RightTrimBlanks(store().Ration[row].Name) + u' ' +
                              GrdCost->text(0, column).simplified());
  TxtInput->Open(GrdCost, row, column, PriceIn(store().PriceTable[row], column), typed);
}

// Enter takes a price greater than 0, or 0 typed as "0".
void PriceDialog::AcceptOnEnter() {
  if (TxtInput->number() > 0 || TxtInput->text() == u"0"_s) {
    TxtInput->Leave();
    return;
  }
  platform().ShowMessage(u"不正な値を入力しました。"_s, u"注意"_s, MsgButtons::Ok, MsgIcon::None);
  TxtInput->selectAll();
}

// However the edit ends, the text is stored unless Escape cancelled it. A
// negative price (the text of one read from a file, edited) is refused: the
// cell keeps what it had.
void PriceDialog::StoreEditedPrice() {
  if (TxtInput->cancelled()) return;
  const int slot = TxtInput->row();
  const float value = static_cast<float>(TxtInput->number());
  if (value < 0) {
    platform().ShowMessage(u"価格と規格に負の値は使えません。"_s, u"注意"_s, MsgButtons::Ok,
                           MsgIcon::Exclamation);
    return;
  }
  PriceIn(store().PriceTable[slot], TxtInput->column()) = value;
  GrdCost->setText(slot, TxtInput->column(), FormatShortest(value));
  store().RationChanged = 1;
  RefreshCostLabels();
  // The new cost shows under the grid, away from the cell: a screen reader says it.
  Announce(this, LblTotalCost->text() + u"、"_s + LblTanka->text());
}
