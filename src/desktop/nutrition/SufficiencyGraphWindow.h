// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <array>

#include "core/Store.h"
#include "nutrition/AuxiliaryWindow.h"

class QPainter;

// The sufficiency rates of the balance nutrients, [1..8] in percent.
using SufficiencyRates = std::array<double, kNutrientCount + 1>;

// Paints the sufficiency graph over an area of `size` pixels whose top-left
// corner is the painter's origin. The area is scaled 0..800 across and
// 0..200 % from the bottom up: guide lines at 50 %, 100 % and 150 %, and a
// blue bar for each nutrient with a rate above 0, cut at the top edge.
void PaintSufficiencyGraph(QPainter& painter, QSize size, const SufficiencyRates& rates);

// The sufficiency graph "充足率グラフ": one bar per balance nutrient against
// guide lines at 50 %, 100 % and 150 %. A tool window beside the main window;
// it stores its position when it closes.
class SufficiencyGraphWindow : public AuxiliaryWindow {
  Q_OBJECT

 public:
  explicit SufficiencyGraphWindow(QWidget* parent = nullptr);

  // Clears the plot and draws it again from the last calculation.
  void DrawGraph();

 signals:
  // The window was closed (by its close box, the view menu or the exit).
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* PicGraph = nullptr;
};
