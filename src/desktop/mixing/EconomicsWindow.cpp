// SPDX-License-Identifier: GPL-3.0-or-later
#include "mixing/EconomicsWindow.h"

#include "core/Store.h"
#include "mixing/Economics.h"
#include "mixing/NumberField.h"
#include "widgets/CellGrid.h"

using namespace Qt::StringLiterals;

namespace {

// Shows the economics of the last calculation in a grid, with the milk price as the one input. A
// new price goes into the settings first, then Follow refills the grid, and inputsChanged is
// emitted last.
const std::vector<int> kColumnWidths = {2940, 1260, 1500};  // twips

}  // namespace

EconomicsWindow::EconomicsWindow(QWidget* parent)
    : FollowingWindow(parent, u"FrmEconomics"_s, u"経済性"_s, {6060, 2760},
                      &AppSettings::EconomicsTop, &AppSettings::EconomicsLeft) {
  milkPrice_ = new NumberField(this, u"TxtMilkPrice"_s, u"乳価"_s, u"円/kg"_s, {120, 120, 840, 0},
                               600, {1, 9999, false, true});
  // setValue emits nothing, so filling the box can't start Follow while GrdEconomics is still
  // null.
  milkPrice_->setValue(store().Settings.MilkPrice);
  connect(milkPrice_, &NumberField::changed, this, [this](std::optional<double> price) {
    // The field allows a blank box, which stores an empty optional here.
    store().Settings.MilkPrice = price;
    Follow();
    emit inputsChanged();
  });
  const int rows = 1 + static_cast<int>(EconomicsRows().size());
  GrdEconomics = AddGrid(u"GrdEconomics"_s, u"経済性"_s, {120, 600}, rows, kColumnWidths);
  GrdEconomics->setCurrentCell(1, 1);
}

void EconomicsWindow::Follow() {
  const int head = store().Settings.Mixing.HeadCount;
  FillGrid(GrdEconomics, EconomicsHeading(head), EconomicsTable(CurrentEconomics(), head));
}
