// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/PreviewWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "core/Mask.h"
#include "core/Platform.h"
#include "reports/PainterReportSurface.h"
#include "reports/PrintCommands.h"
#include "reports/TextReportSurface.h"
#include "widgets/Controls.h"
#include "widgets/Fonts.h"
#include "widgets/Placement.h"
#include "widgets/Twips.h"

using namespace Qt::StringLiterals;

namespace {

// The three zoom levels, smallest first.
constexpr std::array<float, 3> kZooms = {0.6f, 0.75f, 1.0f};

int ZoomIndex(float zoom) {
  const auto found = std::find(kZooms.begin(), kZooms.end(), zoom);
  return found == kZooms.end() ? 0 : static_cast<int>(found - kZooms.begin());
}

// All in twips.
constexpr double kToolbarHeight = 400;
constexpr int kButtonTop = 45;
constexpr int kButtonHeight = 315;
constexpr int kWideButton = 1095;
constexpr int kNarrowButton = 615;
// The page's place in the frame when not scrolled, and the room a scroll
// bar leaves beyond the page's far edge.
constexpr double kPageMargin = 100;
constexpr double kScrollSlack = 250;

// Below this outer width and height a kept size is not used.
constexpr double kSmallestKeptWidth = 2000;
constexpr double kSmallestKeptHeight = 1000;

const QColor kFrameColour(64, 64, 64);

// Where the note on a scaled-down page starts in the toolbar.
constexpr int kFitNoteLeft = 5895;

void FillWith(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

int Round(double value) { return static_cast<int>(std::lround(value)); }

// Sets a bar's range in twips for a page `page` long in a frame `frame`
// long: the page's far edge can come 150 twips inside the frame.
void SetScrollRange(QScrollBar* bar, double page, double frame) {
  const int maximum = Round(page - frame + kScrollSlack);
  bar->setRange(0, maximum);
  bar->setSingleStep(Round(maximum * 0.05));
  bar->setPageStep(Round(frame));
  bar->setValue(0);
}

}  // namespace

PreviewWindow::Place PreviewWindow::lastPlace_;

PreviewWindow::PreviewWindow(ReportKind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
  setObjectName(u"FrmPreview"_s);
  setWindowTitle(u"Preview"_s);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(GothicFont(9));
  CreateControls();
  PlaceWindow();
  zoom_ = kZooms[0];
  PreviewLayout();
  PreviewDraw();
}

void PreviewWindow::ForgetPlace() { lastPlace_ = Place(); }

void PreviewWindow::CreateControls() {
  PicFrame = new QWidget(this);
  PicFrame->setObjectName(u"PicFrame"_s);
  FillWith(PicFrame, kFrameColour);
  PicFrame->installEventFilter(this);

  PicPreview = new QLabel(PicFrame);
  PicPreview->setObjectName(u"PicPreview"_s);
  PicPreview->setAccessibleName(u"印刷イメージ"_s);
  FillWith(PicPreview, Qt::white);
  PicPreview->setFocusPolicy(Qt::ClickFocus);
  PicPreview->installEventFilter(this);

  Hscrl = new QScrollBar(Qt::Horizontal, this);
  Hscrl->setObjectName(u"Hscrl"_s);
  Vscrl = new QScrollBar(Qt::Vertical, this);
  Vscrl->setObjectName(u"Vscrl"_s);
  connect(Hscrl, &QScrollBar::valueChanged, this,
          [this](int x) { PicPreview->move(TwipsToPixelsX(kPageMargin - x), PicPreview->y()); });
  connect(Vscrl, &QScrollBar::valueChanged, this,
          [this](int y) { PicPreview->move(PicPreview->x(), TwipsToPixelsY(kPageMargin - y)); });

  PicMenu = new QWidget(this);
  PicMenu->setObjectName(u"PicMenu"_s);
  FillWith(PicMenu, QApplication::palette("QMenu").color(QPalette::Window));
  PicMenu->setFont(GothicFont(9));
  const auto addButton = [this](const QString& name, int left, int width, const QString& caption) {
    auto* button =
        AddControl<QPushButton>(PicMenu, name, {left, kButtonTop, width, kButtonHeight}, caption);
    button->setAutoDefault(false);
    return button;
  };
  CmdSettei = addButton(u"CmdSettei"_s, 120, kWideButton, u"印刷設定"_s);
  CmdPrint = addButton(u"CmdPrint"_s, 1320, kWideButton, u"印刷"_s);
  CmdQuit = addButton(u"CmdQuit"_s, 2520, kWideButton, u"閉じる"_s);
  CmdZoom[0] = addButton(u"CmdZoom(0)"_s, 3720, kNarrowButton, u"拡大"_s);
  CmdZoom[1] = addButton(u"CmdZoom(1)"_s, 4440, kNarrowButton, u"縮小"_s);
  LblZoom =
      AddControl<QLabel>(PicMenu, u"LblZoom"_s, {5160, kButtonTop, 615, kButtonHeight}, u"100%"_s);
  LblZoom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblZoom->setIndent(3);  // pixels off the right border
  LblZoom->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  LblZoom->setLineWidth(1);
  FillWith(LblZoom, LblZoom->palette().color(QPalette::Base));
  LblFit =
      AddControl<QLabel>(PicMenu, u"LblFit"_s, {kFitNoteLeft, kButtonTop, 6000, kButtonHeight});
  LblFit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  connect(CmdSettei, &QPushButton::clicked, this, &PreviewWindow::OnSettei);
  connect(CmdPrint, &QPushButton::clicked, this, &PreviewWindow::OnPrint);
  connect(CmdQuit, &QPushButton::clicked, this, &QDialog::reject);
  connect(CmdZoom[0], &QPushButton::clicked, this,
          [this] { SetZoom(kZooms[std::min(ZoomIndex(zoom_) + 1, 2)]); });
  connect(CmdZoom[1], &QPushButton::clicked, this,
          [this] { SetZoom(kZooms[std::max(ZoomIndex(zoom_) - 1, 0)]); });
}

// Where it was last closed, or over the main window; a kept size too small
// to be of use gives way to the main window's.
void PreviewWindow::PlaceWindow() {
  QRect main;
  if (const QWidget* mainWindow = MainWindowWidget()) {
    main = mainWindow->frameGeometry();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    main = screen->availableGeometry();
  }
  const Place& last = lastPlace_;
  const double top = last.top > 0 ? last.top : PixelsToTwipsY(main.top());
  const double left = last.left > 0 ? last.left : PixelsToTwipsX(main.left());
  const double width = last.width > kSmallestKeptWidth ? last.width : PixelsToTwipsX(main.width());
  const double height =
      last.height > kSmallestKeptHeight ? last.height : PixelsToTwipsY(main.height());
  PlaceFrame(this, OnScreen(TwipsRect(left, top, width, height)));
}

// A frame kept from another screen layout is brought back whole onto the
// screen it is mostly on: made no larger than that screen's free area and
// moved inside it.
QRect PreviewWindow::OnScreen(const QRect& frame) {
  const QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return frame;
  const QRect free = screen->availableGeometry();
  QRect placed(frame.topLeft(), frame.size().boundedTo(free.size()));
  placed.moveLeft(std::clamp(placed.left(), free.left(), free.right() + 1 - placed.width()));
  placed.moveTop(std::clamp(placed.top(), free.top(), free.bottom() + 1 - placed.height()));
  return placed;
}

void PreviewWindow::PreviewLayout() {
  const double width = PixelsToTwipsX(this->width());
  const double height = PixelsToTwipsY(this->height());
  // Both bars are as thick as the system's vertical scroll bar.
  const double barThickness =
      style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Vscrl) * TwipsPerPixelX();

  PicMenu->setGeometry(TwipsRect(0, 0, width, kToolbarHeight));
  const double menuHeight = kToolbarHeight;

  const QSizeF printable = platform().PrintableSizeTwips();
  const double pageWidth = zoom_ * printable.width();
  const double pageHeight = zoom_ * printable.height();

  const bool vertical = pageHeight > height - menuHeight - kPageMargin;
  const bool horizontal = pageWidth > width - kPageMargin;
  const double v = vertical ? barThickness : 0;
  const double h = horizontal ? barThickness : 0;

  const double frameWidth = std::max(width - v, 0.0);
  const double frameHeight = std::max(height - menuHeight - h, 0.0);
  PicFrame->setGeometry(TwipsRect(0, menuHeight, frameWidth, frameHeight));

  Vscrl->setGeometry(TwipsRect(width - v, menuHeight, v, frameHeight));
  Vscrl->setVisible(vertical);
  if (vertical) SetScrollRange(Vscrl, pageHeight, frameHeight);
  Hscrl->setGeometry(TwipsRect(0, height - h, frameWidth, h));
  Hscrl->setVisible(horizontal);
  if (horizontal) SetScrollRange(Hscrl, pageWidth, frameWidth);

  PicPreview->setGeometry(TwipsRect(kPageMargin, kPageMargin, pageWidth, pageHeight));

  CmdZoom[1]->setEnabled(zoom_ != kZooms.front());
  CmdZoom[0]->setEnabled(zoom_ != kZooms.back());
  LblZoom->setText(FormatSingleMask(zoom_ * 100, u"###%"));
}

// The report is drawn afresh with the printer's fonts scaled by the zoom, on
// a white page the size of the printable area scaled alike, and fitted to it
// as the printer fits it; a report scaled down to fit is said so.
void PreviewWindow::PreviewDraw() {
  const qreal ratio = devicePixelRatioF();
  QPixmap page(PicPreview->size() * ratio);
  page.setDevicePixelRatio(ratio);
  page.fill(Qt::white);
  double scale = 1;
  {
    PainterReportSurface surface(&page, QRectF(QPointF(0, 0), QSizeF(PicPreview->size())));
    PrintChosenReport(kind_, surface, PageFontSizes());
    scale = surface.FitScale();
    surface.Paint();
  }
  PicPreview->setPixmap(page);
  // The page's text, line by line, for a screen reader.
  TextReportSurface text;
  PrintChosenReport(kind_, text, PageFontSizes());
  PicPreview->setAccessibleDescription(text.Lines().join(u'\n'));
  fitScale_ = scale;
  LblFit->setText(
      scale < 1 ? u"用紙に合わせて %1% に縮小"_s.arg(static_cast<int>(std::floor(scale * 100)))
                : QString());
}

ReportFontSizes PreviewWindow::PageFontSizes() const {
  return {kPrinterFontSizes.title * zoom_, kPrinterFontSizes.body * zoom_};
}

void PreviewWindow::SetZoom(float zoom) {
  zoom_ = zoom;
  PreviewLayout();
  PreviewDraw();
}

void PreviewWindow::OnSettei() {
  platform().ShowPrintSetup();
  PreviewLayout();
  PreviewDraw();
}

// The page on screen stays as it is; the user is told where the report went
// (a failure has been told already).
void PreviewWindow::OnPrint() {
  const PrintOutcome outcome = PrintReportOnPrinter(kind_);
  if (!outcome.sent) return;
  platform().ShowMessage(PrintSentText(outcome), u"Ruvo Win"_s, MsgButtons::Ok,
                         MsgIcon::Information);
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PreviewLayout();
  PicPreview->setFocus();
}

// A click on the page steps the zoom up, from 100 % back to 60 %; the wheel
// over the frame scrolls the page up and down.
bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PicPreview && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool onPage = PicPreview->rect().contains(mouse->position().toPoint());
    if (mouse->button() == Qt::LeftButton && onPage) {
      SetZoom(kZooms[(ZoomIndex(zoom_) + 1) % kZooms.size()]);
      return true;
    }
  }
  if (event->type() == QEvent::Wheel && Vscrl->isVisible()) {
    QCoreApplication::sendEvent(Vscrl, event);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// However it closes, the window keeps its place and size for the next time.
void PreviewWindow::done(int result) {
  const QRect outer = frameGeometry();
  lastPlace_ = {PixelsToTwipsY(outer.top()), PixelsToTwipsX(outer.left()),
                PixelsToTwipsX(outer.width()), PixelsToTwipsY(outer.height())};
  QDialog::done(result);
}
