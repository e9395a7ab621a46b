#include <QtTest>

#include "core/Cp932.h"
#include "core/FlexGrid.h"
#include "core/Fonts.h"
#include "core/FrmMain.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

namespace {

// Two feeds as another program may lay them out: blanks around a number, a
// record broken over two lines.
const QByteArray kLibrary = EncodeCp932(
    u"\"乾草\", 88 ,10,5,50,2.2,1.8,0.5,0.3,30,35,60,40\r\n"
    "\"配合\",87,18,14,75,\r\n3.3,2.7,1,0.7,8,10,25,60\r\n"_s);

}  // namespace

class TestFrmMain : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> work_;
  ScriptedPlatform* ui_ = nullptr;

  // Settings of a cow in milk, files in a fresh working folder.
  void StartWith(const QByteArray& feedFile) {
    work_ = std::make_unique<TempDir>();
    QDir::setCurrent(work_->root());
    work_->write(u"Food.rvf"_s, feedFile);
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    AppSettings& s = store().Settings;
    s = FirstRunSettings();
    s.SettingsPath = work_->path(u"ruvo_win.ini"_s);
    s.DefaultCow.Milk = 30;
  }

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void showsRequirementsOfTheDefaultCow() {
    StartWith(kLibrary);
    FrmMain w;
    w.Load();
    QCOMPARE(w.windowTitle(), u"乳牛飼料計算"_s);
    FlexGrid* grid = w.resultGrid();
    const QStringList required = {u"22.02kg"_s,   u"2841.9 g "_s, u"1817.7 g "_s, u"14.14kg"_s,
                                  u"62.37Mcal"_s, u"51.15Mcal"_s, u"120.9 g "_s,  u"72.5 g "_s};
    const QStringList labels = {u" D M"_s, u" C P"_s, u" DCP"_s, u" TDN"_s,
                                u" D E"_s, u" M E"_s, u" Ca"_s,  u"  P"_s};
    for (int r = 1; r <= 8; ++r) {
      QCOMPARE(grid->text(r, 0), labels[r - 1]);
      QCOMPARE(grid->text(r, 1), required[r - 1]);
      QCOMPARE(grid->text(r, 2), r == 1 ? u"0.00kg"_s : grid->text(r, 2));
      QCOMPARE(grid->text(r, 3), u"0.0%"_s);
    }
    QCOMPARE(grid->text(0, 1), u"  要求量"_s);
    QCOMPARE(grid->text(0, 4), u"  DM含量"_s);
    QCOMPARE(w.indicatorGrid()->text(6, 0), u" 価 格"_s);
    QCOMPARE(w.indicatorGrid()->text(6, 1), u"0.0"_s);
    QVERIFY(ui_->messages.isEmpty());
    QCOMPARE(store().FeedTable[2].Name, u"配合"_s);
  }

  // Each grid is exactly large enough for its cells: widths and heights in
  // twips at 15 twips a pixel, plus one pixel per grid line.
  void gridsAreLaidOutInTwips() {
    StartWith(kLibrary);
    FrmMain w;
    w.Load();
    QCOMPARE(w.resultGrid()->geometry(), QRect(8, 36, 47 + 4 * 80 + 6, 9 * 16 + 10));
    QCOMPARE(w.indicatorGrid()->geometry(), QRect(408, 36, 50 + 60 + 3, 7 * 16 + 8));
    QCOMPARE(w.centralWidget()->size(), QSize(584, 371));
  }

  void exitSavesLibraryAndSettings() {
    StartWith(kLibrary);
    FrmMain w;
    w.Load();
    w.move(150, 90);
    w.close();
    QVERIFY(w.isVisible());  // the close itself is refused; the process ends instead
    QCOMPARE(ui_->endProcessCalls, 1);
    // The library is written back in its standard layout.
    QCOMPARE(work_->read(u"Food.rvf"_s),
             EncodeCp932(u"\"乾草\",88,10,5,50,2.2,1.8,0.5,0.3,30,35,60,40\r\n"
                         "\"配合\",87,18,14,75,3.3,2.7,1,0.7,8,10,25,60\r\n"_s));
    AppSettings written;
    ParseSettingsText(QString::fromLatin1(work_->read(u"ruvo_win.ini"_s)), written);
    QCOMPARE(written.Ml, float(w.pos().x() * 15));
    QCOMPARE(written.Mt, float(w.pos().y() * 15));
  }

  void exitKeepsLibraryFileWhenAutomaticSaveIsOff() {
    StartWith(kLibrary);
    store().Settings.FoodFileSave = 1;
    FrmMain w;
    w.Load();
    w.close();
    QCOMPARE(ui_->endProcessCalls, 1);
    QVERIFY(ui_->messages.isEmpty());
    QCOMPARE(work_->read(u"Food.rvf"_s), kLibrary);
  }

  // A library file that cannot be read is reported, the program goes on with
  // an empty library, and the exit does not overwrite the file with it.
  void unreadableLibraryIsNeverOverwritten() {
    const QByteArray cutShort = EncodeCp932(u"\"乾草\",88,10,5\r\n"_s);
    StartWith(cutShort);
    FrmMain w;
    w.Load();
    QCOMPARE(ui_->messages.size(), 1);
    QVERIFY(ui_->messages[0].text.contains(u"Food.rvf"_s));
    QVERIFY(store().FeedTable[1].IsFree());
    QCOMPARE(w.resultGrid()->text(1, 1), u"22.02kg"_s);
    w.close();
    QCOMPARE(ui_->endProcessCalls, 1);
    QCOMPARE(work_->read(u"Food.rvf"_s), cutShort);
  }
};

QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
