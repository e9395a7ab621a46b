// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/AboutBox.h"
#include "app/ExitDialog.h"
#include "app/Program.h"
#include "app/QtPlatform.h"
#include "app/SplashWindow.h"
#include "core/Store.h"
#include "feeds/FeedFile.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"
#include "widgets/Fonts.h"
#include "widgets/Pictures.h"

using namespace Qt::StringLiterals;

namespace {

// How the user leaves a window without its OK.
enum class Leaving { CancelButton, EscapeKey, CloseBox };

// How the user closes the about box, or a key that must not close it.
enum class AboutInput { Return, Enter, Escape, ClickOnOk, OtherKey };

// Searches the whole widget tree below the window by object name. A wrong name ends the test
// program through qFatal, so callers use the result without a null check. QVERIFY could not do
// this job here, because on failure it returns without a value.
template <typename T>
T* Child(QWidget& window, const QString& name) {
  T* child = window.findChild<T*>(name);
  if (!child) qFatal("no control %s", qPrintable(name));
  return child;
}

// Presses and releases at the centre of the widget. The events go straight to that widget, so the
// pointer need not be over it.
void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

}  // namespace

// addColumn and QFETCH carry these types through Qt's meta-type system. The declarations
// specialise a Qt template, so they must stand outside the unnamed namespace, yet below the enums
// they name.
Q_DECLARE_METATYPE(Leaving)
Q_DECLARE_METATYPE(AboutInput)
Q_DECLARE_METATYPE(Picture)

class TestShellWindows : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> work_;
  // Not owned: init points it at the platform just installed. It records the message boxes the
  // dialogs ask for and supplies the scripted answers.
  ScriptedPlatform* ui_ = nullptr;

  // Called before the dialog is built in each test, since the dialog words its question by these
  // flags. The flags read back as 1 and 0 in the checks.
  void SetUnsavedWork(bool foodFileChanged, bool rationChanged) {
    store().FoodFileChanged = foodFileChanged;
    store().RationChanged = rationChanged;
  }

  // Looks at the path the store holds at the time of the call, so it follows a test that has
  // pointed CurrentFoodFile elsewhere. init names a file but creates none, so a file found here
  // was written during the test.
  bool FeedFileWritten() const { return QFile::exists(store().CurrentFoodFile); }

 private slots:
  // Runs once, before any window exists, because the tests compare text widths with label widths
  // and so depend on the font chosen.
  void initTestCase() { InstallFontSubstitutions(); }

  // Runs before each test and again before each data row. Store, platform and folder are all
  // renewed, so flags, recorded messages or a Food.rvf from one row cannot decide the next.
  void init() {
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    work_ = std::make_unique<TempDir>();
    Store& s = store();
    s.CurrentFoodFile = work_->path(u"Food.rvf"_s);
    FeedRecord& hay = s.FeedTable[1];
    hay.Name = u"乾草"_s;
    // Gives each component a number of its own, twice its index (component 3 holds 6), so a saved
    // file has real content to compare with the table.
    for (int component = kDM; component <= kPrice; ++component)
      hay.Values[component] = static_cast<float>(component * 2);
  }

  // A changed library decides the wording, whether or not the ration changed too. Only the
  // ration-only row fills the second line and hides the two options.
  void exitDialogWordsTheUnsavedWork_data() {
    QTest::addColumn<bool>("foodFileChanged");
    QTest::addColumn<bool>("rationChanged");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("secondLine");
    QTest::addColumn<bool>("optionsShown");
    QTest::addColumn<QString>("selected");
    const QString ask = u"次の方法で終了してもよろしいですか？"_s;
    QTest::newRow("library") << true << false << ask << u""_s << true << u"optEnd1"_s;
    QTest::newRow("library and ration") << true << true << ask << u""_s << true << u"optEnd1"_s;
    // optEnd0 is selected although the user cannot see it. OK then ends without writing the
    // library, which has no changes to save in this case.
    QTest::newRow("ration") << false << true << u"設計内容を保存していません。"_s
                            << u"このまま終了してもよろしいですか？"_s << false << u"optEnd0"_s;
  }

  void exitDialogWordsTheUnsavedWork() {
    QFETCH(bool, foodFileChanged);
    QFETCH(bool, rationChanged);
    QFETCH(QString, message);
    QFETCH(QString, secondLine);
    QFETCH(bool, optionsShown);
    QFETCH(QString, selected);
    SetUnsavedWork(foodFileChanged, rationChanged);
    ExitDialog dialog;
    // A child widget counts as visible only once its window is shown, so the isVisible checks
    // below depend on this call.
    dialog.show();
    QCOMPARE(dialog.windowTitle(), u"Ruvo Win32 の終了"_s);
    QCOMPARE(dialog.size(), QSize(262, 139));
    QCOMPARE(Child<QLabel>(dialog, u"lblEnd"_s)->text(), message);
    QCOMPARE(Child<QLabel>(dialog, u"lblHidden"_s)->text(), secondLine);
    for (const QString& name : {u"lblEnd"_s, u"lblHidden"_s}) {  // each on one line
      const QLabel* label = Child<QLabel>(dialog, name);
      QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
               qPrintable(label->text()));
    }
    // Exactly one of the two options is checked in every row. The check state is tested even when
    // the options are hidden, because OK still acts on it.
    for (const QString& name : {u"optEnd1"_s, u"optEnd0"_s}) {
      auto* option = Child<QRadioButton>(dialog, name);
      QCOMPARE(option->isVisible(), optionsShown);
      QCOMPARE(option->isChecked(), name == selected);
    }
    // The default button is the one Enter presses, so Enter answers the question with OK.
    QVERIFY(Child<QPushButton>(dialog, u"cmdOk"_s)->isDefault());
    // A screen reader reads the question with the dialog and its OK button.
    QCOMPARE(dialog.accessibleDescription(), message + secondLine);
    QCOMPARE(Child<QPushButton>(dialog, u"cmdOk"_s)->accessibleDescription(), message + secondLine);
  }

  // OK ends the program in every case: both flags are cleared, and only the
  // update option writes the library.
  void exitDialogOkLetsTheProgramEnd_data() {
    QTest::addColumn<bool>("foodFileChanged");
    QTest::addColumn<bool>("rationChanged");
    QTest::addColumn<bool>("endWithoutUpdating");
    QTest::addColumn<bool>("saved");
    // This row clicks no option. It relies on optEnd1 being selected when the dialog opens, as the
    // wording test checks.
    QTest::newRow("library, update") << true << false << false << true;
    QTest::newRow("library, no update") << true << false << true << false;
    QTest::newRow("ration") << false << true << false << false;
    QTest::newRow("both, no update") << true << true << true << false;
  }

  void exitDialogOkLetsTheProgramEnd() {
    QFETCH(bool, foodFileChanged);
    QFETCH(bool, rationChanged);
    QFETCH(bool, endWithoutUpdating);
    QFETCH(bool, saved);
    SetUnsavedWork(foodFileChanged, rationChanged);
    ExitDialog dialog;
    dialog.show();
    // Clicked only where a row asks for it. In the ration row the options are hidden and could not
    // be clicked by a user.
    if (endWithoutUpdating) Click(Child<QRadioButton>(dialog, u"optEnd0"_s));
    Click(Child<QPushButton>(dialog, u"cmdOk"_s));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(store().FoodFileChanged, 0);
    QCOMPARE(store().RationChanged, 0);
    QCOMPARE(FeedFileWritten(), saved);
    // The expected bytes are built from the table in the store, so the file must hold the table as
    // it is now, and not merely exist.
    if (saved) QCOMPARE(work_->read(u"Food.rvf"_s), FeedFileBytes(store().FeedTable));
    // A save that succeeds is silent. A message here would mean that the dialog asked or reported
    // something.
    QVERIFY(ui_->messages.isEmpty());
  }

  void exitDialogCancelKeepsTheFlags_data() {
    QTest::addColumn<Leaving>("leaving");
    QTest::newRow("Cancel") << Leaving::CancelButton;
    QTest::newRow("Escape") << Leaving::EscapeKey;
    QTest::newRow("close box") << Leaving::CloseBox;
  }

  void exitDialogCancelKeepsTheFlags() {
    QFETCH(Leaving, leaving);
    SetUnsavedWork(true, true);
    ExitDialog dialog;
    dialog.show();
    // Escape is sent to the dialog itself, and close() is what the title bar's close box leads to.
    // All three ways must end in the same rejected state.
    switch (leaving) {
      case Leaving::CancelButton: Click(Child<QPushButton>(dialog, u"cmdCancel"_s)); break;
      case Leaving::EscapeKey: QTest::keyClick(&dialog, Qt::Key_Escape); break;
      case Leaving::CloseBox: dialog.close(); break;
    }
    // Tested together with the result, because a QDialog that nobody has answered also has the
    // result Rejected. Only a hidden dialog shows that it was really left.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(store().FoodFileChanged, 1);
    QCOMPARE(store().RationChanged, 1);
    // The update option was selected when the dialog was left, yet leaving without OK must not
    // write the library.
    QVERIFY(!FeedFileWritten());
  }

  // A library that cannot be written is reported and nothing is lost: the
  // dialog stays open with the flags set, and the user may still end
  // without updating.
  void exitDialogReportsALibraryThatCannotBeWritten() {
    // The folder "missing" is never created, so opening the file for writing fails. This must come
    // before the click, since init has already set a path that can be written.
    store().CurrentFoodFile = work_->path(u"missing/Food.rvf"_s);
    SetUnsavedWork(true, false);
    ExitDialog dialog;
    dialog.show();
    Click(Child<QPushButton>(dialog, u"cmdOk"_s));
    QCOMPARE(ui_->messages.size(), 1);
    const ScriptedPlatform::Message& message = ui_->messages.first();
    QCOMPARE(message.text, u"飼料成分ファイルを書き込めません。\r"_s + store().CurrentFoodFile);
    QCOMPARE(message.title, u"Ruvo Win"_s);
    QCOMPARE(message.buttons, MsgButtons::Ok);
    QCOMPARE(message.icon, MsgIcon::Exclamation);
    QVERIFY(dialog.isVisible());
    QCOMPARE(store().FoodFileChanged, 1);

    // The same dialog is used again after the failure. The path still cannot be written, so this
    // ends only because optEnd0 skips the write.
    Click(Child<QRadioButton>(dialog, u"optEnd0"_s));
    Click(Child<QPushButton>(dialog, u"cmdOk"_s));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(store().FoodFileChanged, 0);
    // Still the one message from the first try: ending without updating does not attempt the write
    // again.
    QCOMPARE(ui_->messages.size(), 1);
  }

  // A feed file that could not be read is replaced only on the user's word.
  // When the user keeps it, nothing was saved, so the dialog stays open with
  // the flags set: the user may still end without updating or go back.
  void exitDialogKeepsAnUnreadFeedFileUnlessTheUserReplacesIt_data() {
    QTest::addColumn<bool>("userSaysYes");
    QTest::newRow("Enter keeps the file") << false;
    QTest::newRow("Yes replaces it") << true;
  }

  void exitDialogKeepsAnUnreadFeedFileUnlessTheUserReplacesIt() {
    QFETCH(bool, userSaysYes);
    // The first record has 13 fields and the second stops after 3. The test sets FeedFileUnread
    // itself instead of loading the file. The bytes serve to show later whether the file was left
    // as it was.
    const QByteArray unread = "\"A\",1,2,3,4,5,6,7,8,9,10,11,12\r\n\"B\",1,2\r\n";
    work_->write(u"Food.rvf"_s, unread);
    store().FeedFileUnread = true;
    // Both flags are set, so the row that keeps the file also shows that a refused save leaves the
    // ration's flag alone.
    SetUnsavedWork(true, true);
    // Without a scripted answer the row expects the outcome of the default answer, No, which is
    // what Enter gives. The default itself is checked below.
    if (userSaysYes) ui_->messageAnswers = {MsgAnswer::Yes};
    ExitDialog dialog;
    dialog.show();
    Click(Child<QPushButton>(dialog, u"cmdOk"_s));
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].title, u"確認"_s);
    QCOMPARE(ui_->messages[0].defaultAnswer, MsgAnswer::No);
    QCOMPARE(dialog.isVisible(), !userSaysYes);
    QCOMPARE(store().FoodFileChanged, userSaysYes ? 0 : 1);
    QCOMPARE(store().RationChanged, userSaysYes ? 0 : 1);
    QCOMPARE(work_->read(u"Food.rvf"_s), userSaysYes ? FeedFileBytes(store().FeedTable) : unread);
    // After Yes the dialog is closed and nothing is left to click. The steps below need the dialog
    // that stayed open.
    if (userSaysYes) return;

    Click(Child<QRadioButton>(dialog, u"optEnd0"_s));
    Click(Child<QPushButton>(dialog, u"cmdOk"_s));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The file must be unchanged byte for byte after ending without updating, and the question
    // must not be asked a second time.
    QCOMPARE(work_->read(u"Food.rvf"_s), unread);
    QCOMPARE(ui_->messages.size(), 1);
  }

  void aboutBoxClosesOnOkAndKeys_data() {
    QTest::addColumn<AboutInput>("input");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Return") << AboutInput::Return << true;
    QTest::newRow("Enter") << AboutInput::Enter << true;
    QTest::newRow("Escape") << AboutInput::Escape << true;
    QTest::newRow("click on OK") << AboutInput::ClickOnOk << true;
    QTest::newRow("other key") << AboutInput::OtherKey << false;
  }

  void aboutBoxClosesOnOkAndKeys() {
    QFETCH(AboutInput, input);
    QFETCH(bool, closes);
    AboutBox about;
    about.show();
    QCOMPARE(about.windowTitle(), u"About RUVO WIN32"_s);
    QVERIFY(about.isModal());
    switch (input) {
      case AboutInput::Return: QTest::keyClick(&about, Qt::Key_Return); break;
      // Key_Enter is the key of the number pad and arrives with the keypad modifier, whereas
      // Key_Return is the main key. The box must accept both.
      case AboutInput::Enter: QTest::keyClick(&about, Qt::Key_Enter, Qt::KeypadModifier); break;
      case AboutInput::Escape: QTest::keyClick(&about, Qt::Key_Escape); break;
      case AboutInput::ClickOnOk: Click(Child<QWidget>(about, u"imgOk"_s)); break;
      // An ordinary letter shows that the box closes on chosen keys and not on just any key.
      case AboutInput::OtherKey: QTest::keyClick(&about, Qt::Key_A); break;
    }
    QCOMPARE(about.isVisible(), !closes);
  }

  // The OK picture has a border only while the button is held on it; a
  // release away from the picture is no click.
  void aboutBoxOkLooksPressedWhileHeld() {
    AboutBox about;
    about.show();
    QWidget* ok = Child<QWidget>(about, u"imgOk"_s);
    // Draws the picture afresh on each call and samples its outermost pixel, which is black only
    // when the border is there.
    const auto cornerIsBlack = [ok] { return ok->grab().toImage().pixelColor(0, 0) == Qt::black; };
    QVERIFY(!cornerIsBlack());
    QTest::mousePress(ok, Qt::LeftButton);
    QVERIFY(cornerIsBlack());
    // The position is relative to the picture, so this lies above and to the left of it. The
    // release is still sent to the picture, as Qt does for the widget on which the button went
    // down.
    QTest::mouseRelease(ok, Qt::LeftButton, {}, QPoint(-10, -10));
    QVERIFY(!cornerIsBlack());
    // A completed click would have closed the box, as the test of the closing inputs shows.
    QVERIFY(about.isVisible());
  }

  // Every picture is drawn: the requested size, a good part of it opaque,
  // and more than one colour.
  void picturesAreDrawn_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("cow") << Picture::Cow << QSize(32, 32);
    QTest::newRow("program icon") << Picture::ProgramIcon << QSize(32, 32);
    QTest::newRow("OK button") << Picture::OkButton << QSize(32, 32);
    QTest::newRow("splash") << Picture::Splash << QSize(199, 99);
  }

  void picturesAreDrawn() {
    QFETCH(Picture, picture);
    QFETCH(QSize, size);
    const QImage image = PictureAt(picture, size).toImage();
    QCOMPARE(image.size(), size);
    int opaque = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        // Only full opacity counts; soft, half-transparent edges do not.
        if (qAlpha(pixel) == 255) ++opaque;
        colours.insert(pixel);
      }
    // At least a fifth of the pixels must be opaque. For 32 × 32 = 1024 pixels that is 205, as 205
    // × 5 = 1025 while 204 × 5 = 1020 falls short.
    QVERIFY2(opaque * 5 >= size.width() * size.height(), qPrintable(QString::number(opaque)));
    // The set holds whole pixel values including alpha, so a uniform transparent ground counts as
    // one entry. Three entries leave two for the drawing.
    QVERIFY(colours.size() >= 3);
  }

  // The splash window is 2985 × 1485 twips; the picture leaves its pale
  // yellow ground open at the top left and covers the bottom with pasture.
  void splashShowsThePictureOnPaleYellow() {
    SplashWindow splash;
    // At 15 twips to the pixel, 2985 / 15 = 199 and 1485 / 15 = 99.
    QCOMPARE(splash.size(), QSize(199, 99));
    const QImage shot = splash.grab().toImage();
    QCOMPARE(shot.pixelColor(3, 3), QColor(255, 255, 192));
    QVERIFY(shot.pixelColor(3, 95) != QColor(255, 255, 192));
  }

  // Qt's own message-box buttons and file dialog speak Japanese.
  void qtDialogsAreJapanese() {
    // Must come before the box and the file dialog are made, because they fetch their texts while
    // being built.
    InstallQtTranslations();
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), u"はい(&Y)"_s);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), u"キャンセル"_s);
    QFileDialog dialog;
    // A native dialog has no Qt child widgets, so the label looked up below exists only in Qt's
    // own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* lookIn = dialog.findChild<QLabel*>(u"lookInLabel"_s);
    QVERIFY(lookIn);
    QVERIFY2(!lookIn->text().contains(u"Look in"_s), qPrintable(lookIn->text()));
  }

  // An end asked for before the event loop runs (a close request while the
  // program starts) keeps the loop from running at all.
  void endAskedBeforeTheEventLoopEndsTheProgram() {
    QtPlatform desktop;
    desktop.EndProcess();
    bool loopRan = false;
    // Would fire on the first pass of the loop. If the loop ran after all, exit(1) would end it,
    // so the test would fail with 1 instead of hanging.
    QTimer::singleShot(0, [&loopRan] {
      loopRan = true;
      QCoreApplication::exit(1);
    });
    QCOMPARE(RunEventLoop(desktop), 0);
    QVERIFY(!loopRan);
    // The timer's function holds a reference to loopRan, so it must fire while that variable is
    // alive. With no loop running, its exit call has no effect.
    QCoreApplication::processEvents();  // the timer, now harmless
  }
};

QTEST_MAIN(TestShellWindows)
#include "tst_shellwindows.moc"
