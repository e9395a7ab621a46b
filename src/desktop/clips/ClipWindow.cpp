// SPDX-License-Identifier: GPL-3.0-or-later
#include "clips/ClipWindow.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "core/Platform.h"
#include "core/Store.h"
#include "exchange/CsvExport.h"
#include "widgets/CellGrid.h"
#include "widgets/Controls.h"
#include "widgets/Fonts.h"
#include "widgets/KeyPreview.h"
#include "widgets/Pictures.h"
#include "widgets/Placement.h"
#include "widgets/Twips.h"

using namespace Qt::StringLiterals;

// The drawings of the tool-bar buttons are compiled into this static library;
// registering them here keeps the linker from dropping them. Outside the
// anonymous namespace, since the registration function is declared in the
// enclosing one.
static void RegisterToolBarDrawings() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(clips);
    return true;
  }();
  Q_UNUSED(registered);
}

namespace {

// Layout in twips. The window's size is its inner size; the grids' sizes
// follow from their columns and rows.
constexpr int kMenuBarHeight = 330;
constexpr int kStripTop = kMenuBarHeight + 30;  // under two etched lines
constexpr int kStripHeight = 450;
constexpr int kImageSize = 360;
constexpr int kImageStep = 390;
constexpr int kButtonsTop = kStripTop + kStripHeight + 150;
constexpr int kButtonHeight = 330;
constexpr int kButtonInset = 50;  // a clip button's left edge from its column's
constexpr int kButtonWidth = 500;
constexpr int kGridLeft = 160;
constexpr int kGridTop = kButtonsTop + kButtonHeight + 60;
constexpr int kGridGap = 60;
constexpr int kBottomMargin = 120;
constexpr int kExtraWidth = 320;  // the window beyond GrdClip2
constexpr int kRowHeight = 240;
constexpr int kLabelColumnWidth = 1440;
constexpr int kClipColumnWidth = 600;
constexpr int kLastTopRow = 10;  // GrdClip2 shows 10 of its 20 slot rows

const QString kCaption = u"クリップ"_s;

// The tool-bar images, each doing what its menu item does.
struct ToolBarImage {
  const char16_t* name;
  const char16_t* picture;
  const char16_t* hint;
  const char16_t* menuItem;
};
constexpr ToolBarImage kToolBarImages[] = {{u"imgOpen", u"open", u"開く", u"MnuOpen"},
                                           {u"imgSave", u"save", u"保存", u"MnuSave"},
                                           {u"imgClip", u"clip", u"クリップ", u"MnuCopy"},
                                           {u"imgClear", u"clear", u"消去", u"MnuClear"},
                                           {u"imgClose", u"close", u"閉じる", u"MnuClose"}};

// A tool-bar image button: its pressed picture while a mouse button is held
// down on it, its normal one otherwise. A left click runs its command, and
// moving the pointer over it tells its name.
class ToolImage : public QLabel {
  Q_OBJECT

 public:
  ToolImage(const QString& picture, QWidget* parent) : QLabel(parent), picture_(picture) {
    InstallAccessibleFactory();
    setMouseTracking(true);
    // Reached with Tab and pressed with Space or Enter, as a button is; a
    // click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
  }

 signals:
  void clicked();
  void pointerOver();

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    normal_ = Drawing(picture_);
    pressed_ = Drawing(picture_ + u"_pressed"_s);
    setPixmap(normal_);
  }
  void mousePressEvent(QMouseEvent*) override { setPixmap(pressed_); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    setPixmap(normal_);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      emit clicked();
    }
  }
  void mouseMoveEvent(QMouseEvent*) override { emit pointerOver(); }
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
      emit clicked();
    else
      QLabel::keyPressEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    QLabel::focusInEvent(event);
    emit pointerOver();  // the hint shows as it does under the pointer
  }
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
  }

 private:
  // Makes every image answer a screen reader as a button; the first one calls it.
  static void InstallAccessibleFactory();
  QPixmap Drawing(const QString& name) const {
    RegisterToolBarDrawings();
    return DrawingAt(u":/clips/"_s + name + u".svg"_s, size());
  }

  QString picture_;
  QPixmap normal_;
  QPixmap pressed_;
};

// A tool-bar image as a screen reader sees it: a button, named by its hint
// (its accessible name), that a reader can press.
class ToolImageAccessible : public QAccessibleWidget {
 public:
  explicit ToolImageAccessible(ToolImage* image) : QAccessibleWidget(image, QAccessible::Button) {}

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction()) emit static_cast<ToolImage*>(widget())->clicked();
  }
};

QAccessibleInterface* CreateToolImageAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(ToolImage::staticMetaObject.className())) return nullptr;
  auto* image = qobject_cast<ToolImage*>(object);
  return image ? new ToolImageAccessible(image) : nullptr;
}

void ToolImage::InstallAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(CreateToolImageAccessible);
    return true;
  }();
  Q_UNUSED(installed);
}

// A clip button "1" to "8": releasing any mouse button over it tells the
// keyboard modifiers held at that moment.
class ClipButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 signals:
  void releasedOver(Qt::KeyboardModifiers modifiers);

 protected:
  // Every button's press is taken, so that its release comes back here.
  void mousePressEvent(QMouseEvent* event) override {
    QPushButton::mousePressEvent(event);
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QPushButton::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint())) emit releasedOver(event->modifiers());
  }
};

// An etched separator across the window: one pixel of the button shadow or
// the highlight colour.
void AddLine(QWidget* window, const QString& name, int pixelTop, QPalette::ColorRole role) {
  auto* line = new QWidget(window);
  line->setObjectName(name);
  line->setGeometry(0, pixelTop, window->width(), 1);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, palette.color(role));
  line->setPalette(palette);
  line->setAutoFillBackground(true);
}

// A grid of the clips' columns. Its small font lets a milk yield such as
// "30.0 kg" or a cost such as "1137.5" fit a clip's narrow column whole.
CellGrid* AddGrid(QWidget* window, const QString& name, int rows) {
  auto* grid = new CellGrid(rows, kClipFeedColumns, window);
  grid->setObjectName(name);
  grid->setFont(GothicFont(7.5));
  grid->setRowHeight(TwipsToPixelsY(kRowHeight));
  grid->setColumnWidth(0, TwipsToPixelsX(kLabelColumnWidth));
  for (int column = 1; column < kClipFeedColumns; ++column) {
    grid->setColumnWidth(column, TwipsToPixelsX(kClipColumnWidth));
    grid->setColumnAlignment(column, Qt::AlignRight);
  }
  return grid;
}

// The captions a screen reader gives a clip grid's columns: the label column,
// then the clips by number (the first row of the value grid shows each
// clip's milk yield, a value rather than a caption).
QStringList ClipColumnHeaders(const QString& labels) {
  QStringList headers{labels};
  for (int clip = 1; clip < kClipFeedColumns; ++clip) headers << u"クリップ %1"_s.arg(clip);
  return headers;
}

// The width of a grid's columns without their lines.
int ColumnsWidth(const CellGrid* grid) {
  int width = 0;
  for (int column = 0; column < grid->columnCount(); ++column) width += grid->columnWidth(column);
  return width;
}

FileDialogRequest ClipFileRequest(const QString& title) {
  FileDialogRequest request;
  request.title = title;
  request.filter = u"Clipファイル(RVC)|*.rvc|全てのファイル|*.*|"_s;
  request.defaultExt = u"RVC"_s;
  return request;
}

void ShowFileError(const QString& text) {
  platform().ShowMessage(text, u"File Error"_s, MsgButtons::Ok, MsgIcon::None);
}

void BringMainWindowToFront() {
  QWidget* main = MainWindowWidget();
  if (!main) return;
  main->raise();
  main->activateWindow();
}

}  // namespace

ClipWindow::ClipWindow(QWidget* parent) : QWidget(parent) {
  CreateGrids();
  const int bottom = GrdClip2->geometry().bottom() + 1;
  SetUpFixedWindow(
      this, u"FrmClip"_s, kCaption,
      {PixelsToTwipsX(GrdClip2->width()) + kExtraWidth, PixelsToTwipsY(bottom) + kBottomMargin},
      WindowKind::Tool);
  setMouseTracking(true);
  CreateMenus();
  CreateToolBar();
  CreateClipButtons();

  new KeyPreview(this,
                 [this](QWidget* control, QKeyEvent* event) { return OnKeyPress(control, event); });

  ShowClipOption();
  ShowClips();
  PlaceFrame(this, TwipsPoint(store().Settings.Cl, store().Settings.Ct));
}

// GrdClip is as wide as its columns plus 9 pixels and as high as its rows
// plus 11; GrdClip2 adds a scroll bar and one pixel and 15 twips to the
// width and 8 twips to the height, so that 10 of its 20 rows show.
void ClipWindow::CreateGrids() {
  GrdClip = AddGrid(this, u"GrdClip"_s, kClipValueRows);
  GrdClip->setAccessibleName(u"クリップの比較"_s);
  GrdClip->setColumnHeaders(ClipColumnHeaders(u"項目"_s));
  GrdClip->setViewSize({ColumnsWidth(GrdClip) + 9, kClipValueRows * GrdClip->rowHeight() + 11});
  GrdClip->move(TwipsPoint(kGridLeft, kGridTop));
  for (int row = 1; row < kClipValueRows; ++row) GrdClip->setText(row, 0, ClipRowLabel(row));

  GrdClip2 = AddGrid(this, u"GrdClip2"_s, kSlotCount);
  GrdClip2->setAccessibleName(u"クリップの給与量"_s);
  GrdClip2->setFixedRows(0);
  GrdClip2->setColumnHeaders(ClipColumnHeaders(u"給与飼料"_s));
  GrdClip2->setViewSize({GrdClip->width() + GrdClip2->scrollBarWidth() + 1 + TwipsToPixelsX(15),
                         TwipsToPixelsY(PixelsToTwipsY(GrdClip->height()) + 8)});
  GrdClip2->move(GrdClip->x(), GrdClip->geometry().bottom() + 1 + TwipsToPixelsY(kGridGap));

  // The slot grid scrolls no further than its last ten rows when its
  // current cell moves.
  connect(GrdClip2, &CellGrid::currentCellChanged, this, [this] {
    if (GrdClip2->topRow() > kLastTopRow) GrdClip2->setTopRow(kLastTopRow);
  });

  // The current cells start at the first cell that is not fixed.
  GrdClip->setCurrentCell(1, 1);
  GrdClip2->setCurrentCell(0, 1);
}

void ClipWindow::CreateMenus() {
  auto* menuBar = new QMenuBar(this);
  menuBar->setGeometry(0, 0, width(), TwipsToPixelsY(kMenuBarHeight));
  const auto add = [this](QMenu* menu, const QString& name, const QString& caption, auto command) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, command);
  };
  QMenu* file = menuBar->addMenu(u"ファイル(&F)"_s);
  add(file, u"MnuOpen"_s, u"開く(&O)"_s, &ClipWindow::LoadClips);
  add(file, u"MnuSave"_s, u"保存(&S)"_s, &ClipWindow::SaveClips);
  add(file, u"MnuCsvClips"_s, u"CSVへ書出(&E)..."_s, [this] { ExportClipsCommand(clips_); });
  file->addSeparator();
  add(file, u"MnuClose"_s, u"閉じる(&X)"_s, &QWidget::close);
  QMenu* edit = menuBar->addMenu(u"編集(&E)"_s);
  add(edit, u"MnuCopy"_s, u"クリップボードへ(&C)"_s, &ClipWindow::CopyClips);
  add(edit, u"MnuClear"_s, u"クリア(&L)"_s, &ClipWindow::ClearAllClips);
}

// The strip under the menu bar between two etched lines above and two below.
void ClipWindow::CreateToolBar() {
  const int stripTop = TwipsToPixelsY(kStripTop);
  const int stripBottom = TwipsToPixelsY(kStripTop + kStripHeight);
  AddLine(this, u"lineSikiri(0)"_s, stripTop - 2, QPalette::Dark);
  AddLine(this, u"lineSikiri(1)"_s, stripTop - 1, QPalette::Light);
  AddLine(this, u"lineSikiri(2)"_s, stripBottom, QPalette::Dark);
  AddLine(this, u"lineSikiri(3)"_s, stripBottom + 1, QPalette::Light);

  auto* strip = AddControl<QWidget>(this, u"picMenu"_s,
                                    {0, kStripTop, qRound(PixelsToTwipsX(width())), kStripHeight});
  strip->setMouseTracking(true);  // moves over the strip reach the window
  lblChip = AddControl<QLabel>(strip, u"lblChip"_s, {5700, 90, 1140, 270});
  QFont underlined = GothicFont(9.75);
  underlined.setUnderline(true);
  lblChip->setFont(underlined);

  int left = 60;
  for (const ToolBarImage& image : kToolBarImages) {
    auto* img = AddControl<ToolImage>(strip, QString::fromUtf16(image.name),
                                      {left, 45, kImageSize, kImageSize},
                                      QString::fromUtf16(image.picture));
    QAction* action = findChild<QAction*>(QString::fromUtf16(image.menuItem));
    connect(img, &ToolImage::clicked, action, &QAction::trigger);
    const QString hint = QString::fromUtf16(image.hint);
    img->setAccessibleName(hint);
    connect(img, &ToolImage::pointerOver, lblChip, [this, hint] { lblChip->setText(hint); });
    left += kImageStep;
  }

  cboClip = AddControl<QComboBox>(strip, u"cboClip"_s, {2040, 60, 1020, 330});
  cboClip->addItems({u"要求量"_s, u"給与量"_s, u"充足率"_s});
  cboClip->setCurrentIndex(kSufficiency - 1);
  cboClip->setAccessibleName(u"表示する値"_s);
  connect(cboClip, &QComboBox::currentIndexChanged, this, &ClipWindow::OnKindChosen);

  ChkClip = AddControl<QCheckBox>(strip, u"ChkClip"_s, {3150, 75, 2520, 300},
                                  u"給与量を上にしてコピー"_s);
  connect(ChkClip, &QCheckBox::clicked, this,
          [](bool checked) { store().Settings.ClipOption = checked ? 1 : 0; });
}

// Each button stands over its column of GrdClip, 50 twips in from the
// column's left edge; the reminder of Shift+click stands over column 0.
void ClipWindow::CreateClipButtons() {
  for (int clip = 1; clip <= kClipCount; ++clip) {
    const int left = GrdClip->x() + GrdClip->cellRect(0, clip).x();
    auto* button = AddControl<ClipButton>(
        this, u"CmdClip(%1)"_s.arg(clip),
        {qRound(PixelsToTwipsX(left)) + kButtonInset, kButtonsTop, kButtonWidth, kButtonHeight},
        QString::number(clip));
    button->setFont(GothicFont(9.75, true));
    // Named by what it does; Shift+click clears the clip instead.
    button->setAccessibleName(u"クリップ %1 を取る"_s.arg(clip));
    button->setAccessibleDescription(u"Shift+クリックで消去"_s);
    connect(button, &ClipButton::releasedOver, this, [this, clip](Qt::KeyboardModifiers modifiers) {
      OnClipButtonReleased(clip, modifiers);
    });
  }
  auto* reminder =
      AddControl<QLabel>(this, u"Lbl"_s, {kGridLeft, kButtonsTop - 90, kLabelColumnWidth, 480},
                         u"Shift+Click     Clear"_s);
  reminder->setWordWrap(true);
}

void ClipWindow::ShowClipOption() { ChkClip->setChecked(store().Settings.ClipOption == 1); }

// ---- events ----

void ClipWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closedByUser();
}

void ClipWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  AppSettings& settings = store().Settings;
  settings.Cl = static_cast<float>(PixelsToTwipsX(pos().x()));
  settings.Ct = static_cast<float>(PixelsToTwipsY(pos().y()));
}

void ClipWindow::mouseMoveEvent(QMouseEvent* event) {
  lblChip->clear();
  QWidget::mouseMoveEvent(event);
}

namespace {

// The clip a key stands for, 1 to 8, or 0. With Shift a digit key types a
// sign ("!" on most layouts): the key is then told by its place on the
// keyboard, the X key codes 10 to 17 of the digits 1 to 8.
int ClipOfKey(const QKeyEvent* event) {
  const int key = event->key();
  if (key >= Qt::Key_1 && key <= Qt::Key_8) return key - Qt::Key_0;
  const quint32 code = event->nativeScanCode();
  if ((event->modifiers() & Qt::ShiftModifier) && code >= 10 && code <= 17) return code - 9;
  return 0;
}

}  // namespace

// The keys 1 to 8 take that clip whichever control has the focus, and with
// Shift clear it, as Shift+click on its button does; Esc brings the main
// window to the front. Keys typed into an open menu are the menu's.
bool ClipWindow::OnKeyPress(QWidget* control, QKeyEvent* event) {
  if (qobject_cast<QMenu*>(control)) return false;
  const int key = event->key();
  if (const int clip = ClipOfKey(event)) {
    OnClipButtonReleased(clip, event->modifiers());
    return true;
  }
  if (key == Qt::Key_Escape) {
    BringMainWindowToFront();
    return true;
  }
  return false;
}

// Shift alone clears the clip; any other release takes it.
void ClipWindow::OnClipButtonReleased(int clip, Qt::KeyboardModifiers modifiers) {
  if (IsShiftOnly(modifiers)) {
    ClearClip(clip);
  } else {
    TakeClip(clip);
  }
}

void ClipWindow::OnKindChosen(int index) {
  kind_ = static_cast<ClipKind>(index + 1);
  ShowClips();
}

// ---- clip operations ----

void ClipWindow::TakeClip(int clip) {
  if (clips_.FeedsDiffer() &&
      platform().ShowMessage(u"給与飼料の種類が異なります。\r\n読み込ますか？"_s, u"注意"_s,
                             MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes) {
    return;
  }
  clips_.Take(clip);
  ShowClips();
}

void ClipWindow::ClearClip(int clip) {
  clips_.Clear(clip);
  ShowClips();
}

void ClipWindow::ClearAllClips() {
  if (platform().ShowMessage(u"全部クリアします。\r\nいいですか？"_s, kCaption, MsgButtons::YesNo,
                             MsgIcon::Question) != MsgAnswer::Yes) {
    return;
  }
  clips_.ClearAll();
  ShowClips();
}

void ClipWindow::ShowClips() {
  for (int clip = 1; clip <= kClipCount; ++clip) {
    for (int row = 0; row < kClipValueRows; ++row)
      GrdClip->setText(row, clip, clips_.Value(row, clip, kind_).Text());
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    for (int column = 0; column < kClipFeedColumns; ++column)
      GrdClip2->setText(slot - 1, column, clips_.Feed(slot, column).Shown());
  }
}

// When the clipboard cannot take the text the user is told; the clips stay.
void ClipWindow::CopyClips() {
  if (!platform().PutClipboardText(ClipboardText(clips_, kind_, ChkClip->isChecked()))) {
    platform().ShowMessage(u"クリップボードにコピーできません。"_s, u"Ruvo Win"_s, MsgButtons::Ok,
                           MsgIcon::Exclamation);
  }
}

void ClipWindow::SaveClips() {
  FileDialogRequest request = ClipFileRequest(u"クリップ保存"_s);
  request.initialName = u"新規.RVC"_s;
  request.confirmOverwrite = true;
  const std::optional<QString> path = platform().AskSaveFileName(request);
  if (!path) return;
  if (!SaveClipFile(*path, clips_)) {
    ShowFileError(u"ファイル書込エラー"_s);
    return;
  }
  ShowFilePath(*path);
}

// A file that fails part-way has stored the fields before the failure; the
// user may clear everything, or keep and see what there is.
void ClipWindow::LoadClips() {
  FileDialogRequest request = ClipFileRequest(u"クリップ読込"_s);
  request.fileMustExist = true;
  const std::optional<QString> path = platform().AskOpenFileName(request);
  if (!path) return;
  if (LoadClipFile(*path, clips_)) {
    ShowFilePath(*path);
  } else {
    ShowFileError(u"ファイル読込エラー"_s);
    ClearAllClips();
  }
  ShowClips();
}

void ClipWindow::ShowFilePath(const QString& path) { setWindowTitle(kCaption + u"     "_s + path); }

#include "ClipWindow.moc"
