// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QProcess>
#include <QtTest>

#include "core/ReportSurface.h"
#include "core/Store.h"
#include "nutrition/Calculation.h"
#include "reports/Reports.h"
#include "reports/SystemPrinter.h"
#include "support/TempDir.h"
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;

namespace {

// What a poppler tool prints about a PDF.
QString Poppler(const QString& tool, QStringList arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

Q_DECLARE_METATYPE(ReportKind)

// Both reports printed through the real Qt printer path on a desktop without
// printers, where the printer is a PDF file.
class TestReportPdf : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    InstallFontSubstitutions();
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) QSKIP("pdftotext is missing");
  }

  void init() {
    ResetStore();
    Store& s = store();
    s.CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
    s.CurrentUserName = u"ユーザー"_s;
    s.PrintHeader = {u"2026"_s, u"07"_s, u"02"_s, u"山田牧場"_s};
    RationSlot& hay = s.Ration[1];
    hay.Name = u"チモシー乾草"_s;
    hay.Values = {0, 88, 8.5f, 4.2f, 52.5f, 2.31f, 1.89f, 0.35f, 0.24f, 30.2f, 35.1f, 62, 40};
    hay.Amount = 8;
    s.PriceTable[1] = {20, 800};
    Recalculate();
  }

  void reportsPrintToPdf_data() {
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<QStringList>("texts");
    // pdftotext keeps the order of the texts on a line but not every blank.
    QTest::newRow("results")
        << ReportKind::Results
        << QStringList{u"乳牛飼料計算"_s, u"山田牧場"_s,     u"設計:ユーザー (By RUVO WIN)"_s,
                       u"チモシー乾草"_s, u"8.00"_s,         u"320.0 円"_s,
                       u"要求量"_s,       u"DE,ME:Mcal )"_s, u"(12.8-13.8)"_s};
    QTest::newRow("components") << ReportKind::FeedComponents
                                << QStringList{u"給与飼料成分"_s, u"2026年07月02日"_s,
                                               u"チモシー乾草"_s, u"52.5"_s,
                                               u"2.31"_s,         u"他は原物中 % )"_s};
  }
  void reportsPrintToPdf() {
    QFETCH(ReportKind, kind);
    QFETCH(QStringList, texts);
    SystemPrinter printer;
    if (!printer.IsPdf()) QSKIP("this desktop has a system printer");
    QCOMPARE(printer.DeviceName(), u"PDF"_s);
    const QSizeF area = printer.PrintableSizeTwips();
    QVERIFY(area.height() > area.width());  // A4 portrait

    TempDir dir;
    const QString path = dir.write(u"report.pdf"_s, "old");
    std::unique_ptr<PrintJob> job = printer.StartJob(path);
    QVERIFY(job);
    PrintChosenReport(kind, *job, {13, 9.75});
    QCOMPARE(dir.read(u"report.pdf"_s), QByteArray("old"));  // replaced only when complete
    QVERIFY(job->EndDocument());

    QCOMPARE(QDir(dir.root()).entryList(QDir::Files), QStringList{u"report.pdf"_s});
    QVERIFY(Poppler(u"pdfinfo"_s, {path}).contains(QRegularExpression(u"Pages: +1\n"_s)));
    const QString text = Poppler(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    for (const QString& expected : texts)
      QVERIFY2(text.contains(expected), qPrintable(expected + u" missing from:\n"_s + text));
  }
};

QTEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"
