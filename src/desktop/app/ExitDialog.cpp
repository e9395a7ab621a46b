// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ExitDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "core/Store.h"
#include "feeds/FeedFile.h"
#include "feeds/FeedFileCommands.h"
#include "widgets/Controls.h"
#include "widgets/Fonts.h"
#include "widgets/Pictures.h"
#include "widgets/Placement.h"

using namespace Qt::StringLiterals;

namespace {

// An option button whose caption wraps onto further lines when it is wider
// than the button, with the indicator centred on the left.
class WrappingRadioButton : public QRadioButton {
 public:
  WrappingRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

    const QRect label = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
      flags |= Qt::TextHideMnemonic;
    painter.drawItemText(label, flags, option.palette, isEnabled(), text(), QPalette::WindowText);

    if (option.state & QStyle::State_HasFocus) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = painter.fontMetrics().boundingRect(label, flags, text()).adjusted(-1, 0, 1, 0);
      painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
  }
};

// A message line: top-left aligned, wrapping onto further lines. Smaller
// than the window's font, so that a question of 18 characters ends on its
// first line.
QLabel* AddMessageLabel(QWidget* parent, const QString& name, const QRect& twips) {
  auto* label = AddControl<QLabel>(parent, name, twips);
  label->setFont(GothicFont(8.25));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  return label;
}

}  // namespace

ExitDialog::ExitDialog(QWidget* parent) : QDialog(parent) {
  SetUpFixedWindow(this, u"frmEnd"_s, u"Ruvo Win32 の終了"_s, {3930, 2085}, WindowKind::Tool);

  AddPicture(this, u"imgCow"_s, {120, 120, 480, 480}, Picture::Cow);

  lblEnd = AddMessageLabel(this, u"lblEnd"_s, {720, 240, 3135, 495});
  lblEnd->setText(u"次の方法で終了してもよろしいですか？"_s);
  // The second message line lies under the options: created before them so
  // that they are drawn over it. It is as wide as the first, for a question
  // as long.
  lblHidden = AddMessageLabel(this, u"lblHidden"_s, {720, 840, 3135, 615});
  optEnd1 = AddControl<WrappingRadioButton>(this, u"optEnd1"_s, {840, 600, 3015, 495},
                                            u"飼料成分ファイルを更新後、終了する。(&S)"_s);
  // As wide as the first option: the caption does not fit on one line of
  // 2535 twips in the Gothic font here, and the option has room for one line.
  optEnd0 = AddControl<WrappingRadioButton>(this, u"optEnd0"_s, {840, 1200, 3015, 255},
                                            u"更新せずに終了する。(&Q)"_s);
  cmdOk = AddControl<QPushButton>(this, u"cmdOk"_s, {960, 1680, 975, 300}, u"&OK"_s);
  cmdOk->setDefault(true);
  cmdCancel = AddControl<QPushButton>(this, u"cmdCancel"_s, {2400, 1680, 975, 300}, u"&Cancel"_s);

  connect(cmdOk, &QPushButton::clicked, this, &ExitDialog::CmdOkClick);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  CenterOverMain(this);
  ShowUnsavedWork();
  // A screen reader reads the question with the dialog and its first button,
  // as it reads a message box's text.
  const QString question = lblEnd->text() + lblHidden->text();
  setAccessibleDescription(question);
  cmdOk->setAccessibleDescription(question);
}

void ExitDialog::ShowUnsavedWork() {
  if (store().FoodFileChanged) {
    optEnd1->setChecked(true);
  } else if (store().RationChanged) {
    lblEnd->setText(u"設計内容を保存していません。"_s);
    lblHidden->setText(u"このまま終了してもよろしいですか？"_s);
    optEnd0->setChecked(true);
    optEnd1->hide();
    optEnd0->hide();
  }
}

// Saves the library when asked to, then lets the program end. When nothing
// was written (a library that cannot be written, which is reported, or a file
// that could not be read and that the user keeps) the dialog stays open with
// the flags set, so that the user can end without saving or go back to the
// program.
void ExitDialog::CmdOkClick() {
  Store& s = store();
  if (optEnd1->isChecked()) {
    const FeedFileSave saved = SaveFeedFile();
    if (saved == FeedFileSave::Failed) ShowFeedFileWriteError();
    if (saved != FeedFileSave::Written) return;
  }
  s.FoodFileChanged = 0;
  s.RationChanged = 0;
  accept();
}
