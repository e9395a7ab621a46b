// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/Cp932.h"
#include "core/Store.h"
#include "core/Text.h"
#include "exchange/Csv.h"
#include "exchange/CsvExport.h"
#include "exchange/FeedCsv.h"
#include "exchange/ResultTables.h"
#include "exchange/SheetNumbers.h"
#include "feeds/FeedFile.h"
#include "nutrition/Calculation.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

namespace {

// Column titles for the rows that Row() builds. The order has to match kAllFields and Row()
// position by position, because the import pairs cells with fields by column number alone.
const QStringList kHeader = {u"飼料名"_s, u"DM"_s, u"CP"_s, u"DCP"_s, u"TDN"_s, u"DE"_s,  u"ME"_s,
                             u"Ca"_s,     u"P"_s,  u"CF"_s, u"ADF"_s, u"NDF"_s, u"価格"_s};
// The field number for each column of kHeader. Some tests also index a row by field number, as in
// row[kPrice], which works because the price is both column 12 and field 12 here.
const QList<int> kAllFields = {kNameField, kDM, kCP, kDCP, kTDN, kDE,   kME,
                               kCa,        kP,  kCF, kADF, kNDF, kPrice};

// Builds a feed whose nutrients all differ, so a value landing in the wrong column shows up in a
// comparison. Field c gets 1.5 × c: CP, field 2, gets 3, and that is the 3 in expected texts such
// as "CP 3 → 12". The loop also covers DM and price, so the two parameters have to be assigned
// after it.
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

// Maps all thirteen columns and leaves the other options at their defaults, under which rows go to
// free codes and a name already in the library is refused.
FeedImportOptions AllColumns() {
  FeedImportOptions options;
  options.fields = kAllFields;
  return options;
}

// A row in kHeader order. The ten fixed cells are plain numbers within range, so a message in a
// test can only come from the name, DM or CP that the test passes.
QStringList Row(const QString& name, const QString& dm, const QString& cp = u"10"_s) {
  return {name,     dm,       cp,      u"7"_s,  u"70"_s, u"3.09"_s, u"2.53"_s,
          u"0.5"_s, u"0.3"_s, u"20"_s, u"25"_s, u"40"_s, u"45"_s};
}

// A library with two feeds of every value set.
FeedLibrary TwoFeeds() {
  // Codes start at 1. Expected texts depend on these numbers: prices 40 and 60 are the old values
  // in the price list case, and CP is 3 for both feeds.
  FeedLibrary library{};
  library[1] = Feed(u"乾草"_s, 88);
  library[2] = Feed(u"配合"_s, 87, 60);
  return library;
}

// The file read with the choices the import dialog starts with.
FeedImport ImportFile(const QByteArray& bytes, const FeedImportOptions& choices,
                      const FeedLibrary& library) {
  // The steps build on each other: the bytes give the encoding, the decoded text gives the
  // separator, and the parsed table gives the header row, fields and decimal mark. The line list
  // goes along to the plan so that messages name spreadsheet rows even after blank rows were
  // dropped.
  const QString text = DecodeCsv(bytes, DetectCsvEncoding(bytes));
  QList<int> lines;
  const CsvRows table = ParseCsv(text, DetectCsvSeparator(text), &lines);
  FeedImportOptions options = choices;
  options.headerRow = DetectHeaderRow(table);
  options.fields = FeedFieldsOfHeaders(table[options.headerRow]);
  // Energy is derived as soon as either DE or ME has no column, so this has to follow the line
  // that fills the fields.
  options.deriveEnergy = !options.fields.contains(kDE) || !options.fields.contains(kME);
  options.caPPerDryMatter = options.dryMatterBasis ||
                            HeadersGiveCaPPerDryMatter(table[options.headerRow], options.fields);
  // A guess without evidence still yields a mark. The unsure flag is what makes the plan add a
  // note to a number such as "1,200", which could be 1200 or 1.2.
  const DecimalMarkGuess guess = DetectDecimalMark(table);
  options.decimalMark = guess.mark;
  options.decimalMarkUnsure = !guess.decided;
  return PlanFeedImport(table, options, library, lines);
}

// A planned row as one line: its line number, code, name, the values shown
// and its messages.
QString Described(const FeedImportRow& row, const QList<int>& shown) {
  // The code is padded to three digits, so 1 prints as 001, and a row that will not be stored gets
  // "-" in its place. That keeps the parts in the same positions for accepted and refused rows.
  QStringList parts{QString::number(row.line),
                    row.Stored() ? u"%1"_s.arg(row.code, 3, 10, QChar(u'0')) : u"-"_s,
                    row.feed.Name};
  // The condition asks whether a value is present, not whether it is nonzero: a held 0 prints as
  // 0, and only a missing value prints as 空.
  for (int c : shown) parts << (row.feed.Values[c] ? FormatSingle(*row.feed.Values[c]) : u"空"_s);
  QStringList messages;
  // Faults come first, marked with ×, then updates, then changes. Expected strings rely on this
  // order, for example "価格 40 → 1200" before the note on how "1,200" was read.
  for (const QString& fault : row.faults) messages << u"× "_s + fault;
  messages << row.updates << row.changes;
  return parts.join(u' ') + u" | "_s + messages.join(u"; "_s);
}

}  // namespace

// Checks the path of feed data between spreadsheet files and the feed library, from bytes and
// cells through planning and applying to undo and backup, along with the exported library, result
// and clip tables. Qt Test runs each private slot as a test, and a slot ending in _data supplies
// the rows that its namesake fetches by column name. Most import tests plan first, inspect the
// planned rows, and then apply the plan to a library and compare the feeds.
class TestCsvExchange : public QObject {
  Q_OBJECT

 private slots:
  // Qt calls this before each test, and before each data row of a test. Several tests write to the
  // shared store, and without the reset their feeds, ration and prices would carry over into the
  // next one.
  void init() {
    ResetStore();
    InstallScriptedPlatform();
  }

  // Each case gives the raw text, its separator and the expected rows. Adjacent QString literals
  // are streamed in the order of the addColumn calls, and their types must match those that QFETCH
  // names.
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
    // The third line, two tabs alone, holds three empty fields and is dropped like the blank line
    // before it. "c" followed by two tabs has one filled field, so the row stays with both
    // trailing empty fields.
    QTest::newRow("empty and separator-only rows skipped, empty fields kept")
        << u"a\t\tb\r\n\r\n\t\t\r\nc\t\t\r\n"_s << QChar(u'\t')
        << CsvRows{{u"a"_s, u""_s, u"b"_s}, {u"c"_s, u""_s, u""_s}};
    QTest::newRow("quote not at a field's start is text")
        << u"5\"3,x"_s << QChar(u',') << CsvRows{{u"5\"3"_s, u"x"_s}};
    // With no closing quote, the comma and the line break both become part of the one field, so
    // the result is a single row with a single cell.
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
    // The text has a semicolon as its real separator and a comma inside a quoted name, so the
    // separator check below fails if quoted characters are counted.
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
    // Starts as true so that the check below passes only if decoding itself reports the failure:
    // the code page 932 bytes of this text are not valid UTF-8.
    bool ok = true;
    DecodeCsv(cp932, CsvEncoding::Utf8, &ok);
    QVERIFY(!ok);

    QCOMPARE(DetectCsvSeparator(text), QChar(u';'));
    // Two commas stand inside the quotes and two tabs outside. Only the tabs count. A text without
    // any separator, as in the next line, falls back to the comma.
    QCOMPARE(DetectCsvSeparator(u"\"a,b,c\"\tx\ty"_s), QChar(u'\t'));
    QCOMPARE(DetectCsvSeparator(u"name"_s), QChar(u','));
  }

  void writesSpreadsheetBytes() {
    // One cell for each quoting reason: a separator, a quotation mark and a leading space. 乾草
    // needs no quotes, and the empty second row has to come out as a bare line end.
    const CsvRows rows{{u"a,b"_s, u"\"q\""_s, u" lead"_s, u"乾草"_s}, {}};
    const QByteArray utf8 = CsvBytes(rows, CsvEncoding::Utf8);
    // UTF-8 output starts with a byte order mark and ends each row with CR LF. The cell "q"
    // becomes """q""": an outer pair around two doubled quotes.
    QCOMPARE(utf8, "\xEF\xBB\xBF" + u"\"a,b\",\"\"\"q\"\"\",\" lead\",乾草\r\n\r\n"_s.toUtf8());
    bool ok = false;
    // The first four bytes are already the first cell, so the code page 932 form carries no byte
    // order mark. The flag was set to false above, so true has to come from the call.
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
    // This name contains 粗蛋白質, the name for CP, in full. A search for part of a name could
    // therefore return the wrong field; the match has to be on the whole name.
    QTest::newRow("可消化粗蛋白質") << u"可消化粗蛋白質"_s << int(kDCP);
    QTest::newRow("tdn") << u"tdn"_s << int(kTDN);
    QTest::newRow("カルシウム") << u"カルシウム"_s << int(kCa);
    QTest::newRow("リン") << u"リン"_s << int(kP);
    QTest::newRow("粗繊維") << u"粗繊維"_s << int(kCF);
    QTest::newRow("price per kg") << u"Price(円/kg)"_s << int(kPrice);
    QTest::newRow("価格") << u"価格"_s << int(kPrice);
    QTest::newRow("NDF%") << u"NDF%"_s << int(kNDF);
    QTest::newRow("NDF(%)") << u"NDF(%)"_s << int(kNDF);
    QTest::newRow("full-width NDF") << u"ＮＤＦ"_s << int(kNDF);
    QTest::newRow("乾物率") << u"乾物率"_s << int(kDM);
    // DM inside the brackets describes the unit and must not turn the column into the DM field.
    // The name in front of the brackets decides.
    QTest::newRow("Ca per DM") << u"Ca(%DM)"_s << int(kCa);
    QTest::newRow("unit in square brackets") << u"DE [Mcal/kg]"_s << int(kDE);
    QTest::newRow("unknown") << u"水分"_s << kIgnoredField;
    // Text in brackets is left out of the match, and here nothing remains outside them, so the
    // column is ignored although the brackets hold a known name.
    QTest::newRow("brackets only") << u"(DM)"_s << kIgnoredField;
  }
  void knowsHeaderNames() {
    QFETCH(QString, header);
    QFETCH(int, field);
    QCOMPARE(FeedFieldOfHeader(header), field);
  }

  // 乾物 is another name for DM, which the first column already holds, so the third column is
  // ignored just like the unknown メモ. Without this rule a later column could overwrite the first
  // one's values.
  void takesAFieldNamedTwiceFromItsFirstColumn() {
    QCOMPARE(FeedFieldsOfHeaders({u"DM"_s, u"name"_s, u"乾物"_s, u"メモ"_s}),
             (QList<int>{kDM, kNameField, kIgnoredField, kIgnoredField}));
  }

  // Each row as the feed edit dialog would take it, or the reason it cannot be.
  void checksRows_data() {
    // The message column holds the only message expected, whether it is a fault or a change; an
    // empty one means the row must have none. The name is the one after cleaning, and it is
    // checked for refused rows too.
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");
    QTest::newRow("good") << Row(u"乾草"_s, u"88"_s) << true << QString() << u"乾草"_s;
    QTest::newRow("no name") << Row(u"  "_s, u"88"_s) << false << u"飼料名がありません"_s
                             << QString();
    // Three NUL characters, a tab and a space: once the control characters are gone only a blank
    // is left, which counts as no name.
    QTest::newRow("control characters only") << Row(QString(3, QChar(0)) + u"\t "_s, u"88"_s)
                                             << false << u"飼料名がありません"_s << QString();
    QTest::newRow("line break in a quoted name")
        << Row(u"乾草\r\n一番"_s, u"88"_s) << true
        << u"飼料名の制御文字（タブ・改行など）を取り除きます"_s << u"乾草一番"_s;
    QTest::newRow("DM empty") << Row(u"a"_s, u""_s) << false << u"DMが空欄か0です"_s << u"a"_s;
    QTest::newRow("DM 0") << Row(u"a"_s, u"0"_s) << false << u"DMが空欄か0です"_s << u"a"_s;
    QTest::newRow("DM negative") << Row(u"a"_s, u"-5"_s) << false
                                 << u"DM -5 は 0～110 の範囲外です"_s << u"a"_s;
    // -1E-50 is too small for single precision and becomes 0, so the row is refused for an empty
    // or zero DM and not for a value out of range, unlike -5 above.
    QTest::newRow("DM negative, too small to keep")
        << Row(u"a"_s, u"-1E-50"_s) << false << u"DMが空欄か0です"_s << u"a"_s;
    QTest::newRow("DM too small to keep")
        << Row(u"a"_s, u"1E-50"_s) << false << u"DMが空欄か0です"_s << u"a"_s;
    // The upper limit is inclusive: 110 passes for both DM and CP, while 110.01 in the next case
    // is refused.
    QTest::newRow("110 taken") << Row(u"a"_s, u"110"_s, u"110"_s) << true << QString() << u"a"_s;
    QTest::newRow("just above 110") << Row(u"a"_s, u"88"_s, u"110.01"_s) << false
                                    << u"CP 110.01 は 0～110 の範囲外です"_s << u"a"_s;
    QTest::newRow("negative") << Row(u"a"_s, u"88"_s, u"-1"_s) << false
                              << u"CP -1 は 0～110 の範囲外です"_s << u"a"_s;
    QTest::newRow("not a number") << Row(u"a"_s, u"88"_s, u"10g"_s) << false
                                  << u"CP「10g」は数値ではありません"_s << u"a"_s;
    // A grouping mark has to be followed by exactly three digits. "1,20" has two, and with the
    // point as decimal mark it cannot be read as 1.2 either.
    QTest::newRow("a group cut short is no number")
        << Row(u"a"_s, u"88"_s, u"1,20"_s) << false << u"CP「1,20」は数値ではありません"_s
        << u"a"_s;
    QTest::newRow("percent format read with a note")
        << Row(u"a"_s, u"30%"_s) << true << u"DM「30%」を 30 と読みました"_s << u"a"_s;
    // Row() has no parameter for the price, so the lambda builds a good row and then replaces that
    // one cell. A price has no upper limit in the message, only the rule against negative values.
    QTest::newRow("negative price") <<
        [] {
          QStringList row = Row(u"a"_s, u"88"_s);
          row[kPrice] = u"-50"_s;
          return row;
        }() << false << u"価格 -50 は負の値です"_s
                                    << u"a"_s;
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
    // The emoji takes two UTF-16 units but is replaced by a single question mark, so the
    // replacement has to work on whole characters.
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
    // A reference into import, which therefore has to stay a named variable for as long as the row
    // is used.
    const FeedImportRow& checked = import.rows.front();
    QCOMPARE(checked.Stored(), stored);
    QCOMPARE(checked.feed.Name, name);
    // Updates are left out because they describe values replaced in an existing feed, and this
    // import runs against an empty library.
    const QStringList messages = checked.faults + checked.changes;
    if (message.isEmpty())
      QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u' ')));
    else
      QCOMPARE(messages, QStringList{message});
  }

  // A cell as the number it shows, with either decimal mark; whether it
  // was written in another form and whether it reads two ways.
  void readsSheetNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("reformed");
    QTest::addColumn<bool>("ambiguous");
    const int number = int(SheetNumber::Kind::Number);
    const int none = int(SheetNumber::Kind::NotNumber);
    // For blank and non-numeric cells the last three columns are only fillers: the test returns
    // before comparing them.
    QTest::newRow("blank") << u"  "_s << false << int(SheetNumber::Kind::Empty) << 0.0 << false
                           << false;
    QTest::newRow("plain") << u" 88.5 "_s << false << number << 88.5 << false << false;
    // With the point as decimal mark the comma groups thousands, giving 12500. The same text would
    // be 12.5 with a decimal comma, so it is marked ambiguous. In "1.234.567,5" further down, both
    // marks occur and leave just one reading.
    QTest::newRow("grouped, point") << u"12,500"_s << false << number << 12500.0 << false << true;
    QTest::newRow("grouped, comma") << u"1.200"_s << true << number << 1200.0 << false << true;
    QTest::newRow("both marks") << u"1.234.567,5"_s << true << number << 1234567.5 << false
                                << false;
    QTest::newRow("decimal comma") << u"88,5"_s << true << number << 88.5 << false << false;
    QTest::newRow("decimal comma read with point")
        << u"88,5"_s << false << none << 0.0 << false << false;
    // A group of thousands does not start with a lone 0, so "0,250" can only be 0.25 and is not
    // ambiguous, although three digits follow the comma.
    QTest::newRow("leading zero is no group")
        << u"0,250"_s << true << number << 0.25 << false << false;
    QTest::newRow("full-width") << u"８８．０"_s << false << number << 88.0 << true << false;
    QTest::newRow("yen") << u"￥1,200"_s << false << number << 1200.0 << true << true;
    QTest::newRow("negative yen") << u"-￥1,200"_s << false << number << -1200.0 << true << true;
    QTest::newRow("percent") << u"30%"_s << false << number << 30.0 << true << false;
    QTest::newRow("exponent") << u"1.5E+02"_s << false << number << 150.0 << false << false;
    QTest::newRow("sign only") << u"-"_s << false << none << 0.0 << false << false;
    // The largest single-precision value is about 3.4e38, so 1e39 would not fit a feed value and
    // counts as no number.
    QTest::newRow("too large for a single") << u"1e39"_s << false << none << 0.0 << false << false;
    QTest::newRow("superscript is no digit") << u"10²"_s << false << none << 0.0 << false << false;
    QTest::newRow("text") << u"10 g"_s << false << none << 0.0 << false << false;
  }
  void readsSheetNumbers() {
    QFETCH(QString, text);
    QFETCH(bool, comma);
    QFETCH(int, kind);
    QFETCH(double, value);
    QFETCH(bool, reformed);
    QFETCH(bool, ambiguous);
    const SheetNumber number =
        ReadSheetNumber(text, comma ? DecimalMark::Comma : DecimalMark::Point);
    QCOMPARE(int(number.kind), kind);
    // Only the Number kind has a value and flags worth checking; the kind itself was compared just
    // above.
    if (kind != int(SheetNumber::Kind::Number)) return;
    QCOMPARE(number.value, value);
    QCOMPARE(number.reformed, reformed);
    QCOMPARE(number.ambiguous, ambiguous);
  }

  void detectsTheDecimalMark_data() {
    QTest::addColumn<CsvRows>("rows");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<bool>("decided");
    // One digit follows the point in 88.5, so it cannot be a thousands group. That settles the
    // point as decimal mark for the whole table, and 1,200 and 12,500 become grouped numbers.
    QTest::newRow("grouping and a decimal point")
        << CsvRows{{u"乾草"_s, u"88.5"_s, u"1,200"_s}, {u"配合"_s, u"87"_s, u"12,500"_s}} << false
        << true;
    QTest::newRow("decimal comma and point grouping")
        << CsvRows{{u"乾草"_s, u"88,5"_s, u"1.200"_s}} << true << true;
    // 1,200 fits both readings and 98 has no mark at all, so nothing decides. The guess falls back
    // to the point and reports itself as undecided.
    QTest::newRow("only numbers that read two ways")
        << CsvRows{{u"乾草"_s, u"1,200"_s}, {u"配合"_s, u"98"_s}} << false << false;
  }
  void detectsTheDecimalMark() {
    QFETCH(CsvRows, rows);
    QFETCH(bool, comma);
    QFETCH(bool, decided);
    const DecimalMarkGuess guess = DetectDecimalMark(rows);
    QCOMPARE(guess.mark == DecimalMark::Comma, comma);
    QCOMPARE(guess.decided, decided);
  }

  // Values per DM become values per fresh weight, but DM, Ca and P stay;
  // DE and ME that the table lacks come from the fresh TDN.
  void convertsDryMatterAndDerivesEnergy() {
    FeedImportOptions options;
    options.fields = {kNameField, kDM, kCP, kTDN, kCa, kP, kNDF, kPrice};
    options.dryMatterBasis = true;
    options.deriveEnergy = true;
    // At 50 % DM a value per DM is halved: CP 20 → 10, TDN 80 → 40, NDF 50 → 25. DM, Ca and P are
    // expected back as typed.
    const CsvRows rows{
        {u"サイレージ"_s, u"50"_s, u"20"_s, u"80"_s, u"0.8"_s, u"0.4"_s, u"50"_s, u"30"_s}};
    const FeedRecord feed = ImportRows(rows, options).rows[0].feed;
    QCOMPARE(feed.Values[kDM], 50.0f);
    QCOMPARE(feed.Values[kCP], 10.0f);
    QCOMPARE(feed.Values[kTDN], 40.0f);
    QCOMPARE(feed.Values[kCa], 0.8f);
    QCOMPARE(feed.Values[kP], 0.4f);
    QCOMPARE(feed.Values[kNDF], 25.0f);
    QCOMPARE(feed.Values[kPrice], 30.0f);  // yen per kg as fed, never converted
    QCOMPARE(feed.Values[kDE], 1.76f);     // 40 × 4.41 = 176.4
    QCOMPARE(feed.Values[kME], 1.45f);     // 176.4 × 0.82 = 144.6
    QCOMPARE(feed.Values[kDCP], 0.0f);     // no column: 0, as an empty box stores

    // Same rows without derivation: a missing DE column now leaves 0 even though TDN is there to
    // derive it from.
    options.deriveEnergy = false;
    QCOMPARE(ImportRows(rows, options).rows[0].feed.Values[kDE], 0.0f);

    // Ca and P given as fed become % of DM; DE and ME given stay as they are.
    options.fields = {kNameField, kDM, kDE, kCa, kP};
    options.dryMatterBasis = true;
    options.caPPerDryMatter = false;
    // Ca 0.2 × 100 / 30 = 0.667 and P 0.09 × 100 / 30 = 0.3. The feed is copied out because the
    // import it comes from is a temporary that is gone after this statement.
    const FeedRecord asFed =
        ImportRows({{u"サイレージ"_s, u"30"_s, u"0.8"_s, u"0.2"_s, u"0.09"_s}}, options)
            .rows[0]
            .feed;
    QCOMPARE(asFed.Values[kDE], 0.8f);
    QCOMPARE(asFed.Values[kCa], static_cast<float>(0.2 * 100 / 30));
    QCOMPARE(asFed.Values[kP], 0.3f);

    // Over a DM just above 0, Ca as fed is past any number: refused, and
    // the message shows no number it does not hold.
    const FeedImportRow overTinyDm =
        ImportRows({{u"x"_s, u"1E-40"_s, u"0.8"_s, u"5"_s, u"0"_s}}, options).rows[0];
    // 1E-40 still fits single precision as a value above 0, so DM itself passes. Ca becomes 5 ×
    // 100 / 1E-40 = 5E42, beyond the single range, and the message leaves the number out. P is 0
    // and stays 0, which is why Ca is the only fault.
    QCOMPARE(overTinyDm.faults, QStringList{u"Ca は 0～110 の範囲外です"_s});
  }

  void addsIntoTheLowestFreeCodes() {
    // Codes 1, 2 and 5 are taken, so the free ones start 3, 4, 6. The gap before 5 shows that
    // codes are filled from the lowest and that an occupied one is left alone.
    FeedLibrary library{};
    library[1] = Feed(u"a"_s, 88);
    library[2] = Feed(u"b"_s, 88);
    library[5] = Feed(u"c"_s, 88);
    const FeedImport import = ImportRows(
        {Row(u"x"_s, u"88"_s), Row(u""_s, u"88"_s), Row(u"y"_s, u"88"_s), Row(u"a"_s, u"88"_s)},
        AllColumns(), library);
    // Counts the free codes before the import, not those left after its rows got theirs.
    QCOMPARE(import.freeCodes, kFeedCount - 3);
    QList<int> codes;
    for (const FeedImportRow& row : import.rows) codes << row.code;
    // "a" is in the library already: left out, with the way to replace it.
    QCOMPARE(codes, (QList<int>{3, 0, 4, 0}));
    // A refused row has code 0 and uses up no code: the nameless second row does not stop "y" from
    // getting 4 right after "x" got 3.
    QCOMPARE(import.StoredCount(), 2);
    QVERIFY(import.rows[3].faults.front().startsWith(
        u"同じ名前の飼料がライブラリにあります（番号 001）"_s));

    // The plan is applied to a copy so that the result can be checked by code. Code 6 has to stay
    // free, which shows that the two refused rows wrote nothing.
    FeedLibrary after = library;
    ApplyFeedImport(import, after);
    QCOMPARE(after[3].Name, u"x"_s);
    QCOMPARE(after[4].Name, u"y"_s);
    QCOMPARE(after[5].Name, u"c"_s);
    QVERIFY(after[6].IsFree());
    QCOMPARE(after[1].Name, u"a"_s);
  }

  void stopsWhenTheLibraryIsFull() {
    FeedLibrary library{};
    // Codes run from 1 to kFeedCount inclusive. Clearing 120 afterwards leaves exactly one free
    // code, enough for the first row but not for the second.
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
    // The library name ends in a space while the sheet's does not. They still count as the same
    // feed, and after applying, the sheet's form of the name is stored.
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
    QCOMPARE(import.rows[3].faults, QStringList{u"同じ名前の行が上にあります（2 行目）"_s});

    ApplyFeedImport(import, library);
    QCOMPARE(library[2].Values[kDM], 86.0f);
    QCOMPARE(library[1].Name, u"乾草"_s);
  }

  // Export the library, import it into an empty library: the same names and
  // the same single-precision values, in either encoding.
  void libraryRoundTrip_data() {
    // The numbers are positions in the save dialog's file type list, turned into an encoding by
    // CsvEncodingOfType.
    QTest::addColumn<int>("type");
    QTest::newRow("UTF-8") << 0;
    QTest::newRow("code page 932") << 1;
  }
  void libraryRoundTrip() {
    QFETCH(int, type);
    FeedLibrary library{};
    // The names and values are chosen to be hard to carry over: a comma that needs quoting, outer
    // spaces that must survive, half-width kana with ～ and ①, and numbers such as 1/3 that come
    // back only if enough digits are written.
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
    // Fields are found from the exported titles themselves, units included, so the exporter's
    // headers have to stay ones that the importer recognises.
    options.fields = FeedFieldsOfHeaders(table.front());
    const FeedImport import = PlanFeedImport(table, options, FeedLibrary{});
    QCOMPARE(import.StoredCount(), 3);
    FeedLibrary back{};
    ApplyFeedImport(import, back);
    const int codes[] = {1, 4, 7};
    // The import fills the lowest free codes, so feeds 1, 4 and 7 come back as 1, 2 and 3. The
    // codes are not part of what the round trip keeps.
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
    // One answer for each of the three export calls. The last has no path, as when the dialog is
    // cancelled: the command has to end without a message, which the final check confirms.
    ui.fileAnswers = {dir.path(u"u.csv"_s), dir.path(u"s.csv"_s), std::nullopt};
    ui.fileTypeAnswers = {0, 1};
    ExportFeedLibraryCommand();
    ExportFeedLibraryCommand();
    ExportFeedLibraryCommand();
    QVERIFY(dir.read(u"u.csv"_s).startsWith("\xEF\xBB\xBF" + u"飼料名,DM(%),CP(%)"_s.toUtf8()));
    QVERIFY(dir.read(u"s.csv"_s).startsWith(EncodeCp932(u"飼料名,DM(%)"_s)));
    // The order of the filter entries matters: entry 0 is UTF-8 and entry 1 is code page 932, the
    // same numbers that fileTypeAnswers gives.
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
    // The first path lies in a folder that does not exist, so writing fails and a message names
    // the path. The second can be written, but code page 932 has no 😀: the file is still made,
    // with a question mark, and the message says so.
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
    // The trailing spaces have to be gone in the table. Feed 12 below has a name but no DM, and
    // such an entry must not be listed.
    s.Ration[3].Name = u"乾草   "_s;
    s.Ration[3].Values = {0, 88, 10, 5, 50, 2.2f, 1.8f, 0.5f, 0.3f, 30, 35, 60, 40};
    s.Ration[3].Amount = 8;
    s.PriceTable[3] = {20, 800};
    // 800 / 20 = 40 per kg, so 8 kg cost 320 a day. With 30 kg of milk that is 320 / 30 = 10.7 per
    // kg, a figure that needs no milk price and is therefore filled in from the start.
    s.Ration[12].Name = u"empty, no DM"_s;
    Recalculate();
    CalcRationCost();
    const CsvRows table = ResultTable();
    QVERIFY(table.contains(QStringList{u"妊娠末期"_s, u"1"_s}));
    QVERIFY(table.contains(QStringList{u"03"_s, u"乾草"_s, u"8"_s, u"20"_s, u"800"_s, u"40"_s}));
    QVERIFY(!std::any_of(table.begin(), table.end(),
                         [](const QStringList& row) { return row.contains(u"empty, no DM"_s); }));
    // Both the title and the unit are compared to pick the right DM row. The size check comes
    // first because some rows have a single cell and row[1] would be out of range.
    const auto dm = std::find_if(table.begin(), table.end(), [](const QStringList& row) {
      return row.size() > 1 && row[0] == u"DM"_s && row[1] == u"kg"_s;
    });
    // Has to precede the next line, which dereferences the iterator.
    QVERIFY(dm != table.end());
    QCOMPARE((*dm)[3], u"7.04"_s);  // 8 kg × 88 %
    QVERIFY(table.contains(QStringList{u"1日の飼料費(円)"_s, u"320.0"_s}));
    // Without a milk price the figures that need it are blank, never 0.
    QVERIFY(table.contains(QStringList{u"乳価(円/kg)"_s, QString()}));
    QVERIFY(table.contains(QStringList{u"乳代(円)"_s, QString(), QString()}));
    QVERIFY(table.contains(QStringList{u"乳1kg当たり飼料費(円/kg)"_s, u"10.7"_s, u"10.7"_s}));

    s.Settings.MilkPrice = 100;
    s.Settings.Mixing.HeadCount = 40;
    // The milk price and head count are picked up without another Recalculate(). Income is 30 ×
    // 100 − 320 = 2680 for one cow and 107200 for 40. The feed cost ratio, 320 / 3000 = 10.7 %,
    // equals the cost per kg only because the milk price is 100.
    const CsvRows priced = ResultTable();
    QVERIFY(priced.contains(QStringList{u"経済性"_s, u"1頭"_s, u"40頭"_s}));
    QVERIFY(priced.contains(QStringList{u"乳価(円/kg)"_s, u"100"_s}));
    QVERIFY(priced.contains(QStringList{u"乳代−飼料費(円)"_s, u"2680.0"_s, u"107200.0"_s}));
    QVERIFY(priced.contains(QStringList{u"乳飼比(%)"_s, u"10.7"_s, u"10.7"_s}));
  }

  void clipTableHoldsAllThreeKinds() {
    store().CurrentCow.Milk = 25;
    store().Ration[2] = {u"配合"_s, {0, 87, 18}, 6};
    Recalculate();
    Clips clips;
    // Clip 2 is taken while clip 1 stays empty, so the values must appear in column 2 after the
    // title column, with blanks in the other seven.
    clips.Take(2);
    const CsvRows table = ClipTable(clips);
    QCOMPARE(table[0], (QStringList{u"クリップ"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s,
                                    u"7"_s, u"8"_s}));
    QCOMPARE(table[1][2], u"25.0"_s);
    for (const QString& kind : {u"要求量"_s, u"給与量"_s, u"充足率"_s})
      QVERIFY(table.contains(QStringList{kind}));
    QCOMPARE(table.back(), (QStringList{u"配合"_s, QString(), u"6.0"_s, QString(), QString(),
                                        QString(), QString(), QString(), QString()}));

    // With a milk price each taken clip's income over feed cost follows;
    // an empty clip's cells stay blank.
    store().PriceTable[2] = {20, 1000};
    // The clip is taken again so that it picks up the feed price set just above. The milk price is
    // set only after this and still shows in the table, so it is read when the table is built.
    clips.Take(2);
    store().Settings.MilkPrice = 100;
    const CsvRows priced = ClipTable(clips);
    // The added section starts after the rows of the earlier table, so positions are counted from
    // table.size(). Feed costs 1000 / 20 × 6 = 300 and milk brings 25 × 100 = 2500, which gives
    // 2200 income over feed cost and 300 / 25 = 12.0 per kg.
    QCOMPARE(priced.size(), table.size() + 6);
    QCOMPARE(priced[table.size() + 1], (QStringList{u"経済性"_s, u"乳価(円/kg)"_s, u"100"_s}));
    QCOMPARE(priced.last(),
             (QStringList{u"乳1kg当たり飼料費(円/kg)"_s, QString(), u"12.0"_s, QString(), QString(),
                          QString(), QString(), QString(), QString()}));
    const QStringList income = priced[table.size() + 3];
    QCOMPARE(income[0], u"乳代−飼料費(円)"_s);
    QCOMPARE(income[1], QString());
    QCOMPARE(income[2], u"2200.0"_s);
  }

  // In replace mode a value the sheet lacks or leaves blank keeps the
  // library's; DM is needed only for a new feed; a name held twice in the
  // library is not applied to either.
  void replaceChangesOnlyWhatTheSheetGives() {
    FeedLibrary library = TwoFeeds();
    library[5] = Feed(u"二重"_s, 80);
    library[6] = Feed(u"二重"_s, 81);
    FeedImportOptions options;
    options.fields = {kNameField, kDM, kCP, kPrice};
    options.mode = FeedImportMode::ReplaceSameName;
    // The blank DM of the first row must keep 88, and the blank CP and price of the second must
    // keep 3 and 60. The last row names a feed not in the library, so its blank DM is a fault.
    const FeedImport import = ImportRows({{u"乾草"_s, u""_s, u"12"_s, u"1200"_s},
                                          {u"配合"_s, u"86"_s, u""_s, u""_s},
                                          {u"二重"_s, u"85"_s, u""_s, u"1"_s},
                                          {u"新しい"_s, u""_s, u""_s, u"50"_s}},
                                         options, library);
    QCOMPARE(import.rows[0].code, 1);
    // Only values that the sheet supplies are listed, old value first. The blank DM appears
    // nowhere.
    QCOMPARE(import.rows[0].updates, (QStringList{u"CP 3 → 12"_s, u"価格 40 → 1200"_s}));
    QCOMPARE(import.rows[1].updates, QStringList{u"DM 87 → 86"_s});
    QCOMPARE(import.rows[2].faults,
             QStringList{u"ライブラリに同じ名前の飼料が複数あります（番号 005、006）"_s});
    QCOMPARE(import.rows[3].faults, QStringList{u"DMが空欄か0です"_s});

    FeedLibrary after = library;
    ApplyFeedImport(import, after);
    // Starting from the library's own record makes the comparison cover the untouched values too,
    // not just the two that change.
    FeedRecord expected = library[1];
    expected.Values[kCP] = 12;
    expected.Values[kPrice] = 1200;
    QCOMPARE(after[1].Values, expected.Values);
    expected = library[2];
    expected.Values[kDM] = 86;
    QCOMPARE(after[2].Values, expected.Values);
    QCOMPARE(after[5].Values, library[5].Values);
    QCOMPARE(after[6].Values, library[6].Values);
  }

  // A new feed takes 0 for what the sheet lacks, and says so; the summary
  // counts the rows with notes.
  void notesBlanksAndMissingColumns() {
    FeedImportOptions options;
    options.fields = {kNameField, kDM, kCP, kTDN, kPrice};
    options.deriveEnergy = true;
    const FeedImport import = ImportRows(
        {{u"a"_s, u"88"_s, u""_s, u"50"_s, u""_s}, {u"b"_s, u"88"_s, u"10"_s, u"50"_s, u"40"_s}},
        options);
    // The blank price has a message of its own, apart from the other blanks. DE and ME are missing
    // from the list of absent columns because they are derived from TDN.
    QCOMPARE(import.rows[0].changes,
             (QStringList{u"価格が空欄のため 0 円とします"_s, u"空欄の CP は 0 とします"_s,
                          u"列のない DCP・Ca・P・CF・ADF・NDF は 0 とします"_s}));
    QCOMPARE(import.rows[0].feed.Values[kPrice], 0.0f);
    // The second row has no blank cells but still counts, because the note about absent columns
    // applies to it as well.
    QCOMPARE(import.NotedCount(), 2);
  }

  // Rows keep the line numbers a spreadsheet gives them; a title above the
  // header row is passed by.
  void findsHeaderRowAndLineNumbers() {
    QList<int> lines;
    // Skipped rows still count, while a line break inside quotes does not: the quoted name is all
    // in row 4, the blank row is 5 and 配合 is row 6, as a spreadsheet would number them.
    const CsvRows table = ParseCsv(
        u"飼料一覧,,\r\n,,\r\n飼料名,DM,CP\r\n\"乾草\r\n一番\",88,10\r\n\r\n配合,87,18\r\n"_s, u',',
        &lines);
    QCOMPARE(lines, (QList<int>{1, 3, 4, 6}));
    QCOMPARE(DetectHeaderRow(table), 1);
    QCOMPARE(DetectHeaderRow(CsvRows{{u"a"_s}, {u"b"_s}}), 0);
  }

  // Files saved by LibreOffice Calc (see calc/make-fixtures.py), read with
  // the dialog's first choices: each row as it will be stored, or why not.
  void readsFilesSavedByCalc_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("dryMatter");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QStringList>("rows");
    const QString lacks = u"列のない DCP・Ca・P・CF・ADF・NDF は 0 とします"_s;
    // Each expected row reads as Described() prints it: line, code, name, the shown values, then
    // the messages after the bar. DE and ME are not in the list of absent columns here, as TDN
    // supplies them.
    QTest::newRow("semicolon, thousands grouped")
        << u"semicolon-grouped.csv"_s << false << false << QList<int>{kDM, kCP, kTDN, kPrice}
        << QStringList{u"2 001 乾草 88.5 10 55 1200 | "_s + lacks,
                       u"3 002 配合 87 18 75 12500 | "_s + lacks};
    QTest::newRow("semicolon, decimal comma")
        << u"semicolon-european.csv"_s << false << false << QList<int>{kDM, kCP, kPrice}
        << QStringList{u"2 001 乾草 88.5 10.2 1200 | "_s + lacks};
    // CP 3 comes from TwoFeeds(), not from the file, which has no CP column. The last row is
    // refused for its missing DM, yet it still carries its note on absent columns.
    QTest::newRow("price list, tab, Shift_JIS, replace")
        << u"price-list.csv"_s << true << false << QList<int>{kDM, kCP, kPrice}
        << QStringList{
               u"2 001 乾草 88 3 1200 | 価格 40 → 1200; 価格「1,200」は 1200 とも 1.2 とも読めます（小数点「.」で 1200）"_s,
               u"3 002 配合 87 3 98 | 価格 60 → 98"_s,
               u"4 - 新しい飼料 0 0 50 | × DMが空欄か0です; 列のない CP・DCP・TDN・DE・ME・Ca・P・CF・ADF・NDF は 0 とします"_s};
    QTest::newRow("values per dry matter, yen")
        << u"dry-matter.csv"_s << false << true << QList<int>{kDM, kCP, kDE, kCa, kP, kPrice}
        << QStringList{
               u"2 001 サイレージ 30 3 2.5 0.6 0.3 1200 | 価格「￥1,200」を 1200 と読みました; 列のない DCP・TDN・ME・CF・ADF・NDF は 0 とします"_s};
    // Shared by the next two cases, since a byte order mark in front of Shift_JIS text must not
    // change the result. 0.6666667 is 0.2 × 100 / 30 in single precision.
    const QString asFed =
        u"2 001 サイレージ 30 3 0.6666667 0.3 | 価格の列がないため 0 円とします; 列のない DCP・TDN・DE・ME・CF・ADF・NDF は 0 とします"_s;
    QTest::newRow("Ca and P as fed, Shift_JIS")
        << u"as-fed.csv"_s << false << false << QList<int>{kDM, kCP, kCa, kP} << QStringList{asFed};
    QTest::newRow("byte order mark on Shift_JIS")
        << u"as-fed-bom.csv"_s << false << false << QList<int>{kDM, kCP, kCa, kP}
        << QStringList{asFed};
    const QString checksLack = u"列のない DCP・TDN・DE・ME・Ca・P・CF・ADF は 0 とします"_s;
    QTest::newRow("title, header forms, typed values, price, blanks, duplicate")
        << u"checks.csv"_s << false << false << QList<int>{kDM, kCP, kNDF, kPrice}
        << QStringList{
               u"4 001 乾草 88 10 60 40 | DM「８８．０」を 88 と読みました; NDF「60%」を 60 と読みました; "_s +
                   checksLack,
               u"5 - 値引き 88 10 50 -50 | × 価格 -50 は負の値です; "_s + checksLack,
               u"6 002 空欄あり 88 0 50 0 | 価格が空欄のため 0 円とします; 空欄の CP は 0 とします; "_s +
                   checksLack,
               u"7 - 乾草 85 9 55 45 | × 同じ名前の行が上にあります（4 行目）; "_s + checksLack};
  }
  void readsFilesSavedByCalc() {
    QFETCH(QString, file);
    QFETCH(bool, replace);
    QFETCH(bool, dryMatter);
    QFETCH(QList<int>, shown);
    QFETCH(QStringList, rows);
    QFile csv(QFINDTESTDATA(u"exchange/calc/"_s + file));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    FeedImportOptions choices;
    choices.mode = replace ? FeedImportMode::ReplaceSameName : FeedImportMode::AddToFreeCodes;
    choices.dryMatterBasis = dryMatter;
    // Replace mode needs feeds to replace, so it starts from TwoFeeds(); the adding cases start
    // empty, which makes their codes begin at 001.
    const FeedImport import =
        ImportFile(csv.readAll(), choices, replace ? TwoFeeds() : FeedLibrary{});
    QStringList described;
    for (const FeedImportRow& row : import.rows) described << Described(row, shown);
    QCOMPARE(described, rows);
  }

  // The import is taken back until the library is saved; the first save
  // after it keeps the file as it was beside it, once.
  void importIsTakenBackAndTheFileKept() {
    TempDir dir;
    Store& s = store();
    s.CurrentFoodFile = dir.path(u"Food.rvf"_s);
    s.FeedTable[1] = Feed(u"乾草"_s, 88);
    // Writes the file that the later backup is compared with. No import has taken place, so this
    // save must not create a backup.
    QCOMPARE(SaveFeedFile(), FeedFileSave::Written);
    const QByteArray before = dir.read(u"Food.rvf"_s);
    QVERIFY(!QFile::exists(FeedFileBackupPath(s.CurrentFoodFile)));

    // Does what an import does to the store. The library has to be remembered before feed 2 is
    // changed, because undo goes back to that remembered state.
    const auto importFeed = [&s](const QString& name) {
      RememberLibraryBeforeImport();
      s.FeedTable[2] = Feed(name, 50);
      s.FoodFileChanged = 1;
    };
    importFeed(u"配合"_s);
    QVERIFY(CanUndoImport());
    UndoImport();
    QVERIFY(!CanUndoImport());
    QVERIFY(s.FeedTable[2].IsFree());
    // Undo also restores the changed mark, which was 0 after the save. The cast is there because
    // QCOMPARE wants both sides to have the same type.
    QCOMPARE(s.FoodFileChanged, std::int16_t(0));
    QCOMPARE(SaveFeedFile(), FeedFileSave::Written);  // no import left: nothing kept
    QVERIFY(!QFile::exists(FeedFileBackupPath(s.CurrentFoodFile)));

    importFeed(u"配合"_s);
    QCOMPARE(SaveFeedFile(), FeedFileSave::Written);
    // Once the import is saved it can no longer be taken back; from then on the backup file holds
    // the earlier library, byte for byte.
    QVERIFY(!CanUndoImport());
    QCOMPARE(dir.read(u"Food.rvf.bak"_s), before);
    const QByteArray imported = dir.read(u"Food.rvf"_s);
    s.FeedTable[3] = Feed(u"手入力"_s, 60);
    QCOMPARE(SaveFeedFile(), FeedFileSave::Written);
    QCOMPARE(dir.read(u"Food.rvf.bak"_s), before);  // kept once, not at every save
    // Shows that the last save really wrote the new feed, so the unchanged backup is not simply
    // the result of a save that did nothing.
    QVERIFY(dir.read(u"Food.rvf"_s) != imported);
  }
};

// Supplies a main() with a core application and no GUI. The .moc include below is needed because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCsvExchange)
#include "tst_csvexchange.moc"
