// SPDX-License-Identifier: GPL-3.0-or-later
#include "nutrition/SupplementaryTableWindow.h"

#include "nutrition/ResultTexts.h"
#include "widgets/CellGrid.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 5;     // header row, then NR, DM/BW, TDN/BW, DCP/W
constexpr int kColumns = 4;  // labels, then left grid, right grid, whole ration
constexpr int kColumnWidths[kColumns] = {700, 1800, 1800, 1800};  // twips
constexpr int kRowHeight = 240;                                   // twips

const QString kSideHeaders[kColumns] = {QString(), u"     基  礎"_s, u"     生  産"_s,
                                        u"     合  計"_s};
const QString kIndicatorLabels[kRows] = {QString(), u" N  R"_s, u"D M/BW"_s, u"TDN/BW"_s,
                                         u"DCP/ W"_s};

// A value cell reads as its value, and its reference range apart, as the
// description: "8.23( 7.5- 9.5)" reads "8.23", "基準範囲 7.5～9.5".
CellGrid::CellReading ReadValueCell(const CellGrid& grid, int row, int column) {
  const QString shown = grid.text(row, column);
  const qsizetype open = shown.indexOf(u'(');
  if (open < 0) return {shown.trimmed(), {}};
  const QString range = shown.mid(open + 1).chopped(shown.endsWith(u')') ? 1 : 0);
  const qsizetype dash = range.indexOf(u'-');
  const QString low = range.left(dash).trimmed();
  const QString high = dash < 0 ? QString() : range.mid(dash + 1).trimmed();
  const QString description =
      low.isEmpty() && high.isEmpty() ? u"基準範囲なし"_s : u"基準範囲 "_s + low + u'～' + high;
  return {shown.left(open).trimmed(), description};
}

}  // namespace

SupplementaryTableWindow::SupplementaryTableWindow(QWidget* parent)
    : AuxiliaryWindow(parent, u"FrmHojohyou"_s, u"補助表"_s, {6420, 1380}, &AppSettings::Kt,
                      &AppSettings::Kl) {
  // The grid sizes itself to its cells plus one pixel per grid line.
  GrdHojo = new CellGrid(kRows, kColumns, this);
  GrdHojo->setObjectName(u"GrdHojo"_s);
  GrdHojo->setAccessibleName(windowTitle());
  GrdHojo->move(TwipsPoint(120, 60));
  GrdHojo->setRowHeight(TwipsToPixelsY(kRowHeight));
  for (int c = 0; c < kColumns; ++c) {
    GrdHojo->setColumnWidth(c, TwipsToPixelsX(kColumnWidths[c]));
    GrdHojo->setText(0, c, kSideHeaders[c]);
    if (c > 0) GrdHojo->setColumnAlignment(c, Qt::AlignRight);
  }
  for (int r = 1; r < kRows; ++r) GrdHojo->setText(r, 0, kIndicatorLabels[r]);
  GrdHojo->setCellReader(ReadValueCell);
  GrdHojo->setColumnHeaders({u"指標"_s, u"基礎"_s, u"生産"_s, u"合計"_s});
  GrdHojo->setCurrentCell(1, 1);  // the first value cell, as a grid starts
  GrdHojo->installEventFilter(this);
}

void SupplementaryTableWindow::FillHojoTable() {
  for (int row = 1; row < kRows; ++row) {
    for (int side = 1; side < kColumns; ++side) {
      GrdHojo->setText(row, side, SupplementaryCellText(row, side));
    }
  }
}

void SupplementaryTableWindow::showEvent(QShowEvent* event) {
  FillHojoTable();
  AuxiliaryWindow::showEvent(event);
}

void SupplementaryTableWindow::closeEvent(QCloseEvent* event) {
  AuxiliaryWindow::closeEvent(event);
  emit closed();
}

bool SupplementaryTableWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GrdHojo && event->type() == QEvent::FocusIn) FillHojoTable();
  return AuxiliaryWindow::eventFilter(watched, event);
}
