// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "feeds/Energy.h"

// Checks the DE and ME that EnergyFromTdn derives from a TDN value. QTest runs energyFromTdn once
// for each row of energyFromTdn_data, and the rows expect both results rounded to two decimals.
class TestEnergy : public QObject {
  Q_OBJECT

 private slots:
  void energyFromTdn_data() {
    QTest::addColumn<double>("tdn");
    QTest::addColumn<double>("de");
    QTest::addColumn<double>("me");
    QTest::newRow("0") << 0.0 << 0.0 << 0.0;
    QTest::newRow("70") << 70.0 << 3.09 << 2.53;
    QTest::newRow("100") << 100.0 << 4.41 << 3.62;
    // DE 2.205 goes down to the even 2.20; ME comes from the unrounded DE
    // (1.8081), not from 2.20 (1.804).
    QTest::newRow("50: DE halfway goes down") << 50.0 << 2.20 << 1.81;
    // 150 x 0.0441 is 6.615, which goes up to the even 6.62; 250 gives 11.025, which goes down to
    // 11.02.
    QTest::newRow("150: DE halfway goes up") << 150.0 << 6.62 << 5.42;
    QTest::newRow("250: DE halfway, not away from zero") << 250.0 << 11.02 << 9.04;
    QTest::newRow("fraction") << 62.3 << 2.75 << 2.25;
  }
  void energyFromTdn() {
    QFETCH(double, tdn);
    QFETCH(double, de);
    QFETCH(double, me);
    const FeedEnergy energy = EnergyFromTdn(tdn);
    QCOMPARE(energy.de, de);
    QCOMPARE(energy.me, me);
  }
};

QTEST_GUILESS_MAIN(TestEnergy)
#include "tst_energy.moc"
