// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "app/SingleCopy.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(StartFiles)

// One copy per settings file: a later start finds the first, hands it its
// files and ends. The copies here live in one process, each with its own
// runtime folder like a user's.
class TestSingleCopy : public QObject {
  Q_OBJECT

 private slots:
  void laterStartHandsItsFilesToTheFirst_data() {
    QTest::addColumn<StartFiles>("files");
    QTest::newRow("nothing: the window only comes forward") << StartFiles{};
    QTest::newRow("a plan file") << StartFiles{QString(), u"/farm/ある牧場.rvp"_s};
    QTest::newRow("one of each") << StartFiles{u"/farm/f.rvf"_s, u"/farm/p.rvp"_s};
  }

  void laterStartHandsItsFilesToTheFirst() {
    QFETCH(StartFiles, files);
    TempDir runtime;
    SingleCopy first(u"/home/a/.config/ruvo"_s, runtime.root());
    QVERIFY(first.BecomeFirst());
    QList<StartFiles> received;
    first.DeliverTo([&received](const StartFiles& handed) { received.append(handed); });

    SingleCopy later(u"/home/a/.config/ruvo"_s, runtime.root());
    QVERIFY(!later.BecomeFirst());
    QVERIFY(later.HandOver(files));
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received[0].feedFile, files.feedFile);
    QCOMPARE(received[0].planFile, files.planFile);
  }

  // Files handed while the first copy still starts (its first-run question)
  // wait until its window takes them.
  void filesWaitForTheWindow() {
    TempDir runtime;
    SingleCopy first(u"/s"_s, runtime.root());
    QVERIFY(first.BecomeFirst());
    QVERIFY(SingleCopy(u"/s"_s, runtime.root()).HandOver({u"/a.rvf"_s, QString()}));
    QTest::qWait(200);
    QList<StartFiles> received;
    first.DeliverTo([&received](const StartFiles& handed) { received.append(handed); });
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received[0].feedFile, u"/a.rvf"_s);
  }

  // A portable copy with settings of its own runs beside the installed one.
  void otherSettingsRunBeside() {
    TempDir runtime;
    SingleCopy installed(u"/home/a/.config/ruvo"_s, runtime.root());
    SingleCopy portable(u"/media/stick/ruvo"_s, runtime.root());
    QVERIFY(installed.BecomeFirst());
    QVERIFY(portable.BecomeFirst());
  }

  // The first copy ended: the next start is the first again, whatever its
  // lock and socket left behind.
  void nextStartAfterTheFirstEnded() {
    TempDir runtime;
    {
      SingleCopy first(u"/s"_s, runtime.root());
      QVERIFY(first.BecomeFirst());
    }
    SingleCopy next(u"/s"_s, runtime.root());
    QVERIFY(next.BecomeFirst());
    QVERIFY(SingleCopy(u"/s"_s, runtime.root()).HandOver({}));
  }
};

QTEST_MAIN(TestSingleCopy)
#include "tst_singlecopy.moc"
