// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include "reports/PrintSetupDialog.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

using PrinterList = std::optional<QList<SystemPrinterEntry>>;
// Lets the optional list travel through QFETCH and the data table. An empty optional stands for no
// print service, an empty list for a service without printers; the two must stay distinct because
// the dialog words its note differently for each.
Q_DECLARE_METATYPE(PrinterList)

namespace {

// The last two flags are the system default and whether the printer takes jobs, as the expected
// list texts below show. Only PDF is the default, so it must be row 1 whenever nothing is chosen.
const QList<SystemPrinterEntry> kPrinters{{u"Office"_s, u"2F laser"_s, false, true},
                                          {u"PDF"_s, {}, true, true},
                                          {u"Shed"_s, {}, false, false}};

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

}  // namespace

class TestPrintSetup : public QObject {
  Q_OBJECT

 private slots:
  // The printer in use is selected: the chosen one, else the system's
  // default; a chosen printer the system no longer has is listed as missing;
  // without printers, or without a print service, a note says what happens.
  void printerInUseIsSelected_data() {
    QTest::addColumn<PrinterList>("printers");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("note");  // empty: the list shows
    // A description follows the name after two spaces; the default and stopped marks are appended
    // in full-width brackets.
    const QStringList listed{u"Office  2F laser"_s, u"PDF（既定）"_s, u"Shed（受付停止中）"_s};
    QTest::newRow("system default")
        << PrinterList(kPrinters) << QString() << listed << 1 << QString();
    QTest::newRow("chosen") << PrinterList(kPrinters) << u"Shed"_s << listed << 2 << QString();
    // The missing printer is appended after the three known ones, so its row is 3, one past the
    // end of kPrinters.
    QTest::newRow("chosen but gone")
        << PrinterList(kPrinters) << u"Gone"_s
        << (listed + QStringList{u"Gone（見つかりません）"_s}) << 3 << QString();
    QTest::newRow("no printers") << PrinterList(QList<SystemPrinterEntry>()) << QString()
                                 << QStringList() << -1 << u"PDF ファイル"_s;
    QTest::newRow("no print service")
        << PrinterList() << QString() << QStringList() << -1 << u"接続できません"_s;
  }
  void printerInUseIsSelected() {
    QFETCH(PrinterList, printers);
    QFETCH(QString, chosen);
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    QFETCH(QString, note);
    PrinterSettings current;
    current.Name = chosen;
    PrintSetupDialog dialog(printers, current);
    // A child widget reports isVisible() only once its window is shown, so the visibility checks
    // below need this.
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(u"LstPrinter"_s);
    auto* label = dialog.findChild<QLabel*>(u"LblNoPrinter"_s);
    QCOMPARE(dialog.windowTitle(), u"印刷設定"_s);
    QCOMPARE(Items(list), items);
    QCOMPARE(list->currentRow(), selected);
    QCOMPARE(list->isVisible(), note.isEmpty());
    QCOMPARE(label->isVisible(), !note.isEmpty());
    if (!note.isEmpty()) QVERIFY2(label->text().contains(note), qPrintable(label->text()));
    // The dialog must hand back the plain name, not the decorated list text: row 2 gives "Shed"
    // without its mark. Row 3 has no entry in kPrinters, so indexing is avoided there and the name
    // chosen before must survive. With no row selected (-1) the name is empty.
    const QString expected = selected < 0    ? QString()
                             : selected == 3 ? chosen
                                             : kPrinters[selected].name;
    QCOMPARE(dialog.Chosen().Name, expected);
  }

  // Paper, orientation and margins come up as kept and go back as changed.
  void pageSetupComesAndGoes() {
    // Each value differs from its counterpart set further down, so a control that ignored the
    // change would show up.
    PrinterSettings current{u"PDF"_s, u"B5"_s, true, 15};
    PrintSetupDialog dialog(kPrinters, current);
    auto* paper = dialog.findChild<QComboBox*>(u"CboPaper"_s);
    auto* orientation = dialog.findChild<QComboBox*>(u"CboOrientation"_s);
    auto* margin = dialog.findChild<TextBox*>(u"TxtMargin"_s);
    QCOMPARE(paper->currentText(), u"B5"_s);
    QCOMPARE(orientation->currentText(), u"横"_s);
    QCOMPARE(margin->text(), u"15"_s);

    paper->setCurrentText(u"Letter"_s);
    orientation->setCurrentIndex(0);
    margin->setText(u"99"_s);  // beyond the largest margin
    dialog.findChild<QListWidget*>(u"LstPrinter"_s)->setCurrentRow(0);
    const PrinterSettings chosen = dialog.Chosen();
    QCOMPARE(chosen.Name, u"Office"_s);
    QCOMPARE(chosen.Paper, u"Letter"_s);
    QVERIFY(!chosen.Landscape);
    // The typed 99 comes back limited to 50, while the other fields come back just as they were
    // set.
    QCOMPARE(chosen.MarginMm, 50.0);
  }
};

QTEST_MAIN(TestPrintSetup)
#include "tst_printsetup.moc"
