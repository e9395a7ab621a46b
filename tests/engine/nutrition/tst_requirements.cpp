// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/Store.h"
#include "nutrition/Calculation.h"

// Requirements are given to four decimals: the stored value must round to them.
#define COMPARE_4DP(actual, expected)                    \
  QVERIFY2(                                              \
      std::abs((actual) - (expected)) <= 0.00005 + 1e-9, \
      qPrintable(QString::number(actual, 'f', 6) + " != " + QString::number(expected, 'f', 4)))

using Row = std::array<double, kNutrientCount + 1>;
// Checks the daily requirements calculated for a cow against known figures and against the
// formulas behind them. Every test builds a CowState, passes it to CalcRequirements and reads the
// returned set by nutrient index; no state is shared, so the tests can run in any order. cows
// compares whole rows, while the others change one input at a time and compare two results or one
// hand-worked total.
Q_DECLARE_METATYPE(CowState)
Q_DECLARE_METATYPE(Row)

class TestRequirements : public QObject {
  Q_OBJECT

 private slots:
  void cows_data() {
    QTest::addColumn<CowState>("cow");
    QTest::addColumn<Row>("expected");
    // Element 0 is a filler, because nutrients count from 1. DM traced: FCM is 27.75 kg, so
    // production is (0.8 + 0.43579 × 27.75) × 1.08 = 13.9246, and maintenance 7.5 × 1.08 = 8.1
    // brings it to 22.0246.
    QTest::newRow("A lactating") << CowState{600, 3, 30, 3.5, 0, 0}
                                 << Row{0,       22.0246, 2841.9184, 1817.6788, 14.1438,
                                        62.3740, 51.1467, 120.9032,  72.4788};
    QTest::newRow("B first parity")
        << CowState{450, 1, 20, 4.0, 0, 0}
        << Row{0, 18.2393, 2153.4879, 1369.5532, 11.1902, 49.3486, 40.4658, 91.4986, 55.5433};
    // Same weight as A but dry: maintenance DM stays at 7.5, without the 1.08 applied in milk.
    QTest::newRow("C dry") << CowState{600, 3, 0, 3.5, 0, 0}
                           << Row{0,       7.5000,  547.5597, 328.5358, 4.2888,
                                  18.9135, 15.5091, 24.3158,  17.1600};
    QTest::newRow("D dry, late pregnancy")
        << CowState{650, 2, 0, 3.8, 0, 1}
        << Row{0, 8.0000, 948.1375, 568.8625, 5.4801, 25.4579, 20.8715, 42.7529, 26.1053};
  }
  void cows() {
    QFETCH(CowState, cow);
    QFETCH(Row, expected);
    const RequirementSet required = CalcRequirements(cow);
    for (int n = 1; n <= kNutrientCount; ++n) COMPARE_4DP(required[n], expected[n]);
  }

  void meTotalIsSinglePrecision() {
    const RequirementSet required = CalcRequirements(CowState{600, 3, 30, 3.5, 0, 0});
    const double me = required[kME];
    QCOMPARE(me, double(static_cast<float>(me)));
    // The other totals keep double precision.
    const double dm = required[kDM];
    // Holds because this cow's DM has no exact float form; a total such as 7.5 would survive the
    // round trip and fail here.
    QVERIFY(dm != double(static_cast<float>(dm)));
  }

  void dailyGainTakesNoPart() {
    CowState cow{600, 3, 30, 3.5, 0, 0};
    const RequirementSet without = CalcRequirements(cow);
    cow.DG = 1.2f;
    QCOMPARE(CalcRequirements(cow), without);
  }

  // The parity factor scales maintenance of a milking cow only: parity 0 and
  // parity 5 give the parity-3 requirement, and a dry first-calver has none.
  void parityFactorOnlyForFirstTwoParitiesInMilk() {
    auto requirementFor = [](double san, double milk) {
      return CalcRequirements(CowState{600, san, milk, 3.5, 0, 0});
    };
    QCOMPARE(requirementFor(0, 30), requirementFor(3, 30));
    QCOMPARE(requirementFor(5, 30), requirementFor(3, 30));
    QCOMPARE(requirementFor(1, 0), requirementFor(3, 0));
    // Parity 1 raises maintenance DM 8.1 by 30 %, production stays: 13.9246 + 10.53.
    COMPARE_4DP(requirementFor(1, 30)[kDM], 24.4546);
  }

  void fatFreeMilk() {
    const RequirementSet required = CalcRequirements(CowState{600, 3, 30, 0, 0, 0});
    // FCM = 12; production DCP = 26.6 × 30, production DM = 0.8 + 0.43579 × 12, both × 1.08.
    const double mlf = double(1.08f);
    COMPARE_4DP(required[kDM], (0.8 + 0.43579 * 12) * mlf + 7.5 * mlf);
    COMPARE_4DP(required[kDCP], 26.6 * 30 * mlf + 2.71 * std::pow(600, 0.75) * mlf);
  }

  void pregnancyAdditionsWithMilk() {
    CowState cow{600, 3, 30, 3.5, 0, 0};
    const RequirementSet open = CalcRequirements(cow);
    cow.Nin = 1;
    const RequirementSet pregnant = CalcRequirements(cow);
    COMPARE_4DP(pregnant[kDM] - open[kDM], 0.0);
    COMPARE_4DP(pregnant[kCP] - open[kCP], 366.7);
    COMPARE_4DP(pregnant[kTDN] - open[kTDN], 1.34);
    // Comes to 5.7564 / 0.38, about 15.148 g.
    COMPARE_4DP(pregnant[kCa] - open[kCa], 0.0078 * 1.23 * 600 / 0.38);
    // Both totals lie between 32 and 64, where floats are about 3.8e-6 apart, so the two roundings
    // together stay below 1e-5.
    QVERIFY(std::abs(pregnant[kME] - open[kME] - 5.9) < 1e-5);  // single-precision total
  }
};

QTEST_GUILESS_MAIN(TestRequirements)
#include "tst_requirements.moc"
