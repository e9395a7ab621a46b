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
  // Gives an empty string when the tool can't start or runs longer than 30 seconds. Exit code and
  // error output are not looked at, so a failing tool shows up in the callers as missing text or a
  // missing image.
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

Q_DECLARE_METATYPE(ReportKind)

// Both reports printed through the real Qt printer path into a PDF file, as
// on a desktop without printers, on the papers the print setup offers.
class TestReportPdf : public QObject {
  Q_OBJECT

 private slots:
  // A skip here skips every test in the class. The font substitutions are installed first because
  // the reports are drawn with fonts in all of them.
  void initTestCase() {
    InstallFontSubstitutions();
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) QSKIP("pdftotext is missing");
  }

  // Runs before every data row, so each one starts from the same store whatever the row before did
  // to it. Recalculate() comes last because it has to see the cow, ration and prices set above it.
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
    // Shares index 1 with the hay above, which ties the price to that feed. The results report
    // then shows 800 / 20 * 8 = 320.0 yen.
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
    // The date is put together from the separate year, month and day strings of PrintHeader, which
    // keep their leading zeros.
    QTest::newRow("components") << ReportKind::FeedComponents
                                << QStringList{u"給与飼料成分"_s, u"2026年07月02日"_s,
                                               u"チモシー乾草"_s, u"52.5"_s,
                                               u"2.31"_s,         u"他は原物中 % )"_s};
  }
  void reportsPrintToPdf() {
    QFETCH(ReportKind, kind);
    QFETCH(QStringList, texts);
    const PrinterSettings setup;  // A4 portrait, 10 mm margins
    // Twips are 1/1440 inch. A4 is 210 x 297 mm, so 10 mm margins leave 190 x 277 mm, or about
    // 10772 x 15704 twips. The tolerance of 20 twips is one point.
    const QSizeF area = SystemPrinter::PrintableSizeTwips(setup);
    QVERIFY(qAbs(area.width() - 190 / 25.4 * 1440) < 20);  // a point for rounding
    QVERIFY(qAbs(area.height() - 277 / 25.4 * 1440) < 20);

    TempDir dir;
    // An older file is already in place, so the test can tell when the job really replaces it.
    const QString path = dir.write(u"report.pdf"_s, "old");
    SystemPrinter printer;
    std::unique_ptr<PrintJob> job = printer.StartJob(setup, QString(), u"title"_s, path);
    QVERIFY(job);
    PrintChosenReport(kind, *job, {13, 9.75});
    QCOMPARE(dir.read(u"report.pdf"_s), QByteArray("old"));  // replaced only when complete
    // Only ending the job puts the new PDF at the path; the checks before and after this call
    // depend on that order. Output to a file reports the path as destination and 0 as job id.
    const PrintOutcome outcome = job->EndDocument();
    QVERIFY(outcome.sent);
    QCOMPARE(outcome.destination, path);
    QCOMPARE(outcome.jobId, 0);

    // Nothing else may remain beside the report, such as a partly written file.
    QCOMPARE(QDir(dir.root()).entryList(QDir::Files), QStringList{u"report.pdf"_s});
    // The line break in the pattern keeps page counts such as 10 or 12 from matching.
    QVERIFY(Poppler(u"pdfinfo"_s, {path}).contains(QRegularExpression(u"Pages: +1\n"_s)));
    // The "-" sends the text to standard output, the only stream Poppler() returns.
    const QString text = Poppler(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    for (const QString& expected : texts)
      QVERIFY2(text.contains(expected), qPrintable(expected + u" missing from:\n"_s + text));
  }

  // On every paper and orientation the whole report lands inside the
  // printable area: no ink in the margins, and the last line on the page.
  void wholeReportInsidePrintableArea_data() {
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("margin");
    // Four papers, two orientations and two reports give 16 rows at 10 mm; the row after the loops
    // adds a wider margin.
    for (const QString& paper : {u"A4"_s, u"A5"_s, u"B5"_s, u"Letter"_s}) {
      for (const bool landscape : {false, true}) {
        for (const ReportKind kind : {ReportKind::Results, ReportKind::FeedComponents}) {
          const QString name = paper + (landscape ? u" landscape"_s : u" portrait"_s) +
                               (kind == ReportKind::Results ? u", results"_s : u", components"_s);
          QTest::newRow(qPrintable(name)) << kind << paper << landscape << 10.0;
        }
      }
    }
    QTest::newRow("A4 landscape 20 mm, results") << ReportKind::Results << u"A4"_s << true << 20.0;
  }
  void wholeReportInsidePrintableArea() {
    QFETCH(ReportKind, kind);
    QFETCH(QString, paper);
    QFETCH(bool, landscape);
    QFETCH(double, margin);
    // Checked here and not in initTestCase(), so that without this tool the text checks of the
    // other test still run.
    if (QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty()) QSKIP("pdftoppm is missing");
    PrinterSettings setup;
    setup.Paper = paper;
    setup.Landscape = landscape;
    setup.MarginMm = margin;
    TempDir dir;
    const QString path = dir.path(u"page.pdf"_s);
    SystemPrinter printer;
    std::unique_ptr<PrintJob> job = printer.StartJob(setup, QString(), u"title"_s, path);
    QVERIFY(job);
    PrintChosenReport(kind, *job, {13, 9.75});
    QVERIFY(job->EndDocument().sent);

    const QString text = Poppler(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    // Text found near the end of each report. The ink check alone would also pass for a report
    // that was cut short.
    const QString last = kind == ReportKind::Results ? u"(12.8-13.8)"_s : u"他は原物中 % )"_s;
    QVERIFY2(text.contains(last), qPrintable(text));

    constexpr int kDpi = 100;
    // With -gray and -singlefile the tool writes page.pgm without a page number in the name, which
    // is the file loaded next. Its output text is of no use here; a failed run shows as a null
    // image.
    Poppler(u"pdftoppm"_s, {u"-r"_s, QString::number(kDpi), u"-gray"_s, u"-singlefile"_s, path,
                            dir.path(u"page"_s)});
    const QImage image(dir.path(u"page.pgm"_s));
    QVERIFY(!image.isNull());
    // The full sheet, not the printable part: A4 portrait is 210 / 25.4 * 100, about 827 pixels
    // wide. Since landscape swaps the sides, this also proves the orientation reached the PDF.
    const QSizeF paperMm = PageLayoutOf(setup).fullRect(QPageLayout::Millimeter).size();
    QVERIFY(qAbs(image.width() - paperMm.width() / 25.4 * kDpi) < 2);
    QVERIFY(qAbs(image.height() - paperMm.height() / 25.4 * kDpi) < 2);
    // A 10 mm margin is 39.4 pixels, rounded down to 39 and less one gives 38; 20 mm gives 77.
    const int edge = qFloor(margin / 25.4 * kDpi) - 1;  // a pixel for rounding
    const QRect inside(edge, edge, image.width() - 2 * edge, image.height() - 2 * edge);
    // Starts as a null rectangle, which a union ignores, so it grows from the first dark pixel to
    // the bounding box of all of them. Pixels with a gray value of 160 or more, such as faint
    // smoothing at the edges of letters, don't count as ink.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 160) ink |= QRect(x, y, 1, 1);
      }
    }
    // A blank page fails too, because QRect::contains() is false for a null rectangle.
    QVERIFY2(inside.contains(ink), qPrintable(u"ink %1,%2 %3x%4 beyond %5,%6 %7x%8"_s.arg(ink.x())
                                                  .arg(ink.y())
                                                  .arg(ink.width())
                                                  .arg(ink.height())
                                                  .arg(inside.x())
                                                  .arg(inside.y())
                                                  .arg(inside.width())
                                                  .arg(inside.height())));
  }
};

QTEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"
