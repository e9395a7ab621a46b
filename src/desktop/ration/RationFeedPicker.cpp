// SPDX-License-Identifier: GPL-3.0-or-later
#include "ration/RationFeedPicker.h"

#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Mask.h"
#include "core/Store.h"
#include "feeds/FeedEditDialog.h"
#include "feeds/FeedLibraryList.h"
#include "feeds/LibraryFeeds.h"
#include "widgets/Fonts.h"
#include "widgets/KeyPreview.h"
#include "widgets/Placement.h"
#include "widgets/Twips.h"

using namespace Qt::StringLiterals;

namespace {

// Where the window stood and how large its client area was when it last
// closed, in pixels; 0 means "not known yet". Kept only while the program runs.
struct RememberedGeometry {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
};

RememberedGeometry& Remembered() {
  static RememberedGeometry geometry;
  return geometry;
}

// A library feed whose dry matter reads as 0 (a blank reads as 0) cannot be
// put into the ration.
bool IsEmptyFeed(const FeedRecord& feed) { return feed.Values[kDM].value_or(0) == 0; }

}  // namespace

RationFeedPicker::RationFeedPicker(int slot, QWidget* parent) : QDialog(parent), slot_(slot) {
  setObjectName(u"FrmKyuyo"_s);
  setWindowTitle(u"給与飼料操作"_s + FormatMask(slot_, u"(00)"));
  setFont(GothicFont(9.75));

  LstFood = new FeedLibraryList(this);
  LstFood->setObjectName(u"LstFood"_s);
  // A little smaller than the window's font, so that the longest name (34
  // bytes) fits the window's first width without a horizontal scroll bar.
  LstFood->setFont(GothicFont(9));
  LstFood->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(LstFood);

  new KeyPreview(this,
                 [this](QWidget* control, QKeyEvent* event) { return OnKeyPress(control, event); });
  CreatePopupMenu();
  connect(LstFood, &QListWidget::itemDoubleClicked, this, &RationFeedPicker::ChooseSelectedFeed);

  PlaceWindow();
}

void RationFeedPicker::CreatePopupMenu() {
  MnuRight = new QMenu(u"右クリックメニュー"_s, this);
  MnuRight->setObjectName(u"MnuRight"_s);
  MnuSelect = MnuRight->addAction(u"飼料選択"_s, this, &RationFeedPicker::ChooseSelectedFeed);
  MnuSelect->setObjectName(u"MnuSelect"_s);
  MnuSeibun = MnuRight->addAction(u"成分値編集"_s, this, &RationFeedPicker::EditSelectedFeed);
  MnuSeibun->setObjectName(u"MnuSeibun"_s);
}

// The place and size of the last closing; on the first opening 200 twips
// below and 2500 twips right of the main window's corner, 3960 x 5640 twips.
// The size is that of the client area.
void RationFeedPicker::PlaceWindow() {
  const RememberedGeometry& last = Remembered();
  const QPoint first = PointFromMain(200, 2500);
  PlaceFrame(this,
             QPoint(last.left > 0 ? last.left : first.x(), last.top > 0 ? last.top : first.y()));
  const QSize firstSize = TwipsSize(3960, 5640);
  resize(last.width > 0 ? last.width : firstSize.width(),
         last.height > 0 ? last.height : firstSize.height());
}

// The list can only be scrolled once it has its size.
void RationFeedPicker::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const int top = std::clamp<int>(store().KyuyoTopIndex, 0, kFeedCount - 1);
  LstFood->scrollToItem(LstFood->item(top), QAbstractItemView::PositionAtTop);
}

void RationFeedPicker::done(int result) {
  Remembered() = {y(), x(), width(), height()};
  store().KyuyoTopIndex = static_cast<std::int16_t>(TopRow());
  QDialog::done(result);
}

bool RationFeedPicker::OnKeyPress(QWidget* control, QKeyEvent* event) {
  if (control->window() != this) return false;
  switch (event->key()) {
    case Qt::Key_Escape: reject(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: ChooseSelectedFeed(); return true;
    default: return false;
  }
}

bool RationFeedPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LstFood->viewport() && event->type() == QEvent::MouseButtonPress)
    return OnListMousePress(static_cast<QMouseEvent*>(event));
  return QDialog::eventFilter(watched, event);
}

// A right press selects the entry under the pointer first, so that the popup
// acts on the feed the user pointed at; below the last entry it keeps the
// selection.
bool RationFeedPicker::OnListMousePress(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (const QListWidgetItem* item = LstFood->itemAt(event->position().toPoint()))
      LstFood->SelectCode(LstFood->row(item) + 1);
    const int selected = LstFood->SelectedCode();
    MnuSelect->setEnabled(selected > 0 && !IsEmptyFeed(store().FeedTable[selected]));
    MnuRight->popup(event->globalPosition().toPoint());
    return true;
  }
  if (event->button() == Qt::LeftButton && IsShiftOnly(event->modifiers())) {
    if (const QListWidgetItem* item = LstFood->itemAt(event->position().toPoint()))
      LstFood->SelectCode(LstFood->row(item) + 1);
    EditSelectedFeed();
    return true;
  }
  return false;
}

void RationFeedPicker::ChooseSelectedFeed() {
  const int code = LstFood->SelectedCode();
  if (code == 0 || IsEmptyFeed(store().FeedTable[code])) return;
  PutLibraryFeedIntoSlot(code, slot_);
  accept();
}

// The edit dialog may change or free the feed; its entry is rewritten from
// the library afterwards.
void RationFeedPicker::EditSelectedFeed() {
  const int code = LstFood->SelectedCode();
  if (code == 0) return;
  FeedEditDialog(code, store().FeedTable[code], this).exec();
  LstFood->RewriteEntry(code);
  LstFood->SelectCode(code);
}

int RationFeedPicker::TopRow() const { return std::max(0, LstFood->indexAt(QPoint(0, 0)).row()); }
