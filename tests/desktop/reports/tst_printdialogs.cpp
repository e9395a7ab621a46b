// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "app/MainWindow.h"
#include "core/Store.h"
#include "nutrition/Calculation.h"
#include "reports/PreviewWindow.h"
#include "reports/PrintCommands.h"
#include "reports/PrintDialog.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPlatform.h"
#include "widgets/Fonts.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"
#include "widgets/Twips.h"

using namespace Qt::StringLiterals;

namespace {

// The main window's place and inner size in the preview tests, in pixels.
const QRect kMainPlace(40, 60, 640, 480);

// A page small enough to fit that window at 60 %: 240 x 360 pixels.
const QSizeF kSmallPage(6000, 9000);

QString Today(const char* format) {
  return QDate::currentDate().toString(QString::fromLatin1(format));
}

// Searches all descendants by object name and type. A miss logs the name before null is returned,
// so the log tells which control was wanted.
template <typename T = QWidget>
T* Child(const QWidget* window, const QString& name) {
  T* child = window->findChild<T*>(name);
  if (!child) qWarning("No control %s", qPrintable(name));
  return child;
}

void Click(const QWidget* window, const QString& name) {
  QTest::mouseClick(Child(window, name), Qt::LeftButton);
}

// Enters a box, empties it and types `text`.
void TypeInto(TextBox* box, const QString& text) {
  // Clearing and typing go through key events, one character at a time, so the box's filter and
  // length limit apply as they do for a user.
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
}

// Whether anything but white was drawn on a picture.
bool HasInk(const QPixmap& pixmap) {
  // A null picture has height 0, so the loops do not run and the answer is false, the same as for
  // a blank page.
  const QImage image = pixmap.toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != Qt::white) return true;
    }
  }
  return false;
}

}  // namespace

// Lets ReportKind be a column type in the data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(ReportKind)

class TestPrintDialogs : public QObject {
  Q_OBJECT

  ScriptedPlatform* ui_ = nullptr;
  // Registered as the main window while it lives, so cleanup has to clear that registration as
  // well.
  std::unique_ptr<QWidget> main_;
  std::unique_ptr<PrintDialog> dialog_;
  // Stays alive after the window is closed. A second OpenPreview builds the new window before this
  // pointer lets go of the old one, so a kept place has to be saved on closing, not on
  // destruction.
  std::unique_ptr<PreviewWindow> preview_;

  // A plain main window at kMainPlace for the windows to place themselves by.
  void ShowMainWindow() {
    main_ = std::make_unique<QWidget>();
    main_->setGeometry(kMainPlace);
    main_->show();
    // The window frame is known only once the window is on screen, and the placement tests compare
    // frameGeometry().
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    SetMainWindowWidget(main_.get());
  }

  void OpenDialog(ReportKind kind = ReportKind::Results) {
    dialog_ = std::make_unique<PrintDialog>(kind);
    dialog_->show();
    // Waits until the dialog is active so that typed keys find their focus. A failure here leaves
    // this helper, not the test that called it.
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
  }

  // Needs an open dialog: dialog_ is null until OpenDialog has run.
  TextBox* Box(const QString& name) const { return Child<TextBox>(dialog_.get(), name); }

  void OpenPreview(ReportKind kind = ReportKind::Results) {
    // A main window that is already there is kept: one test sets up a smaller one first, and the
    // reopening tests need the same one for both openings.
    if (!main_) ShowMainWindow();
    preview_ = std::make_unique<PreviewWindow>(kind);
    preview_->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview_.get()));
  }

  // The page is a QLabel looked up as a plain widget; tests that need its picture cast it back.
  QWidget* Page() const { return Child(preview_.get(), u"PicPreview"_s); }
  QWidget* Frame() const { return Child(preview_.get(), u"PicFrame"_s); }
  QScrollBar* Bar(const QString& name) const { return Child<QScrollBar>(preview_.get(), name); }
  QPushButton* Button(const QString& name) const {
    return Child<QPushButton>(preview_.get(), name);
  }

  // The page's size in pixels at a zoom.
  QSize PageSize(double zoom) const {
    const QSizeF printable = ui_->printableSize;
    // The printable size is in twips. At 60 % a page of 6000 x 9000 becomes 3600 x 5400 twips, and
    // at 15 twips to a pixel that is 240 x 360 pixels.
    return TwipsSize(zoom * printable.width(), zoom * printable.height());
  }

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void init() {
    ResetStore();
    // A fresh platform for each test, so the recorded pages, titles and messages start empty and
    // no scripted failure carries over.
    ui_ = &InstallScriptedPlatform();
    ui_->printerName = u"Printer"_s;
    Store& s = store();
    s.CurrentUserName = u"ユーザー"_s;
    s.CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
    // A date in the past, so a test can tell a header that was left alone (2020) from one the
    // dialog has written.
    s.PrintHeader = {u"2020"_s, u"01"_s, u"01"_s, QString()};
    Recalculate();
    // The kept place outlives the window object, so without this the previews of one test would
    // open where the last test left theirs.
    PreviewWindow::ForgetPlace();
  }

  void cleanup() {
    // The preview and the dialog go before the main window they were placed by, and the
    // registration is cleared last so that no pointer to a destroyed widget remains.
    preview_.reset();
    dialog_.reset();
    main_.reset();
    SetMainWindowWidget(nullptr);
  }

  // ---- print dialog ----

  void dialogOpensWithTodayAndTheKeptName_data() {
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("results") << ReportKind::Results << u"結果印刷"_s;
    QTest::newRow("feed components") << ReportKind::FeedComponents << u"成分印刷"_s;
  }
  void dialogOpensWithTodayAndTheKeptName() {
    QFETCH(ReportKind, kind);
    QFETCH(QString, caption);
    ShowMainWindow();
    // The name is taken over from the store, whereas the boxes for year, month and day must ignore
    // the stored 2020-01-01 and show today.
    store().PrintHeader.Name = u"山田"_s;
    OpenDialog(kind);
    QCOMPARE(dialog_->windowTitle(), caption);
    QCOMPARE(dialog_->size(), TwipsSize(3165, 1830));
    QCOMPARE(Child<QLabel>(dialog_.get(), u"LblPrinter"_s)->text(),
             u"印刷先：プリンタ \"Printer\""_s);
    // Measured from the outer corner of the main window, frame included; 300 twips across are 20
    // pixels.
    QCOMPARE(dialog_->pos(), main_->frameGeometry().topLeft() + TwipsPoint(300, 550));
    QCOMPARE(Box(u"TxtYear"_s)->text(), Today("yyyy"));
    QCOMPARE(Box(u"TxtMonth"_s)->text(), Today("MM"));
    QCOMPARE(Box(u"TxtDay"_s)->text(), Today("dd"));
    QCOMPARE(Box(u"TxtName"_s)->text(), u"山田"_s);
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));  // not confirmed until Print
  }

  void boxesFilterAndLimit_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // The letter and the signs are dropped, leaving 2, 0, 2, 6 and 7; the box is full after four
    // digits, so the 7 is refused.
    QTest::newRow("year") << u"TxtYear"_s << u"2a0/2.6-7"_s << u"2026"_s;
    // The blank and the x are dropped, and the 3 is refused as a third digit.
    QTest::newRow("month") << u"TxtMonth"_s << u" 1x23"_s << u"12"_s;
    QTest::newRow("day") << u"TxtDay"_s << u"d9"_s << u"9"_s;
    // The name box filters none of these characters but stops at 20: the text has 21, so the final
    // z is lost.
    QTest::newRow("name") << u"TxtName"_s << u"Mr. A-B 0123456789xyz"_s
                          << u"Mr. A-B 0123456789xy"_s;
  }
  void boxesFilterAndLimit() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    OpenDialog();
    TypeInto(Box(box), typed);
    QCOMPARE(Box(box)->text(), expected);
  }

  // From the menu to the printed page: Enter anywhere in the dialog is Print,
  // and the date goes onto the page exactly as typed.
  void printFromTheMenu_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("control");  // where the key is pressed
    QTest::addColumn<int>("key");          // 0: the Print button is clicked
    QTest::addColumn<QStringList>("date");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("job");  // the job title's middle word
    const QStringList date{u"2026"_s, u"07"_s, u"02"_s};
    QTest::newRow("results, Enter in the name box")
        << u"MnuPrintResult"_s << u"乳牛飼料計算"_s << u"TxtName"_s << int(Qt::Key_Return) << date
        << u"  2026年07月02日      山田  様      設計:ユーザー"_s << u"計算結果"_s;
    // Even with the key pressed on the Cancel button, Enter has to print.
    QTest::newRow("feeds, keypad Enter on Cancel")
        << u"MnuPrintSeibun"_s << u"給与飼料成分"_s << u"CmdCancel"_s << int(Qt::Key_Enter) << date
        << u"  2026年07月02日      山田  様"_s << u"給与飼料成分"_s;
    // The year 26 and the one-digit month and day must reach the page without padding or
    // completion.
    QTest::newRow("Print button, date unpadded")
        << u"MnuPrintResult"_s << u"乳牛飼料計算"_s << u"CmdOk"_s << 0
        << QStringList{u"26"_s, u"7"_s, u"2"_s} << u"  26年7月2日      山田"_s << u"計算結果"_s;
    QTest::newRow("empty date boxes")
        << u"MnuPrintResult"_s << u"乳牛飼料計算"_s << u"TxtYear"_s << int(Qt::Key_Return)
        << QStringList{QString(), QString(), QString()} << u"  年月日      山田"_s << u"計算結果"_s;
  }
  void printFromTheMenu() {
    QFETCH(QString, item);
    QFETCH(QString, title);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QStringList, date);
    QFETCH(QString, header);
    QFETCH(QString, job);
    MainWindow main;
    bool closed = false;
    int result = -1;
    // Runs while trigger() below is still waiting for the dialog. Visibility and result are read
    // here because the dialog may no longer exist once the menu command has returned.
    const ModalDrive printDialog = WhenModalOpens([&](QWidget* dialog) {
      const QStringList boxes{u"TxtYear"_s, u"TxtMonth"_s, u"TxtDay"_s};
      // Overwrites the prefilled date of today, so the header checked later can only come from
      // this row.
      for (int i = 0; i < 3; ++i) Child<TextBox>(dialog, boxes[i])->setText(date[i]);
      Child<TextBox>(dialog, u"TxtName"_s)->setText(u"山田"_s);
      if (key == 0) {
        Click(dialog, control);
      } else {
        QTest::keyClick(Child(dialog, control), Qt::Key(key));
      }
      closed = !dialog->isVisible();
      result = static_cast<QDialog*>(dialog)->result();
    });
    Child<QAction>(&main, item)->trigger();
    QVERIFY(closed);
    QCOMPARE(result, int(QDialog::Accepted));
    const PrintHeaderText& kept = store().PrintHeader;
    QCOMPARE((QStringList{kept.Year, kept.Month, kept.Day}), date);
    QCOMPARE(kept.Name, u"山田"_s);
    QCOMPARE(ui_->printedPages.size(), 1);
    const QStringList& page = ui_->printedPages[0];
    // value(0) gives an empty text for a page without lines, so a blank page fails the check
    // instead of stopping the program.
    QVERIFY2(page.value(0).startsWith(header), qPrintable(page.value(0)));
    QCOMPARE(page.value(3).trimmed(), title);
    // One title, put together from the program's name, the report's word and the customer, for
    // example "乳牛飼料計算 計算結果 山田様".
    QCOMPARE(ui_->printedTitles, QStringList{u"乳牛飼料計算 "_s + job + u" 山田様"_s});
    QVERIFY(ui_->messages.isEmpty());
  }

  // A print the printer did not take is told with the system's reason, and
  // the dialog stays as it was, so that the same print can be tried again;
  // once the printer takes it, the dialog closes.
  void failedPrintKeepsTheDialog_data() {
    QTest::addColumn<QString>("reason");
    QTest::newRow("queue refusing")
        << u"プリンタ \"Printer\" は受け付けていません。\n（システムの理由：Paper out）"_s;
    QTest::newRow("printer gone")
        << u"プリンタ \"Printer\" が見つかりません。印刷設定でプリンタを選び直してください。"_s;
    QTest::newRow("no scheduler")
        << u"印刷システム (CUPS) に接続できません。\n（システムの理由：Connection refused）"_s;
  }
  void failedPrintKeepsTheDialog() {
    QFETCH(QString, reason);
    ui_->printFailure = reason;
    store().PrintHeader.Name = u"佐藤牧場"_s;
    OpenDialog(ReportKind::Results);
    Box(u"TxtDay"_s)->setText(u"9"_s);
    Click(dialog_.get(), u"CmdOk"_s);
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].text, u"印刷できませんでした："_s + reason);
    QCOMPARE(ui_->messages[0].icon, MsgIcon::Exclamation);
    // The title below is recorded although no page is: the job was started, and the failure came
    // afterwards. A cancelled start records neither.
    QVERIFY(ui_->printedPages.isEmpty());
    QCOMPARE(ui_->printedTitles, QStringList{u"乳牛飼料計算 計算結果 佐藤牧場様"_s});
    QVERIFY(dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QCOMPARE(Box(u"TxtDay"_s)->text(), u"9"_s);
    QCOMPARE(Box(u"TxtName"_s)->text(), u"佐藤牧場"_s);

    // The retry goes through the same dialog object, and by Enter instead of the button, so both
    // ways to Print are covered.
    ui_->printFailure.clear();
    QTest::keyClick(Box(u"TxtName"_s), Qt::Key_Return);
    // Still the one message from the failure: a successful print from the dialog says nothing.
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->printedPages.size(), 1);
    // The day typed before the failure is printed as a plain 9, which shows that the retry used
    // what was still in the boxes.
    QVERIFY(ui_->printedPages[0].value(0).contains(u"9日"_s));
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
  }

  // A cancelled start (no PDF file named) prints nothing, says nothing and
  // leaves the dialog open.
  void cancelledStartKeepsTheDialog() {
    // Makes the platform give no job at all, which differs from printFailure, where a job starts
    // and then fails.
    ui_->printJobStarts = false;
    OpenDialog();
    Click(dialog_.get(), u"CmdOk"_s);
    QVERIFY(ui_->messages.isEmpty());
    QVERIFY(ui_->printedTitles.isEmpty());
    QVERIFY(dialog_->isVisible());
  }

  // Leaving without Print keeps the name typed but not the date, and the
  // menu prints nothing.
  void leavingWithoutPrintKeepsOnlyTheName_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Escape") << u"Escape"_s;
    QTest::newRow("Cancel") << u"Cancel"_s;
    QTest::newRow("close box") << u"close"_s;
  }
  void leavingWithoutPrintKeepsOnlyTheName() {
    QFETCH(QString, way);
    MainWindow main;
    int result = -1;
    const ModalDrive printDialog = WhenModalOpens([way, &result](QWidget* dialog) {
      auto* year = Child<TextBox>(dialog, u"TxtYear"_s);
      year->setText(u"1999"_s);
      Child<TextBox>(dialog, u"TxtName"_s)->setText(u"佐藤"_s);
      if (way == u"Escape"_s) {
        QTest::keyClick(year, Qt::Key_Escape);
      } else if (way == u"Cancel"_s) {
        Click(dialog, u"CmdCancel"_s);
      } else {
        // Neither key nor button: closing the window itself must end in the same result.
        dialog->close();
      }
      result = static_cast<QDialog*>(dialog)->result();
    });
    Child<QAction>(&main, u"MnuPrintResult"_s)->trigger();
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(ui_->printedPages.isEmpty());
    QCOMPARE(store().PrintHeader.Name, u"佐藤"_s);
    // The 2020 set up before the test is still there, so the typed 1999 was dropped.
    QCOMPARE(store().PrintHeader.Year, u"2020"_s);

    // A second dialog shows what the first left behind: the name comes back, while the year is
    // today's again.
    OpenDialog();
    QCOMPARE(Box(u"TxtName"_s)->text(), u"佐藤"_s);
    QCOMPARE(Box(u"TxtYear"_s)->text(), Today("yyyy"));
  }

  void withoutPrinterTheDialogStaysOpen_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Print") << u"CmdOk"_s;
    QTest::newRow("Preview") << u"CmdPreview"_s;
    // An empty button name stands for pressing Enter in the name box.
    QTest::newRow("Enter") << QString();
  }
  void withoutPrinterTheDialogStaysOpen() {
    QFETCH(QString, button);
    // An empty printer name is how the platform reports that there is no printer.
    ui_->printerName.clear();
    OpenDialog();
    Box(u"TxtYear"_s)->setText(u"2030"_s);
    Box(u"TxtName"_s)->setText(u"山田"_s);
    if (button.isEmpty()) {
      QTest::keyClick(Box(u"TxtName"_s), Qt::Key_Return);
    } else {
      QTest::mouseClick(Child(dialog_.get(), button), Qt::LeftButton);
    }
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].text, u"プリンタが組み込まれていません。"_s);
    QCOMPARE(ui_->messages[0].title, u"Ruvo Win"_s);
    QCOMPARE(ui_->messages[0].buttons, MsgButtons::Ok);
    QCOMPARE(ui_->messages[0].icon, MsgIcon::Exclamation);
    QVERIFY(dialog_->isVisible());
    QCOMPARE(Box(u"TxtYear"_s)->text(), u"2030"_s);
    QCOMPARE(Box(u"TxtName"_s)->text(), u"山田"_s);
    // Neither Print nor Preview may copy the header before the printer has been found, so the
    // stored year is unchanged.
    QCOMPARE(store().PrintHeader.Year, u"2020"_s);
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
  }

  // Preview closes the dialog with the header copied, and the menu goes on
  // only once the preview is closed, printing nothing.
  void previewFromTheMenu() {
    MainWindow main;
    QString opened;
    bool dialogShown = true;
    PrintHeaderText headerSeen;
    std::optional<ReportKind> kindShown;
    int result = -1;
    QString pageText;  // what a screen reader gets of the page
    // Declared out here so that the handle outlives the dialog's callback, which arms it.
    std::optional<ModalDrive> previewWindow;
    const ModalDrive printDialog = WhenModalOpens([&](QWidget* dialog) {
      Child<TextBox>(dialog, u"TxtName"_s)->setText(u"山田"_s);
      // Armed before the Preview button is clicked, or nothing would close the preview and the
      // menu command would not return. `dialog` is captured by value because it is a parameter of
      // the outer callback.
      previewWindow = WhenModalOpens([&, dialog](QWidget* preview) {
        opened = preview->windowTitle();
        dialogShown = dialog->isVisible();
        // Copied while the preview is open, to show that the header was in the store by then and
        // not just after closing.
        headerSeen = store().PrintHeader;
        kindShown = static_cast<PreviewWindow*>(preview)->Kind();
        pageText = preview->findChild<QWidget*>(u"PicPreview"_s)->accessibleDescription();
        QTest::keyClick(preview, Qt::Key_Escape);
      });
      Click(dialog, u"CmdPreview"_s);
      result = static_cast<QDialog*>(dialog)->result();
    });
    Child<QAction>(&main, u"MnuPrintSeibun"_s)->trigger();
    QCOMPARE(opened, u"Preview"_s);
    QVERIFY(!dialogShown);
    QCOMPARE(headerSeen.Year, Today("yyyy"));
    QCOMPARE(headerSeen.Day, Today("dd"));
    QCOMPARE(headerSeen.Name, u"山田"_s);
    QVERIFY2(pageText.contains(u"山田"_s), qPrintable(pageText));
    // Leaving through Preview counts as not confirmed, in line with the empty page list checked
    // next.
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(ui_->printedPages.isEmpty());
    QVERIFY(kindShown == ReportKind::FeedComponents);
  }

  // ---- preview ----

  // 拡大 and 縮小 step between 60, 75 and 100 % and stop at the ends; a click
  // on the page steps up and from 100 % back to 60 %. The page is drawn again
  // at its new size with fonts scaled alike.
  void zoomSteps_data() {
    // Starting clicks lead to a known step: 0 is 60 %, 1 is 75 % and 2 is 100 %.
    QTest::addColumn<int>("enlargedBefore");  // 拡大 clicks from 60 %
    QTest::addColumn<QString>("action");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<bool>("enlargeEnabled");
    QTest::addColumn<bool>("reduceEnabled");
    QTest::addColumn<QString>("label");
    QTest::newRow("opening") << 0 << QString() << 0.6f << true << false << u"60%"_s;
    QTest::newRow("拡大 at 60") << 0 << u"CmdZoom(0)"_s << 0.75f << true << true << u"75%"_s;
    QTest::newRow("拡大 at 75") << 1 << u"CmdZoom(0)"_s << 1.0f << false << true << u"100%"_s;
    // The button is disabled at 100 %, and click() on a disabled button does nothing, so the zoom
    // stays. 縮小 at 60 % is the same case at the other end.
    QTest::newRow("拡大 at 100") << 2 << u"CmdZoom(0)"_s << 1.0f << false << true << u"100%"_s;
    QTest::newRow("縮小 at 60") << 0 << u"CmdZoom(1)"_s << 0.6f << true << false << u"60%"_s;
    QTest::newRow("縮小 at 75") << 1 << u"CmdZoom(1)"_s << 0.6f << true << false << u"60%"_s;
    QTest::newRow("縮小 at 100") << 2 << u"CmdZoom(1)"_s << 0.75f << true << true << u"75%"_s;
    QTest::newRow("page at 60") << 0 << u"page"_s << 0.75f << true << true << u"75%"_s;
    QTest::newRow("page at 75") << 1 << u"page"_s << 1.0f << false << true << u"100%"_s;
    QTest::newRow("page at 100") << 2 << u"page"_s << 0.6f << true << false << u"60%"_s;
  }
  void zoomSteps() {
    QFETCH(int, enlargedBefore);
    QFETCH(QString, action);
    QFETCH(float, zoom);
    QFETCH(bool, enlargeEnabled);
    QFETCH(bool, reduceEnabled);
    QFETCH(QString, label);
    OpenPreview();
    for (int i = 0; i < enlargedBefore; ++i) Button(u"CmdZoom(0)"_s)->click();
    if (action == u"page"_s) {
      // A point near the corner lies on the page at each of the three zooms.
      QTest::mouseClick(Page(), Qt::LeftButton, {}, QPoint(5, 5));
    } else if (!action.isEmpty()) {
      Button(action)->click();
    }
    QCOMPARE(preview_->Zoom(), zoom);
    QCOMPARE(Button(u"CmdZoom(0)"_s)->isEnabled(), enlargeEnabled);
    QCOMPARE(Button(u"CmdZoom(1)"_s)->isEnabled(), reduceEnabled);
    QCOMPARE(Child<QLabel>(preview_.get(), u"LblZoom"_s)->text(), label);
    QCOMPARE(Page()->size(), PageSize(zoom));
    const QPixmap drawn = static_cast<QLabel*>(Page())->pixmap();
    // The picture may hold more pixels than the label on a dense screen, so its size is compared
    // in device-independent units.
    QCOMPARE(drawn.deviceIndependentSize().toSize(), PageSize(zoom));
    QVERIFY(HasInk(drawn));
    // The base sizes are 13 and 9.75 points; at 75 % the page is drawn with 9.75 and 7.3125.
    QCOMPARE(float(preview_->PageFontSizes().title), 13 * zoom);
    QCOMPARE(float(preview_->PageFontSizes().body), 9.75f * zoom);
    QVERIFY(ui_->printedPages.isEmpty());
  }

  // A window large enough for the page has no scroll bars, and the frame
  // fills it below the toolbar.
  void pageThatFitsNeedsNoScrollBars() {
    // At 60 % this page takes 240 x 360 pixels, which fits a window of 640 x 480 with its toolbar
    // of 400 twips, about 27 pixels.
    ui_->printableSize = kSmallPage;
    OpenPreview();
    QVERIFY(!Bar(u"Hscrl"_s)->isVisible());
    QVERIFY(!Bar(u"Vscrl"_s)->isVisible());
    const QRect toolbar = Child(preview_.get(), u"PicMenu"_s)->geometry();
    QCOMPARE(toolbar, QRect(QPoint(0, 0), TwipsSize(PixelsToTwipsX(kMainPlace.width()), 400)));
    const QRect belowToolbar(0, toolbar.height(), kMainPlace.width(),
                             kMainPlace.height() - toolbar.height());
    // Without scroll bars the frame takes the full width and all the height under the toolbar.
    QCOMPARE(Frame()->geometry(), belowToolbar);
    QCOMPARE(Page()->geometry(), QRect(TwipsPoint(100, 100), PageSize(0.6)));
  }

  // A window smaller than the page gets both bars, which reach 150 twips
  // beyond the page's far edges and move the page; a zoom step puts them
  // back at 0.
  void pageThatDoesNotFitScrolls() {
    // Set up before OpenPreview, which keeps an existing main window; at 300 x 250 pixels it is
    // too small for the page, and the preview takes its size from it.
    main_ = std::make_unique<QWidget>();
    main_->setGeometry(40, 60, 300, 250);
    main_->show();
    SetMainWindowWidget(main_.get());
    OpenPreview();
    QScrollBar* h = Bar(u"Hscrl"_s);
    QScrollBar* v = Bar(u"Vscrl"_s);
    QVERIFY(h->isVisible());
    QVERIFY(v->isVisible());

    // In twips: the window's inner size, the bars' thickness, the frame.
    const double width = 300 * TwipsPerPixelX();
    const double height = 250 * TwipsPerPixelY();
    const double thickness = v->width() * TwipsPerPixelX();
    const double frameWidth = width - thickness;
    // The height loses both the toolbar's 400 twips and the horizontal bar, while the width loses
    // just the vertical bar.
    const double frameHeight = height - 400 - thickness;
    const QSizeF page = 0.6 * ui_->printableSize;
    // The 250 is made up of the 100 twips the page starts inside the frame and the 150 left free
    // beyond its far edge.
    const int hMax = qRound(page.width() - frameWidth + 250);
    const int vMax = qRound(page.height() - frameHeight + 250);
    QCOMPARE(h->maximum(), hMax);
    QCOMPARE(v->maximum(), vMax);
    QCOMPARE(h->minimum(), 0);
    QCOMPARE(h->singleStep(), qRound(hMax * 0.05));
    QCOMPARE(v->singleStep(), qRound(vMax * 0.05));
    // A page step moves by exactly what the frame shows, and a single step by a twentieth of the
    // whole range.
    QCOMPARE(h->pageStep(), qRound(frameWidth));
    QCOMPARE(v->pageStep(), qRound(frameHeight));
    QCOMPARE(Frame()->geometry(), TwipsRect(0, 400, frameWidth, frameHeight));
    QCOMPARE(v->geometry(), TwipsRect(frameWidth, 400, thickness, frameHeight));
    QCOMPARE(h->geometry(), TwipsRect(0, height - thickness, frameWidth, thickness));

    h->setValue(hMax);
    v->setValue(vMax);
    // The bars count in twips and move the page against their value. At the maximum the right edge
    // is at 100 - hMax + page width, which comes to frameWidth - 150.
    QCOMPARE(Page()->pos(), TwipsPoint(100 - hMax, 100 - vMax));
    // The page's far edges are now 150 twips inside the frame.
    QVERIFY(qAbs(Page()->geometry().right() + 1 - TwipsToPixelsX(frameWidth - 150)) <= 1);
    // QRect::bottom() is the last pixel inside the rectangle, hence the + 1; the tolerance of one
    // pixel covers the rounding from twips.
    QVERIFY(qAbs(Page()->geometry().bottom() + 1 - TwipsToPixelsY(frameHeight - 150)) <= 1);

    Button(u"CmdZoom(0)"_s)->click();
    QCOMPARE(h->value(), 0);
    QCOMPARE(v->value(), 0);
    QCOMPARE(Page()->pos(), TwipsPoint(100, 100));
  }

  // The page setup runs, and a turned page shows turned at once; cancelling
  // it leaves the page as it was.
  void printSetupShowsTheNewPage() {
    OpenPreview();
    // Plays the user who turns the paper in the setup: width and height change places.
    ui_->printSetup = [this] { ui_->printableSize.transpose(); };
    const QSize portrait = Page()->size();
    Button(u"CmdSettei"_s)->click();
    QCOMPARE(ui_->printSetupCalls, 1);
    QCOMPARE(Page()->size(), portrait.transposed());
    QCOMPARE(static_cast<QLabel*>(Page())->pixmap().deviceIndependentSize().toSize(),
             portrait.transposed());

    // No callback means that the setup is opened and cancelled: the call is still counted, but the
    // paper stays turned.
    ui_->printSetup = nullptr;
    Button(u"CmdSettei"_s)->click();
    QCOMPARE(ui_->printSetupCalls, 2);
    QCOMPARE(Page()->size(), portrait.transposed());
  }

  // 印刷 prints the chosen report with the printer's sizes and the preview
  // stays open with its page.
  void printFromThePreview() {
    store().PrintHeader = {u"2026"_s, u"7"_s, u"2"_s, QString()};
    OpenPreview(ReportKind::FeedComponents);
    // At 75 % the preview draws its body text at 7.3125 points, so the 9.75 found on the printed
    // page cannot be the preview's size.
    Button(u"CmdZoom(0)"_s)->click();
    // The key changes when the picture is replaced, so an equal key afterwards shows that printing
    // did not draw the page again.
    const qint64 shown = static_cast<QLabel*>(Page())->pixmap().cacheKey();
    Button(u"CmdPrint"_s)->click();
    QCOMPARE(ui_->printedPages.size(), 1);
    QVERIFY(ui_->printedPages[0].value(0).startsWith(u"  2026年7月2日"_s));
    QCOMPARE(ui_->printedPages[0].value(3).trimmed(), u"給与飼料成分"_s);
    QVERIFY(ui_->printedFontSizes[0].contains(9.75));  // the printer's body size, not the zoom's
    QVERIFY(ui_->printedFontSizes[0].contains(13.0));
    QVERIFY(preview_->isVisible());
    QCOMPARE(preview_->Zoom(), 0.75f);
    QCOMPARE(static_cast<QLabel*>(Page())->pixmap().cacheKey(), shown);
    // Unlike the dialog, which closes on success, the preview stays open and therefore reports the
    // job and its number.
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].text, u"プリンタ \"Printer\" へ送りました（ジョブ 1）。"_s);
    QCOMPARE(ui_->messages[0].icon, MsgIcon::Information);

    // A refused job is told as refused, never as sent.
    ui_->printFailure = u"プリンタ \"Printer\" は受け付けていません。"_s;
    Button(u"CmdPrint"_s)->click();
    QCOMPARE(ui_->messages.size(), 2);
    QCOMPARE(ui_->messages[1].text, u"印刷できませんでした："_s + ui_->printFailure);
    QCOMPARE(ui_->messages[1].icon, MsgIcon::Exclamation);
    QVERIFY(preview_->isVisible());
  }

  // A page too small for the report shows it scaled down as a whole and
  // says so; a page it fits shows it at full size without a note.
  void pageTooSmallIsScaledAndSaidSo_data() {
    QTest::addColumn<QSizeF>("printable");
    QTest::addColumn<bool>("scaled");
    QTest::newRow("A4 portrait") << QSizeF(10772, 15706) << false;
    QTest::newRow("A5 portrait") << QSizeF(7257, 10772) << true;
    // Lower than A5 portrait (9638 against 10772 twips) and yet unscaled, so it is the width of
    // 7257 that is too small there.
    QTest::newRow("A4 landscape, 20 mm") << QSizeF(14571, 9638) << false;
    // As wide as A4 portrait at 10772 twips, so here the height of 7257 is what forces the
    // scaling.
    QTest::newRow("A5 landscape") << QSizeF(10772, 7257) << true;
  }
  void pageTooSmallIsScaledAndSaidSo() {
    QFETCH(QSizeF, printable);
    QFETCH(bool, scaled);
    ui_->printableSize = printable;
    OpenPreview();
    const QString note = Child<QLabel>(preview_.get(), u"LblFit"_s)->text();
    QCOMPARE(preview_->FitScale() < 1, scaled);
    QCOMPARE(note.contains(u"縮小"_s), scaled);
    if (scaled) {
      // Rounded down, so a scale of 0.679 is announced as 67 %, and a page scaled just under full
      // size does not claim 100 %.
      const int percent = int(std::floor(preview_->FitScale() * 100));
      QVERIFY2(note.contains(QString::number(percent) + u'%'), qPrintable(note));
    }
  }

  // A place kept partly off the screen, or a size larger than it, comes back
  // whole on the screen.
  void reopensWhollyOnScreen() {
    OpenPreview();
    const QRect screen = preview_->screen()->availableGeometry();
    const QRect inner = preview_->geometry();
    const QRect outer = preview_->frameGeometry();
    // The frame's thickness on each side, needed because setGeometry() takes the inner rectangle
    // while the kept place is the outer one.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // Starts about 200 pixels before the right edge with a width of 500, so some 300 pixels hang
    // over; the height exceeds the screen by 300.
    const QRect offScreen(screen.right() - 200, screen.bottom() - 100, 500, screen.height() + 300);
    preview_->setGeometry(offScreen.marginsRemoved(frame));
    // Closing is what saves the place, so it has to happen before the second opening.
    QTest::keyClick(Page(), Qt::Key_Escape);
    OpenPreview();
    QVERIFY2(screen.contains(preview_->frameGeometry()),
             qPrintable(u"%1,%2 %3x%4"_s.arg(preview_->frameGeometry().x())
                            .arg(preview_->frameGeometry().y())
                            .arg(preview_->frameGeometry().width())
                            .arg(preview_->frameGeometry().height())));
    // A width of 500 fits the screen, so bringing the window back must move it sideways, not make
    // it narrower.
    QCOMPARE(preview_->frameGeometry().width(), 500);
  }

  void firstOpeningCoversTheMainWindow() {
    OpenPreview();
    // Compares the outer rectangles, so the preview's frame has to cover the main window's frame
    // and not just its inside.
    QCOMPARE(preview_->frameGeometry(), main_->frameGeometry());
    QCOMPARE(preview_->windowTitle(), u"Preview"_s);
    QVERIFY(preview_->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(!(preview_->windowFlags() & Qt::WindowMinimizeButtonHint));
  }

  // Closing keeps the window's outer place and size for the next opening,
  // except an edge at 0 or a size too small to use, for which the main
  // window's counts; the zoom starts at 60 % again.
  void nextOpeningUsesTheKeptPlace_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QRect>("left");        // the outer place it was closed at
    QTest::addColumn<QString>("fromMain");  // what the next one takes from the main window
    const QRect kept(100, 120, 500, 400);
    QTest::newRow("Escape") << u"Escape"_s << kept << QString();
    QTest::newRow("閉じる") << u"CmdQuit"_s << kept << QString();
    // An edge at exactly 0 counts as no kept value, even though the window really was there.
    QTest::newRow("left edge at 0") << u"Escape"_s << QRect(0, 120, 500, 400) << u"left"_s;
    QTest::newRow("top edge at 0") << u"Escape"_s << QRect(100, 0, 500, 400) << u"top"_s;
    // 1995 and 990 twips:
    QTest::newRow("narrow") << u"Escape"_s << QRect(100, 120, 133, 400) << u"width"_s;
    QTest::newRow("low") << u"Escape"_s << QRect(100, 120, 500, 66) << u"height"_s;
  }
  void nextOpeningUsesTheKeptPlace() {
    QFETCH(QString, way);
    QFETCH(QRect, left);
    QFETCH(QString, fromMain);
    OpenPreview();
    // Leaves 60 % on purpose, so that the last check can tell a zoom that was reset from one that
    // was kept.
    Button(u"CmdZoom(0)"_s)->click();
    const QRect inner = preview_->geometry();
    const QRect outer = preview_->frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    preview_->setGeometry(left.marginsRemoved(frame));
    // Makes sure the window really took the requested place before it is closed; otherwise a wrong
    // result at the end could not be told from a refused move.
    QCOMPARE(preview_->frameGeometry(), left);
    if (way == u"Escape"_s) {
      QTest::keyClick(Page(), Qt::Key_Escape);
    } else {
      Button(way)->click();
    }
    QVERIFY(!preview_->isVisible());

    // Just the named part changes: with the left edge at 0, x comes from the main window while y
    // 120 and the size 500 x 400 are still expected.
    QRect expected = left;
    const QRect main = main_->frameGeometry();
    if (fromMain == u"left"_s) expected.moveLeft(main.left());
    if (fromMain == u"top"_s) expected.moveTop(main.top());
    if (fromMain == u"width"_s) expected.setWidth(main.width());
    if (fromMain == u"height"_s) expected.setHeight(main.height());
    OpenPreview();
    QCOMPARE(preview_->frameGeometry(), expected);
    QCOMPARE(preview_->Zoom(), 0.6f);
  }
};

QTEST_MAIN(TestPrintDialogs)
#include "tst_printdialogs.moc"
