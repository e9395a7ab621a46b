#include "core/FrmEnd.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "core/Fonts.h"
#include "core/Pictures.h"
#include "core/Placement.h"
#include "core/Platform.h"
#include "core/Store.h"
#include "core/Twips.h"
#include "feeds/FeedFile.h"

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

QLabel* MakeLabel(const QString& name, const QRect& geometry, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  return label;
}

QRadioButton* MakeOption(const QString& name, const QString& caption, const QRect& geometry,
                         QWidget* parent) {
  auto* option = new WrappingRadioButton(caption, parent);
  option->setObjectName(name);
  option->setGeometry(geometry);
  return option;
}

QPushButton* MakeButton(const QString& name, const QString& caption, const QRect& geometry,
                        QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  return button;
}

}  // namespace

frmEnd::frmEnd(QWidget* parent) : QDialog(parent) {
  setObjectName(u"frmEnd"_s);
  setWindowTitle(u"Ruvo Win32 の終了"_s);
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(GothicFont(9.75));
  setFixedSize(TwipsSize(3930, 2085));

  auto* icon = new QLabel(this);
  icon->setObjectName(u"imgCow"_s);
  icon->setGeometry(TwipsRect(120, 120, 480, 480));
  icon->setPixmap(PictureAt(Picture::Cow, icon->size()));

  lblEnd = MakeLabel(u"lblEnd"_s, TwipsRect(720, 240, 3135, 495), this);
  lblEnd->setText(u"次の方法で終了してもよろしいですか？"_s);
  // The second message line lies under the options: created before them so
  // that they are drawn over it.
  lblHidden = MakeLabel(u"lblHidden"_s, TwipsRect(720, 840, 3015, 615), this);
  optEnd1 = MakeOption(u"optEnd1"_s, u"飼料成分ファイルを更新後、終了する。(&S)"_s,
                       TwipsRect(840, 600, 3015, 495), this);
  // As wide as the first option: the caption does not fit on one line of
  // 2535 twips in the Gothic font here, and the option has room for one line.
  optEnd0 = MakeOption(u"optEnd0"_s, u"更新せずに終了する。(&Q)"_s, TwipsRect(840, 1200, 3015, 255),
                       this);
  cmdOk = MakeButton(u"cmdOk"_s, u"&OK"_s, TwipsRect(960, 1680, 975, 300), this);
  cmdOk->setDefault(true);
  cmdCancel = MakeButton(u"cmdCancel"_s, u"&Cancel"_s, TwipsRect(2400, 1680, 975, 300), this);

  connect(cmdOk, &QPushButton::clicked, this, &frmEnd::CmdOkClick);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  CenterOverMain(this);
  ShowUnsavedWork();
}

void frmEnd::ShowUnsavedWork() {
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

// Saves the library when asked to, then lets the program end. A library that
// cannot be written is reported and the dialog stays open, so that the user
// can end without saving or go back to the program.
void frmEnd::CmdOkClick() {
  Store& s = store();
  if (optEnd1->isChecked() && !SaveFeedFile()) {
    platform().ShowMessage(u"飼料成分ファイルを書き込めません。\r"_s + s.CurrentFoodFile,
                           u"Ruvo Win"_s, MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  s.FoodFileChanged = 0;
  s.RationChanged = 0;
  accept();
}
