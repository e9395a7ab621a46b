// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AboutBox.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/Controls.h"
#include "widgets/Fonts.h"
#include "widgets/Pictures.h"
#include "widgets/Placement.h"
#include "widgets/Twips.h"

using namespace Qt::StringLiterals;

namespace {

// The window's inner area in twips: the panel and the OK picture with its
// hint, with a margin of 120 twips on every side.
constexpr double kClientWidth = 5460;
constexpr double kClientHeight = 1935;

// The OK picture, which works as a button: it shows a border while a mouse
// button is held down on it, and a left click on it reports clicked().
class OkImage : public QWidget {
  Q_OBJECT

 public:
  OkImage(const QRect& geometry, QWidget* parent) : QWidget(parent) {
    setGeometry(geometry);
    picture_ = PictureAt(Picture::OkButton, size());
  }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
    if (pressed_) {
      painter.setPen(Qt::black);
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }

  void mousePressEvent(QMouseEvent*) override { SetPressed(true); }

  void mouseReleaseEvent(QMouseEvent* event) override {
    SetPressed(false);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      emit clicked();
  }

 private:
  void SetPressed(bool pressed) {
    pressed_ = pressed;
    update();
  }

  QPixmap picture_;
  bool pressed_ = false;
};

QLabel* AddLabel(QWidget* parent, const QString& name, const QRect& twips, const QString& text,
                 const QFont& font) {
  auto* label = AddControl<QLabel>(parent, name, twips, text);
  label->setFont(font);
  return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  SetUpFixedWindow(this, u"FrmAboutRuvo"_s, u"About RUVO WIN32"_s, {kClientWidth, kClientHeight});
  setModal(true);

  auto* panel = AddControl<QFrame>(this, u"pnlAbout"_s, {120, 120, 2535, 1695});
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  AddPicture(panel, u"imgProgram"_s, {120, 120, 480, 480}, Picture::ProgramIcon);
  // The title is centred on the same line as the version, 1335 twips wide
  // from 720; it is given 180 twips more on each side because the product
  // name is wider than that in the Gothic font here.
  AddLabel(panel, u"lblTitle"_s, {540, 120, 1695, 255}, u"RUVO WIN32"_s, PGothicFont(12, true))
      ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The version --version prints (the application's, see NameApplication).
  AddLabel(panel, u"lblVersion"_s, {720, 435, 1335, 255},
           u"Version "_s + QCoreApplication::applicationVersion(), PGothicFont(9, true))
      ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  auto* ok = new OkImage(TwipsRect(3840, 1320, 480, 480), this);
  ok->setObjectName(u"imgOk"_s);
  connect(ok, &OkImage::clicked, this, &QDialog::accept);
  AddLabel(this, u"lblPress"_s, {4360, 1560, 990, 255}, u"Press Mouse"_s, GothicFont(9));

  CenterOverMain(this);
}

// Enter and Escape close the box as the OK picture does; other keys are left
// to the dialog.
void AboutBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: accept(); break;
    default: QDialog::keyPressEvent(event);
  }
}

#include "AboutBox.moc"
