// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/Cp932.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

namespace {

AppSettings Parse(const QString& text) {
  AppSettings s;
  ParseSettingsText(text, s);
  return s;
}

}  // namespace

class TestSettingsFile : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    ResetStore();
    InstallScriptedPlatform();
  }

  void onlyUserSection() {
    const AppSettings s = Parse(u"[User]\r\nUserName=山田\r\n"_s);
    QCOMPARE(s.UserName, u"山田"_s);
    QCOMPARE(s.DefaultCow.BW, 0.0);
    QCOMPARE(s.FoodFile, QString());
  }

  void readingQuirks() {
    const AppSettings s = Parse(
        u"[Cow states]\r\n"
        "BW= 650kg\r\n"
        "Milk=lots\r\n"
        "Fat=3.8\r\n"
        "Fat=4.1\r\n"         // the later line wins
        "FoodFileSave=1\r\n"  // not a FoodFile= line
        "Nin=0.5\r\n"         // halves to even
        "[Other]\r\n"
        "Colour=red\r\n"
        "\r\n"
        "ClipOption=yes\r\n"  // no number: the option's default
        "Ct=-120.5\r\n"
        "UserName= 佐藤 \n"  // LF alone also ends a line; the text is kept as it stands
        "SekkeiFile=plans/夏.rvp"_s);
    QCOMPARE(s.DefaultCow.BW, 650.0);
    QCOMPARE(s.DefaultCow.Milk, 0.0);
    QCOMPARE(s.DefaultCow.Fat, 4.1);
    QCOMPARE(s.FoodFile, QString());
    QCOMPARE(s.FoodFileSave, std::int16_t(1));
    QCOMPARE(s.DefaultCow.Nin, std::int16_t(0));
    QCOMPARE(s.ClipOption, std::int16_t(0));
    QCOMPARE(s.Ct, -120.5f);
    QCOMPARE(s.UserName, u" 佐藤 "_s);
    QCOMPARE(s.SekkeiFile, u"plans/夏.rvp"_s);
  }

  // DG and the window positions are singles: a number too large for one
  // reads as 0, as it does in the feed file, never as infinity.
  void singleBeyondItsRangeReadsAsZero_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("expected");
    QTest::newRow("window position") << u"Kl=6e111"_s << 0.0f;
    QTest::newRow("just past the largest single") << u"DG=3.41e38"_s << 0.0f;
    QTest::newRow("negative") << u"Mt=-1e39"_s << 0.0f;
    QTest::newRow("largest single kept") << u"DG=3.4028234e38"_s << 3.4028234e38f;
  }
  void singleBeyondItsRangeReadsAsZero() {
    QFETCH(QString, text);
    QFETCH(float, expected);
    const AppSettings s = Parse(text);
    const float read = text.startsWith(u"DG")   ? s.DefaultCow.DG
                       : text.startsWith(u"Mt") ? s.Mt
                                                : s.Kl;
    QCOMPARE(read, expected);
  }

  void firstRunFileBytes() {
    const QByteArray expected =
        "[User]\r\nUserName=\x83\x86\x81\x5B\x83\x55\x81\x5B\r\n\r\n"
        "[Files]\r\nFoodFile=Food.rvf\r\nSekkeiFile=Sekkei.rvp\r\n\r\n"
        "[Cow states]\r\nBW=600\r\nSan=3\r\nMilk=0\r\nFat=3.5\r\nDG=0\r\nNin=0\r\n\r\n"
        "[Options]\r\nFoodFileSave=0\r\nClipOption=0\r\n\r\n"
        "[Win states]\r\nMt=1000\r\nMl=1000\r\nGt=0\r\nGl=0\r\nKt=0\r\nKl=0\r\nCt=0\r\nCl=0\r\n"
        "\r\n[LeastCost]\r\nDM=,100\r\nCP=100,\r\nDCP=100,\r\nTDN=100,110\r\nDE=,\r\nME=,\r\n"
        "Ca=100,\r\nP=100,\r\nCF/DM=,\r\nADF/DM=19,\r\nNDF/DM=30,\r\nNR=,\r\nLDM/DM=,\r\n"
        "Ca/P=,\r\n"

        "\r\n[Mixing]\r\nHeadCount=1\r\nCapacity=\r\nLoss=0\r\nTop=0\r\nLeft=0\r\n"
        "\r\n[Economics]\r\nMilkPrice=\r\nTop=0\r\nLeft=0\r\n"
        "\r\n[Printer]\r\nPrinter=\r\nPaper=A4\r\nOrientation=Portrait\r\nMargin=10\r\n";
    QCOMPARE(SettingsFileBytes(FirstRunSettings()), expected);
  }

  // The print setup comes back from its own section; a file without it, or
  // with values out of range there, keeps the defaults (the system's
  // printer, A4 portrait, 10 mm); its keys never reach other sections.
  void printerSetupRoundTrip() {
    AppSettings s = FirstRunSettings();
    s.Printer = {u"Office_Laser"_s, u"B5"_s, true, 12.5};
    const AppSettings back = Parse(DecodeCp932(SettingsFileBytes(s)));
    QCOMPARE(back.Printer.Name, u"Office_Laser"_s);
    QCOMPARE(back.Printer.Paper, u"B5"_s);
    QVERIFY(back.Printer.Landscape);
    QCOMPARE(back.Printer.MarginMm, 12.5);

    const AppSettings without = Parse(u"[User]\r\nUserName=a\r\nPrinter=X\r\n"_s);
    QVERIFY(without.Printer.Name.isEmpty());
    QCOMPARE(without.Printer.Paper, u"A4"_s);
    QVERIFY(!without.Printer.Landscape);
    QCOMPARE(without.Printer.MarginMm, 10.0);
    const AppSettings odd =
        Parse(u"[Printer]\r\nMargin=80\r\nOrientation=Sideways\r\nUserName=b\r\n"_s);
    QCOMPARE(odd.Printer.MarginMm, 10.0);
    QVERIFY(!odd.Printer.Landscape);
    QVERIFY(odd.UserName.isEmpty());
  }

  // The least-cost bounds: blanks, decimals and changed defaults come back;
  // a file without their section, or with keys it does not know there,
  // leaves the defaults; their lines never reach the other sections' keys.
  void leastCostBoundsRoundTrip() {
    AppSettings s = FirstRunSettings();
    s.LeastCost.Nutrients[kDM] = {95.5, 102.25};
    s.LeastCost.Nutrients[kTDN] = {};
    s.LeastCost.Nutrients[kP] = {std::nullopt, 150};
    s.LeastCost.Ratios[DesignRatio::Nr] = {4, 6.1};
    s.LeastCost.Ratios[DesignRatio::AdfPerDm] = {0.1, std::nullopt};
    s.LeastCost.Ratios[DesignRatio::LdmPerDm] = {40, 60};
    s.LeastCost.Ratios[DesignRatio::CaPerP] = {1.5, std::nullopt};
    s.LeastCostFeeds[u"乾草, 1番=刈り"_s] = {2.5, 8, false};
    s.LeastCostFeeds[u"[配合]"_s] = {0, std::nullopt, true};
    const AppSettings back = Parse(DecodeCp932(SettingsFileBytes(s)));
    QVERIFY(back.LeastCost == s.LeastCost);
    QVERIFY(back.LeastCostFeeds == s.LeastCostFeeds);
    QCOMPARE(back.DefaultCow.BW, 600.0);
  }
  void leastCostBoundsDefaults() {
    const AppSettings without = Parse(u"[User]\r\nUserName=a\r\n"_s);
    QVERIFY(without.LeastCost == DefaultLeastCostBounds());
    const AppSettings odd =
        Parse(u"[LeastCost]\r\nBW=1,2\r\nTDN=abc,\r\nCa\r\n[Cow states]\r\nDM=90,95\r\n"_s);
    LeastCostBounds expected = DefaultLeastCostBounds();
    expected.Nutrients[kTDN] = {};  // a side that is no number is no limit
    QVERIFY(odd.LeastCost == expected);
    QCOMPARE(odd.DefaultCow.BW, 0.0);
  }

  // The mixing sheet's and the economics' sections: their values come back;
  // a blank capacity or milk price stays unset; values out of range, and
  // the sections' keys outside them, leave the fields as they were; the
  // sections' "Top"/"Left" never move another window.
  void mixingAndEconomicsSections() {
    AppSettings s = FirstRunSettings();
    s.Mixing = {40, 2000, 3.5};
    s.MixingTop = 120;
    s.MixingLeft = 4500;
    s.MilkPrice = 105.5;
    s.EconomicsLeft = 300;
    const AppSettings back = Parse(DecodeCp932(SettingsFileBytes(s)));
    QVERIFY(back.Mixing == s.Mixing);
    QCOMPARE(back.MixingTop, 120.0f);
    QCOMPARE(back.MixingLeft, 4500.0f);
    QCOMPARE(back.MilkPrice, std::optional(105.5));
    QCOMPARE(back.EconomicsLeft, 300.0f);
    QCOMPARE(back.Mt, 1000.0f);
    QCOMPARE(back.Gt, 0.0f);
    QVERIFY(back.LeastCost == s.LeastCost);

    const AppSettings odd = Parse(
        u"HeadCount=7\r\nMilkPrice=90\r\n[Mixing]\r\nHeadCount=0\r\nLoss=31\r\n"
        "Capacity=0\r\n[Economics]\r\nMilkPrice=0\r\nMilk=30\r\n"_s);
    QVERIFY(odd.Mixing == MixingInputs{});
    QCOMPARE(odd.MilkPrice, std::nullopt);
    QCOMPARE(odd.DefaultCow.Milk, 0.0);
  }

  void writeThenReadGivesEveryField() {
    AppSettings s;
    s.UserName = u"北海道 ～ 酪農①"_s;
    s.FoodFile = u"/home/adviser/飼料/Food.rvf"_s;
    s.SekkeiFile = u"設計.rvp"_s;
    s.DefaultCow = CowState{655, 2, 32.5, 3.85, 0.3f, 1};
    s.FoodFileSave = 1;
    s.ClipOption = 1;
    s.Mt = 1005;
    s.Ml = 2010;
    s.Gt = 15;
    s.Gl = 30;
    s.Kt = 4500;
    s.Kl = 6000;
    s.Ct = 7;
    s.Cl = 8;
    const AppSettings back = Parse(DecodeCp932(SettingsFileBytes(s)));
    QCOMPARE(back.UserName, s.UserName);
    QCOMPARE(back.FoodFile, s.FoodFile);
    QCOMPARE(back.SekkeiFile, s.SekkeiFile);
    QCOMPARE(back.DefaultCow.BW, s.DefaultCow.BW);
    QCOMPARE(back.DefaultCow.San, s.DefaultCow.San);
    QCOMPARE(back.DefaultCow.Milk, s.DefaultCow.Milk);
    QCOMPARE(back.DefaultCow.Fat, s.DefaultCow.Fat);
    QCOMPARE(back.DefaultCow.DG, s.DefaultCow.DG);
    QCOMPARE(back.DefaultCow.Nin, s.DefaultCow.Nin);
    QCOMPARE(back.FoodFileSave, s.FoodFileSave);
    QCOMPARE(back.ClipOption, s.ClipOption);
    const float positions[] = {back.Mt, back.Ml, back.Gt, back.Gl,
                               back.Kt, back.Kl, back.Ct, back.Cl};
    const float expected[] = {s.Mt, s.Ml, s.Gt, s.Gl, s.Kt, s.Kl, s.Ct, s.Cl};
    for (int i = 0; i < 8; ++i) QCOMPARE(positions[i], expected[i]);
  }

  void unwritableSettingsAreReportedNotFatal() {
    TempDir program;
    store().Settings = FirstRunSettings();
    store().Settings.SettingsPath = program.path(u"missing-folder/ruvo_win.ini"_s);
    ScriptedPlatform& ui = InstallScriptedPlatform();
    QVERIFY(!WriteSettings());
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].title, u"Ruvo Win"_s);
  }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
