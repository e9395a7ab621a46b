// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "nutrition/CowLimits.h"

using namespace Qt::StringLiterals;

// Checks which typed cow values are accepted at each moment of testing, and the range text shown
// for a refused one. Both tests are data-driven: a _data slot fills a table, then the slot of the
// same name runs once per row and fetches its columns by name. The two enums are declared as
// metatypes so that they can be table columns. boundaries pins the limits from both sides;
// rangesAsTold then ties the displayed range to the same acceptance function.
Q_DECLARE_METATYPE(CowValue)
Q_DECLARE_METATYPE(CowCheck)

class TestCowLimits : public QObject {
  Q_OBJECT

 private slots:
  // Each limit from both sides, at each moment it is tested; v is the
  // leading number of the text, so "" and "00" are 0 but not the text "0".
  void boundaries_data() {
    QTest::addColumn<CowValue>("value");
    QTest::addColumn<CowCheck>("check");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    const auto add = [](const char* name, CowValue value, CowCheck check, const QString& text,
                        bool accepted) {
      QTest::newRow(name) << value << check << text << accepted;
    };
    using enum CowValue;
    using enum CowCheck;
    add("weight 149 confirmed", BodyWeight, Confirm, u"149"_s, false);
    add("weight 150 confirmed", BodyWeight, Confirm, u"150"_s, true);
    add("weight 800 confirmed", BodyWeight, Confirm, u"800"_s, true);
    add("weight 801 confirmed", BodyWeight, Confirm, u"801"_s, false);
    add("weight 149 taken", BodyWeight, Take, u"149"_s, false);
    add("weight 150 taken", BodyWeight, Take, u"150"_s, true);
    add("weight 700 taken", BodyWeight, Take, u"700"_s, true);
    add("weight 701 taken", BodyWeight, Take, u"701"_s, false);
    add("weight 700 default", BodyWeight, DefaultBox, u"700"_s, true);
    add("weight 701 default", BodyWeight, DefaultBox, u"701"_s, false);
    // 149.9 lies above the refused 149 but is still under 150, so the lower limit must be compared
    // without rounding the fraction up.
    add("weight 149.9 default", BodyWeight, DefaultBox, u"149.9"_s, false);

    add("parity 0 confirmed", Parity, Confirm, u"0"_s, false);
    add("parity 1 confirmed", Parity, Confirm, u"1"_s, true);
    add("parity 24 confirmed", Parity, Confirm, u"24"_s, true);
    add("parity 25 confirmed", Parity, Confirm, u"25"_s, false);
    add("parity 0 taken", Parity, Take, u"0"_s, true);
    // "0" and "00" both give v = 0, so this row passes only if the text itself is looked at.
    add("parity 00 taken", Parity, Take, u"00"_s, false);
    add("parity 24 taken", Parity, Take, u"24"_s, true);
    add("parity 25 taken", Parity, Take, u"25"_s, false);
    add("parity 0 default", Parity, DefaultBox, u"0"_s, false);
    add("parity 24 default", Parity, DefaultBox, u"24"_s, true);
    add("parity 25 default", Parity, DefaultBox, u"25"_s, false);

    // Milk and fat are tested alike at every moment.
    const std::pair<CowCheck, QByteArray> checks[] = {
        {Confirm, " confirmed"_ba}, {Take, " taken"_ba}, {DefaultBox, " default"_ba}};
    for (const auto& [check, at] : checks) {
      // Init-captures make plain copies of the structured bindings, which some compilers refuse to
      // capture directly.
      const auto row = [&, check = check, at = at](const char* name, CowValue value,
                                                   const QString& text, bool accepted) {
        // The joined name is a temporary that lives until the end of this statement; newRow copies
        // it in time.
        QTest::newRow((name + at).constData()) << value << check << text << accepted;
      };
      row("milk 0", Milk, u"0"_s, true);
      row("milk empty", Milk, u""_s, false);
      row("milk 00", Milk, u"00"_s, false);
      row("milk 0.1", Milk, u"0.1"_s, true);
      row("milk 70", Milk, u"70"_s, true);
      row("milk 70.1", Milk, u"70.1"_s, false);
      row("fat 0", Fat, u"0"_s, true);
      row("fat 0.0", Fat, u"0.0"_s, false);
      row("fat 5", Fat, u"5"_s, true);
      row("fat 5.01", Fat, u"5.01"_s, false);
    }
  }
  void boundaries() {
    QFETCH(CowValue, value);
    QFETCH(CowCheck, check);
    QFETCH(QString, text);
    const double v = text.isEmpty() ? 0 : text.toDouble();
    // QTEST fetches the "accepted" column itself, which is why no QFETCH for it stands above.
    QTEST(AcceptsCowValue(value, check, v, text), "accepted");
  }

  // The range told with a refused value: both ends are accepted values.
  void rangesAsTold_data() {
    QTest::addColumn<CowValue>("value");
    QTest::addColumn<CowCheck>("check");
    QTest::addColumn<QString>("range");
    QTest::newRow("weight on Enter") << CowValue::BodyWeight << CowCheck::Confirm << u"150～800"_s;
    QTest::newRow("weight on leaving") << CowValue::BodyWeight << CowCheck::Take << u"150～700"_s;
    // Told on Confirm, where 0 is refused; on Take the text "0" is accepted as well.
    QTest::newRow("parity") << CowValue::Parity << CowCheck::Confirm << u"1～24"_s;
    QTest::newRow("milk") << CowValue::Milk << CowCheck::Take << u"0～70"_s;
    QTest::newRow("fat") << CowValue::Fat << CowCheck::Confirm << u"0～5"_s;
  }
  void rangesAsTold() {
    QFETCH(CowValue, value);
    QFETCH(CowCheck, check);
    QFETCH(QString, range);
    QCOMPARE(CowValueRange(value, check), range);
    // The split character must be the same full-width ～ as in the expected texts. "150～800" gives
    // "150" and "800", and each end is passed both as number and as text, since a zero end such as
    // milk's passes only when written "0".
    for (const QString& end : range.split(u'～')) {
      QVERIFY2(AcceptsCowValue(value, check, end.toDouble(), end), qPrintable(end));
    }
  }
};

QTEST_GUILESS_MAIN(TestCowLimits)
#include "tst_cowlimits.moc"
