// SPDX-License-Identifier: GPL-3.0-or-later
#include "feeds/FeedDisplayDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/Components.h"
#include "core/Mask.h"
#include "core/Store.h"
#include "core/Text.h"
#include "widgets/Controls.h"
#include "widgets/KeyPreview.h"
#include "widgets/Placement.h"
#include "widgets/Twips.h"

using namespace Qt::StringLiterals;

namespace {

// The dialog's inner area, in twips.
constexpr int kClientWidth = 3480;
constexpr int kClientHeight = 3540;

// Two columns of six rows: a title, then the value in a bordered box.
constexpr int kRowsPerColumn = 6;
constexpr int kTitleLeft[2] = {240, 1860};
// A title ends where its value box begins (240 + 480 = 720), and the right-hand boxes end at 2340
// + 900 = 3240, leaving a 240 margin inside the width of 3480.
constexpr int kValueLeft[2] = {720, 2340};
constexpr int kTitleWidth = 480;
constexpr int kValueWidth = 900;
constexpr int kFirstRowTop = 780;
constexpr int kRowPitch = 360;
constexpr int kRowHeight = 285;

// Components count from 1 and fill the left column first. Component 8 gives column 7 / 6 = 1 and
// row 7 % 6 = 1, so its top is 780 + 360 = 1140.
QRect RowTwips(int component, const int (&left)[2], int width) {
  const int column = (component - 1) / kRowsPerColumn;
  const int row = (component - 1) % kRowsPerColumn;
  return {left[column], kFirstRowTop + row * kRowPitch, width, kRowHeight};
}

// A ration value as the user reads it: a leading blank, at most two decimals.
QString ValueText(float value) { return FormatSingleMask(value, u" ##0.0#"); }

}  // namespace

FeedDisplayDialog::FeedDisplayDialog(const RationSlot& shown, QWidget* parent) : QDialog(parent) {
  SetUpFixedWindow(this, u"FrmFoodShow"_s, u"飼料成分値"_s, {kClientWidth, kClientHeight});

  auto* name = AddControl<QLabel>(this, u"LblValue(0)"_s, {240, 120, 3000, 480}, shown.Name);
  name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  name->setWordWrap(true);

  // Index 0 is skipped because LblValue(0) is the name; LblValue(i) then matches Values[i].
  for (int i = 1; i <= kComponentCount; ++i) {
    AddControl<QLabel>(this, QString(), RowTwips(i, kTitleLeft, kTitleWidth), ComponentCaption(i));
    auto* value =
        AddControl<QLabel>(this, u"LblValue(%1)"_s.arg(i), RowTwips(i, kValueLeft, kValueWidth),
                           ValueText(shown.Values[i]));
    value->setFrameStyle(QFrame::Box | QFrame::Plain);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Qt takes the indent in pixels, hence the conversion; it keeps the right-aligned digits off
    // the frame.
    value->setIndent(TwipsToPixelsX(45));
  }

  // The last row ends at 780 + 5 * 360 + 285 = 2865, so a top of 3000 clears it. A change to the
  // row pitch or height must keep this gap.
  auto* ok = AddControl<QPushButton>(this, u"CmdOk"_s, {(kClientWidth - 855) / 2, 3000, 855, 375},
                                     u"&OK"_s);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  ok->setFocus();

  new KeyPreview(this, [this](QWidget*, QKeyEvent* event) { return PreviewKeyPress(event); });
  PlaceFromMain(this, 800, 3000);
}

// Enter and Escape close the display wherever the focus is.
bool FeedDisplayDialog::PreviewKeyPress(QKeyEvent* event) {
  // Key_Return is the main key and Key_Enter the keypad one, so both are needed. Other keys return
  // false and stay unhandled here.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: accept(); return true;
    case Qt::Key_Escape: reject(); return true;
    default: return false;
  }
}
