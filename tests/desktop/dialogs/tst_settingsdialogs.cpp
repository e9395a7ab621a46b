// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <bit>
#include <memory>

#include "core/Cp932.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "dialogs/CowDialog.h"
#include "dialogs/SettingsDialog.h"
#include "feeds/FeedFile.h"
#include "support/InputMethod.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"
#include "widgets/Fonts.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

const QByteArray kHayFile = EncodeCp932(u"\"乾草\",88,10,5,50,2.2,1.8,0.5,0.3,30,35,60,40\r\n"_s);
const QByteArray kMixFile = EncodeCp932(u"\"配合\",87,18,14,75,3.3,2.7,1,0.7,8,10,25,60\r\n"_s);

// The cow being calculated differs from the default cow in every field, so
// a test sees which of the two a box falls back to.
constexpr CowState kCurrentCow{650, 2, 30, 3.8, 0.5f, 1};
constexpr CowState kDefaultCow{600, 3, 20, 3.5, 0.4f, 0};

// The cow's fields as their bits, so that a test sees the last one change.
QString Bits(const CowState& cow) {
  QStringList bits;
  for (auto field : {&CowState::BW, &CowState::San, &CowState::Milk, &CowState::Fat}) {
    bits << QString::number(std::bit_cast<quint64>(cow.*field), 16);
  }
  bits << QString::number(std::bit_cast<quint32>(cow.DG), 16) << QString::number(cow.Nin);
  return bits.join(u' ');
}

// Cows as the two dialogs meet them, and how their boxes show them: typed
// values, a plan's singles, and those singles after the settings file's 15
// digits.
struct UntouchedCow {
  const char* name;
  CowState cow;
  QStringList shown;
};
const UntouchedCow kUntouchedCows[] = {
    {"typed", {650, 2, 28.5, 3.8, 0, 1}, {u"650"_s, u"2"_s, u"28.5"_s, u"3.8"_s}},
    {"from a plan", {612.5f, 2.0f, 28.3f, 3.8f, 0, 1}, {u"612.5"_s, u"2"_s, u"28.3"_s, u"3.8"_s}},
    {"plan through the settings file",
     {612.5, 2, 28.2999992370605, 3.79999995231628, 0, 1},
     {u"612.5"_s, u"2"_s, u"28.2999992370605"_s, u"3.79999995231628"_s}},
};

QString Describe(const CowState& cow) {
  return u"BW %1 San %2 Milk %3 Fat %4 DG %5 Nin %6"_s.arg(cow.BW)
      .arg(cow.San)
      .arg(cow.Milk)
      .arg(cow.Fat)
      .arg(cow.DG)
      .arg(cow.Nin);
}

using CowField = double CowState::*;

CowField FieldOf(const QString& box) {
  if (box == u"TxtBw"_s) return &CowState::BW;
  if (box == u"TxtSan"_s) return &CowState::San;
  if (box == u"TxtMilk"_s) return &CowState::Milk;
  return &CowState::Fat;
}

}  // namespace

Q_DECLARE_METATYPE(CowState)

class TestSettingsDialogs : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  ScriptedPlatform* ui_ = nullptr;
  std::unique_ptr<QDialog> dialog_;

  void Open(const QString& kind) {
    if (kind == u"FrmIni"_s) {
      dialog_ = std::make_unique<SettingsDialog>();
    } else {
      dialog_ = std::make_unique<CowDialog>();
    }
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
  }

  TextBox* Box(const QString& name) const { return dialog_->findChild<TextBox*>(name); }
  QStringList CowTexts() const {
    return {Box(u"TxtBw"_s)->text(), Box(u"TxtSan"_s)->text(), Box(u"TxtMilk"_s)->text(),
            Box(u"TxtFat"_s)->text()};
  }
  QCheckBox* Check(const QString& name) const { return dialog_->findChild<QCheckBox*>(name); }
  QPushButton* Button(const QString& name) const { return dialog_->findChild<QPushButton*>(name); }
  QLabel* Caption(const QString& text) const {
    for (QLabel* label : dialog_->findChildren<QLabel*>()) {
      if (label->text() == text) return label;
    }
    return nullptr;
  }

  // Enters a box (which selects its text) and types over it.
  void TypeInto(const QString& name, const QString& text) {
    Box(name)->setFocus();
    QTest::keyClick(Box(name), Qt::Key_Backspace);
    QTest::keyClicks(Box(name), text);
  }

  void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

  void ExpectOneMessage(const QString& text, const QString& title, MsgIcon icon) {
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].text, text);
    QCOMPARE(ui_->messages[0].title, title);
    QCOMPARE(ui_->messages[0].buttons, MsgButtons::Ok);
    QCOMPARE(ui_->messages[0].icon, icon);
  }

  // Closes the dialog without OK in one of the three ways the user has.
  void CloseWithoutOk(const QString& way) {
    if (way == u"button"_s) {
      QTest::mouseClick(Button(u"CmdCancel"_s), Qt::LeftButton);
    } else if (way == u"Escape"_s) {
      Press(Qt::Key_Escape);
    } else {
      dialog_->close();
    }
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
  }

  void AddCloseWays() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << u"button"_s;
    QTest::newRow("Escape") << u"Escape"_s;
    QTest::newRow("close box") << u"close"_s;
  }

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void init() {
    dir_ = std::make_unique<TempDir>();
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    Store& s = store();
    s.Settings.SettingsPath = dir_->path(u"ruvo_win.ini"_s);
    s.Settings.UserName = u"ユーザー"_s;
    s.Settings.FoodFile = dir_->write(u"Food.rvf"_s, kHayFile);
    s.Settings.SekkeiFile = dir_->path(u"Sekkei.rvp"_s);
    s.Settings.DefaultCow = kDefaultCow;
    s.Settings.FoodFileSave = 1;
    s.CurrentUserName = s.Settings.UserName;
    s.CurrentFoodFile = s.Settings.FoodFile;
    s.CurrentSekkeiFile = s.Settings.SekkeiFile;
    s.CurrentCow = kCurrentCow;
    QVERIFY(LoadFeedFile());
  }

  void cleanup() {
    dialog_.reset();
    SetMainWindowWidget(nullptr);
  }

  // ---- both dialogs ----

  void placedFromTheMainWindow_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("settings") << u"FrmIni"_s << QPoint(200, 37);  // 3000 right, 550 down
    QTest::newRow("cow") << u"FrmCowRuvo"_s << QPoint(100, 37);   // 1500 right, 550 down
  }
  void placedFromTheMainWindow() {
    QFETCH(QString, kind);
    QFETCH(QPoint, offset);
    QWidget main;
    main.move(40, 60);
    main.show();
    SetMainWindowWidget(&main);
    Open(kind);
    QCOMPARE(dialog_->pos(), main.frameGeometry().topLeft() + offset);
  }

  // Weight, parity and milk take digits only; fat also takes the point; every
  // box keeps to its length.
  void boxesFilterKeys_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("settings weight") << u"FrmIni"_s << u"TxtBw"_s << u"6a.5x00"_s << u"6500"_s;
    QTest::newRow("settings milk") << u"FrmIni"_s << u"TxtMilk"_s << u"25.5"_s << u"255"_s;
    QTest::newRow("settings fat") << u"FrmIni"_s << u"TxtFat"_s << u"3a.5x75"_s << u"3.575"_s;
    QTest::newRow("cow weight") << u"FrmCowRuvo"_s << u"TxtBw"_s << u"6a.50"_s << u"650"_s;
    QTest::newRow("cow parity") << u"FrmCowRuvo"_s << u"TxtSan"_s << u"123"_s << u"12"_s;
    QTest::newRow("cow milk") << u"FrmCowRuvo"_s << u"TxtMilk"_s << u"25.5"_s << u"255"_s;
    QTest::newRow("cow fat") << u"FrmCowRuvo"_s << u"TxtFat"_s << u"4.2a5x"_s << u"4.25"_s;
  }
  void boxesFilterKeys() {
    QFETCH(QString, kind);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Open(kind);
    TypeInto(box, typed);
    QCOMPARE(Box(box)->text(), expected);
  }

  // ---- settings dialog ----

  void settingsOpensWithTheSettings() {
    Open(u"FrmIni"_s);
    QCOMPARE(dialog_->windowTitle(), u"初期設定"_s);
    QCOMPARE(Box(u"TxtUserName"_s)->text(), u"ユーザー"_s);
    const QStringList cow = {Box(u"TxtBw"_s)->text(), Box(u"TxtSan"_s)->text(),
                             Box(u"TxtMilk"_s)->text(), Box(u"TxtFat"_s)->text()};
    QCOMPARE(cow, (QStringList{u"600"_s, u"3"_s, u"20"_s, u"3.5"_s}));
    QVERIFY(!Check(u"ChkNin"_s)->isChecked());
    QCOMPARE(Box(u"TxtFood"_s)->text(), store().Settings.FoodFile);
    QCOMPARE(Box(u"TxtSekkei"_s)->text(), store().Settings.SekkeiFile);
    QVERIFY(Check(u"chkFoodSave"_s)->isChecked());
    QVERIFY(!Check(u"chkClip"_s)->isChecked());
    QCOMPARE(QApplication::focusWidget(), Box(u"TxtUserName"_s));
    QCOMPARE(Box(u"TxtUserName"_s)->selectedText(), u"ユーザー"_s);
    // Twips at 15 a pixel; the cow boxes lie in their frame.
    QCOMPARE(dialog_->size(), QSize(298, 327));
    QCOMPARE(Box(u"TxtUserName"_s)->geometry(), QRect(104, 8, 121, 18));
    QCOMPARE(Box(u"TxtFat"_s)->parentWidget()->objectName(), u"FrameJoutai"_s);
    QCOMPARE(Box(u"TxtFat"_s)->geometry(), QRect(208, 23, 41, 20));
    QCOMPARE(Button(u"CmdOk"_s)->geometry(), QRect(32, 296, 89, 25));
    // Each file caption ends before its box, with room to spare.
    for (const QString& name : {u"TxtFood"_s, u"TxtSekkei"_s}) {
      const QLineEdit* box = Box(name);
      for (const QLabel* label : box->parentWidget()->findChildren<QLabel*>()) {
        if (label->geometry().center().y() != box->geometry().center().y()) continue;
        const int textRight = label->x() + label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(textRight + 4 <= box->x(), qPrintable(label->text()));
      }
    }
  }

  // A value that fails its test gives way to the cow being calculated, not
  // to the default cow; one that passes is shown in its shortest form.
  void settingsCowBoxOnLeaving_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("weight 900") << u"TxtBw"_s << u"900"_s << u"650"_s;
    QTest::newRow("weight 701") << u"TxtBw"_s << u"701"_s << u"650"_s;
    QTest::newRow("weight 149") << u"TxtBw"_s << u"149"_s << u"650"_s;
    QTest::newRow("weight 150") << u"TxtBw"_s << u"150"_s << u"150"_s;
    QTest::newRow("weight 700") << u"TxtBw"_s << u"700"_s << u"700"_s;
    QTest::newRow("weight 0600") << u"TxtBw"_s << u"0600"_s << u"600"_s;
    QTest::newRow("parity 25") << u"TxtSan"_s << u"25"_s << u"2"_s;
    QTest::newRow("parity 24") << u"TxtSan"_s << u"24"_s << u"24"_s;
    QTest::newRow("parity 0") << u"TxtSan"_s << u"0"_s << u"2"_s;
    QTest::newRow("milk 0") << u"TxtMilk"_s << u"0"_s << u"0"_s;
    QTest::newRow("milk 00") << u"TxtMilk"_s << u"00"_s << u"30"_s;
    QTest::newRow("milk 71") << u"TxtMilk"_s << u"71"_s << u"30"_s;
    QTest::newRow("milk empty") << u"TxtMilk"_s << u""_s << u"30"_s;
    QTest::newRow("fat 3.50") << u"TxtFat"_s << u"3.50"_s << u"3.5"_s;
    QTest::newRow("fat 5.5") << u"TxtFat"_s << u"5.5"_s << u"3.8"_s;
    QTest::newRow("fat 0") << u"TxtFat"_s << u"0"_s << u"0"_s;
  }
  void settingsCowBoxOnLeaving() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Open(u"FrmIni"_s);
    TypeInto(box, typed);
    Press(Qt::Key_Tab);
    QCOMPARE(Box(box)->text(), shown);
    QCOMPARE(Describe(store().Settings.DefaultCow), Describe(kDefaultCow));
  }

  // Enter walks name → weight → parity → milk → fat → late pregnancy →
  // weight, is typed nowhere and never presses OK.
  void settingsEnterWalksTheCowFields() {
    Open(u"FrmIni"_s);
    const QList<QWidget*> walk = {Box(u"TxtBw"_s),  Box(u"TxtSan"_s),   Box(u"TxtMilk"_s),
                                  Box(u"TxtFat"_s), Check(u"ChkNin"_s), Box(u"TxtBw"_s)};
    for (QWidget* next : walk) {
      Press(Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    QCOMPARE(Box(u"TxtBw"_s)->selectedText(), u"600"_s);
    QVERIFY(!Check(u"ChkNin"_s)->isChecked());
    Button(u"CmdOk"_s)->setFocus();
    Press(Qt::Key_Return);
    QVERIFY(dialog_->isVisible());
  }

  void settingsFileButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("defaultExt");
    QTest::addColumn<QString>("setting");
    QTest::newRow("feed file") << u"CmdFood"_s << u"TxtFood"_s << u"飼料成分ファイル読込"_s
                               << u"飼料成分ファイル(RVF)|*.rvf|全てのファイル|*.*|"_s << u"NFF"_s
                               << u"Food.rvf"_s;
    QTest::newRow("plan file") << u"CmdSekkei"_s << u"TxtSekkei"_s << u"設計ファイル読込"_s
                               << u"設計ファイル(RVP)|*.rvp|全てのファイル|*.*|"_s << u"RVP"_s
                               << u"Sekkei.rvp"_s;
  }
  // The dialog starts on the file of the settings, not on the box's text; a
  // chosen path goes into the box, a cancelled dialog leaves the box alone.
  void settingsFileButtons() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(QString, defaultExt);
    QFETCH(QString, setting);
    Open(u"FrmIni"_s);
    Box(box)->setText(u"typed.txt"_s);
    const QString chosen = dir_->path(u"chosen.file"_s);
    ui_->fileAnswers = {chosen, std::nullopt};
    QTest::mouseClick(Button(button), Qt::LeftButton);
    QCOMPARE(Box(box)->text(), chosen);
    QTest::mouseClick(Button(button), Qt::LeftButton);
    QCOMPARE(Box(box)->text(), chosen);

    QCOMPARE(ui_->fileRequests.size(), 2);
    const FileDialogRequest& request = ui_->fileRequests[0];
    QCOMPARE(request.title, title);
    QCOMPARE(request.filter, filter);
    QCOMPARE(request.defaultExt, defaultExt);
    QCOMPARE(request.initialName, dir_->path(setting));
    QVERIFY(request.fileMustExist);
    QVERIFY(!request.confirmOverwrite);
    QCOMPARE(ui_->fileRequests[1].initialName, dir_->path(setting));
  }

  // OK writes the settings file, takes the new names into use and reloads
  // the library, also from an unchanged file name.
  void settingsOkStoresAndReloads_data() {
    QTest::addColumn<QString>("feedFile");
    QTest::addColumn<QString>("firstFeed");
    QTest::newRow("other feed file") << u"Mix.rvf"_s << u"配合"_s;
    QTest::newRow("same feed file") << u"Food.rvf"_s << u"乾草"_s;
  }
  void settingsOkStoresAndReloads() {
    QFETCH(QString, feedFile);
    QFETCH(QString, firstFeed);
    dir_->write(u"Mix.rvf"_s, kMixFile);
    Store& s = store();
    s.FeedTable[1].Name = u"not from the file"_s;
    s.RationChanged = 1;
    Open(u"FrmIni"_s);
    Box(u"TxtUserName"_s)->setText(u"山田"_s);
    TypeInto(u"TxtBw"_s, u"650"_s);
    TypeInto(u"TxtFat"_s, u"4"_s);
    QTest::mouseClick(Check(u"ChkNin"_s), Qt::LeftButton);
    Box(u"TxtFood"_s)->setText(dir_->path(feedFile));
    Box(u"TxtSekkei"_s)->setText(u"Other.rvp"_s);
    QTest::mouseClick(Check(u"chkFoodSave"_s), Qt::LeftButton);
    QTest::mouseClick(Check(u"chkClip"_s), Qt::LeftButton);
    QTest::mouseClick(Button(u"CmdOk"_s), Qt::LeftButton);

    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QVERIFY(ui_->messages.isEmpty());
    AppSettings written;
    ParseSettingsText(DecodeCp932(dir_->read(u"ruvo_win.ini"_s)), written);
    for (const AppSettings* settings : {&written, &s.Settings}) {
      QCOMPARE(settings->UserName, u"山田"_s);
      QCOMPARE(Describe(settings->DefaultCow), Describe({650, 3, 20, 4, 0, 1}));
      QCOMPARE(settings->FoodFile, dir_->path(feedFile));
      QCOMPARE(settings->SekkeiFile, u"Other.rvp"_s);
      QCOMPARE(settings->FoodFileSave, std::int16_t(0));
      QCOMPARE(settings->ClipOption, std::int16_t(1));
    }
    QCOMPARE(s.CurrentUserName, u"山田"_s);
    QCOMPARE(s.CurrentFoodFile, dir_->path(feedFile));
    QCOMPARE(s.CurrentSekkeiFile, u"Other.rvp"_s);
    QCOMPARE(s.FeedTable[1].Name, firstFeed);
    QCOMPARE(s.FoodFileChanged, std::int16_t(0));
    // The cow being calculated and the ration are not the dialog's.
    QCOMPARE(Describe(s.CurrentCow), Describe(kCurrentCow));
    QCOMPARE(s.RationChanged, std::int16_t(1));
  }

  // Unsaved library changes make OK ask first. はい writes them to the feed
  // file in use and then switches; いいえ drops them; キャンセル, or a save that
  // fails, leaves the dialog open with nothing applied.
  void settingsOkAsksAboutUnsavedFeeds_data() {
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("savedFirstFeed");  // of the feed file in use before OK
    QTest::newRow("はい: saved, then switched") << MsgAnswer::Yes << true << true << u"変更"_s;
    QTest::newRow("いいえ: dropped") << MsgAnswer::No << true << true << u"乾草"_s;
    QTest::newRow("キャンセル: stays") << MsgAnswer::Cancel << true << false << u"乾草"_s;
    QTest::newRow("はい, not writable: stays") << MsgAnswer::Yes << false << false << u"乾草"_s;
  }
  void settingsOkAsksAboutUnsavedFeeds() {
    QFETCH(MsgAnswer, answer);
    QFETCH(bool, writable);
    QFETCH(bool, applied);
    QFETCH(QString, savedFirstFeed);
    Store& s = store();
    const QString mix = dir_->write(u"Mix.rvf"_s, kMixFile);
    const QString oldFile = s.CurrentFoodFile;
    // A folder in the file's place cannot be replaced by a file.
    if (!writable) QVERIFY(QDir().mkdir(dir_->path(u"Food.rvf.lock"_s)));
    if (!writable) s.CurrentFoodFile = dir_->path(u"Food.rvf.lock"_s);
    s.FeedTable[1].Name = u"変更"_s;
    s.FoodFileChanged = 1;
    Open(u"FrmIni"_s);
    Box(u"TxtUserName"_s)->setText(u"山田"_s);
    Box(u"TxtFood"_s)->setText(mix);
    ui_->messageAnswers = {answer};
    QTest::mouseClick(Button(u"CmdOk"_s), Qt::LeftButton);

    QVERIFY(!ui_->messages.isEmpty());
    QCOMPARE(ui_->messages[0].buttons, MsgButtons::YesNoCancel);
    QCOMPARE(ui_->messages[0].defaultAnswer, MsgAnswer::Cancel);
    QCOMPARE(ui_->messages.size(), writable ? 1 : 2);  // a failed save is told
    QCOMPARE(ParseFeedFile(dir_->read(u"Food.rvf"_s)).value()[1].Name, savedFirstFeed);
    QCOMPARE(dialog_->isVisible(), !applied);
    if (applied) {
      QCOMPARE(s.CurrentFoodFile, mix);
      QCOMPARE(s.FeedTable[1].Name, u"配合"_s);
      QCOMPARE(s.FoodFileChanged, std::int16_t(0));
      QCOMPARE(s.Settings.UserName, u"山田"_s);
      QVERIFY(QFile::exists(s.Settings.SettingsPath));
    } else {
      QCOMPARE(s.CurrentFoodFile, writable ? oldFile : dir_->path(u"Food.rvf.lock"_s));
      QCOMPARE(s.FeedTable[1].Name, u"変更"_s);
      QCOMPARE(s.FoodFileChanged, std::int16_t(1));
      QCOMPARE(s.Settings.UserName, u"ユーザー"_s);
      QCOMPARE(s.Settings.FoodFile, oldFile);
      QVERIFY(!QFile::exists(s.Settings.SettingsPath));
      // The dialog keeps what was typed, for another try.
      QCOMPARE(Box(u"TxtFood"_s)->text(), mix);
    }
  }

  // Values that never left their box meet the test of OK itself; one that
  // fails keeps the default cow's value.
  void settingsOkTakesOnlyValuesInRange_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored");
    QTest::newRow("weight 701") << u"TxtBw"_s << u"701"_s << 600.0;
    QTest::newRow("weight 700") << u"TxtBw"_s << u"700"_s << 700.0;
    QTest::newRow("weight 150") << u"TxtBw"_s << u"150"_s << 150.0;
    QTest::newRow("parity 0") << u"TxtSan"_s << u"0"_s << 0.0;
    QTest::newRow("parity 25") << u"TxtSan"_s << u"25"_s << 3.0;
    QTest::newRow("milk 0") << u"TxtMilk"_s << u"0"_s << 0.0;
    QTest::newRow("milk 00") << u"TxtMilk"_s << u"00"_s << 20.0;
    QTest::newRow("milk 70") << u"TxtMilk"_s << u"70"_s << 70.0;
    QTest::newRow("fat 5") << u"TxtFat"_s << u"5"_s << 5.0;
    QTest::newRow("fat 5.5") << u"TxtFat"_s << u"5.5"_s << 3.5;
    QTest::newRow("fat empty") << u"TxtFat"_s << u""_s << 3.5;
  }
  void settingsOkTakesOnlyValuesInRange() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(double, stored);
    Open(u"FrmIni"_s);
    Box(box)->setText(text);  // the focus stays in the name box
    QTest::mouseClick(Button(u"CmdOk"_s), Qt::LeftButton);
    QCOMPARE(store().Settings.DefaultCow.*FieldOf(box), stored);
  }

  // A feed file that cannot be read is told; the library, its changed flag
  // and the current feed file stay, while the settings keep the new name.
  void settingsOkWithUnreadableFeedFile() {
    Store& s = store();
    const QString before = s.CurrentFoodFile;
    s.FeedTable[1].Name = u"unsaved change"_s;
    s.FoodFileChanged = 1;
    Open(u"FrmIni"_s);
    const QString missing = dir_->path(u"missing.rvf"_s);
    Box(u"TxtFood"_s)->setText(missing);
    Box(u"TxtSekkei"_s)->setText(u"Other.rvp"_s);
    ui_->messageAnswers = {MsgAnswer::No};  // the unsaved change may go
    QTest::mouseClick(Button(u"CmdOk"_s), Qt::LeftButton);
    QCOMPARE(ui_->messages.value(0).buttons, MsgButtons::YesNoCancel);
    ui_->messages.removeFirst();

    ExpectOneMessage(u"飼料成分ファイルを読み込めませんでした。\r"_s + missing, u"Ruvo Win"_s,
                     MsgIcon::Exclamation);
    QCOMPARE(s.CurrentFoodFile, before);
    QCOMPARE(s.FeedTable[1].Name, u"unsaved change"_s);
    QCOMPARE(s.FoodFileChanged, std::int16_t(1));
    QCOMPARE(s.Settings.FoodFile, missing);
    AppSettings written;
    ParseSettingsText(DecodeCp932(dir_->read(u"ruvo_win.ini"_s)), written);
    QCOMPARE(written.FoodFile, missing);
    QCOMPARE(s.CurrentSekkeiFile, u"Other.rvp"_s);
    QVERIFY(!dialog_->isVisible());
  }

  void settingsCancelChangesNothing_data() { AddCloseWays(); }
  void settingsCancelChangesNothing() {
    QFETCH(QString, way);
    const Store& s = store();
    const QByteArray settingsBefore = SettingsFileBytes(s.Settings);
    Open(u"FrmIni"_s);
    Box(u"TxtUserName"_s)->setText(u"山田"_s);
    TypeInto(u"TxtBw"_s, u"650"_s);
    Press(Qt::Key_Tab);
    QTest::mouseClick(Check(u"chkClip"_s), Qt::LeftButton);
    ui_->fileAnswers = {dir_->write(u"Mix.rvf"_s, kMixFile)};
    QTest::mouseClick(Button(u"CmdFood"_s), Qt::LeftButton);
    CloseWithoutOk(way);

    QCOMPARE(SettingsFileBytes(s.Settings), settingsBefore);
    QVERIFY(!QFile::exists(s.Settings.SettingsPath));
    QCOMPARE(s.CurrentUserName, u"ユーザー"_s);
    QCOMPARE(s.CurrentFoodFile, dir_->path(u"Food.rvf"_s));
    QCOMPARE(s.FeedTable[1].Name, u"乾草"_s);
  }

  // The default cow shows in its shortest form, however long the text, and
  // OK without a touch writes the settings file as it was.
  void settingsUntouchedCowIsWrittenAsItWas_data() {
    QTest::addColumn<CowState>("cow");
    QTest::addColumn<QStringList>("shown");
    for (const UntouchedCow& c : kUntouchedCows) QTest::newRow(c.name) << c.cow << c.shown;
  }
  void settingsUntouchedCowIsWrittenAsItWas() {
    QFETCH(CowState, cow);
    QFETCH(QStringList, shown);
    store().Settings.DefaultCow = cow;
    const QByteArray before = SettingsFileBytes(store().Settings);
    Open(u"FrmIni"_s);
    QCOMPARE(CowTexts(), shown);
    QTest::mouseClick(Button(u"CmdOk"_s), Qt::LeftButton);
    QCOMPARE(Bits(store().Settings.DefaultCow), Bits(cow));
    QCOMPARE(dir_->read(u"ruvo_win.ini"_s), before);
  }

  // The name takes the input method, under its limit of 20 characters, and a
  // longer name from the settings file shows whole; the cow boxes take none.
  void settingsNameTakesInputMethodCowBoxesDoNot() {
    store().Settings.UserName = u"北海道十勝郡浦幌町 酪農研究会 飼料設計担当"_s;
    Open(u"FrmIni"_s);
    TextBox* name = Box(u"TxtUserName"_s);
    QCOMPARE(name->text(), store().Settings.UserName);
    name->clear();
    CommitFromInputMethod(name, u"北海道十勝郡浦幌町 酪農研究会 飼料設計担当"_s);
    QCOMPARE(name->text(), u"北海道十勝郡浦幌町 酪農研究会 飼料設計"_s);
    for (const QString& box : {u"TxtBw"_s, u"TxtSan"_s, u"TxtMilk"_s, u"TxtFat"_s}) {
      QVERIFY2(!TakesInputMethod(Box(box)), qPrintable(box));
    }
  }

  // ---- cow-state dialog ----

  void cowOpensWithTheCurrentCow() {
    Open(u"FrmCowRuvo"_s);
    QCOMPARE(dialog_->windowTitle(), u"牛設定"_s);
    const QStringList cow = {Box(u"TxtBw"_s)->text(), Box(u"TxtSan"_s)->text(),
                             Box(u"TxtMilk"_s)->text(), Box(u"TxtFat"_s)->text()};
    QCOMPARE(cow, (QStringList{u"650"_s, u"2"_s, u"30"_s, u"3.8"_s}));
    QVERIFY(Check(u"ChkNin"_s)->isChecked());
    QCOMPARE(QApplication::focusWidget(), Box(u"TxtBw"_s));
    QCOMPARE(Box(u"TxtBw"_s)->selectedText(), u"650"_s);
    QVERIFY(Box(u"TxtBw"_s)->font().bold());
    QCOMPARE(dialog_->size(), QSize(206, 159));
    QCOMPARE(Box(u"TxtFat"_s)->geometry(), QRect(72, 104, 41, 20));
    QCOMPARE(Check(u"ChkNin"_s)->geometry().topLeft(), QPoint(80, 136));
    QCOMPARE(Button(u"CmdCancel"_s)->geometry(), QRect(152, 48, 49, 25));
  }

  // Enter and leaving both test the box; a failing value gives way to the
  // cow's current value. Weights up to 800 stay in the box.
  void cowFieldChecks_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    const int enter = Qt::Key_Return;
    const int leave = Qt::Key_Tab;
    QTest::newRow("weight 750, Enter") << u"TxtBw"_s << u"750"_s << enter << u"750"_s;
    QTest::newRow("weight 800, leave") << u"TxtBw"_s << u"800"_s << leave << u"800"_s;
    QTest::newRow("weight 100, Enter") << u"TxtBw"_s << u"100"_s << enter << u"650"_s;
    QTest::newRow("weight 801, leave") << u"TxtBw"_s << u"801"_s << leave << u"650"_s;
    QTest::newRow("weight 150, Enter") << u"TxtBw"_s << u"150"_s << enter << u"150"_s;
    QTest::newRow("parity 0, Enter") << u"TxtSan"_s << u"0"_s << enter << u"2"_s;
    QTest::newRow("parity 24, Enter") << u"TxtSan"_s << u"24"_s << enter << u"24"_s;
    QTest::newRow("parity 03, leave") << u"TxtSan"_s << u"03"_s << leave << u"3"_s;
    QTest::newRow("milk 0, Enter") << u"TxtMilk"_s << u"0"_s << enter << u"0"_s;
    QTest::newRow("milk 00, Enter") << u"TxtMilk"_s << u"00"_s << enter << u"30"_s;
    QTest::newRow("milk 71, leave") << u"TxtMilk"_s << u"71"_s << leave << u"30"_s;
    QTest::newRow("fat 5.5, leave") << u"TxtFat"_s << u"5.5"_s << leave << u"3.8"_s;
    QTest::newRow("fat 3.50, Enter") << u"TxtFat"_s << u"3.50"_s << enter << u"3.5"_s;
    QTest::newRow("fat empty, Enter") << u"TxtFat"_s << u""_s << enter << u"3.8"_s;
  }
  void cowFieldChecks() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, shown);
    Open(u"FrmCowRuvo"_s);
    TypeInto(box, typed);
    Press(static_cast<Qt::Key>(key));
    QCOMPARE(Box(box)->text(), shown);
    QVERIFY(QApplication::focusWidget() != Box(box));
    QCOMPARE(Describe(store().CurrentCow), Describe(kCurrentCow));
  }

  // Enter walks weight → parity → milk → fat → late pregnancy → weight and
  // never presses OK. The row with the focus has a 9 pt bold caption; a row
  // left behind keeps a 10 pt regular one.
  void cowEnterWalksTheFieldsAndMarksTheCaption() {
    Open(u"FrmCowRuvo"_s);
    const QStringList captions = {u"体  重"_s, u"産  歴"_s, u"乳  量"_s, u"乳脂率"_s,
                                  u"妊娠末期"_s};
    const QList<QWidget*> fields = {Box(u"TxtBw"_s), Box(u"TxtSan"_s), Box(u"TxtMilk"_s),
                                    Box(u"TxtFat"_s), Check(u"ChkNin"_s)};
    auto expectFocusOn = [&](int row) {
      QCOMPARE(QApplication::focusWidget(), fields[row]);
      for (int i = 0; i < captions.size(); ++i) {
        const QFont font = Caption(captions[i])->font();
        if (i == row) {
          QCOMPARE(font.pointSizeF(), 9.0);
          QVERIFY(font.bold());
        } else if (i < row) {
          QCOMPARE(font.pointSizeF(), 10.0);
          QVERIFY(!font.bold());
        }
      }
    };
    expectFocusOn(0);
    for (int row = 1; row < fields.size(); ++row) {
      Press(Qt::Key_Return);
      expectFocusOn(row);
    }
    Press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), fields[0]);
    QCOMPARE(Box(u"TxtBw"_s)->selectedText(), u"650"_s);
    QVERIFY(Check(u"ChkNin"_s)->isChecked());
    Button(u"CmdOk"_s)->setFocus();
    Press(Qt::Key_Return);
    QVERIFY(dialog_->isVisible());
  }

  // OK takes weights only up to 700, although the box lets 800 stand, and
  // parity 0 that never left its box; refused values keep the cow's value
  // without a word.
  void cowOkStoresValuesInRange_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored");
    QTest::newRow("weight 750") << u"TxtBw"_s << u"750"_s << 650.0;
    QTest::newRow("weight 700") << u"TxtBw"_s << u"700"_s << 700.0;
    QTest::newRow("parity 0") << u"TxtSan"_s << u"0"_s << 0.0;
    QTest::newRow("parity 25") << u"TxtSan"_s << u"25"_s << 2.0;
    QTest::newRow("milk 0") << u"TxtMilk"_s << u"0"_s << 0.0;
    QTest::newRow("milk 70") << u"TxtMilk"_s << u"70"_s << 70.0;
    QTest::newRow("fat 5") << u"TxtFat"_s << u"5"_s << 5.0;
    QTest::newRow("fat 5.5") << u"TxtFat"_s << u"5.5"_s << 3.8;
  }
  void cowOkStoresValuesInRange() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(double, stored);
    Open(u"FrmCowRuvo"_s);
    Box(box)->setText(text);
    QTest::mouseClick(Button(u"CmdOk"_s), Qt::LeftButton);
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(store().CurrentCow.*FieldOf(box), stored);
    QVERIFY(ui_->messages.isEmpty());
  }

  // OK stores every field of the current cow and nothing else.
  void cowOkStoresTheCowOnly() {
    const QByteArray settingsBefore = SettingsFileBytes(store().Settings);
    Open(u"FrmCowRuvo"_s);
    TypeInto(u"TxtBw"_s, u"580"_s);
    Press(Qt::Key_Return);
    QTest::keyClicks(Box(u"TxtSan"_s), u"4"_s);
    Press(Qt::Key_Return);
    QTest::keyClicks(Box(u"TxtMilk"_s), u"0"_s);
    Press(Qt::Key_Return);
    QTest::keyClicks(Box(u"TxtFat"_s), u"4.1"_s);
    Press(Qt::Key_Return);
    Press(Qt::Key_Space);  // unchecks late pregnancy
    QTest::mouseClick(Button(u"CmdOk"_s), Qt::LeftButton);
    QCOMPARE(Describe(store().CurrentCow), Describe({580, 4, 0, 4.1, 0.5f, 0}));
    QCOMPARE(store().RationChanged, std::int16_t(0));
    QCOMPARE(SettingsFileBytes(store().Settings), settingsBefore);
  }

  // A cow read from a plan holds singles: the boxes show them in their
  // shortest form, and OK without a touch, or after walking the boxes with
  // Enter, keeps every field bit for bit. The boxes take no input method.
  void cowUntouchedKeepsEveryField_data() {
    QTest::addColumn<CowState>("cow");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("walk");
    for (const UntouchedCow& c : kUntouchedCows) {
      QTest::addRow("%s, OK", c.name) << c.cow << c.shown << false;
      QTest::addRow("%s, Enter through the boxes", c.name) << c.cow << c.shown << true;
    }
  }
  void cowUntouchedKeepsEveryField() {
    QFETCH(CowState, cow);
    QFETCH(QStringList, shown);
    QFETCH(bool, walk);
    store().CurrentCow = cow;
    Open(u"FrmCowRuvo"_s);
    QCOMPARE(CowTexts(), shown);
    for (int i = 0; walk && i < 5; ++i) Press(Qt::Key_Return);
    QCOMPARE(CowTexts(), shown);
    QTest::mouseClick(Button(u"CmdOk"_s), Qt::LeftButton);
    QCOMPARE(Bits(store().CurrentCow), Bits(cow));
    for (const QString& box : {u"TxtBw"_s, u"TxtSan"_s, u"TxtMilk"_s, u"TxtFat"_s}) {
      QVERIFY2(!TakesInputMethod(Box(box)), qPrintable(box));
    }
  }

  void cowCancelKeepsTheCow_data() { AddCloseWays(); }
  void cowCancelKeepsTheCow() {
    QFETCH(QString, way);
    Open(u"FrmCowRuvo"_s);
    TypeInto(u"TxtBw"_s, u"580"_s);
    Press(Qt::Key_Return);
    QTest::keyClicks(Box(u"TxtSan"_s), u"4"_s);
    QTest::mouseClick(Check(u"ChkNin"_s), Qt::LeftButton);
    CloseWithoutOk(way);
    QCOMPARE(Describe(store().CurrentCow), Describe(kCurrentCow));
  }
};

QTEST_MAIN(TestSettingsDialogs)
#include "tst_settingsdialogs.moc"
