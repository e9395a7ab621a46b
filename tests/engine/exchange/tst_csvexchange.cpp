// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/Cp932.h"
#include "core/Store.h"
#include "exchange/Csv.h"
#include "exchange/CsvExport.h"
#include "exchange/FeedCsv.h"
#include "exchange/ResultTables.h"
#include "nutrition/Calculation.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kHeader = {u"飼料名"_s, u"DM"_s, u"CP"_s, u"DCP"_s, u"TDN"_s, u"DE"_s,  u"ME"_s,
                             u"Ca"_s,     u"P"_s,  u"CF"_s, u"ADF"_s, u"NDF"_s, u"価格"_s};
const QList<int> kAllFields = {kNameField, kDM, kCP, kDCP, kTDN, kDE,   kME,
                               kCa,        kP,  kCF, kADF, kNDF, kPrice};

FeedRecord Feed(const QString& name, float dm, float price = 40) {
  FeedRecord feed;
  feed.Name = name;
  for (int c = kDM; c <= kPrice; ++c) feed.Values[c] = 1.5f * static_cast<float>(c);
  feed.Values[kDM] = dm;
  feed.Values[kPrice] = price;
  return feed;
}

FeedImport ImportRows(const CsvRows& rows, const FeedImportOptions& options,
                      const FeedLibrary& library = FeedLibrary{}) {
  return PlanFeedImport(CsvRows{kHeader} + rows, options, library);
}

FeedImportOptions AllColumns() {
  FeedImportOptions options;
  options.fields = kAllFields;
  return options;
}

QStringList Row(const QString& name, const QString& dm, const QString& cp = u"10"_s) {
  return {name,     dm,       cp,      u"7"_s,  u"70"_s, u"3.09"_s, u"2.53"_s,
          u"0.5"_s, u"0.3"_s, u"20"_s, u"25"_s, u"40"_s, u"45"_s};
}

}  // namespace

class TestCsvExchange : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    ResetStore();
    InstallScriptedPlatform();
  }

  void parsesFields_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<CsvRows>("rows");
    QTest::newRow("quoted separator and doubled quote")
        << u"\"a,b\",\"say \"\"hi\"\"\",c\r\n"_s << QChar(u',')
        << CsvRows{{u"a,b"_s, u"say \"hi\""_s, u"c"_s}};
    QTest::newRow("line break inside quotes")
        << u"\"two\r\nlines\",x\n"_s << QChar(u',') << CsvRows{{u"two\r\nlines"_s, u"x"_s}};
    QTest::newRow("LF, CR and no line end at the end")
        << u"a;b\nc;d\re;f"_s << QChar(u';')
        << CsvRows{{u"a"_s, u"b"_s}, {u"c"_s, u"d"_s}, {u"e"_s, u"f"_s}};
    QTest::newRow("empty and separator-only rows skipped, empty fields kept")
        << u"a\t\tb\r\n\r\n\t\t\r\nc\t\t\r\n"_s << QChar(u'\t')
        << CsvRows{{u"a"_s, u""_s, u"b"_s}, {u"c"_s, u""_s, u""_s}};
    QTest::newRow("quote not at a field's start is text")
        << u"5\"3,x"_s << QChar(u',') << CsvRows{{u"5\"3"_s, u"x"_s}};
    QTest::newRow("unclosed quote runs to the end")
        << u"\"open,x\r\ny"_s << QChar(u',') << CsvRows{{u"open,x\r\ny"_s}};
  }
  void parsesFields() {
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(CsvRows, rows);
    QCOMPARE(ParseCsv(text, separator), rows);
  }

  void detectsEncodingAndSeparator() {
    const QString text = u"飼料名;DM\r\n\"乾草, 1番\";88\r\n"_s;
    const QByteArray utf8 = text.toUtf8();
    const QByteArray cp932 = EncodeCp932(text);
    QCOMPARE(DetectCsvEncoding("\xEF\xBB\xBF" + utf8), CsvEncoding::Utf8);
    QCOMPARE(DetectCsvEncoding(utf8), CsvEncoding::Utf8);
    QCOMPARE(DetectCsvEncoding(cp932), CsvEncoding::Cp932);
    QCOMPARE(DecodeCsv("\xEF\xBB\xBF" + utf8, CsvEncoding::Utf8), text);
    // Only the file's own mark goes; one more is the first field's character.
    QCOMPARE(DecodeCsv("\xEF\xBB\xBF\xEF\xBB\xBF" + utf8, CsvEncoding::Utf8), u"\uFEFF"_s + text);
    QCOMPARE(DecodeCsv(cp932, CsvEncoding::Cp932), text);
    bool ok = true;
    DecodeCsv(cp932, CsvEncoding::Utf8, &ok);
    QVERIFY(!ok);

    QCOMPARE(DetectCsvSeparator(text), QChar(u';'));
    QCOMPARE(DetectCsvSeparator(u"\"a,b,c\"\tx\ty"_s), QChar(u'\t'));
    QCOMPARE(DetectCsvSeparator(u"name"_s), QChar(u','));
  }

  void writesSpreadsheetBytes() {
    const CsvRows rows{{u"a,b"_s, u"\"q\""_s, u" lead"_s, u"乾草"_s}, {}};
    const QByteArray utf8 = CsvBytes(rows, CsvEncoding::Utf8);
    QCOMPARE(utf8, "\xEF\xBB\xBF" + u"\"a,b\",\"\"\"q\"\"\",\" lead\",乾草\r\n\r\n"_s.toUtf8());
    bool ok = false;
    QCOMPARE(CsvBytes(rows, CsvEncoding::Cp932, &ok).left(4), QByteArray("\"a,b"));
    QVERIFY(ok);
    CsvBytes({{u"😀"_s}}, CsvEncoding::Cp932, &ok);
    QVERIFY(!ok);
  }

  void knowsHeaderNames_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("field");
    QTest::newRow("飼料名") << u"飼料名"_s << kNameField;
    QTest::newRow("Name") << u"Name"_s << kNameField;
    QTest::newRow("full-width DM") << u"ＤＭ"_s << int(kDM);
    QTest::newRow("乾物 with unit") << u"乾物（%）"_s << int(kDM);
    QTest::newRow("CP(%)") << u" CP (%) "_s << int(kCP);
    QTest::newRow("粗蛋白質") << u"粗蛋白質"_s << int(kCP);
    QTest::newRow("可消化粗蛋白質") << u"可消化粗蛋白質"_s << int(kDCP);
    QTest::newRow("tdn") << u"tdn"_s << int(kTDN);
    QTest::newRow("カルシウム") << u"カルシウム"_s << int(kCa);
    QTest::newRow("リン") << u"リン"_s << int(kP);
    QTest::newRow("粗繊維") << u"粗繊維"_s << int(kCF);
    QTest::newRow("price per kg") << u"Price(円/kg)"_s << int(kPrice);
    QTest::newRow("価格") << u"価格"_s << int(kPrice);
    QTest::newRow("unknown") << u"水分"_s << kIgnoredField;
    QTest::newRow("brackets only") << u"(DM)"_s << kIgnoredField;
  }
  void knowsHeaderNames() {
    QFETCH(QString, header);
    QFETCH(int, field);
    QCOMPARE(FeedFieldOfHeader(header), field);
  }

  void takesAFieldNamedTwiceFromItsFirstColumn() {
    QCOMPARE(FeedFieldsOfHeaders({u"DM"_s, u"name"_s, u"乾物"_s, u"メモ"_s}),
             (QList<int>{kDM, kNameField, kIgnoredField, kIgnoredField}));
  }

  // Each row as the feed edit dialog would take it, or the reason it cannot be.
  void checksRows_data() {
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");
    QTest::newRow("good") << Row(u"乾草"_s, u"88"_s) << true << QString() << u"乾草"_s;
    QTest::newRow("no name") << Row(u"  "_s, u"88"_s) << false << u"飼料名がありません"_s
                             << QString();
    QTest::newRow("control characters only") << Row(QString(3, QChar(0)) + u"\t "_s, u"88"_s)
                                             << false << u"飼料名がありません"_s << QString();
    QTest::newRow("line break in a quoted name")
        << Row(u"乾草\r\n一番"_s, u"88"_s) << true
        << u"飼料名の制御文字（タブ・改行など）を取り除きます"_s << u"乾草一番"_s;
    QTest::newRow("DM empty") << Row(u"a"_s, u""_s) << false << u"DMが空欄か0です"_s << u"a"_s;
    QTest::newRow("DM 0") << Row(u"a"_s, u"0"_s) << false << u"DMが空欄か0です"_s << u"a"_s;
    QTest::newRow("110 taken") << Row(u"a"_s, u"110"_s, u"110"_s) << true << QString() << u"a"_s;
    QTest::newRow("just above 110") << Row(u"a"_s, u"88"_s, u"110.01"_s) << false
                                    << u"CP 110.01 は 0～110 の範囲外です"_s << u"a"_s;
    QTest::newRow("negative") << Row(u"a"_s, u"88"_s, u"-1"_s) << false
                              << u"CP -1 は 0～110 の範囲外です"_s << u"a"_s;
    QTest::newRow("not a number") << Row(u"a"_s, u"88"_s, u"10%"_s) << false
                                  << u"CP「10%」は数値ではありません"_s << u"a"_s;
    QTest::newRow("quotation mark") << Row(u"5\"乾草"_s, u"88"_s) << true
                                    << u"飼料名の \" を ” に置き換えます"_s << u"5”乾草"_s;
    // 1 + 17 × 2 = 35 bytes: the 17th kanji does not fit whole.
    QTest::newRow("35 bytes cut on a character")
        << Row(u"a"_s + QString(17, u'草'), u"88"_s) << true
        << u"飼料名を全角 17 文字、半角 34 文字までに切ります"_s << u"a"_s + QString(16, u'草');
    QTest::newRow("wave dash in the file's form")
        << Row(u"A\u301CB"_s, u"88"_s) << true << QString() << u"A\uFF5EB"_s;
    QTest::newRow("34 bytes kept")
        << Row(QString(17, u'草'), u"88"_s) << true << QString() << QString(17, u'草');
    QTest::newRow("not in code page 932")
        << Row(u"草😀"_s, u"88"_s) << true
        << u"飼料名の「😀」は Shift_JIS にないため ? に置き換えます"_s << u"草?"_s;
  }
  void checksRows() {
    QFETCH(QStringList, row);
    QFETCH(bool, stored);
    QFETCH(QString, message);
    QFETCH(QString, name);
    const FeedImport import = ImportRows({row}, AllColumns());
    const FeedImportRow& checked = import.rows.front();
    QCOMPARE(checked.Stored(), stored);
    QCOMPARE(checked.feed.Name, name);
    const QStringList messages = checked.faults + checked.changes;
    if (message.isEmpty())
      QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u' ')));
    else
      QCOMPARE(messages, QStringList{message});
  }

  void readsNumbersWrittenBySpreadsheets() {
    FeedImportOptions options = AllColumns();
    QStringList row = Row(u"a"_s, u" 88.5 "_s);
    row[kPrice] = u"1,200"_s;
    QCOMPARE(ImportRows({row}, options).rows[0].feed.Values[kPrice], 1200.0f);
    options.decimalComma = true;
    row[kDM] = u"88,5"_s;
    const FeedImportRow european = ImportRows({row}, options).rows[0];
    QCOMPARE(european.feed.Values[kDM], 88.5f);
    QCOMPARE(european.feed.Values[kPrice], 1.2f);
  }

  // Values per DM become values per fresh weight, but DM, Ca and P stay;
  // DE and ME that the table lacks come from the fresh TDN.
  void convertsDryMatterAndDerivesEnergy() {
    FeedImportOptions options;
    options.fields = {kNameField, kDM, kCP, kTDN, kCa, kP, kNDF, kPrice};
    options.dryMatterBasis = true;
    options.deriveEnergy = true;
    const CsvRows rows{
        {u"サイレージ"_s, u"50"_s, u"20"_s, u"80"_s, u"0.8"_s, u"0.4"_s, u"50"_s, u"30"_s}};
    const FeedRecord feed = ImportRows(rows, options).rows[0].feed;
    QCOMPARE(feed.Values[kDM], 50.0f);
    QCOMPARE(feed.Values[kCP], 10.0f);
    QCOMPARE(feed.Values[kTDN], 40.0f);
    QCOMPARE(feed.Values[kCa], 0.8f);
    QCOMPARE(feed.Values[kP], 0.4f);
    QCOMPARE(feed.Values[kNDF], 25.0f);
    QCOMPARE(feed.Values[kPrice], 15.0f);
    QCOMPARE(feed.Values[kDE], 1.76f);  // 40 × 4.41 = 176.4
    QCOMPARE(feed.Values[kME], 1.45f);  // 176.4 × 0.82 = 144.6
    QCOMPARE(feed.Values[kDCP], 0.0f);  // no column: 0, as an empty box stores

    options.deriveEnergy = false;
    QCOMPARE(ImportRows(rows, options).rows[0].feed.Values[kDE], 0.0f);
  }

  void addsIntoTheLowestFreeCodes() {
    FeedLibrary library{};
    library[1] = Feed(u"a"_s, 88);
    library[2] = Feed(u"b"_s, 88);
    library[5] = Feed(u"c"_s, 88);
    const FeedImport import = ImportRows(
        {Row(u"x"_s, u"88"_s), Row(u""_s, u"88"_s), Row(u"y"_s, u"88"_s), Row(u"a"_s, u"88"_s)},
        AllColumns(), library);
    QCOMPARE(import.freeCodes, kFeedCount - 3);
    QList<int> codes;
    for (const FeedImportRow& row : import.rows) codes << row.code;
    QCOMPARE(codes, (QList<int>{3, 0, 4, 6}));
    QCOMPARE(import.StoredCount(), 3);

    FeedLibrary after = library;
    ApplyFeedImport(import, after);
    QCOMPARE(after[3].Name, u"x"_s);
    QCOMPARE(after[4].Name, u"y"_s);
    QCOMPARE(after[5].Name, u"c"_s);
    QCOMPARE(after[6].Name, u"a"_s);
    QCOMPARE(after[1].Name, u"a"_s);
  }

  void stopsWhenTheLibraryIsFull() {
    FeedLibrary library{};
    for (int code = 1; code <= kFeedCount; ++code) library[code] = Feed(u"f"_s, 88);
    library[120].Clear();
    const FeedImport import =
        ImportRows({Row(u"x"_s, u"88"_s), Row(u"y"_s, u"88"_s)}, AllColumns(), library);
    QCOMPARE(import.freeCodes, 1);
    QCOMPARE(import.rows[0].code, 120);
    QVERIFY(!import.rows[1].Stored());
    QCOMPARE(import.rows[1].faults, QStringList{u"空き番号がありません（ライブラリが一杯です）"_s});
  }

  void replacesFeedsOfTheSameName() {
    FeedLibrary library{};
    library[1] = Feed(u"乾草 "_s, 88);
    library[2] = Feed(u"配合"_s, 87);
    FeedImportOptions options = AllColumns();
    options.mode = FeedImportMode::ReplaceSameName;
    const FeedImport import = ImportRows({Row(u"配合"_s, u"86"_s), Row(u"新しい"_s, u"50"_s),
                                          Row(u"乾草"_s, u"85"_s), Row(u"配合"_s, u"80"_s)},
                                         options, library);
    QCOMPARE(import.rows[0].code, 2);
    QVERIFY(import.rows[0].replaces);
    QCOMPARE(import.rows[1].code, 3);
    QVERIFY(!import.rows[1].replaces);
    QCOMPARE(import.rows[2].code, 1);
    QCOMPARE(import.rows[3].faults, QStringList{u"同じ名前の行が上にあります"_s});

    ApplyFeedImport(import, library);
    QCOMPARE(library[2].Values[kDM], 86.0f);
    QCOMPARE(library[1].Name, u"乾草"_s);
  }

  // Export the library, import it into an empty library: the same names and
  // the same single-precision values, in either encoding.
  void libraryRoundTrip_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("UTF-8") << 0;
    QTest::newRow("code page 932") << 1;
  }
  void libraryRoundTrip() {
    QFETCH(int, type);
    FeedLibrary library{};
    library[1] = Feed(u"乾草, 1番刈り"_s, 88.3f, 0.1f);
    library[4] = Feed(u" 配合 飼料 "_s, 87.15f, 99999);
    library[7] = Feed(u"ﾋﾞｰﾄﾊﾟﾙﾌﾟ～①"_s, 1e-3f, 1.0f / 3);
    library[7].Values[kCP] = 12.345678f;

    const QByteArray bytes = CsvBytes(FeedLibraryTable(library), CsvEncodingOfType(type));
    const CsvEncoding encoding = DetectCsvEncoding(bytes);
    QCOMPARE(encoding, CsvEncodingOfType(type));
    const QString text = DecodeCsv(bytes, encoding);
    const CsvRows table = ParseCsv(text, DetectCsvSeparator(text));
    FeedImportOptions options;
    options.fields = FeedFieldsOfHeaders(table.front());
    const FeedImport import = PlanFeedImport(table, options, FeedLibrary{});
    QCOMPARE(import.StoredCount(), 3);
    FeedLibrary back{};
    ApplyFeedImport(import, back);
    const int codes[] = {1, 4, 7};
    for (int i = 0; i < 3; ++i) {
      const FeedRecord& original = library[codes[i]];
      QCOMPARE(back[i + 1].Name, original.Name);
      for (int c = kDM; c <= kPrice; ++c) QCOMPARE(back[i + 1].Values[c], original.Values[c]);
    }
  }

  void exportsInTheChosenEncoding() {
    TempDir dir;
    ScriptedPlatform& ui = InstallScriptedPlatform();
    store().FeedTable[1] = Feed(u"乾草"_s, 88);
    ui.fileAnswers = {dir.path(u"u.csv"_s), dir.path(u"s.csv"_s), std::nullopt};
    ui.fileTypeAnswers = {0, 1};
    ExportFeedLibraryCommand();
    ExportFeedLibraryCommand();
    ExportFeedLibraryCommand();
    QVERIFY(dir.read(u"u.csv"_s).startsWith("\xEF\xBB\xBF" + u"飼料名,DM"_s.toUtf8()));
    QVERIFY(dir.read(u"s.csv"_s).startsWith(EncodeCp932(u"飼料名,DM"_s)));
    QCOMPARE(
        ui.fileRequests[0].filter,
        u"CSV UTF-8 (BOM付き)|*.csv|CSV Shift_JIS (コードページ932)|*.csv|全てのファイル|*.*|"_s);
    QVERIFY(ui.fileRequests[0].confirmOverwrite);
    QVERIFY(ui.messages.isEmpty());
  }

  void reportsWhatCouldNotBeWritten() {
    TempDir dir;
    ScriptedPlatform& ui = InstallScriptedPlatform();
    store().FeedTable[1] = Feed(u"草😀"_s, 88);
    ui.fileAnswers = {dir.path(u"no-folder/x.csv"_s), dir.path(u"s.csv"_s)};
    ui.fileTypeAnswers = {0, 1};
    ExportFeedLibraryCommand();
    ExportFeedLibraryCommand();
    QCOMPARE(ui.messages.size(), 2);
    QCOMPARE(ui.messages[0].title, u"File Error"_s);
    QVERIFY(ui.messages[0].text.contains(u"no-folder"_s));
    QVERIFY(ui.messages[1].text.startsWith(u"Shift_JIS にない文字を ? にして書き出しました。"_s));
    QVERIFY(dir.read(u"s.csv"_s).contains(EncodeCp932(u"草?"_s)));
  }

  void resultTableHoldsTheRationAndResults() {
    Store& s = store();
    s.CurrentCow = {600, 3, 30, 3.5, 0, 1};
    s.Ration[3].Name = u"乾草   "_s;
    s.Ration[3].Values = {0, 88, 10, 5, 50, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40};
    s.Ration[3].Amount = 8;
    s.PriceTable[3] = {20, 800};
    s.Ration[12].Name = u"empty, no DM"_s;
    Recalculate();
    CalcRationCost();
    const CsvRows table = ResultTable();
    QVERIFY(table.contains(QStringList{u"妊娠末期"_s, u"1"_s}));
    QVERIFY(table.contains(QStringList{u"03"_s, u"乾草"_s, u"8"_s, u"20"_s, u"800"_s, u"40"_s}));
    QVERIFY(!std::any_of(table.begin(), table.end(),
                         [](const QStringList& row) { return row.contains(u"empty, no DM"_s); }));
    const auto dm = std::find_if(table.begin(), table.end(), [](const QStringList& row) {
      return row.size() > 1 && row[0] == u"DM"_s && row[1] == u"kg"_s;
    });
    QVERIFY(dm != table.end());
    QCOMPARE((*dm)[3], u"7.04"_s);  // 8 kg × 88 %
    QCOMPARE(table.back(), (QStringList{u"1日の飼料費(円)"_s, u"320.0"_s}));
  }

  void clipTableHoldsAllThreeKinds() {
    store().CurrentCow.Milk = 25;
    store().Ration[2] = {u"配合"_s, {0, 87, 18}, 6};
    Recalculate();
    Clips clips;
    clips.Take(2);
    const CsvRows table = ClipTable(clips);
    QCOMPARE(table[0], (QStringList{u"クリップ"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s,
                                    u"7"_s, u"8"_s}));
    QCOMPARE(table[1][2], u"25.0 kg"_s);
    for (const QString& kind : {u"要求量"_s, u"給与量"_s, u"充足率"_s})
      QVERIFY(table.contains(QStringList{kind}));
    QCOMPARE(table.back(), (QStringList{u"配合"_s, QString(), u"6.0"_s, QString(), QString(),
                                        QString(), QString(), QString(), QString()}));
  }
};

QTEST_GUILESS_MAIN(TestCsvExchange)
#include "tst_csvexchange.moc"
