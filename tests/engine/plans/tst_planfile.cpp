// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFileInfo>
#include <QtTest>
#include <bit>
#include <optional>

#include "core/Cp932.h"
#include "core/Store.h"
#include "core/Text.h"
#include "plans/PlanFile.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

// Checks the plan file functions on files in a temporary folder: byte layout, round trips through
// the shared store, missing or cut files and failed writes. A typical test fills the store with a
// sample ration, writes or deletes a plan, then compares raw bytes or resets the store and reads
// the plan back. Expected rations are kept as text lines taken before the reset, because they are
// built from what the store holds at that moment. This operator and toString let QCOMPARE compare
// and print cows; equality is exact, so rounding to a single counts as a difference.
bool operator==(const CowState& a, const CowState& b) {
  return a.BW == b.BW && a.San == b.San && a.Milk == b.Milk && a.Fat == b.Fat && a.DG == b.DG &&
         a.Nin == b.Nin;
}

// QCOMPARE prints this on a mismatch and frees the string. Seventeen digits for a double and nine
// for a single make even a difference in the last bit visible.
char* toString(const CowState& c) {
  return QTest::toString(u"BW %1 San %2 Milk %3 Fat %4 DG %5 Nin %6"_s.arg(c.BW, 0, 'g', 17)
                             .arg(c.San, 0, 'g', 17)
                             .arg(c.Milk, 0, 'g', 17)
                             .arg(c.Fat, 0, 'g', 17)
                             .arg(c.DG, 0, 'g', 9)
                             .arg(c.Nin));
}

namespace {

// A plan is a header record and one record per slot: 21 records of 90 bytes, 1890 bytes in all.
constexpr qsizetype kPlanBlockSize = kRecordsPerPlan * kPlanRecordSize;
// The cow of an empty plan is not all zeros, so a test for emptiness cannot just look for zero
// bytes.
const CowState kEmptyPlanCow{600, 3, 0, 3, 0, 0};
const QString kFileError = u"ファイルエラーです。"_s;

// Plans count from 1 and lie end to end from the first byte: plan 1 starts at 0, plan 2 at 1890,
// plan 300 at 565110.
qsizetype PlanOffset(int plan) { return (plan - 1) * kPlanBlockSize; }

// When the file ends inside the plan, mid() returns the bytes that are there, so the block comes
// out short.
QByteArray PlanBlock(const QByteArray& file, int plan) {
  return file.mid(PlanOffset(plan), kPlanBlockSize);
}

// Cuts the plan out of its own copy, leaving the caller's bytes whole. Equal results before and
// after an operation mean no other plan changed.
QByteArray OutsidePlan(QByteArray file, int plan) {
  return file.remove(PlanOffset(plan), kPlanBlockSize);
}

// Bytes that no plan record ever holds in this order.
QByteArray Pattern(qsizetype size) {
  // The values start 7, 38, 69 and repeat after 251 bytes. Neither 90 nor 1890 is a multiple of
  // 251, so data shifted by one record or one plan does not match.
  QByteArray bytes(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) bytes[i] = char((i * 31 + 7) % 251);
  return bytes;
}

QByteArray LittleEndianSingle(float value) {
  // Shifting the bits puts the low byte first whatever the machine's own byte order: 0.5f is
  // 0x3f000000 and gives 00 00 00 3f.
  const auto bits = std::bit_cast<quint32>(value);
  QByteArray bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += char(bits >> shift);
  return bytes;
}

// A slot name as a read gives it back: padded with blanks to the field width.
QString PaddedName(const QString& name) {
  // The width counts CP932 bytes, not characters: 乾草1 has 3 characters but 5 bytes, so it gets 29
  // blanks to reach 34.
  return name + QString(kPlanTextWidth - EncodeCp932(name).size(), u' ');
}

// A slot and its price row in one line, every single to its last bit.
QString Describe(const RationSlot& slot, const PriceRow& price) {
  QStringList parts{slot.Name};
  // The price is included although the file does not store it, so these lines also check the value
  // a read derives.
  for (int c = kDM; c <= kPrice; ++c) parts << QString::number(slot.Values[c], 'g', 9);
  for (float value : {slot.Amount, price.PackSize, price.PackPrice})
    parts << QString::number(value, 'g', 9);
  return parts.join(u'|');
}

QStringList DescribeRation() {
  QStringList described;
  // Slots count from 1 and list entries from 0, so slot 5 is entry 4.
  for (int s = 1; s <= kSlotCount; ++s)
    described << Describe(store().Ration[s], store().PriceTable[s]);
  return described;
}

// How an empty ration reads back: blank names as stored, all numbers 0.
QStringList EmptyRationAsRead() {
  RationSlot blank;
  blank.Name = QString(kPlanTextWidth, u' ');
  return QStringList(kSlotCount, Describe(blank, PriceRow{}));
}

// Fat alone changes on its way through the file: 652.5, 4 and 35.5 are exact as singles, 3.8 is
// not, and DG is given as a single already.
const CowState kSampleCow{652.5, 4, 35.5, 3.8, 0.7f, 1};
// The sample cow after passing through the file's singles.
const CowState kSampleCowAsRead{652.5, 4, 35.5, double(3.8f), 0.7f, 1};

// Mixes two-byte and one-byte characters, so padding by character count would show: 乾草1 has 3
// characters and ｺｰﾝ 2 has 5, yet both take 5 bytes.
QString SampleName(int slot) { return slot % 2 ? u"乾草%1"_s.arg(slot) : u"ｺｰﾝ %1"_s.arg(slot); }

// The sample cow and 20 distinct slots; every price row works out at 10.5 yen
// a kg per slot number, while Values[12] holds a price no read derives.
void FillSampleRation() {
  Store& s = store();
  s.CurrentCow = kSampleCow;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    RationSlot& r = s.Ration[slot];
    r.Name = SampleName(slot);
    // Eighths, like the quarters of Amount, are exact in a single and come back bit for bit; slot
    // 3 holds 3.625 at c = 5.
    for (int c = kDM; c <= kNDF; ++c) r.Values[c] = slot + c / 8.0f;
    r.Values[kPrice] = 999;
    r.Amount = slot * 0.25f;
    // Slot 3 costs 63 for 2 kg, which is 31.5 a kg; the rounding to one decimal leaves such prices
    // as they are.
    s.PriceTable[slot] = {2, 21.0f * slot};
  }
  // Set so that a test can see whether an operation clears it.
  s.RationChanged = 1;
}

// The sample ration as a read gives it back.
QStringList SampleRationAsRead() {
  // Must run before ResetStore: it copies the slots now in the store and replaces only what a read
  // changes, the name's padding and the price.
  QStringList described;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    RationSlot r = store().Ration[slot];
    r.Name = PaddedName(SampleName(slot));
    r.Values[kPrice] = 10.5f * slot;
    described << Describe(r, store().PriceTable[slot]);
  }
  return described;
}

}  // namespace

// Qt Test runs each private slot as a test, once per row if a slot of the same name ending in
// _data supplies rows. init runs before each of these runs, so none inherits another's store.
class TestPlanFile : public QObject {
  Q_OBJECT

 private:
  // Not owned here: init sets it and nothing in the class deletes it.
  ScriptedPlatform* platform_ = nullptr;

  // The count comes first because first() needs a non-empty list. A failed QCOMPARE leaves this
  // helper only; the calling test is marked as failed but runs on.
  void VerifyOneFileError() {
    QCOMPARE(platform_->messages.size(), 1);
    const ScriptedPlatform::Message& m = platform_->messages.first();
    QCOMPARE(m.text, kFileError);
    QCOMPARE(m.title, u"Ruvo Win"_s);
    QCOMPARE(m.buttons, MsgButtons::Ok);
    QCOMPARE(m.icon, MsgIcon::None);
  }

 private slots:
  void init() {
    ResetStore();
    platform_ = &InstallScriptedPlatform();
  }

  void createdFileHoldsEmptyPlans_data() {
    QTest::addColumn<int>("plan");
    QTest::newRow("first") << 1;
    QTest::newRow("last") << 300;
  }
  void createdFileHoldsEmptyPlans() {
    QFETCH(int, plan);
    TempDir dir;
    const QString path = dir.path(u"new.rvp"_s);
    QVERIFY(CreatePlanFile(path));
    // 300 plans × 21 records × 90 bytes, written as a literal so that a wrong size constant cannot
    // hide.
    QCOMPARE(QFileInfo(path).size(), 567000);
    QCOMPARE(ReadPlanTitles(path), QStringList(kPlanCount, QString()));

    // With a full store beforehand, the empty cow and ration found below can only come from the
    // read.
    FillSampleRation();
    QVERIFY(ReadPlan(path, plan).ok);
    QCOMPARE(store().CurrentCow, kEmptyPlanCow);
    QCOMPARE(DescribeRation(), EmptyRationAsRead());
    QCOMPARE(store().RationChanged, 0);
  }

  // Compares with bytes spelled out by hand, because a round trip would not notice a mistake made
  // alike in writing and reading. Only the first and last slots are filled, which fixes both ends
  // of the plan.
  void writtenPlanHasTheRecordLayout() {
    TempDir dir;
    const QString path = dir.path(u"plans.rvp"_s);
    QVERIFY(CreatePlanFile(path));
    Store& s = store();
    s.CurrentCow = {650, 2, 30, 3.5, 0.5f, 1};
    s.Ration[1].Name = u"乾草"_s;
    for (int c = kDM; c <= kNDF; ++c) s.Ration[1].Values[c] = c;
    s.Ration[1].Amount = 12.5f;
    s.PriceTable[1] = {20, 1000};
    s.Ration[20].Name = u"ｺｰﾝ"_s;
    s.PriceTable[20].PackPrice = 0.25f;
    QVERIFY(WritePlan(path, 2, u"夏期"_s).ok);

    const QByteArray zeros(4, '\0');
    // The title takes 34 bytes, then come BW, San, Milk, Fat, DG and Nin as singles, and eight
    // zero singles fill the record to 90. BW 650 is 0x44228000, stored as 00 80 22 44.
    const QByteArray header = QByteArray::fromHex("89c48afa") + QByteArray(30, ' ') +
                              QByteArray::fromHex(
                                  "00802244 00000040 0000f041 00006040"
                                  "0000003f 0000803f") +
                              zeros.repeated(8);
    // After the name come the values from kDM to kNDF, then Amount, PackSize and PackPrice: 34 +
    // 14 × 4 = 90 bytes. The price per kg has no place in the record.
    const QByteArray slot1 = QByteArray::fromHex("8aa39190") + QByteArray(30, ' ') +
                             QByteArray::fromHex(
                                 "0000803f 00000040 00004040 00008040 0000a040"
                                 "0000c040 0000e040 00000041 00001041 00002041"
                                 "00003041 00004841 0000a041 00007a44");
    const QByteArray blankSlot = QByteArray(34, ' ') + zeros.repeated(14);
    // Half-width katakana take one byte each, so three bytes of name leave 31 blanks. The 0.25 is
    // PackPrice, the last single of the plan.
    const QByteArray slot20 = QByteArray::fromHex("bab0dd") + QByteArray(31, ' ') +
                              zeros.repeated(13) + QByteArray::fromHex("0000803e");
    QCOMPARE(PlanBlock(dir.read(u"plans.rvp"_s), 2),
             header + slot1 + blankSlot.repeated(18) + slot20);
  }

  void writeAndDeleteTouchOnlyTheirPlan_data() {
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<int>("plan");
    QTest::newRow("write plan 1, records 1..21") << false << 1;
    // Plan 300 starts at record 299 × 21 + 1 = 6280.
    QTest::newRow("write plan 300, records 6280..6300") << false << 300;
    QTest::newRow("delete plan 150") << true << 150;
  }
  // Runs the same operation on a file of pattern bytes and on a freshly created one. Equal blocks
  // afterwards mean that every byte of the plan is rewritten, with nothing left of the old
  // content.
  void writeAndDeleteTouchOnlyTheirPlan() {
    QFETCH(bool, deleting);
    QFETCH(int, plan);
    TempDir dir;
    const QByteArray before = Pattern(kPlanFileSize);
    const QString path = dir.write(u"plans.rvp"_s, before);
    const QString reference = dir.path(u"reference.rvp"_s);
    QVERIFY(CreatePlanFile(reference));
    FillSampleRation();
    if (deleting) {
      QVERIFY(DeletePlan(path, plan));
      QVERIFY(DeletePlan(reference, plan));
    } else {
      QVERIFY(WritePlan(path, plan, u"夏期"_s).ok);
      QVERIFY(WritePlan(reference, plan, u"夏期"_s).ok);
    }

    const QByteArray after = dir.read(u"plans.rvp"_s);
    QCOMPARE(after.size(), kPlanFileSize);
    QVERIFY(OutsidePlan(after, plan) == OutsidePlan(before, plan));
    QVERIFY(PlanBlock(after, plan) == PlanBlock(dir.read(u"reference.rvp"_s), plan));
  }

  void writeThenReadRestoresCowAndRation() {
    TempDir dir;
    const QString path = dir.path(u"plans.rvp"_s);
    QVERIFY(CreatePlanFile(path));
    FillSampleRation();
    const QStringList expectedRation = SampleRationAsRead();

    // The blanks after the title are dropped both in the window title and in the list.
    const PlanOutcome written = WritePlan(path, 5, u"夏期  "_s);
    QVERIFY(written.ok);
    QCOMPARE(written.mainWindowTitle, u"乳牛飼料計算     ( 5) 夏期"_s);
    QCOMPARE(store().RationChanged, 0);
    QCOMPARE(ReadPlanTitles(path).at(4), u"夏期"_s);

    ResetStore();
    // Differs from the stored cow, so the checks below show that a read fills CurrentCow and
    // leaves the default alone.
    store().Settings.DefaultCow = {500, 1, 10, 3.5, 0, 0};
    store().RationChanged = 1;
    const PlanOutcome read = ReadPlan(path, 5);
    QVERIFY(read.ok);
    QCOMPARE(read.mainWindowTitle, u"乳牛飼料計算     ( 5) 夏期"_s);
    QCOMPARE(store().CurrentCow, kSampleCowAsRead);
    QCOMPARE(DescribeRation(), expectedRation);
    QCOMPARE(store().RationChanged, 0);
    QCOMPARE(store().Settings.DefaultCow, (CowState{500, 1, 10, 3.5, 0, 0}));
    QVERIFY(platform_->messages.isEmpty());
  }

  void pricePerKgDerivedFromPriceRow_data() {
    QTest::addColumn<float>("packSize");
    QTest::addColumn<float>("packPrice");
    QTest::addColumn<float>("perKg");
    QTest::newRow("no package size") << 0.0f << 500.0f << 0.0f;
    QTest::newRow("negative package size") << -2.0f << 100.0f << 0.0f;
    QTest::newRow("20 kg for 1000 yen") << 20.0f << 1000.0f << 50.0f;
    QTest::newRow("3 kg for 100 yen") << 3.0f << 100.0f << 33.3f;
    // One decimal, with ties going to the even digit: 1 / 4 = 0.25 gives 0.2, while 3 / 4 = 0.75
    // gives 0.8.
    QTest::newRow("halfway down to even") << 4.0f << 1.0f << 0.2f;
    QTest::newRow("halfway up to even") << 4.0f << 3.0f << 0.8f;
  }
  void pricePerKgDerivedFromPriceRow() {
    QFETCH(float, packSize);
    QFETCH(float, packPrice);
    QFETCH(float, perKg);
    TempDir dir;
    const QString path = dir.path(u"plans.rvp"_s);
    store().Ration[1].Values[kPrice] = 999;
    store().PriceTable[1] = {packSize, packPrice};
    QVERIFY(WritePlan(path, 1, u"価格"_s).ok);
    // Put back before the read, so the expected price cannot be a leftover of the write.
    store().Ration[1].Values[kPrice] = 999;
    QVERIFY(ReadPlan(path, 1).ok);
    QCOMPARE(store().Ration[1].Values[kPrice], perKg);
  }

  // A blank entry in the list does not prove that a plan is empty: the cow and ration stored under
  // an empty title still read back in full.
  void emptyTitleListsBlankButReadsFully() {
    TempDir dir;
    const QString path = dir.path(u"plans.rvp"_s);
    FillSampleRation();
    const QStringList expectedRation = SampleRationAsRead();
    QVERIFY(WritePlan(path, 4, QString()).ok);
    QCOMPARE(ReadPlanTitles(path).at(3), QString());

    ResetStore();
    QVERIFY(ReadPlan(path, 4).ok);
    QCOMPARE(store().CurrentCow, kSampleCowAsRead);
    QCOMPARE(DescribeRation(), expectedRation);
  }

  // Deleting writes the store's current cow with a blank title and an empty ration, but leaves the
  // store itself as it was, RationChanged included.
  void deleteStoresTheCowOfTheMomentAndAnEmptyRation() {
    TempDir dir;
    const QString path = dir.path(u"plans.rvp"_s);
    FillSampleRation();
    QVERIFY(WritePlan(path, 9, u"冬期"_s).ok);
    const CowState cowAtDeletion{500, 2, 20, 4, 0.25f, 0};
    store().CurrentCow = cowAtDeletion;
    store().RationChanged = 1;
    const QStringList rationAtDeletion = DescribeRation();

    QVERIFY(DeletePlan(path, 9));
    QCOMPARE(store().CurrentCow, cowAtDeletion);
    QCOMPARE(DescribeRation(), rationAtDeletion);
    QCOMPARE(store().RationChanged, 1);
    QCOMPARE(ReadPlanTitles(path).at(8), QString());

    FillSampleRation();
    QVERIFY(ReadPlan(path, 9).ok);
    QCOMPARE(store().CurrentCow, cowAtDeletion);
    QCOMPARE(DescribeRation(), EmptyRationAsRead());
    QVERIFY(platform_->messages.isEmpty());
  }

  void unreadableHeaderChangesNothing_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("missing file") << false;
    QTest::newRow("file cut inside the header") << true;
  }
  // A read that cannot get the whole header reports one error and gives no window title. Cow,
  // ration and RationChanged keep their values.
  void unreadableHeaderChangesNothing() {
    QFETCH(bool, fileExists);
    TempDir dir;
    const QString path = dir.path(u"plans.rvp"_s);
    FillSampleRation();
    if (fileExists) {
      QVERIFY(WritePlan(path, 2, u"冬期"_s).ok);
      // Byte 45 of the header lies inside Milk, so the title is complete in the file but the
      // record is not.
      dir.write(u"plans.rvp"_s, dir.read(u"plans.rvp"_s).left(PlanOffset(2) + 45));
      // Makes the store differ from the file, so a partly applied header would be noticed. The
      // write also cleared RationChanged, hence the next line.
      store().CurrentCow.BW = 700;
      store().RationChanged = 1;
    }
    const CowState cow = store().CurrentCow;
    const QStringList ration = DescribeRation();

    const PlanOutcome outcome = ReadPlan(path, 2);
    QVERIFY(!outcome.ok);
    QVERIFY(!outcome.mainWindowTitle);
    VerifyOneFileError();
    QCOMPARE(store().CurrentCow, cow);
    QCOMPARE(DescribeRation(), ration);
    QCOMPARE(store().RationChanged, 1);

    // Listing the titles is quiet: it adds no message, does not create a missing file, and shows
    // plan 2 as blank because its record is cut.
    QCOMPARE(ReadPlanTitles(path), QStringList(kPlanCount, QString()));
    QCOMPARE(QFileInfo::exists(path), fileExists);
    QCOMPARE(platform_->messages.size(), 1);
  }

  void writeOrDeleteCreatesAMissingFile_data() {
    QTest::addColumn<bool>("deleting");
    QTest::newRow("write") << false;
    QTest::newRow("delete") << true;
  }
  void writeOrDeleteCreatesAMissingFile() {
    QFETCH(bool, deleting);
    TempDir dir;
    const QString path = dir.path(u"plans.rvp"_s);
    const QString reference = dir.path(u"reference.rvp"_s);
    QVERIFY(CreatePlanFile(reference));
    FillSampleRation();
    QVERIFY(deleting ? DeletePlan(path, 7) : WritePlan(path, 7, u"夏期"_s).ok);

    const QByteArray created = dir.read(u"plans.rvp"_s);
    QCOMPARE(created.size(), kPlanFileSize);
    QVERIFY(OutsidePlan(created, 7) == OutsidePlan(dir.read(u"reference.rvp"_s), 7));
    QVERIFY(ReadPlan(path, 7).ok);
    // Holds for both rows, since a delete stores the cow of the moment too.
    QCOMPARE(store().CurrentCow, kSampleCowAsRead);
  }

  // A short file grows only as far as the written plan, 4 × 1890 = 7560 bytes, whereas a missing
  // file is created at full size.
  void writeExtendsAShortFileWithEmptyPlans() {
    TempDir dir;
    const QString reference = dir.path(u"reference.rvp"_s);
    QVERIFY(CreatePlanFile(reference));
    const QByteArray emptyPlan = PlanBlock(dir.read(u"reference.rvp"_s), 1);
    // Plan 1 whole, then the first 100 bytes of plan 2.
    const QByteArray before = Pattern(kPlanBlockSize + 100);
    const QString path = dir.write(u"plans.rvp"_s, before);
    FillSampleRation();
    const QStringList expectedRation = SampleRationAsRead();
    QVERIFY(WritePlan(path, 4, u"夏期"_s).ok);

    const QByteArray after = dir.read(u"plans.rvp"_s);
    QCOMPARE(after.size(), 4 * kPlanBlockSize);
    QVERIFY(after.startsWith(before));
    // The started plan 2 is filled with zero bytes from 1990 to 3780; plan 3, which was wholly
    // absent, becomes a proper empty plan.
    QVERIFY(after.mid(before.size(), kPlanBlockSize - 100) ==
            QByteArray(kPlanBlockSize - 100, '\0'));
    QVERIFY(PlanBlock(after, 3) == emptyPlan);
    ResetStore();
    QVERIFY(ReadPlan(path, 4).ok);
    QCOMPARE(DescribeRation(), expectedRation);
  }

  // A read takes over each record as it goes: header and slots 1 to 4 arrive, slot 5 and later
  // keep their old content. RationChanged stays 1 because the read did not finish.
  void cutFileKeepsWhatWasReadBeforeTheCut() {
    TempDir dir;
    const QString path = dir.path(u"plans.rvp"_s);
    FillSampleRation();
    QVERIFY(WritePlan(path, 2, u"冬期"_s).ok);
    const QStringList sampleAsRead = SampleRationAsRead();
    // Cut in the middle of plan 2's slot 5 record.
    dir.write(u"plans.rvp"_s,
              dir.read(u"plans.rvp"_s).left(PlanOffset(2) + 5 * kPlanRecordSize + 45));

    ResetStore();
    store().RationChanged = 1;
    for (int slot = 1; slot <= kSlotCount; ++slot) store().Ration[slot].Name = u"旧"_s;
    const QStringList before = DescribeRation();
    const PlanOutcome outcome = ReadPlan(path, 2);
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.mainWindowTitle, u"乳牛飼料計算     ( 2) 冬期"_s);
    VerifyOneFileError();
    QCOMPARE(store().CurrentCow, kSampleCowAsRead);
    QCOMPARE(DescribeRation(), sampleAsRead.mid(0, 4) + before.mid(4));
    QCOMPARE(store().RationChanged, 1);

    const QStringList titles = ReadPlanTitles(path);
    QCOMPARE(titles.at(1), u"冬期"_s);
    QCOMPARE(titles.at(2), QString());
  }

  void failedWriteKeepsTheOldFile_data() {
    QTest::addColumn<bool>("pathIsFolder");
    QTest::newRow("path is a folder") << true;
    QTest::newRow("file system refuses the bytes") << false;
  }
  // Both operations must fail with one message each and leave file and store untouched.
  void failedWriteKeepsTheOldFile() {
    QFETCH(bool, pathIsFolder);
    TempDir dir;
    const QString path = dir.path(u"plans.rvp"_s);
    if (pathIsFolder)
      QVERIFY(QDir().mkdir(path));
    else
      QVERIFY(CreatePlanFile(path));
    const QByteArray before = dir.read(u"plans.rvp"_s);
    FillSampleRation();

    PlanOutcome written;
    // Starts as true so that the false expected below has to come from DeletePlan.
    bool deleted = true;
    {
      std::optional<FileSizeLimit> limit;
      // Plan 1 ends at byte 1890, far below this limit, so the failure expected here arises only
      // if more than that plan is written. The optional ends with the block and lifts the limit
      // before the checks.
      if (!pathIsFolder) limit.emplace(100000);
      written = WritePlan(path, 1, u"夏期"_s);
      // Must stand before the delete, which adds a second message.
      VerifyOneFileError();
      deleted = DeletePlan(path, 1);
    }
    QVERIFY(!written.ok);
    QVERIFY(!written.mainWindowTitle);
    QVERIFY(!deleted);
    QCOMPARE(platform_->messages.size(), 2);
    QCOMPARE(platform_->messages.last().text, kFileError);
    QCOMPARE(store().RationChanged, 1);
    QCOMPARE(QFileInfo(path).isDir(), pathIsFolder);
    QVERIFY(dir.read(u"plans.rvp"_s) == before);
  }

  void longTextCutOnCharacterBoundary_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("listed");
    // A and 16 double-byte characters make 33 bytes; a 17th would need bytes 34 and 35, so it is
    // left out whole and one blank fills the field.
    QTest::newRow("double-byte character across byte 34")
        << u"A"_s + QString(20, u'夏') << u"A"_s + QString(16, u'夏');
    QTest::newRow("double-byte characters filling 34 bytes")
        << QString(20, u'夏') << QString(17, u'夏');
    QTest::newRow("single-byte characters") << QString(40, u'x') << QString(34, u'x');
  }
  void longTextCutOnCharacterBoundary() {
    QFETCH(QString, title);
    QFETCH(QString, listed);
    TempDir dir;
    const QString path = dir.path(u"plans.rvp"_s);
    QVERIFY(WritePlan(path, 3, title).ok);
    QCOMPARE(ReadPlanTitles(path).at(2), listed);
    QCOMPARE(dir.read(u"plans.rvp"_s).size(), kPlanFileSize);
  }

  void ninReadAsWholeNumber_data() {
    QTest::addColumn<float>("stored");
    QTest::addColumn<int>("nin");
    QTest::newRow("below half") << 0.4f << 0;
    QTest::newRow("above half") << 0.6f << 1;
    QTest::newRow("half to even 0") << 0.5f << 0;
    QTest::newRow("half to even 2") << 1.5f << 2;
    QTest::newRow("beyond 16 bits") << 1e9f << 0;
  }
  // Ties round to the even number, so 0.5 gives 0 and 1.5 gives 2; a value too large for 16 bits
  // reads as 0 without failing the read.
  void ninReadAsWholeNumber() {
    QFETCH(float, stored);
    QFETCH(int, nin);
    TempDir dir;
    QVERIFY(CreatePlanFile(dir.path(u"plans.rvp"_s)));
    // Nin of plan 1 sits at byte 54, after the 34 bytes of title and five singles. Replacing four
    // bytes by four keeps the file's length.
    const QString path = dir.write(
        u"plans.rvp"_s, dir.read(u"plans.rvp"_s).replace(54, 4, LittleEndianSingle(stored)));
    QVERIFY(ReadPlan(path, 1).ok);
    QCOMPARE(store().CurrentCow.Nin, nin);
  }
};

QTEST_GUILESS_MAIN(TestPlanFile)
#include "tst_planfile.moc"
