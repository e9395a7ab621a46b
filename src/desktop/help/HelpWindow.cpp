// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "help/Manual.h"
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;

namespace {

QToolButton* AddButton(QLayout* bar, QWidget* parent, const QString& name, const QString& text) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar->addWidget(button);
  return button;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(u"FrmHelp"_s);
  setWindowTitle(u"ヘルプ"_s);
  setFont(PGothicFont(10));
  // 1000 × 700 where the screen has room, never larger than nine tenths of it
  // (a small or highly scaled screen).
  QSize size(1000, 700);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableSize() * 0.9);
  resize(size);

  auto* bar = new QHBoxLayout;
  CmdBack = AddButton(bar, this, u"CmdBack"_s, u"◀ 戻る"_s);
  CmdForward = AddButton(bar, this, u"CmdForward"_s, u"進む ▶"_s);
  bar->addSpacing(16);
  auto* findLabel = new QLabel(u"ページ内を検索:"_s, this);
  bar->addWidget(findLabel);
  TxtFind = new QLineEdit(this);
  TxtFind->setObjectName(u"TxtFind"_s);
  findLabel->setBuddy(TxtFind);
  TxtFind->setClearButtonEnabled(true);
  bar->addWidget(TxtFind, 1);
  LblFind = new QLabel(this);
  LblFind->setObjectName(u"LblFind"_s);
  bar->addWidget(LblFind);

  LstContents = new QTreeWidget(this);
  LstContents->setObjectName(u"LstContents"_s);
  LstContents->setAccessibleName(u"目次"_s);
  LstContents->setHeaderLabel(u"目次"_s);
  QTreeWidgetItem* page = nullptr;
  for (const ManualEntry& entry : ManualContents()) {
    auto* item =
        entry.level == 0 || !page ? new QTreeWidgetItem(LstContents) : new QTreeWidgetItem(page);
    if (entry.level == 0) page = item;
    item->setText(0, entry.title);
    item->setData(0, Qt::UserRole, entry.url);
  }
  LstContents->expandAll();
  connect(LstContents, &QTreeWidget::itemClicked, this, &HelpWindow::OnContentsClicked);
  connect(LstContents, &QTreeWidget::itemActivated, this, &HelpWindow::OnContentsClicked);

  TxtManual = new QTextBrowser(this);
  TxtManual->setObjectName(u"TxtManual"_s);
  TxtManual->setAccessibleName(u"マニュアル"_s);
  TxtManual->setOpenExternalLinks(false);
  // The manual is a document with a caret that the arrow keys move, so a
  // screen reader reads it line by line; Tab leaves it for the next control.
  TxtManual->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
  TxtManual->setTabChangesFocus(true);
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(LstContents);
  splitter->addWidget(TxtManual);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({250, 750});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(splitter, 1);

  CmdBack->setEnabled(false);
  CmdForward->setEnabled(false);
  connect(CmdBack, &QToolButton::clicked, TxtManual, &QTextBrowser::backward);
  connect(CmdForward, &QToolButton::clicked, TxtManual, &QTextBrowser::forward);
  connect(TxtManual, &QTextBrowser::backwardAvailable, CmdBack, &QToolButton::setEnabled);
  connect(TxtManual, &QTextBrowser::forwardAvailable, CmdForward, &QToolButton::setEnabled);
  connect(TxtManual, &QTextBrowser::sourceChanged, this, &HelpWindow::MarkInContents);
  connect(TxtFind, &QLineEdit::returnPressed, this, &HelpWindow::FindNext);
  connect(TxtFind, &QLineEdit::textChanged, LblFind, &QLabel::clear);
}

void HelpWindow::ShowPage(const QUrl& page) {
  // A request from the window itself (F1 in it) keeps the modality it has.
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal != this) {
    const Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
    if (modality != windowModality()) {
      // A window's modality takes effect when it is shown.
      hide();
      setWindowModality(modality);
    }
  }
  // Shown first, so that the section is scrolled to in the page as laid out
  // at the window's size.
  show();
  raise();
  activateWindow();
  TxtManual->setSource(page);
}

QUrl HelpWindow::shownPage() const { return TxtManual->source(); }

// The next match after the cursor, from the top again after the last one.
void HelpWindow::FindNext() {
  const QString text = TxtFind->text();
  if (text.isEmpty()) return;
  if (TxtManual->find(text)) {
    LblFind->clear();
    return;
  }
  TxtManual->moveCursor(QTextCursor::Start);
  LblFind->setText(TxtManual->find(text) ? QString() : u"見つかりません"_s);
}

void HelpWindow::OnContentsClicked(QTreeWidgetItem* item) {
  TxtManual->setSource(item->data(0, Qt::UserRole).toUrl());
}

// The contents follow the page: the entry of the shown section, or of its
// page when the section has none.
void HelpWindow::MarkInContents(const QUrl& shown) {
  QUrl page = shown;
  page.setFragment(QString());
  for (const QUrl& url : {shown, page}) {
    for (QTreeWidgetItemIterator it(LstContents); *it; ++it) {
      if ((*it)->data(0, Qt::UserRole).toUrl() == url) {
        LstContents->setCurrentItem(*it);
        return;
      }
    }
  }
}
