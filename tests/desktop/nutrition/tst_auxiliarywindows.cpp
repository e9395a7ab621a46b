// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QPainter>
#include <QtTest>
#include <functional>

#include "core/Store.h"
#include "nutrition/Calculation.h"
#include "nutrition/ResultTexts.h"
#include "nutrition/SufficiencyGraphWindow.h"
#include "nutrition/SupplementaryTableWindow.h"
#include "widgets/CellGrid.h"
#include "widgets/Fonts.h"
#include "widgets/Placement.h"
#include "widgets/Twips.h"

using namespace Qt::StringLiterals;

namespace {

// The graph's colours as exact pixel values. QImage::pixel() on an RGB32 image returns an opaque
// ARGB value, which is also what qRgb() makes, so the tests compare the two directly.
const QRgb kBackground = qRgb(192, 255, 255);
const QRgb kGuideLine = qRgb(17, 136, 136);
const QRgb kFullLine = qRgb(17, 17, 17);
const QRgb kBar = qRgb(0, 0, 255);

// qFatal ends the test program when the name is not found, so callers use the result without a
// null check.
template <typename T>
T* Child(QWidget& window, const QString& name) {
  T* child = window.findChild<T*>(name);
  if (!child) qFatal("no control %s", qPrintable(name));
  return child;
}

// Fills a slot in the store directly; nothing is calculated until Recalculate() runs. The array
// has one element more than there are components, and the callers below pass 0 in element 0.
void PutFeed(int slot, const std::array<float, kComponentCount + 1>& values, float amount) {
  RationSlot& s = store().Ration[slot];
  s.Name = u"feed"_s;
  s.Values = values;
  s.Amount = amount;
}

// 10 kg of a basal feed and 12 kg of a production feed for a 600 kg cow.
void CalculateWorkedRation() {
  // Slot 1 counts towards the left (basal) side and slot 11 towards the right (production) side,
  // so moving a feed to the other side changes the table texts expected below.
  store().CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
  PutFeed(1, {0, 88, 10, 5, 50, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40}, 10);
  PutFeed(11, {0, 87, 18, 14, 75, 3.3f, 2.7f, 1.0f, 0.7f, 8, 10, 25, 60}, 12);
  Recalculate();
}

// A new QImage has undefined pixels, so PaintSufficiencyGraph must cover the whole area for the
// image comparisons to be repeatable.
QImage RenderGraph(QSize size, const SufficiencyRates& rates) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  PaintSufficiencyGraph(painter, size, rates);
  return image;
}

// Counts only the exact bar colour; a pixel blended with the background would not match.
bool HasBarPixel(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == kBar) return true;
  return false;
}

// One of the two auxiliary windows, made the way the main window makes it.
struct AuxiliaryKind {
  // The parent passed in owns the window returned. The two positions are pointers to members of
  // AppSettings, so one test body can read and write either window's settings.
  std::function<QWidget*(QWidget* parent)> open;
  AuxiliaryWindow::Position top;
  AuxiliaryWindow::Position left;
};

}  // namespace

// QTest keeps column values by meta-type, which the struct needs for addColumn and QFETCH. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(AuxiliaryKind)

class TestAuxiliaryWindows : public QObject {
  Q_OBJECT

  std::unique_ptr<QWidget> main_;

  // Shared by two _data slots, so each of those tests runs once for the table and once for the
  // graph.
  void AddWindowRows() {
    QTest::addColumn<AuxiliaryKind>("kind");
    QTest::newRow("table") << AuxiliaryKind{
        [](QWidget* p) { return new SupplementaryTableWindow(p); }, &AppSettings::Kt,
        &AppSettings::Kl};
    QTest::newRow("graph") << AuxiliaryKind{
        [](QWidget* p) { return new SufficiencyGraphWindow(p); }, &AppSettings::Gt,
        &AppSettings::Gl};
  }

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  // Runs before each test row. The store is reset first, and the plain widget registered here
  // stands in as the main window that Escape brings forward.
  void init() {
    ResetStore();
    main_ = std::make_unique<QWidget>();
    main_->setWindowTitle(u"乳牛飼料計算"_s);
    main_->setGeometry(400, 300, 300, 200);
    SetMainWindowWidget(main_.get());
  }

  // Also deletes the windows that a test created with new, since they are children of this widget.
  void cleanup() { main_.reset(); }

  void hojoCellTexts_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("NR left") << 1 << 1 << 8.234 << u"8.23( 7.5- 9.5)"_s;
    QTest::newRow("NR left 0") << 1 << 1 << 0.0 << u"0.00( 7.5- 9.5)"_s;
    QTest::newRow("TDN/BW left, literal 0") << 3 << 1 << 1.016 << u"1.02( 0.9- 1.1)"_s;
    QTest::newRow("DCP/W right above 10") << 4 << 2 << 13.254 << u"13.25(12.8-13.8)"_s;
    // Without a range the brackets hold blanks and a dash at the same width, because each limit
    // takes four characters.
    QTest::newRow("DM/BW right, no range") << 2 << 2 << 1.745 << u"1.75(    -    )"_s;
  }

  void hojoCellTexts() {
    QFETCH(int, row);
    QFETCH(int, side);
    QFETCH(double, value);
    // The store is indexed by side and then row, while SupplementaryCellText takes the row first.
    store().Supply.SideIndicators[side][row] = value;
    QTEST(SupplementaryCellText(row, side), "text");
  }

  void tableShowsTheCalculationWhenShownAndFocused() {
    CalculateWorkedRation();
    auto* window = new SupplementaryTableWindow(main_.get());
    window->show();
    CellGrid* grid = Child<CellGrid>(*window, u"GrdHojo"_s);
    // The figures follow from the worked ration. Basal DM is 10 kg x 88 % = 8.8 kg, and 8.8 / 600
    // gives 1.47 %. Basal TDN is 5 kg and DCP 0.5 kg, so N R is (5 - 0.5) / 0.5 = 9.00. DCP/ W
    // divides by the feed's weight: 0.5 / 10 = 5.00 %.
    const QStringList expected[5] = {
        {QString(), u"     基  礎"_s, u"     生  産"_s, u"     合  計"_s},
        {u" N  R"_s, u"9.00( 7.5- 9.5)"_s, u"4.36( 3.8- 4.2)"_s, u"5.42(    -    )"_s},
        {u"D M/BW"_s, u"1.47( 1.4- 1.8)"_s, u"1.74(    -    )"_s, u"3.21( 2.5- 3.5)"_s},
        {u"TDN/BW"_s, u"0.83( 0.9- 1.1)"_s, u"1.50(    -    )"_s, u"2.33(    -    )"_s},
        {u"DCP/ W"_s, u"5.00(    -    )"_s, u"14.00(12.8-13.8)"_s, u"9.91(    -    )"_s}};
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c) QCOMPARE(grid->text(r, c), expected[r][c]);

    // Taking the focus refreshes the cells from the store.
    store().Supply.SideIndicators[Side::Left][SideIndicator::Nr] = 8.234;
    // Sent straight to the grid, so the check does not depend on the window system granting focus;
    // sendEvent returns after the event has been handled.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(grid, &focusIn);
    QCOMPARE(grid->text(1, 1), u"8.23( 7.5- 9.5)"_s);
  }

  void tableLayout() {
    SupplementaryTableWindow window(main_.get());
    QVERIFY(window.testAttribute(Qt::WA_X11NetWmWindowTypeUtility));
    QCOMPARE(window.windowTitle(), u"補助表"_s);
    QCOMPARE(window.size(), TwipsSize(6420, 1380));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // All five rows and four columns show: the cells plus one pixel per grid line.
    const CellGrid& grid = *Child<CellGrid>(window, u"GrdHojo"_s);
    // Four columns have five vertical grid lines and five rows have six horizontal ones, hence the
    // + 5 and + 6 below.
    const int cellsWidth = TwipsToPixelsX(700) + 3 * TwipsToPixelsX(1800);
    QCOMPARE(grid.geometry(),
             QRect(TwipsPoint(120, 60), QSize(cellsWidth + 5, 5 * TwipsToPixelsY(240) + 6)));
    QVERIFY(window.rect().contains(grid.geometry()));
  }

  void graphPainting() {
    // At 800 x 200 pixels one plot unit is one pixel: rate r ends on row 200 - r.
    struct Bar {
      double rate;
      int topRow;  // -1: no bar
    };
    // Element 0 is a filler because nutrients count from 1. A rate of 87.5 ends at 112.5, so its
    // first full row is 113; 250 is cut off at the top edge like 200; zero and negative rates draw
    // nothing.
    const Bar bars[kNutrientCount + 1] = {{},       {87.5, 113}, {0, -1},   {100, 100}, {250, 0},
                                          {-3, -1}, {200, 0},    {150, 50}, {50, 150}};
    SufficiencyRates rates{};
    for (int i = 1; i <= kNutrientCount; ++i) rates[i] = bars[i].rate;
    const QImage image = RenderGraph({800, 200}, rates);

    // The expected pixel where there is no bar: row 100 is the 100 % line, rows 50 and 150 are the
    // 150 % and 50 % lines.
    const auto backdrop = [](int row) {
      return row == 100 ? kFullLine : row == 50 || row == 150 ? kGuideLine : kBackground;
    };
    for (int row = 0; row < 200; ++row) QCOMPARE(image.pixel(0, row), backdrop(row));
    for (int i = 1; i <= kNutrientCount; ++i) {
      // Each nutrient has 100 columns, so the centres are 50, 150 and so on up to 750. Column 0,
      // checked above, lies outside the first bar.
      const int centre = 50 + 100 * (i - 1);
      for (int row = 0; row < 200; ++row) {
        // Bars cover the guide lines: from its top row down, a bar's colour is expected even on
        // rows 100 and 150.
        const bool onBar = bars[i].topRow >= 0 && row >= bars[i].topRow;
        QCOMPARE(image.pixel(centre, row), onBar ? kBar : backdrop(row));
      }
      if (bars[i].topRow < 0) continue;
      // A bar is 51 pixels wide, 25 either side of its centre: the first spans columns 25 to 75.
      // The bottom row is tested because each drawn bar reaches it.
      QCOMPARE(image.pixel(centre - 26, 199), kBackground);
      QCOMPARE(image.pixel(centre - 25, 199), kBar);
      QCOMPARE(image.pixel(centre + 25, 199), kBar);
      QCOMPARE(image.pixel(centre + 26, 199), kBackground);
    }
  }

  void graphWindowFollowsTheCalculation() {
    store().CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
    Recalculate();
    auto* window = new SufficiencyGraphWindow(main_.get());
    window->show();
    QWidget* plot = Child<QWidget>(*window, u"PicGraph"_s);
    // QImage's == also compares the format, so the grabbed image is converted to the one
    // RenderGraph uses.
    const auto shown = [plot] {
      return plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage empty = shown();
    QVERIFY(!HasBarPixel(empty));
    QCOMPARE(empty, RenderGraph(plot->size(), store().Supply.Sufficiency));
    // A screen reader reads the bars from the plot's description.
    QCOMPARE(plot->accessibleName(), u"充足率グラフ"_s);
    QCOMPARE(plot->accessibleDescription(),
             u"DM 0.0%, CP 0.0%, DCP 0.0%, TDN 0.0%, DE 0.0%, ME 0.0%, Ca 0.0%, P 0.0%"_s);

    CalculateWorkedRation();
    // Called after the calculation so that both the picture and the accessible description take
    // the new rates.
    window->DrawGraph();
    const QImage worked = shown();
    QVERIFY(HasBarPixel(worked));
    QCOMPARE(worked, RenderGraph(plot->size(), store().Supply.Sufficiency));
    QCOMPARE(
        plot->accessibleDescription(),
        u"DM 87.4%, CP 111.2%, DCP 119.9%, TDN 99.0%, DE 98.8%, ME 98.5%, Ca 122.7%, P 137.3%"_s);
  }

  void graphLayout() {
    SufficiencyGraphWindow window(main_.get());
    QVERIFY(window.testAttribute(Qt::WA_X11NetWmWindowTypeUtility));
    QCOMPARE(window.windowTitle(), u"充足率グラフ"_s);
    QCOMPARE(window.size(), TwipsSize(3855, 1995));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(Child<QWidget>(window, u"PicGraph"_s)->geometry(), TwipsRect(120, 60, 3615, 1665));
    const QStringList texts = {u"D M"_s, u"C P"_s, u"DCP"_s, u"TDN"_s,
                               u"D E"_s, u"M E"_s, u"Ca"_s,  u"P"_s};
    const int lefts[] = {225, 676, 1131, 1560, 2022, 2468, 2910, 3360};
    // findChildren returns siblings in child order, so the labels must be created in the order of
    // the two lists above.
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    QCOMPARE(labels.size(), texts.size());
    for (int i = 0; i < labels.size(); ++i) {
      QCOMPARE(labels[i]->text(), texts[i]);
      QCOMPARE(labels[i]->pos(), TwipsPoint(lefts[i], 1800));
      QVERIFY(window.rect().contains(labels[i]->geometry()));
    }
  }

  void positionIsKeptAcrossClosing_data() { AddWindowRows(); }

  void positionIsKeptAcrossClosing() {
    QFETCH(AuxiliaryKind, kind);
    store().Settings.*kind.top = 3000;
    store().Settings.*kind.left = 1500;
    QWidget* window = kind.open(main_.get());
    // The string form of SIGNAL is needed because the pointer is a plain QWidget, which has no
    // closed() member to name at compile time.
    QSignalSpy closed(window, SIGNAL(closed()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->pos(), TwipsPoint(1500, 3000));

    window->move(300, 150);
    window->close();
    QCOMPARE(closed.size(), 1);
    // The settings hold floats, so the converted pixel position is cast before the comparison.
    // Closing must only hide the window, as the same object is shown again below.
    QCOMPARE(store().Settings.*kind.top, float(PixelsToTwipsY(150)));
    QCOMPARE(store().Settings.*kind.left, float(PixelsToTwipsX(300)));

    // Opened again, it is where it was closed.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->pos(), QPoint(300, 150));
  }

  void escapeBringsTheMainWindowToTheFront_data() { AddWindowRows(); }

  void escapeBringsTheMainWindowToTheFront() {
    QFETCH(AuxiliaryKind, kind);
    // The main window has to be visible before it can become the active one.
    main_->show();
    QWidget* window = kind.open(main_.get());
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    QWidget* focus = QApplication::focusWidget();
    // The key goes to the focused child, as real typing would, so this also checks that the child
    // lets Escape through to the window's handling.
    QTest::keyClick(focus ? focus : window, Qt::Key_Escape);
    // Activation goes through the window system and may arrive later, so this polls instead of
    // checking once.
    QTRY_COMPARE(QApplication::activeWindow(), main_.get());
    QVERIFY(window->isVisible());
  }
};

// QTEST_MAIN creates the QApplication that widgets require. The moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAuxiliaryWindows)
#include "tst_auxiliarywindows.moc"
