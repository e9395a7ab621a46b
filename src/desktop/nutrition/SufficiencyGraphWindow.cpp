// SPDX-License-Identifier: GPL-3.0-or-later
#include "nutrition/SufficiencyGraphWindow.h"

#include <QLabel>
#include <QPainter>

#include "core/Components.h"
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;

namespace {

// The plot's scale: x 0..800 across, y 0..200 % from the bottom up.
constexpr double kScaleWidth = 800;
constexpr double kScaleHeight = 200;

const QColor kBackground(192, 255, 255);
const QColor kGuideLine(17, 136, 136);
const QColor kFullLine(17, 17, 17);
const QColor kBar(0, 0, 255);

// Plot coordinates to pixels of an area of a given size.
class PlotScale {
 public:
  explicit PlotScale(QSize size) : size_(size) {}
  int x(double x) const { return qRound(x * size_.width() / kScaleWidth); }
  int y(double y) const { return qRound((kScaleHeight - y) * size_.height() / kScaleHeight); }

 private:
  QSize size_;
};

// The plot area: it paints the graph from the last calculation each time it
// is painted, so the graph survives being covered and uncovered.
class SufficiencyPlot : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintSufficiencyGraph(painter, size(), store().Supply.Sufficiency);
  }
};

// The left edges of the nutrient captions under the bars, in twips.
constexpr int kBarLabelLefts[kNutrientCount] = {225, 676, 1131, 1560, 2022, 2468, 2910, 3360};
constexpr int kBarLabelTop = 1800;  // twips

// The bars as a screen reader reads them: "DM 87.4%, CP 111.2%, …".
QString SufficiencyText(const SufficiencyRates& rates) {
  QStringList bars;
  for (int i = 1; i <= kNutrientCount; ++i) {
    bars << u"%1 %2%"_s.arg(ComponentName(i), QString::number(rates[i], 'f', 1));
  }
  return bars.join(u", "_s);
}

}  // namespace

void PaintSufficiencyGraph(QPainter& painter, QSize size, const SufficiencyRates& rates) {
  const PlotScale scale(size);
  painter.fillRect(QRect(QPoint(0, 0), size), kBackground);

  const auto drawLine = [&](double rate, const QColor& color) {
    painter.setPen(color);
    painter.drawLine(scale.x(0), scale.y(rate), scale.x(kScaleWidth), scale.y(rate));
  };
  drawLine(50, kGuideLine);
  drawLine(150, kGuideLine);
  drawLine(100, kFullLine);

  for (int i = 1; i <= kNutrientCount; ++i) {
    if (rates[i] <= 0) continue;
    const double left = 25 + 100 * (i - 1);
    const QPoint top(scale.x(left), scale.y(qMin(rates[i], kScaleHeight)));
    const QPoint bottom(scale.x(left + 50), scale.y(0));
    painter.fillRect(QRect(top, bottom), kBar);
  }
}

SufficiencyGraphWindow::SufficiencyGraphWindow(QWidget* parent)
    : AuxiliaryWindow(parent, u"FrmGraph"_s, u"充足率グラフ"_s, {3855, 1995}, &AppSettings::Gt,
                      &AppSettings::Gl) {
  PicGraph = AddControl<SufficiencyPlot>(this, u"PicGraph"_s, {120, 60, 3615, 1665});
  PicGraph->setAccessibleName(windowTitle());
  PicGraph->setAccessibleDescription(SufficiencyText(store().Supply.Sufficiency));
  for (int n = 1; n <= kNutrientCount; ++n) {
    auto* text = new QLabel(ComponentCaption(n), this);
    text->setFont(GothicFont(9));
    text->adjustSize();
    text->move(TwipsPoint(kBarLabelLefts[n - 1], kBarLabelTop));
  }
}

void SufficiencyGraphWindow::DrawGraph() {
  PicGraph->setAccessibleDescription(SufficiencyText(store().Supply.Sufficiency));
  PicGraph->update();
}

void SufficiencyGraphWindow::closeEvent(QCloseEvent* event) {
  AuxiliaryWindow::closeEvent(event);
  emit closed();
}
