// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>
#include <optional>

#include "clips/ClipFile.h"
#include "core/Cp932.h"
#include "core/Store.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

namespace {

// Checks how clips are taken from the global store, compared with it, cleared, copied as clipboard
// text, and saved to and loaded from a clip file. The helpers fill the store with fixed results,
// and Clips::Take copies what the store holds at that moment, so the store has to be set up before
// each take and can change freely afterwards. File tests go through a temporary folder and look at
// the raw bytes, the decoded lines or a second Clips object loaded from them. Expected texts all
// derive from the numbers in PutResults, so changing one there changes the expectations of many
// tests.
void PutSlot(int slot, const QString& name, float amount, PriceRow prices = {}) {
  store().Ration[slot].Name = name;
  store().Ration[slot].Amount = amount;
  store().PriceTable[slot] = prices;
}

// A cow of 25 kg milk and a balance table whose values show every mask's
// rounding; slot 1 costs 5 kg × 49 / 20 = 12.25 yen, which a clip keeps as
// 12.2 (halves to even).
void PutResults() {
  Store& s = store();
  s.CurrentCow.Milk = 25;
  // Index 0 is a filler, because nutrients are numbered from 1. The three arrays run in parallel
  // and hold eight nutrients each, so a larger kNutrientCount would read past their ends.
  const double required[] = {0, 20.456, 2345.67, 1500.04, 13.125, 57.9, 47.5, 100.25, 60.05};
  const double supplied[] = {0, 19.994, 2400, 1499.95, 12.5, 55.555, 45, 99.9, 61};
  const double sufficiency[] = {0, 97.75, 102.3, 99.99, 95.24, 95.95, 94.7, 99.65, 101.6};
  for (int n = 1; n <= kNutrientCount; ++n) {
    s.Required[n] = required[n];
    s.Supply.Supplied[n] = supplied[n];
    s.Supply.Sufficiency[n] = sufficiency[n];
  }
  // This is the only slot given a price, so the daily cost comes from it alone.
  PutSlot(1, u"乾草"_s, 5, {20, 49});
  // The slots cover different cases: 3 has an amount with three decimals, 4 a name without an
  // amount, 5 a name of blanks only, and 20 is the last slot. Slot 2 stays unnamed.
  PutSlot(3, u"配合飼料"_s, 8.125f);
  PutSlot(4, u"ビート"_s, 0);
  PutSlot(5, u"   "_s, 0);
  PutSlot(20, u"大豆粕"_s, 0.1f);
}

// Clip 1 from the results above; clip 3 after slot 1 went up to 6 kg
// (14.7 yen) and the milk to 30 kg, with a DM sufficiency of 110 %.
Clips TakeClipsOneAndThree() {
  PutResults();
  Clips clips;
  clips.Take(1);
  store().CurrentCow.Milk = 30;
  store().Ration[1].Amount = 6;
  // Only the sufficiency changes here. The requirement and supply of DM stay as they were, so
  // clips 1 and 3 both show a DM requirement of 20.46.
  store().Supply.Sufficiency[kDM] = 110;
  clips.Take(3);
  return clips;
}

// Collects one clip's values from top to bottom: the milk in row 0, then the eight nutrients, then
// the cost in the last row. Milk and cost read the same for every kind.
QStringList ValueColumn(const Clips& clips, int clip, ClipKind kind) {
  QStringList texts;
  for (int row = 0; row < kClipValueRows; ++row) texts << clips.Value(row, clip, kind).Text();
  return texts;
}

// The lines of a clip file (without their CR LF) as text.
QStringList FileLines(const QByteArray& bytes) {
  // Splitting after the final CR LF leaves an empty last item, which is dropped so that the list
  // size equals the number of lines. Indexes here count from 0, whereas FileWith counts lines from
  // 1.
  QStringList lines = DecodeCp932(bytes).split(u"\r\n"_s);
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// A file of 204 lines of empty values with some lines put in (1-based).
QByteArray FileWith(const QMap<int, QString>& lines, int lineCount = 204) {
  // The first 24 lines carry ten values each (3 kinds × 8 clips) and the other 180 one field each,
  // which makes 240 + 180 = 420 fields. A smaller lineCount cuts the file short at the end of a
  // line.
  const QString emptyValues = QStringList(10, u"\"\""_s).join(u',');
  QString text;
  for (int line = 1; line <= lineCount; ++line)
    text += lines.value(line, line <= 24 ? emptyValues : u"\"\""_s) + u"\r\n"_s;
  return EncodeCp932(text);
}

}  // namespace

class TestClipFile : public QObject {
  Q_OBJECT

  std::optional<TempDir> dir_;

 private slots:
  // Qt Test calls this before every test function and again before every data row. The store is
  // global, so without the reset one row's feeds would leak into the next; emplace destroys the
  // previous folder object before making a new one.
  void init() {
    ResetStore();
    dir_.emplace();
  }

  void takeKeepsEveryKindWithItsMasks_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("requirement") << int(kRequired)
                                 << QStringList{u"25.0 kg"_s, u"20.46"_s, u"2345.7"_s, u"1500.0"_s,
                                                u"13.13"_s,   u"57.90"_s, u"47.50"_s,  u"100.3"_s,
                                                u"60.1"_s,    u"12.2"_s};
    QTest::newRow("supply") << int(kSupplied)
                            << QStringList{u"25.0 kg"_s, u"19.99"_s, u"2400.0"_s, u"1500.0"_s,
                                           u"12.50"_s,   u"55.56"_s, u"45.00"_s,  u"99.9"_s,
                                           u"61.0"_s,    u"12.2"_s};
    QTest::newRow("sufficiency") << int(kSufficiency)
                                 << QStringList{u"25.0 kg"_s, u"97.8"_s, u"102.3"_s, u"100.0"_s,
                                                u"95.2"_s,    u"96.0"_s, u"94.7"_s,  u"99.7"_s,
                                                u"101.6"_s,   u"12.2"_s};
  }
  // Takes clip 2 and expects clip 1 to stay empty, so a take must fill its own column and no
  // other. The last check shows that rounding to 12.2 happens in the clip while the store still
  // reports 12.25.
  void takeKeepsEveryKindWithItsMasks() {
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    PutResults();
    Clips clips;
    clips.Take(2);
    QCOMPARE(ValueColumn(clips, 2, ClipKind(kind)), texts);
    QCOMPARE(ValueColumn(clips, 1, ClipKind(kind)), QStringList(kClipValueRows, QString()));
    QCOMPARE(store().Supply.DailyCost(), 12.25);
  }

  // Column 0 of a feed row is the label shared by all clips, and columns 1 to 8 are the amounts of
  // those clips. A slot without a name still gets its number, as in "02)", and an amount of 0 is
  // shown as nothing. The 0.1f of slot 20 must come out as 0.1, without the digits a float adds
  // when widened to double.
  void takeRecordsSlotLabelsAndAmounts() {
    PutResults();
    Clips clips;
    clips.Take(2);
    const int slotNumbers[] = {1, 2, 3, 4, 20};
    const QString labels[] = {u"01)乾草"_s, u"02)"_s, u"03)配合飼料"_s, u"04)ビート"_s,
                              u"20)大豆粕"_s};
    const QString amounts[] = {u"5.0"_s, QString(), u"8.125"_s, QString(), u"0.1"_s};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(clips.Feed(slotNumbers[i], 0).Shown(), labels[i]);
      QCOMPARE(clips.Feed(slotNumbers[i], 2).Shown(), amounts[i]);
      QVERIFY(clips.Feed(slotNumbers[i], 1).IsEmpty());
    }
  }

  // Recorded "03)配合飼料" against what slot 3 holds now.
  void feedsDifferOnlyFromARecordedName_data() {
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("differ");
    QTest::newRow("same feed") << u"配合飼料"_s << u"配合飼料"_s << false;
    QTest::newRow("trailing blanks") << u"配合飼料  "_s << u"配合飼料"_s << false;
    QTest::newRow("other feed") << u"配合飼料"_s << u"圧ペン大麦"_s << true;
    QTest::newRow("slot emptied") << u"配合飼料"_s << QString() << true;
    QTest::newRow("slot filled") << QString() << u"配合飼料"_s << false;
  }
  void feedsDifferOnlyFromARecordedName() {
    QFETCH(QString, recorded);
    QFETCH(QString, current);
    QFETCH(bool, differ);
    PutSlot(3, recorded, 2);
    Clips clips;
    clips.Take(1);
    store().Ration[3].Name = current;
    // The amount changes from 2 to 7 in every row, including those that expect no difference, so
    // only names may count.
    store().Ration[3].Amount = 7;
    QCOMPARE(clips.FeedsDiffer(), differ);
  }

  void clearEmptiesOneClipAndClearAllEverything() {
    Clips clips = TakeClipsOneAndThree();
    clips.Clear(3);
    for (ClipKind kind : {kRequired, kSupplied, kSufficiency}) {
      QCOMPARE(ValueColumn(clips, 3, kind), QStringList(kClipValueRows, QString()));
      QCOMPARE(clips.Value(0, 1, kind).Text(), u"25.0 kg"_s);
    }
    // The labels belong to no single clip, so clearing clip 3 empties its amounts but must leave
    // "01)乾草" and clip 1's 5.0 in place.
    for (int slot = 1; slot <= kSlotCount; ++slot) QVERIFY(clips.Feed(slot, 3).IsEmpty());
    QCOMPARE(clips.Feed(1, 1).Shown(), u"5.0"_s);
    QCOMPARE(clips.Feed(1, 0).Text(), u"01)乾草"_s);

    clips.ClearAll();
    QVERIFY(clips == Clips());
    // An empty set of clips still carries the slot numbers, so the label of slot 20 falls back to
    // "20)", not to an empty text.
    QCOMPARE(clips.Feed(20, 0).Text(), u"20)"_s);
  }

  void clipboardTextInBothOrders() {
    const Clips clips = TakeClipsOneAndThree();
    // A line of clips 1 and 3 with the six other clips empty.
    const auto line = [](const QString& label, const QString& one, const QString& three) {
      // Nine columns need eight tabs: one after the label, two around the empty clip 2, and five
      // for clips 4 to 8. Lines end in a bare CR, unlike the CR LF of the clip file.
      return label + u'\t' + one + u"\t\t"_s + three + u"\t\t\t\t\t\r"_s;
    };
    const QString header = line(QString(), u"25.0 kg"_s, u"30.0 kg"_s);
    const QString values =
        line(u"DM"_s, u"97.8"_s, u"110.0"_s) + line(u"CP"_s, u"102.3"_s, u"102.3"_s) +
        line(u"DCP"_s, u"100.0"_s, u"100.0"_s) + line(u"TDN"_s, u"95.2"_s, u"95.2"_s) +
        line(u"DE"_s, u"96.0"_s, u"96.0"_s) + line(u"ME"_s, u"94.7"_s, u"94.7"_s) +
        line(u"Ca"_s, u"99.7"_s, u"99.7"_s) + line(u"P"_s, u"101.6"_s, u"101.6"_s) +
        line(u"価格"_s, u"12.2"_s, u"14.7"_s);
    // Slot 5 holds only blanks and is left out.
    const QString amounts =
        line(u"乾草"_s, u"5.0"_s, u"6.0"_s) + line(u"配合飼料"_s, u"8.125"_s, u"8.125"_s) +
        line(u"ビート"_s, QString(), QString()) + line(u"大豆粕"_s, u"0.1"_s, u"0.1"_s);

    // The flag swaps the two blocks, while the milk header stays on top and a lone CR separates
    // them. Feed names appear without their "01)" numbers, and ビート keeps its line although it has
    // no amount.
    QCOMPARE(ClipboardText(clips, kSufficiency, false), header + values + u'\r' + amounts);
    QCOMPARE(ClipboardText(clips, kSufficiency, true), header + amounts + u'\r' + values);
    QVERIFY(ClipboardText(clips, kRequired, false)
                .startsWith(header + line(u"DM"_s, u"20.46"_s, u"20.46"_s)));
  }

  void fileLayout() {
    const Clips clips = TakeClipsOneAndThree();
    const QString path = dir_->path(u"clips.rvc"_s);
    QVERIFY(SaveClipFile(path, clips));
    const QByteArray bytes = dir_->read(u"clips.rvc"_s);

    // Equal counts of LF and CR LF mean that no line ends in a bare LF.
    QCOMPARE(bytes.count('\n'), 204);
    QCOMPARE(bytes.count("\r\n"), 204);
    QVERIFY(bytes.endsWith("\r\n"));
    // Compares raw bytes, because FileLines decodes with the program's own tables and could not
    // reveal an error made alike in both directions.
    QVERIFY(bytes.contains("\"01)\x8a\xa3\x91\x90\"\r\n"));  // 乾草 in code page 932
    const QStringList lines = FileLines(bytes);
    QCOMPARE(lines.size(), 204);
    const QString emptyValues = QStringList(10, u"\"\""_s).join(u',');
    QCOMPARE(
        lines[0],
        uR"("25.0 kg","20.46","2345.7","1500.0","13.13","57.90","47.50","100.3","60.1","12.2")"_s);
    QCOMPARE(lines[1], emptyValues);
    // Value lines are grouped by kind and then by clip, so the sufficiency of clip 3 is at index 2
    // × 8 + 2 = 18.
    QCOMPARE(lines[18],
             uR"("30.0 kg","110.0","102.3","100.0","95.2","96.0","94.7","99.7","101.6","14.7")"_s);
    QCOMPARE(lines[23], emptyValues);
    // From index 24 on, each line holds a single field: 20 labels, then 20 amounts for each of the
    // 8 clips. The amount of a slot in a clip is at 44 + (clip − 1) × 20 + (slot − 1), so slot 1
    // of clip 3 is at 84.
    for (int i = 24; i < 204; ++i) QVERIFY2(!lines[i].contains(u','), qPrintable(lines[i]));
    QCOMPARE(lines.mid(24, 5), (QStringList{u"\"01)乾草\""_s, u"\"02)\""_s, u"\"03)配合飼料\""_s,
                                            u"\"04)ビート\""_s, u"\"05)   \""_s}));
    QCOMPARE(lines[43], u"\"20)大豆粕\""_s);
    // Clip 1's amounts, then the empty clip 2, then clip 3.
    QCOMPARE(lines.mid(44, 4), (QStringList{u"5"_s, u"\"\""_s, u"8.125"_s, u"\"\""_s}));
    QCOMPARE(lines[63], u"0.1"_s);
    QCOMPARE(lines.mid(64, 20), QStringList(20, u"\"\""_s));
    QCOMPARE(lines[84], u"6"_s);
    QCOMPARE(lines[203], u"\"\""_s);
  }

  // What is loaded looks as it did; amounts come back as texts and are
  // written again in quotation marks.
  void saveAndLoadRoundTrip() {
    const Clips saved = TakeClipsOneAndThree();
    const QString path = dir_->path(u"clips.rvc"_s);
    QVERIFY(SaveClipFile(path, saved));
    Clips loaded;
    QVERIFY(LoadClipFile(path, loaded));

    for (ClipKind kind : {kRequired, kSupplied, kSufficiency})
      for (int clip = 1; clip <= kClipCount; ++clip)
        QCOMPARE(ValueColumn(loaded, clip, kind), ValueColumn(saved, clip, kind));
    // Compares Shown rather than the stored entry, since an amount taken as a number is a text
    // after loading, yet both must appear as "5.0".
    for (int slot = 1; slot <= kSlotCount; ++slot)
      for (int column = 0; column < kClipFeedColumns; ++column)
        QCOMPARE(loaded.Feed(slot, column).Shown(), saved.Feed(slot, column).Shown());

    QVERIFY(SaveClipFile(path, loaded));
    const QStringList lines = FileLines(dir_->read(u"clips.rvc"_s));
    QCOMPARE(lines.mid(44, 3), (QStringList{u"\"5\""_s, u"\"\""_s, u"\"8.125\""_s}));
  }

  void loadReadsFieldsAsWritten_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::newRow("comma inside quotes")
        << 25 << u"\"01)乾草,一番\""_s << 1 << 0 << u"01)乾草,一番"_s;
    QTest::newRow("plain number in blanks") << 45 << u"  12.5  "_s << 1 << 1 << u"12.5"_s;
    QTest::newRow("no digit before the point") << 45 << u".5"_s << 1 << 1 << u"0.5"_s;
    QTest::newRow("quoted number in blanks") << 46 << u" \"7.25\" "_s << 2 << 1 << u"7.25"_s;
    QTest::newRow("empty field") << 46 << QString() << 2 << 1 << QString();
    QTest::newRow("text after the quote") << 204 << u"\"3\"kg"_s << 20 << 8 << u"3.0"_s;
  }
  void loadReadsFieldsAsWritten() {
    QFETCH(int, line);
    QFETCH(QString, field);
    QFETCH(int, slot);
    QFETCH(int, column);
    QFETCH(QString, shown);
    const QString path = dir_->write(u"in.rvc"_s, FileWith({{line, field}}));
    Clips clips;
    // The entry starts with a text so that the empty field row proves that loading overwrites it
    // with nothing instead of skipping it.
    clips.Feed(slot, column) = ClipEntry(u"before"_s);
    QVERIFY(LoadClipFile(path, clips));
    QCOMPARE(clips.Feed(slot, column).Shown(), shown);
  }

  // A file cut short keeps the fields read before the end; one that is not
  // code page 932 stores nothing.
  void failedLoads_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("firstFieldStored");
    // The second field has no quotation marks at all between its commas. It must count as an empty
    // field, so that "y" still lands in the third value.
    const QMap<int, QString> firstLine{{1, uR"("x",,"y","","","","","","","")"_s}};
    QTest::newRow("419 fields") << FileWith(firstLine, 203) << true;
    // A lead byte with nothing after it cannot be decoded. It stands at the very end, so the first
    // field stays unstored only if the whole file is decoded before any field is taken over.
    QTest::newRow("not code page 932") << FileWith(firstLine) + "\x81" << false;
    QTest::newRow("empty") << QByteArray() << false;
  }
  void failedLoads() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, firstFieldStored);
    Clips clips = TakeClipsOneAndThree();
    // Gives the last field of the file a value. The 203-line file ends just before it, so 9.5 must
    // survive, while slot 20 of clip 3 was read as empty and loses its 0.1.
    clips.Feed(20, 8) = ClipEntry(u"9.5"_s);
    QVERIFY(!LoadClipFile(dir_->write(u"in.rvc"_s, bytes), clips));
    QCOMPARE(clips.Value(0, 1, kRequired).Text(), firstFieldStored ? u"x"_s : u"25.0 kg"_s);
    QCOMPARE(clips.Value(1, 1, kRequired).IsEmpty(), firstFieldStored);
    QCOMPARE(clips.Value(2, 1, kRequired).Text(), firstFieldStored ? u"y"_s : u"2345.7"_s);
    QCOMPARE(clips.Feed(20, 8).Text(), u"9.5"_s);  // the 420th field
    QCOMPARE(clips.Feed(20, 3).Shown(), firstFieldStored ? QString() : u"0.1"_s);
    QVERIFY(!LoadClipFile(dir_->path(u"missing.rvc"_s), clips));
  }

  // A plain quotation mark inside a name would end the field early when loaded, so saving writes
  // it as ”. The name comes back with ” as well, and the amount of 3 still belongs to slot 2.
  void quotationMarkInAFeedNameKeepsTheFields() {
    PutSlot(2, u"牧草\"A\""_s, 3);
    Clips clips;
    clips.Take(1);
    const QString path = dir_->path(u"clips.rvc"_s);
    QVERIFY(SaveClipFile(path, clips));
    QCOMPARE(FileLines(dir_->read(u"clips.rvc"_s))[25], u"\"02)牧草”A”\""_s);
    Clips loaded;
    QVERIFY(LoadClipFile(path, loaded));
    QCOMPARE(loaded.Feed(2, 0).Text(), u"02)牧草”A”"_s);
    QCOMPARE(loaded.Feed(2, 1).Shown(), u"3.0"_s);
  }

  void failedSaveKeepsTheOldFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << u"missing/clips.rvc"_s;
    QTest::newRow("disk full") << u"clips.rvc"_s;
  }
  void failedSaveKeepsTheOldFile() {
    QFETCH(QString, name);
    const QString path = dir_->path(name);
    // Only the name with a folder in it has no old file. That save fails because the folder does
    // not exist, whatever the size limit.
    const bool existed = !name.contains(u'/');
    if (existed) dir_->write(name, "old");
    const Clips clips = TakeClipsOneAndThree();
    {
      // 100 bytes are less than the 204 lines need but more than the three bytes of the old file,
      // which was written before the limit applied. The enclosing block ends the limit before the
      // results are checked.
      const FileSizeLimit limit(100);
      QVERIFY(!SaveClipFile(path, clips));
    }
    QCOMPARE(QFile::exists(path), existed);
    if (existed) QCOMPARE(dir_->read(name), QByteArray("old"));
  }
};

// Starts the tests with a QCoreApplication, so they run without a display.
QTEST_GUILESS_MAIN(TestClipFile)
#include "tst_clipfile.moc"
