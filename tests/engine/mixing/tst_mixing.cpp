// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/Store.h"
#include "mixing/Economics.h"
#include "mixing/MixingSheet.h"

using namespace Qt::StringLiterals;

// Checks the mixing sheet, the loading order and the milk economics against figures worked out by
// hand. The sheet rows go through CalcMixingSheet and are compared as the texts that MixingRows
// shows, one column at a time. The order test starts a step earlier, with a ration and a run, and
// looks at the feeds that MixingFeeds makes of them. The economics rows calculate one cow, scale
// the result to a group of 40 and compare the texts of both.
Q_DECLARE_METATYPE(std::vector<MixingFeed>)
Q_DECLARE_METATYPE(MixingInputs)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Amounts are kg as fed for one cow. A todayDm of 0 means that no DM was taken today, and the
// design DM then stands in for it. The static counter gives each feed a slot number of its own.
MixingFeed Feed(double amount, double designDm, double todayDm = 0) {
  static int slot = 0;
  return {++slot, u"feed"_s, amount, designDm, todayDm > 0 ? todayDm : designDm};
}

// One column of the sheet's rows (the totals row last), joined by "|".
QString Column(const MixingSheet& sheet, int column) {
  // The totals row has no scale reading and no change, so those columns end with an empty cell,
  // seen as a trailing "|" in the expected texts.
  QStringList cells;
  for (const QStringList& row : MixingRows(sheet)) cells << row[column];
  return cells.join(u'|');
}

}  // namespace

class TestMixing : public QObject {
  Q_OBJECT

 private slots:
  void sheet_data() {
    QTest::addColumn<std::vector<MixingFeed>>("feeds");
    QTest::addColumn<MixingInputs>("inputs");
    QTest::addColumn<int>("batches");
    QTest::addColumn<QString>("perBatch");
    QTest::addColumn<QString>("readings");
    QTest::addColumn<QString>("perDay");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("dm");

    // The inputs are cows, mixer capacity in kg and loss in percent. 40 cows need 30 x 40 = 1200,
    // 400 and 400 kg, which is exactly the 2000 kg the mixer holds and still one batch.
    const std::vector<MixingFeed> tmr = {Feed(30, 35), Feed(10, 88), Feed(10, 87)};
    QTest::newRow("at capacity: one batch")
        << tmr << MixingInputs{40, 2000, 0} << 1 << u"1200|400|400|2000"_s << u"1200|1600|2000|"_s
        << u"1200|400|400|2000"_s << u"|||"_s << u"420.0|352.0|348.0|1120.0"_s;
    // A loss of 1 % makes the total 2020 kg. That is split into two equal batches of 1010 kg, not
    // one full batch and a small rest.
    QTest::newRow("just above capacity: two equal batches")
        << tmr << MixingInputs{40, 2000, 1} << 2 << u"606|202|202|1010"_s << u"606|808|1010|"_s
        << u"1212|404|404|2020"_s << u"|||"_s << u"212.1|177.8|175.7|565.6"_s;
    QTest::newRow("capacity of a whole multiple")
        << tmr << MixingInputs{80, 2000, 0} << 2 << u"1200|400|400|2000"_s << u"1200|1600|2000|"_s
        << u"2400|800|800|4000"_s << u"|||"_s << u"420.0|352.0|348.0|1120.0"_s;
    QTest::newRow("no capacity, zero capacity: one batch")
        << tmr << MixingInputs{80, 0.0, 0} << 1 << u"2400|800|800|4000"_s << u"2400|3200|4000|"_s
        << u"2400|800|800|4000"_s << u"|||"_s << u"840.0|704.0|696.0|2240.0"_s;
    // Each row alone rounds to 34 (102 in all); read on the scale they add up.
    QTest::newRow("whole kg: rows add up to the rounded total")
        << std::vector{Feed(33.5, 88), Feed(33.5, 88), Feed(33.5, 88)}
        << MixingInputs{1, std::nullopt, 0} << 1 << u"34|33|34|101"_s << u"34|67|101|"_s
        << u"34|33|34|101"_s << u"|||"_s << u"29.5|29.5|29.5|88.4"_s;
    // The readings are rounded and the rows are their differences: 7.7, 23.8 and 45.15, shown as
    // 45.2, give 45.2 - 23.8 = 21.4 for the last feed. DM comes from the unrounded kg, so its rows
    // need not add up: 6.8, 14.2 and 18.8 make 39.8, but the total is 45.15 x 0.88 = 39.7.
    QTest::newRow("below 100 kg: tenths that add up")
        << std::vector{Feed(1.1, 88), Feed(2.3, 88), Feed(3.05, 88)}
        << MixingInputs{7, std::nullopt, 0} << 1 << u"7.7|16.1|21.4|45.2"_s << u"7.7|23.8|45.2|"_s
        << u"7.7|16.1|21.4|45.2"_s << u"|||"_s << u"6.8|14.2|18.8|39.7"_s;
    // Silage after rain: 35 % DM by design, 30 % today. Its DM kg stay.
    QTest::newRow("DM correction keeps the DM kg")
        << std::vector{Feed(30, 35, 30), Feed(10, 88)} << MixingInputs{10, std::nullopt, 0} << 1
        << u"350|100|450"_s << u"350|450|"_s << u"350|100|450"_s << u"+50||"_s
        << u"105.0|88.0|193.0"_s;
    // 10 kg at 30 % hold 3 kg DM; at 40 % today 7.5 kg hold the same, a change of -2.5.
    QTest::newRow("drier than designed: less as fed")
        << std::vector{Feed(10, 30, 40)} << MixingInputs{1, std::nullopt, 0} << 1 << u"7.5|7.5"_s
        << u"7.5|"_s << u"7.5|7.5"_s << u"-2.5|"_s << u"3.0|3.0"_s;
    // The loss raises the amounts and their DM, 100 to 110 kg for the first feed, but is not shown
    // as a change, since that column is about today's DM.
    QTest::newRow("loss is added to every feed")
        << std::vector{Feed(10, 88), Feed(5, 40)} << MixingInputs{10, std::nullopt, 10} << 1
        << u"110|55|165"_s << u"110|165|"_s << u"110|55|165"_s << u"||"_s << u"96.8|22.0|118.8"_s;
    // A total of 0 must give 0 batches and not one empty batch, even with cows and a capacity set.
    QTest::newRow("nothing to load: no batch")
        << std::vector{Feed(0, 88)} << MixingInputs{40, 2000, 0} << 0 << u"0.0"_s << u""_s
        << u"0.0"_s << u""_s << u"0.0"_s;
  }
  void sheet() {
    QFETCH(std::vector<MixingFeed>, feeds);
    QFETCH(MixingInputs, inputs);
    const MixingSheet sheet = CalcMixingSheet(feeds, inputs);
    QTEST(sheet.batches, "batches");
    QTEST(Column(sheet, MixingColumn::PerBatch), "perBatch");
    QTEST(Column(sheet, MixingColumn::Reading), "readings");
    QTEST(Column(sheet, MixingColumn::PerDay), "perDay");
    QTEST(Column(sheet, MixingColumn::Change), "change");
    QTEST(Column(sheet, MixingColumn::DmPerBatch), "dm");
    // The shown total of a batch is rounded to the step of the scale, so it may lie up to half a
    // step above the capacity. A capacity that is missing or 0 sets no limit.
    if (sheet.batches > 0 && inputs.Capacity && *inputs.Capacity > 0)
      QVERIFY(sheet.perBatch <= *inputs.Capacity + sheet.step / 2);
  }

  // The run's order first, then the rest in slot order; a slot without an
  // amount is not loaded; today's DM holds only for the feed it was taken of.
  void loadingOrderAndTodaysDm() {
    // Slots 1, 3 and 11 can be loaded; slot 12 has a name but the amount 0. In the run's order
    // slot 20 is empty and the second 11 is a repeat, so both are passed over, and slot 1, which
    // the order does not name, comes last.
    MixingRation ration{};
    for (int slot : {1, 3, 11, 12}) {
      ration[slot].Name = u"feed %1"_s.arg(slot);
      ration[slot].Values[kDM] = 50;
      ration[slot].Amount = slot == 12 ? 0 : 5;
    }
    MixingRun run;
    run.Order = {11, 20, 3, 11};
    run.TodayDm[3] = 40;
    run.TodayDmFeed[3] = u"feed 3"_s;
    // This DM was taken of a feed with another name, so slot 1 falls back to its design DM of 50,
    // while slot 3 uses today's 40.
    run.TodayDm[1] = 40;
    run.TodayDmFeed[1] = u"an earlier feed"_s;
    QCOMPARE(LoadingOrder(ration, run), (std::vector{11, 3, 1}));
    const std::vector<MixingFeed> feeds = MixingFeeds(ration, run);
    QCOMPARE(feeds.size(), 3u);
    QCOMPARE(feeds[1].todayDm, 40.0);
    QCOMPARE(feeds[2].todayDm, 50.0);
  }

  void economics_data() {
    QTest::addColumn<double>("milk");
    QTest::addColumn<double>("cost");
    QTest::addColumn<std::optional<double>>("price");
    QTest::addColumn<QStringList>("cow");
    QTest::addColumn<QStringList>("group");  // 40 cows

    // 30 kg at 105 bring 3150; less the feed cost of 1120 that leaves 2030. The cost is 35.6 % of
    // the income, and 1120 / 30 = 37.3 for a kg of milk. For the group the amounts grow 40 times
    // and the two ratios stay.
    QTest::newRow("milk price set")
        << 30.0 << 1120.0 << std::optional(105.0)
        << QStringList{u"30.0"_s, u"3150.0"_s, u"1120.0"_s, u"2030.0"_s, u"35.6"_s, u"37.3"_s}
        << QStringList{u"1200.0"_s,  u"126000.0"_s, u"44800.0"_s,
                       u"81200.0"_s, u"35.6"_s,     u"37.3"_s};
    // Without a price the income and the two figures that depend on it are blank, not 0; the feed
    // cost for a kg of milk needs no price.
    QTest::newRow("no milk price") << 30.0 << 1120.0 << std::optional<double>()
                                   << QStringList{u"30.0"_s, {}, u"1120.0"_s, {}, {}, u"37.3"_s}
                                   << QStringList{u"1200.0"_s, {}, u"44800.0"_s, {}, {}, u"37.3"_s};
    QTest::newRow("a price of 0 is no price")
        << 30.0 << 1120.0 << std::optional(0.0)
        << QStringList{u"30.0"_s, {}, u"1120.0"_s, {}, {}, u"37.3"_s}
        << QStringList{u"1200.0"_s, {}, u"44800.0"_s, {}, {}, u"37.3"_s};
    // With no milk both ratios would divide by 0, so they are blank, and so are income and margin
    // although a price is set.
    QTest::newRow("dry cow") << 0.0 << 800.0 << std::optional(105.0)
                             << QStringList{u"0.0"_s, {}, u"800.0"_s, {}, {}, {}}
                             << QStringList{u"0.0"_s, {}, u"32000.0"_s, {}, {}, {}};
    QTest::newRow("feed costing more than the milk brings")
        << 10.0 << 1200.0 << std::optional(100.0)
        << QStringList{u"10.0"_s, u"1000.0"_s, u"1200.0"_s, u"-200.0"_s, u"120.0"_s, u"120.0"_s}
        << QStringList{u"400.0"_s,   u"40000.0"_s, u"48000.0"_s,
                       u"-8000.0"_s, u"120.0"_s,   u"120.0"_s};
  }
  void economics() {
    QFETCH(double, milk);
    QFETCH(double, cost);
    QFETCH(std::optional<double>, price);
    const Economics cow = CalcEconomics(milk, cost, price);
    const Economics group = ForGroup(cow, 40);
    QStringList cowTexts, groupTexts;
    // The expected lists follow the order of EconomicsRows, so a row added or moved there changes
    // them too.
    for (const EconomicsRow& row : EconomicsRows()) {
      cowTexts << EconomicsText(row, cow);
      groupTexts << EconomicsText(row, group);
    }
    QTEST(cowTexts, "cow");
    QTEST(groupTexts, "group");
  }
};

QTEST_GUILESS_MAIN(TestMixing)
#include "tst_mixing.moc"
