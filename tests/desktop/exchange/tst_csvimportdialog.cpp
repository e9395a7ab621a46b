// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/MainWindow.h"
#include "clips/ClipWindow.h"
#include "core/Cp932.h"
#include "core/Store.h"
#include "exchange/CsvImportDialog.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"
#include "widgets/Announcer.h"
#include "widgets/CellGrid.h"
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;

namespace {

// A laboratory table in code page 932 with a column the library does not
// keep and one row that cannot be stored.
const QByteArray kTable = EncodeCp932(
    u"飼料名,DM,CP,メモ,TDN,価格\r\n"
    "乾草,88,10,一番刈り,50,40\r\n"
    "空の行,0,10,,50,40\r\n"
    "配合,87,18,,75,60\r\n"_s);

// Preview columns: line, code, name, DM … price, message.
constexpr int kCode = 1;
constexpr int kName = 2;
constexpr int kMessage = 15;

CellGrid* Preview(QWidget* dialog) { return dialog->findChild<CellGrid*>(u"GrdPreview"_s); }
QString SummaryOf(QWidget* dialog) { return dialog->findChild<QLabel*>(u"LblSummary"_s)->text(); }

}  // namespace

class TestCsvImportDialog : public QObject {
  Q_OBJECT

  ScriptedPlatform* ui_ = nullptr;

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void init() {
    ResetStore();
    ui_ = &InstallScriptedPlatform();
  }

  void previewShowsEveryRowAsStored() {
    FeedLibrary library{};
    library[1].Name = u"古い飼料"_s;
    library[1].Values[kDM] = 80;
    CsvImportDialog dialog(kTable, library);
    QCOMPARE(dialog.findChild<QComboBox*>(u"CboEncoding"_s)->currentIndex(), 1);
    QCOMPARE(dialog.findChild<QComboBox*>(u"CboField(4)"_s)->currentText(), u"(取り込まない)"_s);

    CellGrid* grid = Preview(&dialog);
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->text(1, kCode), u"002"_s);
    QCOMPARE(grid->text(1, kName), u"乾草"_s);
    QCOMPARE(grid->text(1, kName + kDM), u"88.0"_s);
    QCOMPARE(grid->text(1, kName + kDE), u"2.2"_s);  // derived from TDN 50: 2.20
    QCOMPARE(grid->text(2, kCode), u"-"_s);
    QCOMPARE(grid->text(2, kMessage), u"× DMが空欄か0です"_s);
    QCOMPARE(grid->text(3, kCode), u"003"_s);
    QCOMPARE(dialog.findChild<QLabel*>(u"LblFree"_s)->text(), u"空き番号: 299"_s);
    // Both stored rows lack columns: each says so and the summary counts them.
    QCOMPARE(SummaryOf(&dialog), u"読み込む飼料: 2 / 3 行　注意のある行: 2"_s);

    // The message column may cut a message: the current row's shows whole.
    grid->setCurrentCell(2, kName);
    QCOMPARE(dialog.findChild<QLabel*>(u"LblRowMessage"_s)->text(), u"3 行目: × DMが空欄か0です"_s);
  }

  // A column the header does not name is mapped by hand; the choices of how
  // values are given and where feeds go show at once.
  void choicesChangeThePreview() {
    FeedLibrary library{};
    library[1].Name = u"配合"_s;
    library[1].Values[kDM] = 80;
    const QByteArray table = u"名称,水分,CP\r\n配合,50,20\r\n"_s.toUtf8();
    CsvImportDialog dialog(table, library);
    auto* importButton = dialog.findChild<QPushButton*>(u"CmdImport"_s);
    QVERIFY(!importButton->isEnabled());
    QCOMPARE(Preview(&dialog)->text(1, kMessage), u"× 飼料名がありません、DMが空欄か0です"_s);

    auto* nameBox = dialog.findChild<QComboBox*>(u"CboField(1)"_s);
    nameBox->setCurrentIndex(nameBox->findData(kNameField));
    auto* dmBox = dialog.findChild<QComboBox*>(u"CboField(2)"_s);
    dmBox->setCurrentIndex(dmBox->findData(int(kDM)));
    QCOMPARE(Preview(&dialog)->text(1, kName + kCP), u"20.0"_s);
    // The name is in the library: not added a second time.
    QVERIFY(!importButton->isEnabled());
    QVERIFY(Preview(&dialog)
                ->text(1, kMessage)
                .startsWith(u"× 同じ名前の飼料がライブラリにあります（番号 001）"_s));

    dialog.findChild<QCheckBox*>(u"ChkDryMatter"_s)->click();
    QCOMPARE(Preview(&dialog)->text(1, kName + kCP), u"10.0"_s);

    QCOMPARE(Preview(&dialog)->text(1, kCode), u"-"_s);
    dialog.findChild<QRadioButton*>(u"OptReplace"_s)->click();
    QVERIFY(importButton->isEnabled());
    QCOMPARE(Preview(&dialog)->text(1, kCode), u"001"_s);
    // Only what the sheet gives changes, shown as old → new.
    QCOMPARE(Preview(&dialog)->text(1, kMessage),
             u"同じ名前の飼料を置き換えます、DM 80 → 50、CP 空欄 → 10"_s);
  }

  // The decimal mark found in the file stands beside the separator; the
  // user may change it, and the preview follows.
  void decimalMarkIsShownAndChangeable() {
    const QByteArray table = u"飼料名;DM;価格\r\n乾草;88,5;1.200\r\n"_s.toUtf8();
    CsvImportDialog dialog(table, FeedLibrary{});
    auto* decimal = dialog.findChild<QComboBox*>(u"CboDecimal"_s);
    QCOMPARE(decimal->currentText(), u"カンマ (,)"_s);
    QCOMPARE(dialog.findChild<QLabel*>(u"LblDecimalGuess"_s)->text(), u"（表から判別）"_s);
    QCOMPARE(Preview(&dialog)->text(1, kName + kPrice), u"1200.0"_s);
    decimal->setCurrentIndex(0);
    QCOMPARE(Preview(&dialog)->text(1, kMessage), u"× DM「88,5」は数値ではありません"_s);
  }

  // A title above the header row: the header row is found, can be chosen,
  // and the preview numbers rows as the spreadsheet does.
  void headerRowIsFoundAndChosen() {
    const QByteArray table = u"飼料一覧,,\r\n,,\r\n飼料名,DM,CP\r\n乾草,88,10\r\n"_s.toUtf8();
    CsvImportDialog dialog(table, FeedLibrary{});
    auto* headerRow = dialog.findChild<QComboBox*>(u"CboHeaderRow"_s);
    QCOMPARE(headerRow->currentText(), u"3 行目: 飼料名 | DM | CP"_s);
    QCOMPARE(Preview(&dialog)->rowCount(), 2);
    QCOMPARE(Preview(&dialog)->text(1, 0), u"4"_s);
    QCOMPARE(Preview(&dialog)->text(1, kName), u"乾草"_s);
    headerRow->setCurrentIndex(0);
    QCOMPARE(Preview(&dialog)->rowCount(), 3);
    QCOMPARE(dialog.findChild<QComboBox*>(u"CboField(1)"_s)->currentData().toInt(), kIgnoredField);
  }

  // A screen reader names each field box by the column it maps; Tab reaches
  // them in the columns' order after the file choices; the boxes read their
  // values.
  void fieldBoxesAreNamedAndInTabOrder() {
    CsvImportDialog dialog(kTable, FeedLibrary{});
    auto* cp = dialog.findChild<QComboBox*>(u"CboField(3)"_s);
    QCOMPARE(cp->accessibleName(), u"列 3 \"CP\" の取り込み先"_s);
    // The name a screen reader on Linux takes: the label's.
    const auto labels = QAccessible::queryAccessibleInterface(cp)->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), u"列 3 \"CP\" の取り込み先"_s);
    QCOMPARE(dialog.findChild<QComboBox*>(u"CboEncoding"_s)->accessibleName(), u"文字コード"_s);
    QAccessibleInterface* encoding =
        QAccessible::queryAccessibleInterface(dialog.findChild<QComboBox*>(u"CboEncoding"_s));
    QCOMPARE(encoding->text(QAccessible::Value), u"Shift_JIS (コードページ932)"_s);

    const auto nextTabStop = [&dialog](QWidget* from) {
      QWidget* next = from->nextInFocusChain();
      while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(&dialog))
        next = next->nextInFocusChain();
      return next;
    };
    QWidget* stop = dialog.findChild<QComboBox*>(u"CboHeaderRow"_s);
    for (int column = 1; column <= 6; ++column) {
      stop = nextTabStop(stop);
      QCOMPARE(stop->objectName(), u"CboField(%1)"_s.arg(column));
    }
    QCOMPARE(nextTabStop(stop)->objectName(), u"ChkDryMatter"_s);

    // A changed choice reads as the box's value, and is announced while a
    // screen reader may listen (never on the offscreen platform).
    static QStringList announced;
    announced.clear();
    if (QAccessible::isActive()) {
      QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        if (event->type() == QAccessible::ValueChanged)
          announced << static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
      });
    }
    cp->setCurrentIndex(cp->findData(int(kNDF)));
    QAccessible::installUpdateHandler(nullptr);
    QCOMPARE(QAccessible::queryAccessibleInterface(cp)->text(QAccessible::Value), u"NDF"_s);
    if (QAccessible::isActive()) QCOMPARE(announced, QStringList{u"NDF"_s});
  }

  // Enter presses the default button, which imports the good rows; Escape
  // leaves the library as it was.
  void importsOnlyWhenConfirmed_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("imported");
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
  }
  void importsOnlyWhenConfirmed() {
    QFETCH(int, key);
    QFETCH(bool, imported);
    TempDir dir;
    ui_->fileAnswers = {dir.write(u"lab.csv"_s, kTable)};
    store().FeedTable[2].Name = u"残す"_s;
    store().FeedTable[2].Values[kDM] = 90;
    const ModalDrive importDialog = WhenModalOpens([key](QWidget* dialog) {
      QVERIFY(dialog->objectName() == u"FrmCsvImport"_s);
      // The key goes where the user's would: to the control with the focus.
      QVERIFY(QTest::qWaitForWindowActive(dialog));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    });
    QWidget mainWindow;
    ImportFeedsFromCsv(&mainWindow);

    QCOMPARE(ui_->fileRequests[0].title, u"飼料を CSV から読み込む"_s);
    QVERIFY(ui_->fileRequests[0].fileMustExist);
    const auto& feeds = store().FeedTable;
    QCOMPARE(feeds[1].Name, imported ? u"乾草"_s : QString());
    QCOMPARE(feeds[2].Name, u"残す"_s);
    QCOMPARE(feeds[3].Name, imported ? u"配合"_s : QString());
    QVERIFY(feeds[4].IsFree());
    QCOMPARE(store().FoodFileChanged, std::int16_t(imported ? 1 : 0));
    // A screen reader hears that it was done.
    QCOMPARE(LastAnnouncement(&mainWindow),
             imported ? u"飼料を 2 件読み込みました。"_s : QString());
  }

  // 編集 → 読込を取り消す (Ctrl+Z) takes the last import back, until the
  // library is saved.
  void lastImportIsTakenBack() {
    TempDir dir;
    store().CurrentFoodFile = dir.path(u"Food.rvf"_s);
    store().FeedTable[2].Name = u"残す"_s;
    store().FeedTable[2].Values[kDM] = 90;
    const auto before = store().FeedTable;
    MainWindow w;
    auto* undo = w.findChild<QAction*>(u"MnuUndoImport"_s);
    QCOMPARE(undo->text(), u"読込を取り消す(&U)"_s);
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    QVERIFY(!undo->isEnabled());

    const auto importAll = [] {
      return WhenModalOpens(
          [](QWidget* dialog) { dialog->findChild<QPushButton*>(u"CmdImport"_s)->click(); });
    };
    ui_->fileAnswers = {dir.write(u"lab.csv"_s, kTable)};
    {
      const ModalDrive importDialog = importAll();
      w.findChild<QAction*>(u"MnuCsvImport"_s)->trigger();
    }
    QCOMPARE(store().FeedTable[1].Name, u"乾草"_s);
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QVERIFY(std::equal(before.begin(), before.end(), store().FeedTable.begin(),
                       [](const FeedRecord& a, const FeedRecord& b) {
                         return a.Name == b.Name && a.Values == b.Values;
                       }));
    QCOMPARE(store().FoodFileChanged, std::int16_t(0));
    QVERIFY(!undo->isEnabled());

    // Saved: nothing is left to take back.
    ui_->fileAnswers = {dir.path(u"lab.csv"_s)};
    {
      const ModalDrive importDialog = importAll();
      w.findChild<QAction*>(u"MnuCsvImport"_s)->trigger();
    }
    QVERIFY(undo->isEnabled());
    ui_->messageAnswers = {MsgAnswer::Ok};
    w.findChild<QAction*>(u"MnuWriteFood"_s)->trigger();
    QVERIFY(!undo->isEnabled());
    QVERIFY(!QFile::exists(dir.path(u"Food.rvf.bak"_s)));  // there was no file to keep
  }

  void unreadableFileIsReported() {
    TempDir dir;
    ui_->fileAnswers = {dir.path(u"missing.csv"_s)};
    ImportFeedsFromCsv(nullptr);
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].title, u"File Error"_s);
  }

  // The clip window writes its comparison from its own file menu.
  void clipWindowExportsItsComparison() {
    TempDir dir;
    ui_->fileAnswers = {dir.path(u"clips.csv"_s)};
    store().CurrentCow.Milk = 25;
    ClipWindow window;
    QTest::keyClick(&window, Qt::Key_3);
    window.findChild<QAction*>(u"MnuCsvClips"_s)->trigger();
    const QByteArray bytes = dir.read(u"clips.csv"_s);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF" +
                             u"クリップ,1,2,3,4,5,6,7,8\r\n乳量(kg),,,25.0,"_s.toUtf8()));
  }

  // The file menu keeps its items; the CSV commands stand before the
  // separator above the exit.
  void fileMenuOffersTheCsvCommands() {
    MainWindow w;
    QMenu* file = w.menuBar()->actions().constFirst()->menu();
    QStringList items;
    for (QAction* item : file->actions()) items << (item->isSeparator() ? u"-"_s : item->text());
    QCOMPARE(items.mid(items.indexOf(u"印 刷(&P)"_s)),
             (QStringList{u"印 刷(&P)"_s, u"-"_s, u"飼料を CSV から読み込む(&I)..."_s,
                          u"CSVへ書出(&E)"_s, u"-"_s, u"終 了(&X)"_s}));
    QStringList exports;
    for (QAction* item : file->actions()[items.indexOf(u"CSVへ書出(&E)"_s)]->menu()->actions())
      exports << item->text();
    QCOMPARE(exports, (QStringList{u"飼料ライブラリ(&L)"_s, u"計算結果(&R)"_s, u"クリップ(&C)"_s}));
  }
};

QTEST_MAIN(TestCsvImportDialog)
#include "tst_csvimportdialog.moc"
