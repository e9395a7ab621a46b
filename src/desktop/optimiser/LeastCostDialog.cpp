// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimiser/LeastCostDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/Components.h"
#include "core/Mask.h"
#include "core/Platform.h"
#include "core/Text.h"
#include "widgets/CellGrid.h"
#include "widgets/Fonts.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// Names of the ratios in the boxes' object names.
const QString kRatioNames[] = {u"CFDM"_s, u"ADFDM"_s, u"NDFDM"_s, u"NR"_s, u"LDMDM"_s, u"CaP"_s};

// Rows of the sensitivity grid: the header, every bound side, every slot.
constexpr int kSensitivityRows = 1 + 2 * (kNutrientCount + DesignRatio::Count) + 2 * kSlotCount;
// Column widths of the sensitivity grid. CreateTables adds them up (250 + 230 + 260 = 740) to size
// the view, so a change here widens the dialog too.
constexpr int kSensitivityWidths[] = {250, 230, 260};

QLabel* ValueLabel(const QString& name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(72);
  return label;
}

// A limit that is not set shows as an empty box, and NumberShown reads an empty box back as no
// limit, so "none" survives the round trip and stays distinct from 0.
void ShowLimit(TextBox* box, const std::optional<double>& limit) {
  if (limit) {
    box->setNumber(*limit);
  } else {
    box->clear();
  }
}

// The number a box shows: digits with at most one decimal point; blank is
// none. "101.0.5" is no number.
std::optional<double> NumberShown(const QString& text, bool* valid) {
  // The pattern takes "5", "5.", ".5" and "5.25" but not a lone "." or a sign, so a negative
  // number is refused before any range is checked.
  static const QRegularExpression kNumber(u"^(\\d+\\.?\\d*|\\.\\d+)$"_s);
  const QString t = text.trimmed();
  *valid = t.isEmpty() || kNumber.match(t).hasMatch();
  // Blank and malformed text both return no value; `valid` is what tells them apart, so callers
  // must look at it first.
  if (t.isEmpty() || !*valid) return std::nullopt;
  return t.toDouble();
}

QString RangeText(double v) { return FormatShortest(v); }

// The box gets the focus after the message has been dismissed, with its text selected so that
// typing replaces the refused number.
void Refuse(TextBox* box, const QString& text) {
  platform().ShowMessage(text, u"注意"_s, MsgButtons::Ok, MsgIcon::Exclamation);
  box->setFocus();
  box->selectAll();
}

// Reads a box whose number must lie within `range`; false when it does not
// (the user has been told which box).
bool ReadBox(TextBox* box, const BoxRange& range, std::optional<double>& out) {
  bool valid = false;
  const std::optional<double> v = NumberShown(box->text(), &valid);
  // Both ends of the range are allowed. A blank box passes whatever the range is and yields no
  // value, so callers decide what blank means.
  if (!valid || (v && (*v < range.low || *v > range.high))) {
    Refuse(box, u"「"_s + box->accessibleName() + u"」には "_s + RangeText(range.low) +
                    u" から "_s + RangeText(range.high) + u" までの数を入れてください。"_s);
    return false;
  }
  // Written on success only; after a refusal the caller's value is untouched.
  out = v;
  return true;
}

QString CostText(double yen) { return FormatMask(yen, u"#####0.0") + u" 円"_s; }

// The plus is added above zero only; zero gets no sign, and a negative figure is left to the mask.
QString SignedYen(double yen) {
  return (yen > 0 ? u"+"_s : QString()) + FormatMask(yen, u"#####0.00") + u" 円/日"_s;
}

QString AmountText(double kg) { return FormatMask(kg, u"#0.00"); }

// A range in the units of a bound or a price: "90.0 ～ 120.0 %", "～ 64.0 円/kg".
QString RangeOf(const LpRange& range, int decimals, const QString& unit) {
  // An open end becomes empty text, which leaves the "～" standing beside the one limit there is.
  auto end = [decimals](const std::optional<double>& v) {
    return v ? QString::number(*v, 'f', decimals) : QString();
  };
  if (!range.low && !range.high) return u"制限なし"_s;
  return end(range.low) + u" ～ "_s + end(range.high) + u' ' + unit;
}

QString BoundUnit(const BoundRef& b) {
  // Nutrient bounds are percentages of the requirement and ratios have no unit; the remaining
  // kinds are slot amounts.
  if (b.kind == BoundRef::Nutrient) return u"%"_s;
  if (b.kind == BoundRef::Ratio) return {};
  return u"kg"_s;
}

}  // namespace

// The dialog works on its own copy of `start`, so nothing reaches the caller's data unless it
// fetches the results after the dialog is accepted. The tables and CmdApply have to exist before
// ForgetDesign runs, because it writes to both.
LeastCostDialog::LeastCostDialog(const DesignInput& start, QWidget* parent)
    : QDialog(parent), input_(start) {
  setObjectName(u"FrmLeastCost"_s);
  setWindowTitle(u"最小費用設計"_s);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(GothicFont(9));

  auto* scroll = new QScrollArea;
  scroll->setObjectName(u"ScrDesign"_s);
  scroll->setWidget(CreateTables());
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);

  auto* calculate = new QPushButton(u"計算(&C)"_s);
  calculate->setObjectName(u"CmdCalc"_s);
  auto* defaults = new QPushButton(u"既定値に戻す(&D)"_s);
  defaults->setObjectName(u"CmdDefaults"_s);
  CmdApply = new QPushButton(u"適用(&A)"_s);
  CmdApply->setObjectName(u"CmdApply"_s);
  auto* cancel = new QPushButton(u"キャンセル"_s);
  cancel->setObjectName(u"CmdCancel"_s);
  // Without this, a focused button would take over as the default one, and Enter would trigger it
  // instead of the calculation.
  for (QPushButton* b : {calculate, defaults, CmdApply, cancel}) b->setAutoDefault(false);
  calculate->setDefault(true);
  connect(calculate, &QPushButton::clicked, this, &LeastCostDialog::Calculate);
  connect(defaults, &QPushButton::clicked, this, &LeastCostDialog::RestoreDefaults);
  connect(CmdApply, &QPushButton::clicked, this, &LeastCostDialog::Apply);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(defaults);
  buttons->addStretch();
  for (QPushButton* b : {calculate, CmdApply, cancel}) buttons->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll, 1);
  layout->addLayout(buttons);

  // The current values are filled in before FitScreen measures the content, and the window is
  // placed once it has its final size.
  ShowBounds(input_.bounds);
  ShowCurrent();
  ForgetDesign();
  FitScreen();
  PlaceFromMain(this, 600, 300);
}

// The bounds and slots side by side, the costs, the outcome and the grid of
// sensitivity under them: all that scrolls when the screen is small.
QWidget* LeastCostDialog::CreateTables() {
  auto* boundsFrame = new QGroupBox(u"栄養素（要求量に対する %）と比率"_s);
  CreateBoundRows(new QGridLayout(boundsFrame));
  auto* slotsFrame = new QGroupBox(u"給与飼料"_s);
  CreateSlotRows(new QGridLayout(slotsFrame));
  auto* tables = new QHBoxLayout;
  tables->addWidget(boundsFrame, 0, Qt::AlignTop);
  tables->addWidget(slotsFrame, 1, Qt::AlignTop);

  auto* costs = new QHBoxLayout;
  costs->addWidget(new QLabel(u"1日の飼料費  現在"_s));
  LblNowCost = ValueLabel(u"LblNowCost"_s);
  costs->addWidget(LblNowCost);
  costs->addSpacing(24);
  costs->addWidget(new QLabel(u"設計（0.01 kg 単位）"_s));
  LblNewCost = ValueLabel(u"LblNewCost"_s);
  costs->addWidget(LblNewCost);
  costs->addSpacing(24);
  costs->addWidget(new QLabel(u"丸める前の最適値"_s));
  LblExactCost = ValueLabel(u"LblExactCost"_s);
  costs->addWidget(LblExactCost);
  costs->addStretch();

  LblOutcome = new QLabel;
  LblOutcome->setObjectName(u"LblOutcome"_s);
  LblOutcome->setWordWrap(true);
  LblOutcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
  LblOutcome->setAccessibleName(u"設計の結果"_s);

  GrdBinding = new CellGrid(kSensitivityRows, 3);
  GrdBinding->setObjectName(u"GrdBinding"_s);
  GrdBinding->setAccessibleName(u"効いている制約と飼料価格の感度"_s);
  GrdBinding->setFixedColumns(0);
  // Room for all three columns and the scroll bar, so that the rows can scroll vertically without
  // the columns being cut off.
  int width = 3 + GrdBinding->scrollBarWidth();
  for (int c = 0; c < 3; ++c) {
    GrdBinding->setColumnWidth(c, kSensitivityWidths[c]);
    width += kSensitivityWidths[c];
  }
  GrdBinding->setColumnAlignment(1, Qt::AlignRight);
  GrdBinding->setColumnAlignment(2, Qt::AlignRight);
  GrdBinding->setRowHeight(fontMetrics().height() + 4);
  GrdBinding->setText(0, 0, u"効いている制約・飼料"_s);
  GrdBinding->setText(0, 1, u"費用への効き"_s);
  GrdBinding->setText(0, 2, u"この効きが保たれる範囲"_s);
  // Seven rows are visible, the header included, each with one extra pixel, and the rest scrolls:
  // with rows 16 high the view is 7 * 17 + 1 = 120 high.
  GrdBinding->setViewSize({width, 7 * (GrdBinding->rowHeight() + 1) + 1});

  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->addLayout(tables);
  layout->addLayout(costs);
  layout->addWidget(LblOutcome);
  layout->addWidget(GrdBinding);
  layout->addStretch();
  return content;
}

// Builds every number box of the dialog, so all of them share the filter, the typing limit and the
// two connections. The box has no parent yet; the layout it is added to gives it one.
TextBox* LeastCostDialog::NumberBox(const QString& objectName, const QString& accessibleName) {
  auto* box = new TextBox;
  box->setObjectName(objectName);
  box->setAccessibleName(accessibleName);
  box->setNumberFilter(TextBox::IsDigitOrPoint);
  box->setTypingLimit(7);
  box->setAlignment(Qt::AlignRight);
  box->setFixedWidth(64);
  // textEdited reports the user's edits and not text set by code, so code that refills boxes has
  // to call ForgetDesign itself.
  connect(box, &QLineEdit::textEdited, this, &LeastCostDialog::ForgetDesign);
  connect(box, &TextBox::enterPressed, this, &LeastCostDialog::Calculate);
  return box;
}

void LeastCostDialog::CreateBoundRows(QGridLayout* grid) {
  const QString headers[] = {QString(), u"下限"_s, u"上限"_s, u"現在"_s, u"設計"_s};
  for (int c = 0; c < 5; ++c) grid->addWidget(new QLabel(headers[c]), 0, c, Qt::AlignCenter);
  auto addRow = [&](BoundRef::Kind kind, int index, const QString& name) {
    // The two references differ only in the side flag. The row keeps the lower one, which is
    // enough afterwards: values and ranges are looked up by kind and index.
    BoundRef low{kind, index, true, 0};
    BoundRef high{kind, index, false, 0};
    const QString caption = BoundName(low, input_.ration).chopped(3);  // without " 下限"
    LimitBoxes boxes{low, NumberBox(u"TxtLow"_s + name, BoundName(low, input_.ration)),
                     NumberBox(u"TxtHigh"_s + name, BoundName(high, input_.ration)),
                     ValueLabel(u"LblNow"_s + name), ValueLabel(u"LblNew"_s + name)};
    // Grid row 0 holds the headers, so the first bound goes to row 1.
    const int row = static_cast<int>(boundRows_.size()) + 1;
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(boxes.lowBox, row, 1);
    grid->addWidget(boxes.highBox, row, 2);
    grid->addWidget(boxes.now, row, 3);
    grid->addWidget(boxes.designed, row, 4);
    boundRows_.push_back(boxes);
  };
  // Nutrients are numbered from 1 and ratios from 0. The index stored in the row is used directly
  // on bounds.Nutrients or bounds.Ratios, so the two bases must not be mixed.
  for (int n = 1; n <= kNutrientCount; ++n) addRow(BoundRef::Nutrient, n, ComponentName(n));
  for (int r = 0; r < DesignRatio::Count; ++r) addRow(BoundRef::Ratio, r, kRatioNames[r]);
}

void LeastCostDialog::CreateSlotRows(QGridLayout* grid) {
  const QString headers[] = {u"No"_s,     u"飼料名"_s, u"円/kg"_s,  u"最小kg"_s,
                             u"最大kg"_s, u"固定"_s,   u"現在kg"_s, u"設計kg"_s};
  for (int c = 0; c < 8; ++c) grid->addWidget(new QLabel(headers[c]), 0, c, Qt::AlignCenter);
  bool unpriced = false;
  int row = 1;
  // Empty slots get no row, so grid rows and slot numbers drift apart: with slots 1 and 3
  // occupied, slot 3 sits in row 2. SlotRow::slot keeps the real number for every later lookup.
  for (int s = 1; s <= kSlotCount; ++s) {
    const RationSlot& slot = input_.ration[s];
    if (!slot.IsOccupied()) continue;
    const QString number = QString::number(s).rightJustified(2, u'0');
    const double price = PricePerKg(input_.prices[s]);
    unpriced = unpriced || price == 0;
    const QString feed = SlotText(s, input_.ration);
    SlotRow r{s,
              NumberBox(u"TxtMin"_s + number, feed + u" 最小 kg"_s),
              NumberBox(u"TxtMax"_s + number, feed + u" 最大 kg"_s),
              new QCheckBox,
              ValueLabel(u"LblNowAmount"_s + number),
              ValueLabel(u"LblNewAmount"_s + number)};
    r.lock->setObjectName(u"ChkLock"_s + number);
    r.lock->setAccessibleName(feed + u" 固定"_s);
    auto* priceLabel = ValueLabel(u"LblPrice"_s + number);
    // A zero price carries the mark that the warning below the rows explains.
    priceLabel->setText(FormatMask(price, u"###0.0") + (price == 0 ? u" ※"_s : QString()));
    grid->addWidget(new QLabel(number), row, 0);
    grid->addWidget(new QLabel(RightTrimBlanks(slot.Name)), row, 1);
    grid->addWidget(priceLabel, row, 2);
    grid->addWidget(r.min, row, 3);
    grid->addWidget(r.max, row, 4);
    grid->addWidget(r.lock, row, 5, Qt::AlignCenter);
    grid->addWidget(r.now, row, 6);
    grid->addWidget(r.designed, row, 7);
    // The minimum is a plain number and is shown even when it is 0, whereas a missing maximum
    // leaves its box empty.
    r.min->setNumber(input_.limits[s].Min);
    ShowLimit(r.max, input_.limits[s].Max);
    // Set before the signal is connected: toggling would call ForgetDesign, which uses CmdApply,
    // the result labels and the grid, all still null while the rows are being built.
    r.lock->setChecked(input_.limits[s].Locked);
    connect(r.lock, &QCheckBox::toggled, this, &LeastCostDialog::ForgetDesign);
    slotRows_.push_back(r);
    ++row;
  }
  // The loop leaves `row` at the first free line, so the warning spans all eight columns under the
  // last feed.
  if (unpriced) {
    auto* warning = new QLabel(u"※ 価格のない飼料は 0 円として計算します。"_s);
    warning->setObjectName(u"LblPriceWarning"_s);
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);
    grid->addWidget(warning, row, 0, 1, 8);
  }
}

// The dialog as large as its content, within the screen: what does not fit
// scrolls.
void LeastCostDialog::FitScreen() {
  auto* scroll = findChild<QScrollArea*>(u"ScrDesign"_s);
  // A scroll area caps its own size hint, so the content is measured directly instead of relying
  // on the dialog's hint.
  const QSize content = scroll->widget()->sizeHint();
  // What the dialog needs around the scroll area: buttons, margins and spacing. For content of 900
  // x 700, a scroll bar 17 wide and an extra of 20 x 50, the wanted size is 937 x 750; an
  // available height of 728 leaves 680, so the height is cut to that.
  const QSize extra = sizeHint() - scroll->sizeHint();
  QSize wanted(content.width() + scroll->verticalScrollBar()->sizeHint().width(), content.height());
  wanted += extra;
  const QRect available = screen()->availableGeometry();
  // Room for the window's frame and title bar.
  const QSize room(available.width() - 16, available.height() - 48);
  resize(wanted.boundedTo(room));
}

// Fills the limit boxes of nutrients and ratios only; the slots' boxes and locks are left as they
// are.
void LeastCostDialog::ShowBounds(const LeastCostBounds& bounds) {
  for (const LimitBoxes& row : boundRows_) {
    const Limits& l = row.low.kind == BoundRef::Nutrient ? bounds.Nutrients[row.low.index]
                                                         : bounds.Ratios[row.low.index];
    ShowLimit(row.lowBox, l.Low);
    ShowLimit(row.highBox, l.High);
  }
}

// Called once, from the constructor. That is enough because the dialog changes only the bounds and
// slot limits in input_, not the cow, ration or prices these figures come from.
void LeastCostDialog::ShowCurrent() {
  const SupplyTotals now =
      CalcSupply(input_.cow, CalcRequirements(input_.cow), input_.ration, input_.prices);
  for (const LimitBoxes& row : boundRows_) {
    row.now->setText(BoundValueText(row.low, BoundValue(row.low, now)));
  }
  for (const SlotRow& row : slotRows_) row.now->setText(AmountText(input_.ration[row.slot].Amount));
  LblNowCost->setText(CostText(now.DailyCost()));
}

// Reads everything into local copies and stores them together at the end, so a refusal halfway
// leaves input_ as it was. Checking stops at the first bad box, and the user sees one message at a
// time.
bool LeastCostDialog::TakeBoxes() {
  LeastCostBounds bounds;
  for (const LimitBoxes& row : boundRows_) {
    const BoxRange range = BoundBoxRange(row.low.kind, row.low.index);
    Limits read;
    if (!ReadBox(row.lowBox, range, read.Low) || !ReadBox(row.highBox, range, read.High)) {
      return false;
    }
    // Compared only when both sides are given. Equal limits pass and pin the value.
    if (read.Low && read.High && *read.Low > *read.High) {
      Refuse(row.lowBox, u"「"_s + row.lowBox->accessibleName() + u"」が「"_s +
                             row.highBox->accessibleName() + u"」を超えています。"_s);
      return false;
    }
    (row.low.kind == BoundRef::Nutrient ? bounds.Nutrients[row.low.index]
                                        : bounds.Ratios[row.low.index]) = read;
  }
  // Starts from the present limits because empty slots have no row here and must keep theirs.
  SlotLimitTable limits = input_.limits;
  for (const SlotRow& row : slotRows_) {
    // The same range serves both the minimum and the maximum box.
    const BoxRange range = BoundBoxRange(BoundRef::SlotMin, row.slot);
    std::optional<double> min, max;
    if (!ReadBox(row.min, range, min) || !ReadBox(row.max, range, max)) return false;
    const bool locked = row.lock->isChecked();
    // A blank minimum counts as 0. A locked slot may have crossed limits: minimum 3 with maximum 2
    // is refused when unlocked but stored when locked.
    if (max && min.value_or(0) > *max && !locked) {
      Refuse(row.min, u"「"_s + row.min->accessibleName() + u"」が「"_s +
                          row.max->accessibleName() + u"」を超えています。"_s);
      return false;
    }
    limits[row.slot] = {min.value_or(0), max, locked};
  }
  input_.bounds = bounds;
  input_.limits = limits;
  return true;
}

// The old design is dropped before the boxes are read, so a refused entry leaves no outdated
// result that could still be applied.
void LeastCostDialog::Calculate() {
  ForgetDesign();
  if (!TakeBoxes()) return;
  // The temporary solver lives until the end of this statement, which covers the whole call.
  result_ = DesignLeastCost(input_, *MakeGlpkSolver());
  ShowDesign();
}

// Needs result_ to be set and the previous design to be cleared; Calculate sees to both.
void LeastCostDialog::ShowDesign() {
  const DesignResult& r = *result_;
  // With any other outcome only the message is shown. result_ stays set, but 適用 remains disabled
  // as ForgetDesign left it.
  if (r.outcome != DesignOutcome::Cheapest && r.outcome != DesignOutcome::Nearest) {
    LblOutcome->setText(u"設計できません。"_s + r.message);
    return;
  }
  for (const LimitBoxes& row : boundRows_) {
    row.designed->setText(BoundValueText(row.low, BoundValue(row.low, r.supply)));
  }
  for (const SlotRow& row : slotRows_) row.designed->setText(AmountText(r.ration[row.slot].Amount));
  LblNewCost->setText(CostText(r.supply.DailyCost()));
  LblExactCost->setText(CostText(r.exactCost));

  QStringList lines;
  // Even the cheapest design can miss a bound once its amounts are rounded to 0.01 kg, so such
  // misses are listed with the result.
  if (r.outcome == DesignOutcome::Cheapest) {
    lines << (r.roundingMisses.empty()
                  ? u"すべての範囲を満たす最小費用の給与量です（0.01 kg 単位）。"_s
                  : u"最小費用の給与量ですが、0.01 kg 単位に丸めると次の範囲を守れません："_s);
    for (const UnmetBound& u : r.roundingMisses) lines << u"  "_s + UnmetText(u);
  } else {
    lines << u"すべての範囲を満たす給与量はありません。"_s;
    // No bound is out of reach by itself here, so the conflict lies in their combination and the
    // text says so.
    if (r.unreachable.empty()) {
      lines << u"どの範囲も一つずつなら満たせますが、すべてを同時には満たせません。"_s;
    }
    for (const UnreachableBound& u : r.unreachable) {
      lines << u"  "_s + UnreachableText(u, input_.ration);
    }
    lines << u"最も近い給与量（設計の欄）での値："_s;
    for (const UnmetBound& u : r.nearestUnmet) lines << u"  "_s + UnmetText(u);
  }
  LblOutcome->setText(lines.join(u'\n'));
  ShowSensitivity();
  // Reached for both the cheapest and the nearest ration; Apply tells the two apart.
  CmdApply->setEnabled(true);
}

// Each binding bound with yen per unit and its range, then each slot: what
// it would have to cost to enter, or the price range that keeps the feeds.
void LeastCostDialog::ShowSensitivity() {
  // Writes from row 1, under the header, and does not blank the rows it leaves unused; it relies
  // on ForgetDesign having emptied them.
  const DesignResult& r = *result_;
  int row = 1;
  auto put = [&](const QString& a, const QString& b, const QString& c) {
    GrdBinding->setText(row, 0, a);
    GrdBinding->setText(row, 1, b);
    GrdBinding->setText(row, 2, c);
    ++row;
  };
  for (const BindingBound& b : r.binding) {
    put(BoundText(b.bound, input_.ration),
        u"+"_s + BoundUnitText(b.bound) + u"  "_s + SignedYen(b.yenPerUnit),
        b.range ? RangeOf(*b.range, BoundDecimals(b.bound), BoundUnit(b.bound)) : u"－"_s);
  }
  // A slot with neither figure gets no line. If entry needs a price cut of 3.5, the line reads "あと
  // 3.50 円/kg 安ければ入る".
  for (const SlotSensitivity& s : r.slotPrices) {
    const QString feed = SlotText(s.slot, input_.ration);
    if (s.cheaperToEnter) {
      put(feed + u" 使わない"_s,
          u"あと "_s + FormatMask(*s.cheaperToEnter, u"####0.00") + u" 円/kg 安ければ入る"_s,
          QString());
    } else if (s.priceRange) {
      put(feed + u" 価格"_s, FormatMask(s.price, u"####0.00") + u" 円/kg"_s,
          RangeOf(*s.priceRange, 2, u"円/kg"_s));
    }
  }
}

// Restores the bounds of nutrients and ratios but not the slots' limits or locks. The boxes are
// changed by code here, hence the explicit ForgetDesign.
void LeastCostDialog::RestoreDefaults() {
  ShowBounds(DefaultLeastCostBounds());
  ForgetDesign();
}

// An edit after 計算 makes the design shown out of date: nothing to apply
// until the next 計算.
void LeastCostDialog::ForgetDesign() {
  // From here until the next calculation designedRation() must not be called, as it reads result_
  // without checking it.
  result_.reset();
  CmdApply->setEnabled(false);
  for (const LimitBoxes& row : boundRows_) row.designed->clear();
  for (const SlotRow& row : slotRows_) row.designed->clear();
  LblNewCost->clear();
  LblExactCost->clear();
  LblOutcome->clear();
  // Every row below the header is cleared, since the number of lines differs from one design to
  // the next.
  for (int r = 1; r < kSensitivityRows; ++r) {
    for (int c = 0; c < 3; ++c) GrdBinding->setText(r, c, QString());
  }
}

// Checking result_ alone would not do: a calculation that found no design also leaves one behind,
// with the button disabled. Because any edit forgets the design, input_ still holds the bounds and
// limits that this result was calculated from.
void LeastCostDialog::Apply() {
  if (!result_ || !CmdApply->isEnabled()) return;
  // Only a nearest ration needs confirming, with No as the preset answer; a cheapest one with
  // rounding misses is accepted without a question.
  if (result_->outcome == DesignOutcome::Nearest &&
      platform().ShowMessage(u"すべての範囲を満たしていません。\rこの給与量を適用しますか？"_s,
                             u"確認"_s, MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::No) != MsgAnswer::Yes) {
    return;
  }
  accept();
}
