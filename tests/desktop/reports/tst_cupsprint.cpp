// SPDX-License-Identifier: GPL-3.0-or-later
#include <cups/cups.h>
#include <signal.h>

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/QtPlatform.h"
#include "core/Store.h"
#include "nutrition/Calculation.h"
#include "reports/PreviewWindow.h"
#include "reports/PrintCommands.h"
#include "reports/PrintDialog.h"
#include "reports/SystemPrinter.h"
#include "widgets/Fonts.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// The real platform with a real print service, whose message boxes are only
// recorded, so that the test never waits on one.
class RecordingPlatform : public QtPlatform {
 public:
  QList<std::pair<QString, MsgIcon>> messages;
  MsgAnswer ShowMessage(const QString& text, const QString&, MsgButtons, MsgIcon icon,
                        std::optional<MsgAnswer>) override {
    messages.append({text, icon});
    return MsgAnswer::Ok;
  }
};

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

struct Job {
  int id = 0;
  QString title;
  ipp_jstate_t state = IPP_JSTATE_PENDING;
};

// The print service's newest job on the queue "PDF".
Job NewestJob() {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "PDF", 0, CUPS_WHICHJOBS_ALL);
  Job newest;
  for (int i = 0; i < count; ++i) {
    if (jobs[i].id > newest.id) {
      newest = {jobs[i].id, QString::fromUtf8(jobs[i].title), jobs[i].state};
    }
  }
  cupsFreeJobs(count, jobs);
  return newest;
}

// The page of a one-page PDF in grey at 50 dots per inch.
QImage PageImage(const QString& pdf) {
  const QString stem = pdf + u".page"_s;
  Run(u"pdftoppm"_s, {u"-r"_s, u"50"_s, u"-gray"_s, u"-singlefile"_s, pdf, stem});
  QImage image(stem + u".pgm"_s);
  QFile::remove(stem + u".pgm"_s);
  return image;
}

// Where a page has ink, and how many dark pixels.
struct Ink {
  QRect bounds;
  int pixels = 0;
};
Ink InkOf(const QImage& page) {
  Ink ink;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) < 128) {
        ink.bounds |= QRect(x, y, 1, 1);
        ++ink.pixels;
      }
    }
  }
  return ink;
}

template <typename T = QWidget>
T* Child(const QWidget* window, const QString& name) {
  T* child = window->findChild<T*>(name);
  if (!child) qWarning("No control %s", qPrintable(name));
  return child;
}

}  // namespace

Q_DECLARE_METATYPE(ReportKind)

// Both reports through a real CUPS scheduler to its cups-pdf queue "PDF",
// and what the adviser is told when the queue refuses jobs, the printer is
// gone or the scheduler has stopped. Started by tests/onscreen/cups.sh, which
// runs the scheduler on its own folders and says where cups-pdf writes.
class TestCupsPrint : public QObject {
  Q_OBJECT

  RecordingPlatform* platform_ = nullptr;
  QDateTime started_;

  void Print(ReportKind kind, bool fromPreview) {
    if (fromPreview) {
      PreviewWindow preview(kind);
      preview.show();
      QTest::mouseClick(Child(&preview, u"CmdPrint"_s), Qt::LeftButton);
      return;
    }
    PrintDialog dialog(kind);
    dialog.show();
    Child<TextBox>(&dialog, u"TxtName"_s)->setText(u"佐藤牧場"_s);
    QTest::mouseClick(Child(&dialog, u"CmdOk"_s), Qt::LeftButton);
  }

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") ||
        qEnvironmentVariableIsEmpty("RUVO_CUPS_OUTPUT")) {
      QSKIP("run by tests/onscreen/cups.sh, which starts a scheduler");
    }
    InstallFontSubstitutions();
    auto platform = std::make_unique<RecordingPlatform>();
    platform_ = platform.get();
    InstallPlatform(std::move(platform));
    started_ = QDateTime::currentDateTime().addSecs(-1);
  }

  void init() {
    ResetStore();
    Store& s = store();
    s.CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
    s.CurrentUserName = u"ユーザー"_s;
    s.PrintHeader = {u"2026"_s, u"07"_s, u"02"_s, u"佐藤牧場"_s};
    RationSlot& hay = s.Ration[1];
    hay.Name = u"チモシー乾草"_s;
    hay.Values = {0, 88, 8.5f, 4.2f, 52.5f, 2.31f, 1.89f, 0.35f, 0.24f, 30.2f, 35.1f, 62, 40};
    hay.Amount = 8;
    Recalculate();
    platform_->messages.clear();
  }

  // A printer added while the program runs is seen at the next print.
  void printersAreLookedUpEachTime() {
    QCOMPARE(platform().PrinterDeviceName(), u"PDF"_s);
    Run(u"lpadmin"_s, {u"-p"_s, u"Second"_s, u"-v"_s, u"cups-pdf:/"_s, u"-E"_s, u"-P"_s,
                       qEnvironmentVariable("RUVO_CUPS_PPD")});
    Run(u"lpadmin"_s, {u"-d"_s, u"Second"_s});
    QCOMPARE(platform().PrinterDeviceName(), u"Second"_s);
    Run(u"lpadmin"_s, {u"-x"_s, u"Second"_s});
    Run(u"lpadmin"_s, {u"-d"_s, u"PDF"_s});
    QCOMPARE(platform().PrinterDeviceName(), u"PDF"_s);
  }

  // The job reaches the queue under its title, and cups-pdf writes one page
  // with the report where the program's own PDF has it. (Its text cannot be
  // read back: the queue's filters drop the fonts' character maps.)
  void bothReportsPrint_data() {
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<bool>("fromPreview");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("results from the print dialog")
        << ReportKind::Results << false << u"乳牛飼料計算 計算結果 佐藤牧場様"_s << u"要求量"_s;
    QTest::newRow("components from the preview")
        << ReportKind::FeedComponents << true << u"乳牛飼料計算 給与飼料成分 佐藤牧場様"_s
        << u"他は原物中"_s;
  }
  void bothReportsPrint() {
    QFETCH(ReportKind, kind);
    QFETCH(bool, fromPreview);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const int before = NewestJob().id;
    Print(kind, fromPreview);
    const Job job = NewestJob();
    QCOMPARE(job.id, before + 1);
    QCOMPARE(job.title, title);
    if (fromPreview) {
      QCOMPARE(platform_->messages.size(), 1);
      QCOMPARE(platform_->messages[0].first,
               u"プリンタ \"PDF\" へ送りました（ジョブ %1）。"_s.arg(job.id));
    } else {
      QVERIFY(platform_->messages.isEmpty());
    }

    QTRY_COMPARE_WITH_TIMEOUT(NewestJob().state, IPP_JSTATE_COMPLETED, 60000);
    const QDir output(qEnvironmentVariable("RUVO_CUPS_OUTPUT"));
    QString pdf;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (const QFileInfo& file : output.entryInfoList({u"*-job_%1.pdf"_s.arg(job.id)})) {
            if (file.lastModified() >= started_) pdf = file.filePath();
          }
          return !pdf.isEmpty();
        }(),
        10000);
    const QString info = Run(u"pdfinfo"_s, {pdf});
    const QImage printed = PageImage(pdf);
    QFile::remove(pdf);
    QVERIFY2(info.contains(QRegularExpression(u"Pages: +1\n"_s)), qPrintable(info));

    QTemporaryDir folder;
    const QString own = folder.filePath(u"own.pdf"_s);
    SystemPrinter printer;
    std::unique_ptr<PrintJob> ownJob =
        printer.StartJob(store().Settings.Printer, QString(), title, own);
    PrintChosenReport(kind, *ownJob, kPrinterFontSizes);
    QVERIFY(ownJob->EndDocument().sent);
    QVERIFY(Run(u"pdftotext"_s, {own, u"-"_s}).contains(text));
    const QImage expected = PageImage(own);
    QCOMPARE(printed.size(), expected.size());
    // The same place on the page within 4 mm, and ink for the text: the
    // queue's filters draw the glyphs thinner and some with other widths.
    const Ink printedInk = InkOf(printed);
    const Ink expectedInk = InkOf(expected);
    for (const auto& [a, b] :
         {std::pair{printedInk.bounds.left(), expectedInk.bounds.left()},
          std::pair{printedInk.bounds.top(), expectedInk.bounds.top()},
          std::pair{printedInk.bounds.right(), expectedInk.bounds.right()},
          std::pair{printedInk.bounds.bottom(), expectedInk.bounds.bottom()}}) {
      QVERIFY2(qAbs(a - b) <= 8, qPrintable(u"%1 against %2"_s.arg(a).arg(b)));
    }
    QVERIFY(printedInk.pixels > expectedInk.pixels / 2);
  }

  // Every failure is told in Japanese with the system's reason; the print
  // dialog stays open with what was typed. The scheduler's stop comes last.
  void failedPrintIsTold_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("expected");
    QTest::newRow("queue refusing")
        << u"refuse"_s << u"印刷できませんでした：プリンタ \"PDF\" は受け付けていません。"_s;
    QTest::newRow("printer gone")
        << u"gone"_s << u"印刷できませんでした：プリンタ \"Gone\" が見つかりません。"_s;
    QTest::newRow("scheduler stopped")
        << u"stop"_s << u"印刷できませんでした：印刷システム (CUPS) に接続できません。"_s;
  }
  void failedPrintIsTold() {
    QFETCH(QString, failure);
    QFETCH(QString, expected);
    if (failure == u"refuse"_s) Run(u"cupsreject"_s, {u"-r"_s, u"点検中"_s, u"PDF"_s});
    if (failure == u"gone"_s) store().Settings.Printer.Name = u"Gone"_s;
    if (failure == u"stop"_s) {
      ::kill(qEnvironmentVariableIntValue("RUVO_CUPSD_PID"), SIGTERM);
      QTRY_VERIFY(!QFile::exists(qEnvironmentVariable("CUPS_SERVER")));
    }
    const int before = failure == u"stop"_s ? 0 : NewestJob().id;

    PrintDialog dialog(ReportKind::Results);
    dialog.show();
    Child<TextBox>(&dialog, u"TxtDay"_s)->setText(u"9"_s);
    QTest::mouseClick(Child(&dialog, u"CmdOk"_s), Qt::LeftButton);
    if (failure == u"refuse"_s) Run(u"cupsaccept"_s, {u"PDF"_s});

    QCOMPARE(platform_->messages.size(), 1);
    const QString told = platform_->messages[0].first;
    QVERIFY2(told.startsWith(expected), qPrintable(told));
    QVERIFY2(told.contains(u"（システムの理由："_s), qPrintable(told));
    if (failure == u"refuse"_s) QVERIFY2(told.contains(u"点検中"_s), qPrintable(told));
    if (failure == u"gone"_s) store().Settings.Printer.Name.clear();
    QCOMPARE(platform_->messages[0].second, MsgIcon::Exclamation);
    QVERIFY(dialog.isVisible());
    QCOMPARE(Child<TextBox>(&dialog, u"TxtDay"_s)->text(), u"9"_s);
    QCOMPARE(Child<TextBox>(&dialog, u"TxtName"_s)->text(), u"佐藤牧場"_s);
    if (failure != u"stop"_s) QCOMPARE(NewestJob().id, before);
  }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
