// SPDX-License-Identifier: GPL-3.0-or-later
#include "mixing/MixingSheetWindow.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "core/Store.h"
#include "exchange/CsvExport.h"
#include "mixing/MixingSheet.h"
#include "mixing/NumberField.h"
#include "reports/PrintDialog.h"
#include "widgets/CellGrid.h"
#include "widgets/Controls.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// Shows the mixing sheet and lets the user change its inputs, the loading order and a feed's DM
// for today. Each change is written to the store first, and Follow then rebuilds grid, summary and
// slots_ from there. slots_ links the two sides: grid row r stands for the ration slot slots_[r -
// 1]. Follow ends in OnRowChanged, which fits the DM box and the move buttons to the current row.
const std::vector<int> kColumnWidths = {2520, 1350, 1020, 1140, 1020, 1260, 1050};  // twips
constexpr int kGridRows = 1 + kSlotCount + 1;  // heading, a row per feed, the totals
constexpr int kShownRows = 12;
constexpr int kButtonTop = 4260;

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, int left,
                       int width) {
  auto* button = AddControl<QPushButton>(parent, name, {left, kButtonTop, width, 360}, text);
  // The mnemonic mark and the dots are for the eye only: "印刷(&P)..." is named "印刷(P)".
  button->setAccessibleName(QString(text).remove(u'&').remove(u"..."_s));
  return button;
}

}  // namespace

MixingSheetWindow::MixingSheetWindow(QWidget* parent)
    : FollowingWindow(parent, u"FrmMixing"_s, u"配合表"_s, {10260, 4800}, &AppSettings::MixingTop,
                      &AppSettings::MixingLeft) {
  head_ = new NumberField(this, u"TxtHead"_s, u"頭数"_s, u"頭"_s, {120, 120, 600, 0}, 480,
                          {1, 2000, true, false});
  capacity_ = new NumberField(this, u"TxtCapacity"_s, u"ミキサー容量"_s, u"kg"_s,
                              {1920, 120, 840, 0}, 1260, {1, 99999, false, true});
  loss_ = new NumberField(this, u"TxtLoss"_s, u"ロス"_s, u"%"_s, {4800, 120, 600, 0}, 480,
                          {0, 30, false, false});
  const MixingInputs& inputs = store().Settings.Mixing;
  head_->setValue(inputs.HeadCount);
  capacity_->setValue(inputs.Capacity);
  loss_->setValue(inputs.LossPercent);
  for (NumberField* field : {head_, capacity_, loss_})
    connect(field, &NumberField::changed, this, &MixingSheetWindow::OnInputsChanged);

  LblBatches = AddControl<QLabel>(this, u"LblBatches"_s, {6600, 165, 3000, 255});

  GrdMixing = AddGrid(u"GrdMixing"_s, u"配合表"_s, {120, 600}, kGridRows, kColumnWidths);
  // The columns, a pixel per grid line, the scroll bar and the frame.
  int width = static_cast<int>(kColumnWidths.size()) + 1;
  for (int w : kColumnWidths) width += TwipsToPixelsX(w);
  GrdMixing->setViewSize(
      {width + GrdMixing->scrollBarWidth() + 4, (kShownRows + 1) * GrdMixing->rowHeight() + 4});
  // Set before the signal is connected, because OnRowChanged uses the DM box and move buttons,
  // which are created further down.
  GrdMixing->setCurrentCell(1, 0);
  connect(GrdMixing, &CellGrid::currentCellChanged, this, &MixingSheetWindow::OnRowChanged);

  todayDm_ = new NumberField(this, u"TxtTodayDm"_s, u"本日の乾物"_s, u"%"_s,
                             {120, kButtonTop + 30, 660, 0}, 1080, {1, 100, false, true});
  connect(todayDm_, &NumberField::changed, this, &MixingSheetWindow::OnTodayDmChanged);

  CmdUp = AddButton(this, u"CmdUp"_s, u"上へ(&U)"_s, 3000, 1000);
  CmdDown = AddButton(this, u"CmdDown"_s, u"下へ(&D)"_s, 4080, 1000);
  connect(CmdUp, &QPushButton::clicked, this, [this] { MoveFeed(-1); });
  connect(CmdDown, &QPushButton::clicked, this, [this] { MoveFeed(+1); });
  auto* print = AddButton(this, u"CmdPrint"_s, u"印刷(&P)..."_s, 6360, 1560);
  connect(print, &QPushButton::clicked, this,
          [this] { PrintReportWithDialog(ReportKind::MixingSheet, this); });
  auto* csv = AddButton(this, u"CmdCsv"_s, u"CSV書出(&C)..."_s, 8000, 1560);
  connect(csv, &QPushButton::clicked, this, [] { ExportMixingSheetCommand(); });
}

void MixingSheetWindow::Follow() {
  const Store& s = store();
  const MixingSheet sheet = CurrentMixingSheet();
  // Refreshed together with the grid's text, since OnRowChanged and the edit handlers look up the
  // current row's feed in it.
  slots_ = LoadingOrder(s.Ration, s.Mixing);
  FillGrid(GrdMixing, MixingHeadings(), MixingRows(sheet));
  const QStringList summary = MixingSummary(sheet, s.Settings.Mixing);
  LblBatches->setText(summary.last());
  GrdMixing->setAccessibleDescription(summary.join(u"、"_s));
  const int feeds = static_cast<int>(slots_.size());
  // When the ration gets shorter, the selection moves up to the last feed: with 3 feeds left, row
  // 5 becomes row 3. With none left it goes to row 1.
  if (GrdMixing->currentRow() > feeds) GrdMixing->setCurrentCell(std::max(1, feeds), 0);
  // Called directly because the current row may be unchanged while the feed on it, or its DM, is a
  // different one.
  OnRowChanged();
}

void MixingSheetWindow::OnInputsChanged() {
  MixingInputs& inputs = store().Settings.Mixing;
  // Head count and loss refuse a blank box, so value_or only covers a field without a value and
  // keeps the stored number. The capacity may be blank and is passed on as such.
  inputs.HeadCount = static_cast<int>(head_->value().value_or(inputs.HeadCount));
  inputs.Capacity = capacity_->value();
  inputs.LossPercent = loss_->value().value_or(inputs.LossPercent);
  Follow();
  emit inputsChanged();
}

// The DM box and the move buttons are for the feed of the grid's current row.
void MixingSheetWindow::OnRowChanged() {
  const int index = GrdMixing->currentRow() - 1;
  const bool onFeed = index >= 0 && index < static_cast<int>(slots_.size());
  todayDm_->box()->setEnabled(onFeed);
  // With three feeds, up is enabled for indexes 1 and 2 and down for 0 and 1, the same bounds
  // MoveFeed checks.
  CmdUp->setEnabled(onFeed && index > 0);
  CmdDown->setEnabled(onFeed && index + 1 < static_cast<int>(slots_.size()));
  if (!onFeed) {
    todayDm_->setLabel(u"本日の乾物"_s);
    todayDm_->setValue(std::nullopt);
    return;
  }
  const QString name = GrdMixing->text(index + 1, MixingColumn::Name);
  todayDm_->setLabel(u"本日の乾物 "_s + name);
  // The value comes from the grid's text, so the grid must be filled before this runs. setValue
  // doesn't emit changed, so showing a feed's DM never counts as entering one.
  todayDm_->setValue(GrdMixing->text(index + 1, MixingColumn::TodayDm).toDouble());
}

void MixingSheetWindow::OnTodayDmChanged(std::optional<double> dm) {
  const int index = GrdMixing->currentRow() - 1;
  if (index < 0 || index >= static_cast<int>(slots_.size())) return;
  Store& s = store();
  const int slot = slots_[static_cast<std::size_t>(index)];
  s.Mixing.TodayDm[slot] = dm;
  // The feed's name is kept beside the value to record which feed it was entered for, as the entry
  // itself is indexed only by slot.
  s.Mixing.TodayDmFeed[slot] = s.Ration[slot].Name;
  Follow();
}

void MixingSheetWindow::MoveFeed(int step) {
  const int index = GrdMixing->currentRow() - 1;
  const int other = index + step;
  const int count = static_cast<int>(slots_.size());
  if (index < 0 || index >= count || other < 0 || other >= count) return;
  std::swap(slots_[static_cast<std::size_t>(index)], slots_[static_cast<std::size_t>(other)]);
  // The new order must be stored before Follow, which reloads slots_ from the store. Moving row 2
  // up in {4, 0, 7} stores {0, 4, 7} and selects row 1, so the selection stays with the moved
  // feed.
  store().Mixing.Order = slots_;
  GrdMixing->setCurrentCell(other + 1, GrdMixing->currentColumn());
  Follow();
}
