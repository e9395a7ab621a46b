// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include "app/MainWindow.h"
#include "app/QtPlatform.h"
#include "core/Store.h"
#include "help/HelpWindow.h"
#include "help/Manual.h"
#include "support/EveryWindow.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPlatform.h"
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;

namespace {

// The links of a page: every href and src attribute.
QStringList LinksOf(const QString& html) {
  static const QRegularExpression link(u"(?:href|src)=\"([^\"]*)\""_s);
  QStringList links;
  for (const QRegularExpressionMatch& m : link.globalMatch(html)) links << m.captured(1);
  return links;
}

// Why `target` (a link resolved against its page) does not lead anywhere;
// empty when it does.
QString BrokenBecause(const QUrl& target) {
  if (target.scheme() != u"qrc"_s) return u"leaves the manual"_s;
  if (!QFile::exists(u":"_s + target.path())) return u"no such file"_s;
  if (!target.path().endsWith(u".html"_s)) {
    if (target.path().endsWith(u".png"_s) && QImage(u":"_s + target.path()).isNull())
      return u"not a picture"_s;
    return {};
  }
  if (target.hasFragment() && !ManualAnchors(ManualPageText(target)).contains(target.fragment()))
    return u"no such section"_s;
  return {};
}

HelpWindow* ShownHelp(QWidget& owner) {
  auto* help = owner.findChild<HelpWindow*>(u"FrmHelp"_s);
  return help && help->isVisible() ? help : nullptr;
}

// A control inside the window, where a key goes when the window has the focus.
QWidget* ControlIn(QWidget* window) {
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (!child->isWindow()) return child;
  }
  return window;
}

}  // namespace

class TestHelp : public QObject {
  Q_OBJECT

  ScriptedPlatform* ui_ = nullptr;

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void init() {
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    FeedRecord& hay = store().FeedTable[1];
    hay.Name = u"乾草"_s;
    for (int c = kDM; c <= kPrice; ++c) hay.Values[c] = 10.0f;
  }

  void linksResolve_data() {
    QTest::addColumn<QUrl>("page");
    for (const QUrl& page : ManualPages()) QTest::newRow(qPrintable(page.fileName())) << page;
  }

  // Every link of every page leads to a file of the manual, and a link to a
  // section to an anchor the help window can scroll to.
  void linksResolve() {
    QFETCH(QUrl, page);
    const QString html = ManualPageText(page);
    QVERIFY(!html.isEmpty());
    const QStringList links = LinksOf(html);
    QVERIFY(!links.isEmpty());
    for (const QString& link : links) {
      const QString why = BrokenBecause(page.resolved(QUrl(link)));
      QVERIFY2(why.isEmpty(), qPrintable(link + u": "_s + why));
    }
  }

  // The contents list every page and lead to existing sections.
  void contentsLeadToSections() {
    const std::vector<ManualEntry> contents = ManualContents();
    for (const QUrl& page : ManualPages()) {
      QVERIFY2(std::ranges::any_of(
                   contents, [&](const ManualEntry& e) { return e.url == page && e.level == 0; }),
               qPrintable(page.toString()));
    }
    for (const ManualEntry& entry : contents) {
      QVERIFY2(!entry.title.isEmpty(), qPrintable(entry.url.toString()));
      QVERIFY2(BrokenBecause(entry.url).isEmpty(), qPrintable(entry.url.toString()));
    }
  }

  // Each window of the program has its own section, named by its object name;
  // a window without one falls back to the first page.
  void everyWindowHasASection() {
    const QStringList windows = ListedWindows();
    QVERIFY(windows.size() >= 17);
    for (const QString& name : windows) QCOMPARE(WindowSection(name).fragment(), name);
    QCOMPARE(WindowSection(u"FrmUnknown"_s), ManualStart());
    QCOMPARE(WindowSection(QString()), ManualStart());
  }

  void f1OpensTheWindowsSection_data() {
    QTest::addColumn<QString>("window");
    for (const QString& name : ListedWindows()) QTest::newRow(qPrintable(name)) << name;
  }

  // F1 in a control of any window opens the help window at that window's
  // section.
  void f1OpensTheWindowsSection() {
    QFETCH(QString, window);
    MainWindow main;
    main.show();
    QWidget* shown = MakeWindow(window, main);
    QVERIFY2(shown, "a listed window the test cannot open");
    // Windows without a parent (the splash) are the test's to delete.
    const std::unique_ptr<QWidget> owned(shown != &main && !shown->parent() ? shown : nullptr);
    shown->show();
    QCOMPARE(shown->objectName(), window);
    QTest::keyClick(ControlIn(shown), Qt::Key_F1);
    HelpWindow* help = ShownHelp(main);
    QVERIFY(help);
    QCOMPARE(help->shownPage().fragment(), window);
    const QTreeWidgetItem* entry = help->findChild<QTreeWidget*>(u"LstContents"_s)->currentItem();
    QVERIFY(entry);
    QCOMPARE(entry->data(0, Qt::UserRole).toUrl(), help->shownPage());
  }

  // Over a modal dialog the help window is modal itself, so that it can be
  // read while the dialog waits; from the main window afterwards it is not.
  void f1InAModalDialog() {
    MainWindow main;
    main.show();
    Qt::WindowModality overDialog = Qt::NonModal;
    QUrl page;
    const ModalDrive modalDialog = WhenModalOpens([&](QWidget* dialog) {
      QTest::keyClick(ControlIn(dialog), Qt::Key_F1);
      HelpWindow* help = ShownHelp(main);
      if (help) {
        overDialog = help->windowModality();
        page = help->shownPage();
        // F1 in the help window itself leaves it modal over the dialog.
        QTest::keyClick(ControlIn(help), Qt::Key_F1);
        if (help->windowModality() != overDialog || !help->isVisible()) overDialog = Qt::NonModal;
        help->close();
      }
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    main.findChild<QAction*>(u"MnuCowStates"_s)->trigger();
    QCOMPARE(page.fragment(), u"FrmCowRuvo"_s);
    QCOMPARE(overDialog, Qt::ApplicationModal);
    main.findChild<QAction*>(u"MnuHelp"_s)->trigger();
    QCOMPARE(ShownHelp(main)->windowModality(), Qt::NonModal);
    QCOMPARE(main.findChildren<HelpWindow*>().size(), 1);
  }

  void f1InAMessageBoxOrFileDialog_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("fileDialog");
    for (const QString& name : {u"FrmMain"_s, u"FrmIni"_s, u"FrmClip"_s}) {
      QTest::newRow(qPrintable(name + u", message box"_s)) << name << false;
      QTest::newRow(qPrintable(name + u", file dialog"_s)) << name << true;
    }
  }

  // A message box or a file dialog has no section of its own: F1 in it opens
  // the section of the window that raised it.
  void f1InAMessageBoxOrFileDialog() {
    QFETCH(QString, window);
    QFETCH(bool, fileDialog);
    MainWindow main;
    main.show();
    QWidget* raiser = MakeWindow(window, main);
    QVERIFY(raiser);
    raiser->show();
    raiser->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(raiser));
    QUrl page;
    const ModalDrive raised = WhenModalOpens([&](QWidget* box) {
      QTest::keyClick(ControlIn(box), Qt::Key_F1);
      if (HelpWindow* help = ShownHelp(main)) {
        page = help->shownPage();
        help->close();
      }
      QTest::keyClick(box, Qt::Key_Escape);
    });
    QtPlatform desktop;
    if (fileDialog) {
      FileDialogRequest request;
      request.title = u"飼料成分ファイル読込"_s;
      request.filter = u"飼料成分ファイル(RVF)|*.rvf|"_s;
      desktop.AskOpenFileName(request);
    } else {
      desktop.ShowMessage(u"値が不正です。"_s, u"注意"_s, MsgButtons::Ok, MsgIcon::None);
    }
    QVERIFY(raised.seen());
    QCOMPARE(page.fragment(), window);
  }

  // On a screen smaller than the help window's usual size (the test screen
  // is 800 × 600) it opens smaller, so that all of it can be seen.
  void helpWindowFitsTheScreen() {
    MainWindow main;
    main.show();
    QTest::keyClick(&main, Qt::Key_F1);
    const HelpWindow* help = ShownHelp(main);
    QVERIFY(help);
    const QSize room = QGuiApplication::primaryScreen()->availableSize();
    QVERIFY(room.width() < 1000);
    QVERIFY(help->width() <= room.width() && help->height() <= room.height());
  }

  // Enter in the search box goes to the next match of the page, from the top
  // again after the last one; a word the page lacks is reported.
  void findInPage() {
    HelpWindow help;
    help.ShowPage(ManualStart());
    auto* browser = help.findChild<QTextBrowser*>(u"TxtManual"_s);
    auto* box = help.findChild<QLineEdit*>(u"TxtFind"_s);
    auto* hint = help.findChild<QLabel*>(u"LblFind"_s);
    const QString word = u"給与"_s;
    const int matches = browser->toPlainText().count(word);
    QVERIFY(matches >= 2);
    box->setText(word);
    QList<int> found;
    for (int i = 0; i <= matches; ++i) {
      QTest::keyClick(box, Qt::Key_Return);
      QCOMPARE(browser->textCursor().selectedText(), word);
      found << browser->textCursor().selectionStart();
      QVERIFY(hint->text().isEmpty());
    }
    QVERIFY(std::is_sorted(found.begin(), found.end() - 1));
    QCOMPARE(found.last(), found.first());
    box->setText(u"存在しない語句"_s);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(hint->text(), u"見つかりません"_s);
    box->setText(word);
    QVERIFY(hint->text().isEmpty());
  }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
