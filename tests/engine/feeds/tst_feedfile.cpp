// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtTest>
#include <algorithm>
#include <optional>

#include "core/Cp932.h"
#include "core/Store.h"
#include "feeds/FeedFile.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

namespace {

// Values 1..12 of a record as they stand in a file line.
const QString kValues = u"1,2,3,4,5,6,7,8,9,10,11,12"_s;

// A feed with the given DM and every other value `rest`.
FeedRecord Feed(const QString& name, FeedValue dm, float rest = 1) {
  // The order counts: fill sets all the values, then Values[0] and DM are overwritten. Values[0]
  // is not among the twelve values of a file line, so it stays blank unless a test sets it.
  FeedRecord record;
  record.Name = name;
  record.Values.fill(rest);
  record.Values[0] = std::nullopt;
  record.Values[kDM] = dm;
  return record;
}

// Looks at Values[0] too, so a record with nothing but that value set does not count as blank and
// still appears in a described library.
bool IsBlankRecord(const FeedRecord& record) {
  return record.Name.isEmpty() && std::all_of(record.Values.begin(), record.Values.end(),
                                              [](const FeedValue& v) { return !v.has_value(); });
}

// `3 "name" 12.5,1,...` with every single shown exactly, a blank as "-".
QString Describe(int code, const FeedRecord& record) {
  // Nine significant digits are enough to tell two different singles apart, so equal texts mean
  // equal values: 0.1f shows as 0.100000001. Values[0] is left out and needs its own check where
  // it matters.
  QStringList values;
  for (int c = kDM; c <= kPrice; ++c) {
    const FeedValue& v = record.Values[c];
    values << (v ? QString::number(*v, 'g', 9) : u"-"_s);
  }
  // The name goes in together with the joined values in one arg call, so a "%1" inside a name is
  // not taken for a placeholder.
  return u"%1 \"%2\" %3"_s.arg(code).arg(record.Name, values.join(u','));
}

// Every record of codes 1..300 that is not blank, described.
QStringList Describe(const FeedLibrary& library) {
  // Starts at code 1, so what happens to record 0 does not show here. The code is part of each
  // text, so a feed that lands in another slot makes a comparison fail.
  QStringList described;
  for (int code = 1; code <= kFeedCount; ++code)
    if (!IsBlankRecord(library[code])) described << Describe(code, library[code]);
  return described;
}

// Sets both flags to the opposite of what a successful load or save leaves (0 and false), so a
// test can see whether the call cleared them.
void MarkLibraryChanged() {
  store().FoodFileChanged = 1;
  store().FeedFileUnread = true;
}

// A library of five feeds, something in the unused record 0 (a load must not
// touch it) and both flags set.
void FillOldLibrary() {
  // Five feeds are more than the files of loadReplacesWholeLibrary hold, so slots that a load
  // fails to clear would show up in the description.
  for (int code = 1; code <= 5; ++code) store().FeedTable[code] = Feed(u"旧%1"_s.arg(code), 10);
  store().FeedTable[0] = Feed(u"受け渡し"_s, 20);
  store().FeedTable[0].Values[0] = 7;
  MarkLibraryChanged();
}

}  // namespace

// QTest data columns carry their values in QVariant, so the enums used with addColumn and QFETCH
// are declared as metatypes.
Q_DECLARE_METATYPE(UnreadFeedFile)
Q_DECLARE_METATYPE(FeedFileSave)

class TestFeedFile : public QObject {
  Q_OBJECT

  ScriptedPlatform* ui_ = nullptr;

 private slots:
  // QTest calls this before each test function and again before each data row, so no feed, flag,
  // queued answer or recorded message passes from one row to the next.
  void init() {
    ResetStore();
    ui_ = &InstallScriptedPlatform();
  }

  // Pins the exact bytes of a line: the name in quotes with its comma and trailing blank kept, the
  // full-width tilde as 81 60, the full-width minus as 81 7C, the circled one as 87 40, and CR LF
  // at the end.
  void savedRecordBytes() {
    TempDir dir;
    store().CurrentFoodFile = dir.path(u"feed.rvf"_s);
    FeedRecord& feed = store().FeedTable[1] = Feed(u"乾草～－①ｱ, 2番 "_s, 12.5f, 100);
    // A single is written with the few digits that identify it, so 0.1f must come out as 0.1 and
    // not as 0.100000001.
    feed.Values[kCP] = 0.1f;
    feed.Values[kDCP] = -3;
    // A blank value is written as 0. The file has no mark for blank, so the price would come back
    // from a load as 0.
    feed.Values[kPrice] = std::nullopt;
    MarkLibraryChanged();
    ui_->messageAnswers = {MsgAnswer::Yes};  // the file that could not be read may go

    QCOMPARE(SaveFeedFile(), FeedFileSave::Written);
    QCOMPARE(dir.read(u"feed.rvf"_s),
             QByteArray("\"\x8a\xa3\x91\x90\x81\x60\x81\x7c\x87\x40\xb1, 2\x94\xd4 \","
                        "12.5,0.1,-3,100,100,100,100,100,100,100,100,0\r\n"));
    QCOMPARE(store().FoodFileChanged, 0);
    QCOMPARE(store().FeedFileUnread, false);
  }

  void nameBytes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("written");
    // A plain quotation mark inside the quoted name would end the field on the next load, so it is
    // written as the closing quote 81 68.
    QTest::newRow("quotation mark becomes a closing quote") << u"A\"B"_s
                                                            << QByteArray(
                                                                   "A\x81\x68"
                                                                   "B");
    // The cow emoji takes two UTF-16 units in a QString but must give a single question mark; the
    // character before it keeps its bytes 8B 8D.
    QTest::newRow("no code page 932 form") << u"牛🐄"_s << QByteArray("\x8b\x8d?");
  }
  void nameBytes() {
    QFETCH(QString, name);
    QFETCH(QByteArray, written);
    FeedLibrary library{};
    library[1] = Feed(name, 1);
    QCOMPARE(FeedFileBytes(library), "\"" + written + "\",1,1,1,1,1,1,1,1,1,1,1,1\r\n");
  }

  void roundTrip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("value");
    // The values are singles that lose their identity when written with too few digits, such as
    // 1/3 and 123456.79, or that lie near the ends of the range, such as the largest finite
    // single, 3.4028235e38.
    QTest::newRow("commas in the name") << u"ヘイキューブ, 輸入, 2等"_s << 0.1f;
    QTest::newRow("blanks around the name") << u"  トウモロコシ  "_s << 1.0f / 3;
    QTest::newRow("full-width tilde and minus, circled one") << u"配合～－①"_s << 123456.79f;
    QTest::newRow("half-width katakana") << u"ﾋﾞｰﾄﾊﾟﾙﾌﾟ"_s << 3.4028235e38f;
    QTest::newRow("tiny value") << u"微量"_s << 1e-30f;
    QTest::newRow("negative value") << u"尿素"_s << -2.5f;
  }
  void roundTrip() {
    QFETCH(QString, name);
    QFETCH(float, value);
    TempDir dir;
    store().CurrentFoodFile = dir.path(u"feed.rvf"_s);
    // The feed has no blank among its twelve values, because a blank is written as 0 and the
    // comparison after the load would then fail.
    const FeedRecord feed = Feed(name, 0.75f, value);
    store().FeedTable[1] = feed;

    QCOMPARE(SaveFeedFile(), FeedFileSave::Written);
    // Another feed takes the slot before the load, so the final comparison can succeed only with
    // what was read from the file.
    store().FeedTable[1] = Feed(u"別"_s, 1);
    QVERIFY(LoadFeedFile());
    QCOMPARE(Describe(store().FeedTable), QStringList{Describe(1, feed)});
  }

  void layoutsWrittenElsewhere_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("loaded");
    const QString standard = u"1 \"乾草\" 1,2,3,4,5,6,7,8,9,10,11,12"_s;
    QTest::newRow("no line end at the end") << u"\"乾草\","_s + kValues << QStringList{standard};
    // A comma at a line end leads on to the next line here, because fields before the last are
    // still due. After the 12th field the same comma means an empty price; see "empty price
    // column" below.
    QTest::newRow("fields across lines, lines ending with a comma")
        << u"\"乾草\",\r\n1,2,3,\r\n4,5,6,7,8,\r\n9,10,11,12\r\n"_s << QStringList{standard};
    // A line end separates fields just as a comma does, whether it is LF or CR alone.
    QTest::newRow("one field a line, LF and CR line ends")
        << u"\"乾草\"\n1\n2\n3\n4\n5\n6\r7\r8\r9\r10\r11\r12\n"_s << QStringList{standard};
    // Blanks and tabs before a field are dropped, and lines holding nothing else are skipped,
    // before, between or after records.
    QTest::newRow("blank lines and blanks before fields")
        << u"\r\n \t\"乾草\",  1, 2,\t3,4,5,6,7,8,9,10,11,12\r\n\r\n  \r\n"_s
        << QStringList{standard};
    // A record ends after its 13th field and not at a line end, so a comma there leads to the name
    // of the next feed.
    QTest::newRow("two records on one line")
        << u"\"乾草\","_s + kValues + u",\"大豆粕\",2,0,0,0,0,0,0,0,0,0,0,7\r\n"_s
        << QStringList{standard, u"2 \"大豆粕\" 2,0,0,0,0,0,0,0,0,0,0,7"_s};
    // Without quotes the blanks around the name are dropped and the one inside it stays.
    QTest::newRow("unquoted name") << u"  乾草 1番刈  ,"_s + kValues
                                   << QStringList{u"1 \"乾草 1番刈\" 1,2,3,4,5,6,7,8,9,10,11,12"_s};
    // What stands between the closing quote and the next comma is dropped, while the comma and the
    // trailing blank inside the quotes belong to the name.
    QTest::newRow("text after the closing quote")
        << u"\"乾草, 輸入 \" 旧,"_s + kValues
        << QStringList{u"1 \"乾草, 輸入 \" 1,2,3,4,5,6,7,8,9,10,11,12"_s};
    QTest::newRow("quoted number, blanks after numbers")
        << u"\"乾草\",\"1\",2 ,3\t,4,5,6,7,8,9,10,11,12"_s << QStringList{standard};
    // A field that does not start with a number reads as 0, and one that does keeps the number, so
    // 4kg gives 4. None of this makes the load fail; the next record still starts in the right
    // place.
    QTest::newRow("empty and non-numeric fields")
        << u"\"乾草\",1,,abc,4kg,-,.,7,8,9,10,11,"_s + u"\r\n\"次\","_s + kValues
        << QStringList{u"1 \"乾草\" 1,0,0,4,0,0,7,8,9,10,11,0"_s,
                       u"2 \"次\" 1,2,3,4,5,6,7,8,9,10,11,12"_s};
    QTest::newRow("sign, exponent, no leading zero")
        << u"\"乾草\",+1.25E1,-3,.5,-.25,2.5e-1,1e2,7,8,9,10,11,12"_s
        << QStringList{u"1 \"乾草\" 12.5,-3,0.5,-0.25,0.25,100,7,8,9,10,11,12"_s};
    // 1e39 is above the largest single, about 3.4e38. It becomes 0 and not infinity, and the
    // fields after it are read as usual.
    QTest::newRow("beyond a single reads as 0")
        << u"\"乾草\",1,1e39,-1e39,4,5,6,7,8,9,10,11,12"_s
        << QStringList{u"1 \"乾草\" 1,0,0,4,5,6,7,8,9,10,11,12"_s};
    // A load accepts a feed with DM 0, although a save leaves such a feed out.
    QTest::newRow("feed with DM 0") << u"\"水\",0,0,0,0,0,0,0,0,0,0,0,0\r\n"_s
                                    << QStringList{u"1 \"水\" 0,0,0,0,0,0,0,0,0,0,0,0"_s};
    // A spreadsheet writes an empty last column as a comma at the line end.
    QTest::newRow("empty price column")
        << u"\"乾草\",1,2,3,4,5,6,7,8,9,10,11,\r\n\"大豆粕\",2,0,0,0,0,0,0,0,0,0,0,\r\n"_s
        << QStringList{u"1 \"乾草\" 1,2,3,4,5,6,7,8,9,10,11,0"_s,
                       u"2 \"大豆粕\" 2,0,0,0,0,0,0,0,0,0,0,0"_s};
    // The 11th value is empty between two commas and the 12th between the last comma and the line
    // end, with or without a blank there. The next name must not be taken for the missing price.
    QTest::newRow("empty last two columns, unquoted names, blank before the line end")
        << u"乾草,1,2,3,4,5,6,7,8,9,10,, \n配合,2,2,3,4,5,6,7,8,9,10,11,\n"_s
        << QStringList{u"1 \"乾草\" 1,2,3,4,5,6,7,8,9,10,0,0"_s,
                       u"2 \"配合\" 2,2,3,4,5,6,7,8,9,10,11,0"_s};
    // With no comma after the 11th value the line end is a mere separator, so the price is still
    // due and is taken from the next line.
    QTest::newRow("price alone on the next line")
        << u"\"乾草\",1,2,3,4,5,6,7,8,9,10,11\r\n12\r\n"_s << QStringList{standard};
  }
  void layoutsWrittenElsewhere() {
    QFETCH(QString, file);
    QFETCH(QStringList, loaded);
    const std::optional<FeedLibrary> library = ParseFeedFile(EncodeCp932(file));
    QVERIFY(library);
    QCOMPARE(Describe(*library), loaded);
  }

  // Old DOS editors end a file with a Ctrl-Z: nothing after it is read.
  void ctrlZEndsTheFile_data() {
    QTest::addColumn<QByteArray>("file");
    const QByteArray hay = EncodeCp932(u"\"乾草\","_s + kValues + u"\r\n"_s);
    QTest::newRow("after the last line") << hay + "\x1a";
    // After the Ctrl-Z come an unfinished record, the unassigned pair 85 40 and a lone lead byte.
    // Each of these would make a load fail, so the row passes only if decoding stops at the Ctrl-Z
    // too.
    QTest::newRow("before bytes that are no feed") << hay + "\x1a\"cut\",1,\x85\x40\x8a";
  }
  void ctrlZEndsTheFile() {
    QFETCH(QByteArray, file);
    const std::optional<FeedLibrary> library = ParseFeedFile(file);
    QVERIFY(library);
    QCOMPARE(Describe(*library), QStringList{u"1 \"乾草\" 1,2,3,4,5,6,7,8,9,10,11,12"_s});
  }

  // Single bytes that Windows reads (0x80, 0xA0, 0xFD to 0xFF) load, beside
  // double-byte characters whose second byte is 0x80 or 0xA0, and a save
  // writes them back as they were.
  void windowsSingleBytesInANameAreKept() {
    // The name is five single bytes, then the pairs 81 80 and 88 A0. A decoder that looked at
    // bytes without pairing them first would take the 80 and A0 in the pairs for single
    // characters.
    const QByteArray file =
        "\"\x80\xa0\xfd\xfe\xff\x81\x80\x88\xa0\",1,2,3,4,5,6,7,8,9,10,11,12\r\n";
    const std::optional<FeedLibrary> library = ParseFeedFile(file);
    QVERIFY(library);
    QCOMPARE((*library)[1].Name, u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3÷唖"_s);
    // The whole file is compared, not just the name, so the numbers and the line end must come
    // back in the form they had.
    QCOMPARE(FeedFileBytes(*library), file);
  }

  // A file saved as UTF-8 is refused with a line that names the cause;
  // other failures name none.
  void loadFailureNamesAUtf8File_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("why");
    const QByteArray hay = "\"hay\",1,2,3,4,5,6,7,8,9,10,11,12\r\n";
    // The mark EF BB BF at the start is what tells the file apart; the feed line after it is plain
    // ASCII and would load without the mark.
    QTest::newRow("UTF-8 with its byte order mark")
        << "\xef\xbb\xbf" + hay
        << u"このファイルは UTF-8 です。Shift_JIS で保存し直してください。"_s;
    QTest::newRow("cut short") << hay + "\"B\",1" << QString();
  }
  void loadFailureNamesAUtf8File() {
    QFETCH(QByteArray, file);
    QFETCH(QString, why);
    TempDir dir;
    store().CurrentFoodFile = dir.write(u"feed.rvf"_s, file);
    QString told;
    QVERIFY(!LoadFeedFile(&told));
    // For a failure without a known cause the text must stay empty, so a caller can append it only
    // when there is something to say.
    QCOMPARE(told, why);
  }

  void loadReplacesWholeLibrary_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("loaded");
    // An empty file is a valid library without feeds and clears the old one, unlike a missing
    // file, which fails in failedLoadChangesNothing.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("fewer feeds than before")
        << EncodeCp932(u"\"新\","_s + kValues)
        << QStringList{u"1 \"新\" 1,2,3,4,5,6,7,8,9,10,11,12"_s};
  }
  void loadReplacesWholeLibrary() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, loaded);
    TempDir dir;
    store().CurrentFoodFile = dir.write(u"feed.rvf"_s, file);
    FillOldLibrary();
    // A copy, not a reference, because the comparison after the load needs the record as it was
    // before.
    const FeedRecord recordZero = store().FeedTable[0];

    QVERIFY(LoadFeedFile());
    QCOMPARE(Describe(store().FeedTable), loaded);
    QCOMPARE(Describe(0, store().FeedTable[0]), Describe(0, recordZero));
    // Describe leaves out Values[0], so the 7 that FillOldLibrary put there is checked by itself.
    QCOMPARE(store().FeedTable[0].Values[0].value_or(-1), 7.0f);
    QCOMPARE(store().FoodFileChanged, 0);
    QCOMPARE(store().FeedFileUnread, false);
  }

  void stopsAfter300Records_data() {
    QTest::addColumn<QString>("after300");
    // Reading stops once 300 records are complete, so what follows is not looked at. Even a record
    // cut after three fields, which would make a shorter file fail, does no harm here.
    QTest::newRow("a whole 301st record") << u"\"F301\","_s + kValues + u"\r\n"_s;
    QTest::newRow("a cut 301st record") << u"\"F301\",1,2"_s;
  }
  void stopsAfter300Records() {
    QFETCH(QString, after300);
    QString file;
    for (int code = 1; code <= kFeedCount; ++code)
      file += u"\"F%1\","_s.arg(code) + kValues + u"\r\n"_s;
    const std::optional<FeedLibrary> library = ParseFeedFile(EncodeCp932(file + after300));
    QVERIFY(library);
    QCOMPARE(Describe(*library).size(), kFeedCount);
    QCOMPARE((*library)[kFeedCount].Name, u"F300"_s);
  }

  // A null `file` means that there is no file at all.
  void failedLoadChangesNothing_data() {
    QTest::addColumn<QByteArray>("file");
    // A null QByteArray makes the test use a path without writing a file, whereas an empty but
    // existing file would load.
    QTest::newRow("no file") << QByteArray();
    const QByteArray whole = "\"A\",1,2,3,4,5,6,7,8,9,10,11,12\r\n";
    QTest::newRow("name only") << whole + "\"B\"\r\n";
    // The line end after 11 leaves the price still due, and the file ends before it comes.
    QTest::newRow("12 of 13 fields") << whole + "\"B\",1,2,3,4,5,6,7,8,9,10,11\r\n";
    // The comma after 11 makes an empty price only if a line end follows. At the end of the file
    // the record counts as cut short.
    QTest::newRow("last field empty at the end") << whole + "\"B\",1,2,3,4,5,6,7,8,9,10,11,";
    // The open quote takes in the commas and line ends that follow, so the rest of the file is one
    // name without values.
    QTest::newRow("quotation mark never closed") << whole + "\"B,1,2,3,4,5,6,7,8,9,10,11,12\r\n";
    // mid(4) drops the four bytes of the name field "A" with its comma, so the bad name stands
    // before twelve good values and the bytes alone cause the failure. 20 cannot be the second
    // byte of a pair.
    QTest::newRow("broken double-byte pair") << "\"\x8a\x20\"," + whole.mid(4);
    QTest::newRow("pair outside code page 932") << "\"\x85\x40\"," + whole.mid(4);
    QTest::newRow("lead byte at the end") << whole + "\x8a";
    // The Ctrl-Z ends the file after the third field of B, so the good values behind it do not
    // complete the record.
    QTest::newRow("Ctrl-Z inside a record") << whole + "\"B\",1,2\x1a,3,4,5,6,7,8,9,10,11,12\r\n";
  }
  void failedLoadChangesNothing() {
    QFETCH(QByteArray, file);
    TempDir dir;
    store().CurrentFoodFile =
        file.isNull() ? dir.path(u"feed.rvf"_s) : dir.write(u"feed.rvf"_s, file);
    // The first record of most rows is good, so a load that filled the table while reading would
    // already have replaced feed 1 here. The comparison shows that nothing is taken over before
    // the whole file has been read.
    FillOldLibrary();
    const QStringList before = Describe(store().FeedTable);

    QVERIFY(!LoadFeedFile());
    QCOMPARE(Describe(store().FeedTable), before);
    QCOMPARE(store().FoodFileChanged, 1);
    QCOMPARE(store().FeedFileUnread, true);
  }

  // A feed file that could not be read (two good records, a third cut
  // short) is replaced only when the user says so, in a question whose
  // default keeps it; the automatic save at exit keeps it without asking.
  void unreadFileIsReplacedOnlyOnTheUsersWord_data() {
    QTest::addColumn<UnreadFeedFile>("unread");
    QTest::addColumn<bool>("userSaysYes");  // false: Enter, the default button
    QTest::addColumn<FeedFileSave>("result");
    QTest::newRow("asked, Enter keeps it") << UnreadFeedFile::Ask << false << FeedFileSave::Kept;
    QTest::newRow("asked, Yes replaces it") << UnreadFeedFile::Ask << true << FeedFileSave::Written;
    // A Yes is queued although no question may come. Were the save to ask after all, the file
    // would be replaced and the row would fail.
    QTest::newRow("automatic save") << UnreadFeedFile::Keep << true << FeedFileSave::Kept;
  }
  void unreadFileIsReplacedOnlyOnTheUsersWord() {
    QFETCH(UnreadFeedFile, unread);
    QFETCH(bool, userSaysYes);
    QFETCH(FeedFileSave, result);
    TempDir dir;
    const QByteArray file =
        "\"A\"," + kValues.toLatin1() + "\r\n\"B\"," + kValues.toLatin1() + "\r\n\"C\",1,2,3\r\n";
    store().CurrentFoodFile = dir.write(u"feed.rvf"_s, file);
    QVERIFY(!LoadFeedFile());
    store().FeedFileUnread = true;  // as the main window marks it
    store().FeedTable[1] = Feed(u"新"_s, 1);
    store().FoodFileChanged = 1;
    // With no answer queued the question gets its default, No, as if the user had pressed Enter.
    if (userSaysYes) ui_->messageAnswers = {MsgAnswer::Yes};

    QCOMPARE(SaveFeedFile(unread), result);
    const bool written = result == FeedFileSave::Written;
    QCOMPARE(dir.read(u"feed.rvf"_s), written ? FeedFileBytes(store().FeedTable) : file);
    QCOMPARE(store().FoodFileChanged, written ? 0 : 1);
    QCOMPARE(store().FeedFileUnread, !written);
    // The silent save must not have shown a message, so there is no question to examine below.
    if (unread == UnreadFeedFile::Keep) {
      QVERIFY(ui_->messages.isEmpty());
      return;
    }
    QCOMPARE(ui_->messages.size(), 1);
    const ScriptedPlatform::Message& question = ui_->messages[0];
    QCOMPARE(question.text,
             u"飼料成分ファイルは読み込めなかったため、まだ上書きしていません。\r"_s +
                 store().CurrentFoodFile + u"\r\r今の飼料ライブラリで置き換えますか？"_s);
    QCOMPARE(question.title, u"確認"_s);
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(question.icon, MsgIcon::Question);
    QCOMPARE(question.defaultAnswer, MsgAnswer::No);
  }

  // Feeds with a blank, zero or negative DM are left out even if they have a name and other
  // values. The file keeps no codes, so the feeds after a gap move up on the next load: E goes
  // from code 5 to 3.
  void saveLeavesOutFreeAndDrylessFeeds() {
    TempDir dir;
    store().CurrentFoodFile = dir.path(u"feed.rvf"_s);
    store().FeedTable[1] = Feed(u"A"_s, 1);
    store().FeedTable[2] = Feed(u"B"_s, 2);
    store().FeedTable[3] = Feed(u"負"_s, -1);
    store().FeedTable[4] = Feed(u"水"_s, 0);
    store().FeedTable[5] = Feed(u"E"_s, 5);
    store().FeedTable[6] = Feed(u"空"_s, std::nullopt);

    QCOMPARE(SaveFeedFile(), FeedFileSave::Written);
    QCOMPARE(dir.read(u"feed.rvf"_s).count("\r\n"), 3);
    QVERIFY(LoadFeedFile());
    QCOMPARE(Describe(store().FeedTable), (QStringList{u"1 \"A\" 1,1,1,1,1,1,1,1,1,1,1,1"_s,
                                                       u"2 \"B\" 2,1,1,1,1,1,1,1,1,1,1,1"_s,
                                                       u"3 \"E\" 5,1,1,1,1,1,1,1,1,1,1,1"_s}));
  }

  // The one feed has DM 0 and is left out, so the old content must give way to a file of zero
  // bytes, which loads again as an empty library.
  void saveWithoutFeedsWritesEmptyFile() {
    TempDir dir;
    store().CurrentFoodFile = dir.write(u"feed.rvf"_s, "\"old\",1,2,3,4,5,6,7,8,9,10,11,12\r\n");
    store().FeedTable[1] = Feed(u"水"_s, 0);

    QCOMPARE(SaveFeedFile(), FeedFileSave::Written);
    QCOMPARE(dir.read(u"feed.rvf"_s), QByteArray());
  }

  void failedSaveKeepsFileAndFlags_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("missing folder") << false;
    QTest::newRow("read-only folder") << true;
  }
  void failedSaveKeepsFileAndFlags() {
    QFETCH(bool, readOnly);
    TempDir dir;
    const QString folder = dir.path(u"folder"_s);
    if (readOnly) {
      // The old file has to be written before the folder is locked. The file keeps its own
      // permissions, so the row expects a save to need write access to the folder.
      QVERIFY(QDir().mkdir(folder));
      dir.write(u"folder/feed.rvf"_s, "\"old\",1,2,3,4,5,6,7,8,9,10,11,12\r\n");
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    // Gives the folder its write permission back on every way out, including the early return of a
    // failed check or a skip. Declared after dir, it runs before TempDir is destroyed, which could
    // not empty a locked folder.
    const auto unlock = qScopeGuard([&] {
      if (readOnly)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // A user such as root can write in spite of the permissions, and the save would then succeed.
    if (readOnly && QFileInfo(folder).isWritable())
      QSKIP("this user may write into a read-only folder");
    store().CurrentFoodFile = dir.path(u"folder/feed.rvf"_s);
    const bool existed = QFile::exists(store().CurrentFoodFile);
    const QByteArray before = dir.read(u"folder/feed.rvf"_s);
    store().FeedTable[1] = Feed(u"新"_s, 1);
    MarkLibraryChanged();
    // MarkLibraryChanged also marks the file as unread. Without the Yes the save could end as Kept
    // and the write itself would not be tried.
    ui_->messageAnswers = {MsgAnswer::Yes};  // the file that could not be read may go

    QCOMPARE(SaveFeedFile(), FeedFileSave::Failed);
    QCOMPARE(QFile::exists(store().CurrentFoodFile), existed);
    QCOMPARE(dir.read(u"folder/feed.rvf"_s), before);
    QCOMPARE(store().FoodFileChanged, 1);
    QCOMPARE(store().FeedFileUnread, true);
  }
};

QTEST_GUILESS_MAIN(TestFeedFile)
#include "tst_feedfile.moc"
