// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimiser/LeastCostDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Components.h"
#include "core/Mask.h"
#include "core/Platform.h"
#include "core/Text.h"
#include "optimiser/LpSolver.h"
#include "widgets/CellGrid.h"
#include "widgets/Fonts.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// Names of the ratios as captions and in the boxes' object names.
const QString kRatioCaptions[] = {u"CF/DM"_s, u"ADF/DM"_s, u"NDF/DM"_s, u"NR"_s};
const QString kRatioNames[] = {u"CFDM"_s, u"ADFDM"_s, u"NDFDM"_s, u"NR"_s};

// Rows of the table of binding bounds: every bound side and every slot.
constexpr int kBindingRows = 1 + 2 * (kNutrientCount + DesignRatio::Count) + kSlotCount;

TextBox* NumberBox(const QString& name) {
  auto* box = new TextBox;
  box->setObjectName(name);
  box->setNumberFilter(TextBox::IsDigitOrPoint);
  box->setTypingLimit(7);
  box->setAlignment(Qt::AlignRight);
  box->setFixedWidth(64);
  return box;
}

QLabel* ValueLabel(const QString& name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(72);
  return label;
}

void ShowLimit(TextBox* box, const std::optional<double>& limit) {
  if (limit) {
    box->setNumber(*limit);
  } else {
    box->clear();
  }
}

std::optional<double> LimitIn(const TextBox* box) {
  if (box->text().trimmed().isEmpty()) return std::nullopt;
  return box->number();
}

QString SufficiencyText(double v) { return FormatMask(v, u"##0.0") + u" %"_s; }

QString RatioText(int ratio, const SupplyTotals& supply) {
  const double v = BoundValue({BoundRef::Ratio, ratio, true, 0}, supply);
  return ratio == DesignRatio::Nr ? FormatMask(v, u"#0.00") : FormatMask(v, u"#0.00") + u" %"_s;
}

QString CostText(double yen) { return FormatMask(yen, u"#####0.0") + u" 円"_s; }

QString SignedYen(double yen) {
  return (yen > 0 ? u"+"_s : QString()) + FormatMask(yen, u"#####0.00");
}

QString AmountText(double kg) { return FormatMask(kg, u"#0.00"); }

}  // namespace

LeastCostDialog::LeastCostDialog(const DesignInput& start, QWidget* parent)
    : QDialog(parent), input_(start) {
  setObjectName(u"FrmLeastCost"_s);
  setWindowTitle(u"最小費用設計"_s);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(GothicFont(9));

  auto* boundsFrame = new QGroupBox(u"栄養素（要求量に対する %）と比率"_s);
  auto* boundsGrid = new QGridLayout(boundsFrame);
  CreateBoundRows(boundsGrid);
  auto* slotsFrame = new QGroupBox(u"給与飼料"_s);
  auto* slotsGrid = new QGridLayout(slotsFrame);
  CreateSlotRows(slotsGrid);

  auto* tables = new QHBoxLayout;
  tables->addWidget(boundsFrame, 0, Qt::AlignTop);
  tables->addWidget(slotsFrame, 1, Qt::AlignTop);

  auto* costs = new QHBoxLayout;
  costs->addWidget(new QLabel(u"1日の飼料費  現在"_s));
  LblNowCost = ValueLabel(u"LblNowCost"_s);
  costs->addWidget(LblNowCost);
  costs->addSpacing(24);
  costs->addWidget(new QLabel(u"設計"_s));
  LblNewCost = ValueLabel(u"LblNewCost"_s);
  costs->addWidget(LblNewCost);
  costs->addStretch();

  LblOutcome = new QLabel;
  LblOutcome->setObjectName(u"LblOutcome"_s);
  LblOutcome->setWordWrap(true);

  GrdBinding = new CellGrid(kBindingRows, 2);
  GrdBinding->setObjectName(u"GrdBinding"_s);
  GrdBinding->setAccessibleName(u"効いている制約の費用"_s);
  GrdBinding->setFixedColumns(0);
  GrdBinding->setColumnWidth(0, 300);
  GrdBinding->setColumnWidth(1, 220);
  GrdBinding->setColumnAlignment(1, Qt::AlignRight);
  GrdBinding->setRowHeight(fontMetrics().height() + 4);
  GrdBinding->setText(0, 0, u"効いている制約"_s);
  GrdBinding->setText(0, 1, u"限度を 1 単位上げると（円/日）"_s);
  GrdBinding->setViewSize(
      {300 + 220 + 3 + GrdBinding->scrollBarWidth(), 6 * (GrdBinding->rowHeight() + 1) + 1});

  auto* calculate = new QPushButton(u"計算(&C)"_s);
  calculate->setObjectName(u"CmdCalc"_s);
  CmdApply = new QPushButton(u"適用(&A)"_s);
  CmdApply->setObjectName(u"CmdApply"_s);
  auto* cancel = new QPushButton(u"キャンセル"_s);
  cancel->setObjectName(u"CmdCancel"_s);
  for (QPushButton* b : {calculate, CmdApply, cancel}) b->setAutoDefault(false);
  connect(calculate, &QPushButton::clicked, this, &LeastCostDialog::Calculate);
  connect(CmdApply, &QPushButton::clicked, this, &LeastCostDialog::Apply);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {calculate, CmdApply, cancel}) buttons->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tables);
  layout->addLayout(costs);
  layout->addWidget(LblOutcome);
  layout->addWidget(GrdBinding);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  ShowBounds();
  ShowCurrent();
  ForgetDesign();
  PlaceFromMain(this, 600, 300);
}

void LeastCostDialog::CreateBoundRows(QGridLayout* grid) {
  const QString headers[] = {QString(), u"下限"_s, u"上限"_s, u"現在"_s, u"設計"_s};
  for (int c = 0; c < 5; ++c) grid->addWidget(new QLabel(headers[c]), 0, c, Qt::AlignCenter);
  int row = 1;
  auto addRow = [&](const QString& caption, const QString& name) {
    LimitBoxes boxes{NumberBox(u"TxtLow"_s + name), NumberBox(u"TxtHigh"_s + name),
                     ValueLabel(u"LblNow"_s + name), ValueLabel(u"LblNew"_s + name)};
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(boxes.low, row, 1);
    grid->addWidget(boxes.high, row, 2);
    grid->addWidget(boxes.now, row, 3);
    grid->addWidget(boxes.designed, row, 4);
    for (TextBox* box : {boxes.low, boxes.high}) {
      connect(box, &QLineEdit::textEdited, this, &LeastCostDialog::ForgetDesign);
    }
    ++row;
    return boxes;
  };
  for (int n = 1; n <= kNutrientCount; ++n) {
    nutrientRows_[n] = addRow(ComponentName(n), ComponentName(n));
  }
  for (int r = 0; r < DesignRatio::Count; ++r) {
    ratioRows_[r] = addRow(kRatioCaptions[r], kRatioNames[r]);
  }
}

void LeastCostDialog::CreateSlotRows(QGridLayout* grid) {
  const QString headers[] = {u"No"_s,     u"飼料名"_s, u"円/kg"_s,  u"最小kg"_s,
                             u"最大kg"_s, u"固定"_s,   u"現在kg"_s, u"設計kg"_s};
  for (int c = 0; c < 8; ++c) grid->addWidget(new QLabel(headers[c]), 0, c, Qt::AlignCenter);
  bool unpriced = false;
  int row = 1;
  for (int s = 1; s <= kSlotCount; ++s) {
    const RationSlot& slot = input_.ration[s];
    if (!slot.IsOccupied()) continue;
    const QString number = QString::number(s).rightJustified(2, u'0');
    const double price = PricePerKg(input_.prices[s]);
    unpriced = unpriced || price <= 0;
    SlotRow r{s,
              NumberBox(u"TxtMin"_s + number),
              NumberBox(u"TxtMax"_s + number),
              new QCheckBox,
              ValueLabel(u"LblNowAmount"_s + number),
              ValueLabel(u"LblNewAmount"_s + number)};
    r.lock->setObjectName(u"ChkLock"_s + number);
    auto* priceLabel = ValueLabel(u"LblPrice"_s + number);
    priceLabel->setText(FormatMask(price, u"###0.0") + (price <= 0 ? u" ※"_s : QString()));
    grid->addWidget(new QLabel(number), row, 0);
    grid->addWidget(new QLabel(RightTrimBlanks(slot.Name)), row, 1);
    grid->addWidget(priceLabel, row, 2);
    grid->addWidget(r.min, row, 3);
    grid->addWidget(r.max, row, 4);
    grid->addWidget(r.lock, row, 5, Qt::AlignCenter);
    grid->addWidget(r.now, row, 6);
    grid->addWidget(r.designed, row, 7);
    r.min->setNumber(input_.limits[s].Min);
    ShowLimit(r.max, input_.limits[s].Max);
    r.lock->setChecked(input_.limits[s].Locked);
    for (TextBox* box : {r.min, r.max}) {
      connect(box, &QLineEdit::textEdited, this, &LeastCostDialog::ForgetDesign);
    }
    connect(r.lock, &QCheckBox::toggled, this, &LeastCostDialog::ForgetDesign);
    slotRows_.push_back(r);
    ++row;
  }
  if (unpriced) {
    auto* warning = new QLabel(u"※ 価格のない飼料は 0 円として計算します。"_s);
    warning->setObjectName(u"LblPriceWarning"_s);
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(red);
    grid->addWidget(warning, row, 0, 1, 8);
  }
}

void LeastCostDialog::ShowBounds() {
  for (int n = 1; n <= kNutrientCount; ++n) {
    ShowLimit(nutrientRows_[n].low, input_.bounds.Nutrients[n].Low);
    ShowLimit(nutrientRows_[n].high, input_.bounds.Nutrients[n].High);
  }
  for (int r = 0; r < DesignRatio::Count; ++r) {
    ShowLimit(ratioRows_[r].low, input_.bounds.Ratios[r].Low);
    ShowLimit(ratioRows_[r].high, input_.bounds.Ratios[r].High);
  }
}

void LeastCostDialog::ShowCurrent() {
  const SupplyTotals now =
      CalcSupply(input_.cow, CalcRequirements(input_.cow), input_.ration, input_.prices);
  for (int n = 1; n <= kNutrientCount; ++n) {
    nutrientRows_[n].now->setText(SufficiencyText(now.Sufficiency[n]));
  }
  for (int r = 0; r < DesignRatio::Count; ++r) ratioRows_[r].now->setText(RatioText(r, now));
  for (const SlotRow& row : slotRows_) row.now->setText(AmountText(input_.ration[row.slot].Amount));
  LblNowCost->setText(CostText(now.DailyCost()));
}

bool LeastCostDialog::TakeBoxes() {
  auto take = [this](const LimitBoxes& boxes, Limits& limits) {
    const Limits read{LimitIn(boxes.low), LimitIn(boxes.high)};
    if (read.Low && read.High && *read.Low > *read.High) {
      platform().ShowMessage(u"下限が上限を超えています。"_s, u"注意"_s, MsgButtons::Ok,
                             MsgIcon::Exclamation);
      boxes.low->setFocus();
      return false;
    }
    limits = read;
    return true;
  };
  for (int n = 1; n <= kNutrientCount; ++n) {
    if (!take(nutrientRows_[n], input_.bounds.Nutrients[n])) return false;
  }
  for (int r = 0; r < DesignRatio::Count; ++r) {
    if (!take(ratioRows_[r], input_.bounds.Ratios[r])) return false;
  }
  for (const SlotRow& row : slotRows_) {
    SlotLimits& limits = input_.limits[row.slot];
    const std::optional<double> max = LimitIn(row.max);
    const double min = row.min->number();
    if (max && min > *max && !row.lock->isChecked()) {
      platform().ShowMessage(u"最小が最大を超えています。"_s, u"注意"_s, MsgButtons::Ok,
                             MsgIcon::Exclamation);
      row.min->setFocus();
      return false;
    }
    limits = {min, max, row.lock->isChecked()};
  }
  return true;
}

void LeastCostDialog::Calculate() {
  if (!TakeBoxes()) return;
  result_ = DesignLeastCost(input_, *MakeGlpkSolver());
  ShowDesign();
}

void LeastCostDialog::ShowDesign() {
  const DesignResult& r = *result_;
  if (r.outcome == DesignOutcome::Failed) {
    LblOutcome->setText(u"設計できません。飼料の最小・最大を確かめてください。"_s);
    return;
  }
  for (int n = 1; n <= kNutrientCount; ++n) {
    nutrientRows_[n].designed->setText(SufficiencyText(r.supply.Sufficiency[n]));
  }
  for (int q = 0; q < DesignRatio::Count; ++q)
    ratioRows_[q].designed->setText(RatioText(q, r.supply));
  for (const SlotRow& row : slotRows_) row.designed->setText(AmountText(r.ration[row.slot].Amount));
  LblNewCost->setText(CostText(r.supply.DailyCost()));

  QPalette palette = LblOutcome->palette();
  if (r.outcome == DesignOutcome::Cheapest) {
    LblOutcome->setText(u"すべての範囲を満たす最小費用の給与量です。"_s);
    palette.setColor(QPalette::WindowText, Qt::black);
  } else {
    QStringList lines{u"すべての範囲を満たす給与量はありません。最も近い給与量です："_s};
    for (const UnmetBound& u : r.unmet) lines << u"  "_s + UnmetText(u);
    LblOutcome->setText(lines.join(u'\n'));
    palette.setColor(QPalette::WindowText, Qt::red);
  }
  LblOutcome->setPalette(palette);
  int row = 1;
  for (const BindingBound& b : r.binding) {
    GrdBinding->setText(row, 0, BoundText(b.bound, input_.ration));
    GrdBinding->setText(row, 1,
                        u"+"_s + BoundUnitText(b.bound) + u"  "_s + SignedYen(b.yenPerUnit));
    ++row;
  }
  CmdApply->setEnabled(true);
}

// An edit after 計算 makes the design shown out of date: nothing to apply
// until the next 計算.
void LeastCostDialog::ForgetDesign() {
  result_.reset();
  CmdApply->setEnabled(false);
  for (int n = 1; n <= kNutrientCount; ++n) nutrientRows_[n].designed->clear();
  for (const LimitBoxes& boxes : ratioRows_) boxes.designed->clear();
  for (const SlotRow& row : slotRows_) row.designed->clear();
  LblNewCost->clear();
  LblOutcome->clear();
  for (int r = 1; r < kBindingRows; ++r) {
    GrdBinding->setText(r, 0, QString());
    GrdBinding->setText(r, 1, QString());
  }
}

void LeastCostDialog::Apply() {
  if (!result_ || result_->outcome == DesignOutcome::Failed) return;
  if (result_->outcome == DesignOutcome::Nearest &&
      platform().ShowMessage(u"すべての範囲を満たしていません。\rこの給与量を適用しますか？"_s,
                             u"確認"_s, MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::No) != MsgAnswer::Yes) {
    return;
  }
  accept();
}
