// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>
#include <tuple>

#include "core/Store.h"
#include "nutrition/Calculation.h"
#include "reports/PrintCommands.h"
#include "reports/Reports.h"
#include "reports/TextReportSurface.h"

using namespace Qt::StringLiterals;

namespace {

// Lines of the result report for the layout below: header, two empty, title,
// two empty, cow, two empty, then the feed heading.
constexpr int kCowLine = 6;
constexpr int kFeedHeadingLine = 9;

void PutFeed(int slot, const QString& name, float amount, float dm = 88) {
  RationSlot& entry = store().Ration[slot];
  entry.Name = name;
  entry.Values[kDM] = dm;
  entry.Amount = amount;
}

// Draws the report of `kind` on a text page with the printer's sizes.
TextReportSurface Draw(ReportKind kind) {
  TextReportSurface page;
  PrintChosenReport(kind, page, {13, 9.75});
  return page;
}

// The index of the first line from `from` on that starts with `start`
// after its blanks.
int FindLine(const QStringList& lines, const QString& start, int from = 0) {
  for (int i = from; i < lines.size(); ++i)
    if (lines[i].trimmed().startsWith(start)) return i;
  return -1;
}

QString Blanks(int n) { return QString(n, u' '); }

}  // namespace

Q_DECLARE_METATYPE(CowState)
Q_DECLARE_METATYPE(ReportKind)

class TestReports : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    ResetStore();
    store().CurrentCow = CowState{600, 3, 0, 0, 0, 0};
    store().CurrentUserName = u"ユーザー"_s;
    store().PrintHeader = {u"2026"_s, u"07"_s, u"02"_s, QString()};
    Recalculate();
  }

  // Tab goes forward on the line, to the next line when already past, and
  // stays when exactly there; a number carries its sign's place and a blank.
  void surfaceColumnRules() {
    TextReportSurface page;
    page.PrintText(u"ab"_s);
    page.Tab(3);  // exactly there
    page.PrintText(u"牛"_s);
    page.Tab(10);
    page.PrintNumber(600.0);
    page.PrintNumber(-0.5f);
    page.PrintText(u"|"_s);
    page.Tab(4);  // past it: next line
    page.PrintText(u"x"_s);
    page.EndLine();
    page.Blanks(2);
    page.PrintNumber(3.5);
    page.PrintText(u"|"_s);
    QCOMPARE(page.Lines(), QStringList({u"ab牛      600 -0.5 |"_s, u"   x"_s, u"   3.5 |"_s}));
    QCOMPARE(page.ColumnOf(0, u"600"_s), 11);
  }

  // The header line with and without a customer: two six-blank gaps either way.
  void headerLine_data() {
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("customer")
        << u"山田牧場"_s
        << u"  2026年07月02日      山田牧場  様      設計:ユーザー (By RUVO WIN)"_s;
    QTest::newRow("none") << QString()
                          << u"  2026年07月02日            設計:ユーザー (By RUVO WIN)"_s;
  }
  void headerLine() {
    QFETCH(QString, customer);
    QFETCH(QString, expected);
    store().PrintHeader.Name = customer;
    for (ReportKind kind :
         {ReportKind::Results, ReportKind::FeedComponents, ReportKind::MixingSheet}) {
      const QStringList lines = Draw(kind).Lines();
      QCOMPARE(lines[0], expected);
      QVERIFY(lines[1].isEmpty() && lines[2].isEmpty());
    }
  }

  // The date is printed as typed, empty parts included.
  void emptyDateParts() {
    store().PrintHeader = {QString(), QString(), QString(), QString()};
    QVERIFY(Draw(ReportKind::Results).Lines()[0].startsWith(u"  年月日      "_s));
  }

  // The title in its bold title font after 40 (results) or 44 (components)
  // body columns; the body font returns for the lines after it.
  void titles_data() {
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("column");
    QTest::newRow("results") << ReportKind::Results << u"乳牛飼料計算"_s << 41;
    QTest::newRow("components") << ReportKind::FeedComponents << u"給与飼料成分"_s << 45;
    QTest::newRow("mixing sheet") << ReportKind::MixingSheet << u"配合表"_s << 47;
  }
  void titles() {
    QFETCH(ReportKind, kind);
    QFETCH(QString, title);
    QFETCH(int, column);
    const TextReportSurface page = Draw(kind);
    QCOMPARE(page.ColumnOf(3, title), column);
    const auto bold = std::find_if(page.fontChanges.begin(), page.fontChanges.end(),
                                   [](const auto& change) { return change.font.bold; });
    QVERIFY(bold != page.fontChanges.end());
    QCOMPARE(bold->line, 3);
    QCOMPARE(bold->column, column);
    QCOMPARE(bold->font.points, 13.0);
    QCOMPARE(page.fontChanges.last().font.points, 9.75);
    QVERIFY(!page.fontChanges.last().font.bold);
    QCOMPARE(page.fontChanges.first().font.name, u"ＭＳ ゴシック"_s);
  }

  void cowLine_data() {
    QTest::addColumn<CowState>("cow");
    QTest::addColumn<QString>("expected");
    QTest::newRow("weight and parity only")
        << CowState{600, 3, 0, 0, 0, 0} << u"     体重 :  600 kg       3  産"_s;
    QTest::newRow("every piece, negative gain")
        << CowState{650, 2, 30, 3.5, -0.5f, 1}
        << u"     体重 :  650 kg       2  産      乳量 :  30 kg      乳脂率 :  3.5 %      妊娠末期"
           u"      増体量 : -0.5 kg/day"_s;
    QTest::newRow("fat without milk") << CowState{600, 1, 0, 3.8, 0.25f, 0}
                                      << u"     体重 :  600 kg       1  産      乳脂率 :  3.8 %"
                                         u"      増体量 :  0.25 kg/day"_s;
  }
  void cowLine() {
    QFETCH(CowState, cow);
    QFETCH(QString, expected);
    store().CurrentCow = cow;
    Recalculate();
    QCOMPARE(Draw(ReportKind::Results).Lines()[kCowLine], expected);
  }

  // An empty ration: the heading and the two rules with nothing between, no
  // cost line, and the two empty lines before the nutrient table.
  void emptyRation() {
    const QStringList lines = Draw(ReportKind::Results).Lines();
    const QString name = u"飼  料  名"_s;
    QCOMPARE(lines[kFeedHeadingLine],
             Blanks(7) + name + Blanks(22) + u"kg"_s + Blanks(17) + name + Blanks(20) + u"kg"_s);
    const QString rule = u"  "_s + QString(42, u'-') + QString(7, u' ') + QString(42, u'-');
    QCOMPARE(lines[kFeedHeadingLine + 1], rule);
    QCOMPARE(lines[kFeedHeadingLine + 2], rule);
    QVERIFY(lines[kFeedHeadingLine + 3].isEmpty() && lines[kFeedHeadingLine + 4].isEmpty());
    QVERIFY(lines[kFeedHeadingLine + 5].startsWith(Blanks(17) + u"D M"_s + Blanks(6) + u"C P"_s));
  }

  // Six feeds on the left and nine on the right: nine lines, the last three
  // with the right column only; names from columns 4 and 53, amounts ending
  // in columns 43 and 92. Slots without an amount are left out.
  void feedList() {
    for (int i = 1; i <= 6; ++i) PutFeed(i, u"左飼料%1"_s.arg(i), 1.5f * i);
    PutFeed(7, u"量なし"_s, 0);
    for (int i = 11; i <= 19; ++i) PutFeed(i, u"Right feed %1"_s.arg(i), 10.25f + i);
    Recalculate();
    const TextReportSurface page = Draw(ReportKind::Results);
    const QStringList lines = page.Lines();
    const int first = kFeedHeadingLine + 2;
    QCOMPARE(lines[first + 9], lines[kFeedHeadingLine + 1]);  // the closing rule
    QCOMPARE(page.At(first, 4, 7), u"左飼料1"_s);
    QCOMPARE(page.At(first, 40, 4), u"1.50"_s);
    QCOMPARE(page.At(first + 5, 40, 4), u"9.00"_s);
    QCOMPARE(page.At(first + 8, 53, 13), u"Right feed 19"_s);
    QCOMPARE(page.At(first + 8, 88, 5), u"29.25"_s);
    QCOMPARE(lines[first + 8].size(), 92);
    QCOMPARE(page.At(first + 8, 1, 52).trimmed(), QString());
    QVERIFY(!lines.join(u'\n').contains(u"量なし"_s));
  }

  // A name of the full 17 full-width characters keeps a blank before its
  // amount: cut to the room left by the amount, on either side and also alone
  // on the right; a shorter amount leaves room for the whole name.
  void longFeedNameNeverRunsIntoItsAmount_data() {
    QTest::addColumn<float>("amount");
    QTest::addColumn<QString>("amountText");
    QTest::addColumn<int>("nameColumns");  // what is left of the name
    QTest::newRow("six-character amount") << 118.5f << u"118.50"_s << 32;
    QTest::newRow("five-character amount") << 18.5f << u"18.50"_s << 34;
  }
  void longFeedNameNeverRunsIntoItsAmount() {
    QFETCH(float, amount);
    QFETCH(QString, amountText);
    QFETCH(int, nameColumns);
    const QString name = u"配合飼料乳牛用高蛋白質混合飼料特"_s + u"製"_s;  // 17 characters
    PutFeed(1, name, amount);
    PutFeed(11, name, amount);
    PutFeed(12, name, amount);
    Recalculate();
    const TextReportSurface page = Draw(ReportKind::Results);
    const int first = kFeedHeadingLine + 2;
    const int size = static_cast<int>(amountText.size());
    for (const auto& [line, nameColumn, lastColumn] :
         {std::tuple{first, 4, 43}, std::tuple{first, 53, 92}, std::tuple{first + 1, 53, 92}}) {
      QCOMPARE(page.At(line, lastColumn + 1 - size, size), amountText);
      QCOMPARE(page.At(line, lastColumn - size, 1), u" "_s);
      QCOMPARE(page.At(line, nameColumn, nameColumns), name.left(nameColumns / 2));
    }
  }

  void jobTitleNamesReportAndCustomer() {
    QCOMPARE(ReportJobTitle(ReportKind::Results), u"乳牛飼料計算 計算結果"_s);
    store().PrintHeader.Name = u"佐藤牧場"_s;
    QCOMPARE(ReportJobTitle(ReportKind::Results), u"乳牛飼料計算 計算結果 佐藤牧場様"_s);
    QCOMPARE(ReportJobTitle(ReportKind::FeedComponents), u"乳牛飼料計算 給与飼料成分 佐藤牧場様"_s);
  }

  // "１日 … 円" ends in column 92 when the ration costs something.
  void costLine() {
    PutFeed(1, u"配合"_s, 8);
    store().PriceTable[1] = {20, 800};
    Recalculate();
    const TextReportSurface page = Draw(ReportKind::Results);
    const int line = FindLine(page.Lines(), u"１日"_s);
    QVERIFY(line > 0);
    QCOMPARE(page.Lines()[line].trimmed(), u"１日 320.0 円"_s);
    QCOMPARE(page.ColumnOf(line, u"１日"_s), 80);
    QCOMPARE(page.Lines()[line].size(), 92 - 3);  // three full-width characters
  }

  // Every value's decimal point on column 10·i + 9; a last zero of a
  // two-decimal amount is dropped where it stood.
  void nutrientTable() {
    Store& s = store();
    for (int i = 1; i <= kNutrientCount; ++i) {
      s.Required[i] = 10 + i;
      s.Supply.Supplied[i] = 0.05 + i;
      s.Supply.Sufficiency[i] = 100 + i + 0.34;
      s.Supply.RationIndicators[Indicator::ContentInDm(i)] = i + 0.06;
    }
    s.Required[1] = 12.30;
    s.Required[2] = 1817.74;
    s.Supply.Supplied[1] = 12.0;
    s.Supply.Sufficiency[3] = 8.0;
    const TextReportSurface page = Draw(ReportKind::Results);
    const QStringList lines = page.Lines();
    const int heading = FindLine(lines, u"D M"_s);
    QCOMPARE(lines[heading + 1], u"  "_s + QString(90, u'-'));
    const QStringList labels = {u"要求量"_s, u"給与量"_s, u"充足率"_s, u"DM含量"_s};
    for (int row = 0; row < 4; ++row) {
      const int line = heading + 2 + row;
      QCOMPARE(page.At(line, 4, 6), labels[row]);
      for (int i = (row == 3 ? 2 : 1); i <= kNutrientCount; ++i) {
        QVERIFY2(page.At(line, 10 * i + 9, 1) == u"."_s,
                 qPrintable(u"row %1 column %2: %3"_s.arg(row).arg(i).arg(lines[line])));
      }
    }
    QCOMPARE(page.At(heading + 2, 17, 5), u"12.3 "_s);
    QCOMPARE(page.At(heading + 2, 25, 7), u"1817.74"_s);
    QCOMPARE(page.At(heading + 3, 17, 5), u"12.0 "_s);
    QCOMPARE(page.At(heading + 4, 36, 5), u"  8.0"_s);
    QCOMPARE(page.At(heading + 5, 10, 10).trimmed(), QString());  // no DM content
    QCOMPARE(lines[heading + 7].trimmed(), u"( DM,TDN:kg   CP,DCP,Ca,P:g   DE,ME:Mcal )"_s);
    QCOMPARE(page.ColumnOf(heading + 7, u"( DM"_s), 49);
  }

  // Fibre ratios with one or two decimals; the indicators as "00.00" with
  // their ranges.
  void fibreAndIndicators() {
    Store& s = store();
    s.Supply.RationIndicators[Indicator::CfPerDm] = 18;
    s.Supply.RationIndicators[Indicator::AdfPerDm] = 18.25;
    s.Supply.RationIndicators[Indicator::NdfPerDm] = 18.2;
    s.Supply.SideIndicators[Side::Left][SideIndicator::Nr] = 8.234;
    s.Supply.SideIndicators[Side::Right][SideIndicator::DcpPerW] = 13.456;
    s.Supply.SideIndicators[Side::Whole][SideIndicator::DmPerBw] = 105.5;
    const TextReportSurface page = Draw(ReportKind::Results);
    const QStringList lines = page.Lines();
    const int fibre = FindLine(lines, u"CF/DM"_s);
    QCOMPARE(lines[fibre], u"      CF/DM : 18.0    ADF/DM : 18.25    NDF/DM : 18.2"_s);
    const int heading = FindLine(lines, u"基 礎"_s);
    QCOMPARE(lines[heading], u"                   基 礎               生 産               合 計"_s);
    QCOMPARE(lines[heading + 1], u"  "_s + QString(71, u'-'));
    QCOMPARE(lines[heading + 2],
             u"   N R         08.23 ( 7.5- 9.5)   00.00 ( 3.8- 4.2)   00.00 (    -    )"_s);
    QCOMPARE(lines[heading + 3],
             u"   DM/BW       00.00 ( 1.4- 1.8)   00.00 (    -    )   105.50( 2.5- 3.5)"_s);
    QCOMPARE(lines[heading + 5],
             u"   DCP/W       00.00 (    -    )   13.46 (12.8-13.8)   00.00 (    -    )"_s);
    QCOMPARE(lines[heading + 6], lines[heading + 1]);
    QCOMPARE(lines.size(), heading + 7);
  }

  // Components end in columns 43 … 103; a feed is listed by its DM, with or
  // without an amount; every row is followed by an empty line.
  void feedComponents() {
    PutFeed(1, u"チモシー乾草  "_s, 0);
    store().Ration[1].Values = {0,     88,    8.5f,  4.2f,  52.5f, 2.31f,
                                1.89f, 0.35f, 0.24f, 30.2f, 35.1f, 62};
    PutFeed(2, u"量だけ"_s, 5, 0);
    PutFeed(12, u"ビートパルプ"_s, 2);
    store().Ration[12].Values[kNDF] = 100.25f;
    const TextReportSurface page = Draw(ReportKind::FeedComponents);
    const QStringList lines = page.Lines();
    QCOMPARE(lines[6], Blanks(7) + u"飼  料  名"_s + Blanks(22) +
                           u"D M   C P   DCP   TDN   D E   M E   Ca    P     C F   ADF   NDF"_s);
    QCOMPARE(lines[7], u"  "_s + QString(102, u'-'));
    QCOMPARE(lines[8], u"   チモシー乾草"_s + Blanks(24) +
                           u"88.0   8.5   4.2  52.5  2.31  1.89  0.35  0.24  30.2  35.1  62.0"_s);
    QVERIFY(lines[9].isEmpty());
    QCOMPARE(page.At(10, 4, 12), u"ビートパルプ"_s);
    QCOMPARE(page.At(10, 98, 6), u"100.3"_s.prepend(u' '));
    QVERIFY(lines[11].isEmpty());
    QCOMPARE(lines[12], lines[7]);
    QCOMPARE(lines[13], Blanks(53) + u"( Ca,P : DM %,   DE,ME : Mcal/kg,   他は原物中 % )"_s);
  }

  // The sheet for the group in loading order, its figures ending in their
  // columns, the totals below the rule.
  void mixingSheet() {
    PutFeed(1, u"乾草"_s, 10);
    PutFeed(11, u"例：コーンサイレージ"_s, 30, 35);
    store().Mixing.Order = {11};
    store().Settings.Mixing = {40, 2000, 0};
    const TextReportSurface page = Draw(ReportKind::MixingSheet);
    const QStringList lines = page.Lines();
    QCOMPARE(lines[6], u"   頭数: 40 頭    ロス: 0 %    ミキサー容量: 2000 kg    バッチ数: 1 回"_s);
    QCOMPARE(page.At(8, 36, 13), u"本日の乾物(%)"_s);
    QVERIFY(lines[10].startsWith(u"   例：コーンサイレージ "_s));
    QCOMPARE(page.At(10, 56, 4), u"1200"_s);
    QCOMPARE(page.At(11, 68, 4), u"1600"_s);
    QCOMPARE(page.At(13, 4, 4), u"合計"_s);
    QCOMPARE(page.At(13, 56, 4), u"1600"_s);
    QCOMPARE(page.At(13, 79, 4), u"1600"_s);
  }

  void emptyComponentReport() {
    const QStringList lines = Draw(ReportKind::FeedComponents).Lines();
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines[7], lines[8]);
    QVERIFY(lines[9].contains(u"他は原物中"_s));
  }
};

QTEST_GUILESS_MAIN(TestReports)
#include "tst_reports.moc"
