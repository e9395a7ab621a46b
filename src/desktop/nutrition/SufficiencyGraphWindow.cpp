// SPDX-License-Identifier: GPL-3.0-or-later
#include "nutrition/SufficiencyGraphWindow.h"

#include <QLabel>
#include <QPainter>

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

// The nutrient labels under the bars, with their left edges in twips.
struct BarLabel {
  const char16_t* text;
  int left;
};
constexpr BarLabel kBarLabels[kNutrientCount] = {{u"D M", 225},  {u"C P", 676},  {u"DCP", 1131},
                                                 {u"TDN", 1560}, {u"D E", 2022}, {u"M E", 2468},
                                                 {u"Ca", 2910},  {u"P", 3360}};
constexpr int kBarLabelTop = 1800;  // twips

// The bars as a screen reader reads them: "DM 87.4%, CP 111.2%, …".
QString SufficiencyText(const SufficiencyRates& rates) {
  QStringList bars;
  for (int i = 1; i <= kNutrientCount; ++i) {
    const QString nutrient = QString::fromUtf16(kBarLabels[i - 1].text).remove(u' ');
    bars << u"%1 %2%"_s.arg(nutrient, QString::number(rates[i], 'f', 1));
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
  // The graph takes the focus, so its rates (its description) are read by keyboard.
  PicGraph->setFocusPolicy(Qt::StrongFocus);
  PicGraph->setAccessibleDescription(SufficiencyText(store().Supply.Sufficiency));
  for (const BarLabel& label : kBarLabels) {
    auto* text = new QLabel(QString::fromUtf16(label.text), this);
    text->setFont(GothicFont(9));
    text->adjustSize();
    text->move(TwipsPoint(label.left, kBarLabelTop));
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
