// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "clips/ClipFile.h"
#include "core/Store.h"
#include "core/Text.h"
#include "feeds/FeedFile.h"
#include "nutrition/Calculation.h"
#include "plans/PlanFile.h"
#include "support/RandomData.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kRounds = 40;

// Fills the ration with random feeds, amounts and prices; some slots stay
// empty.
void RandomRation(RandomData& random) {
  Store& s = store();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    s.Ration[slot].Clear();
    s.PriceTable[slot] = {};
    if (random.Chance(0.3)) continue;
    const FeedRecord feed = random.Feed();
    s.Ration[slot].Name = feed.Name;
    for (int c = kDM; c <= kPrice; ++c) s.Ration[slot].Values[c] = *feed.Values[c];
    s.Ration[slot].Amount = random.Chance(0.2) ? 0.0f : random.Value(100);
    s.PriceTable[slot] = {random.Value(1000), random.Value(100000)};
  }
}

// What the two grids of the clip window show.
QStringList ShownClips(const Clips& clips) {
  QStringList shown;
  for (int kind = kRequired; kind <= kSufficiency; ++kind)
    for (int clip = 1; clip <= kClipCount; ++clip)
      for (int row = 0; row < kClipValueRows; ++row)
        shown << clips.Value(row, clip, static_cast<ClipKind>(kind)).Text();
  for (int slot = 1; slot <= kSlotCount; ++slot)
    for (int column = 0; column < kClipFeedColumns; ++column)
      shown << clips.Feed(slot, column).Shown();
  return shown;
}

}  // namespace

// Whatever the program holds comes back the same from its files.
class TestFileRoundTrips : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    ResetStore();
    InstallScriptedPlatform();
  }

  // A library with gaps is saved without them: the feeds come back in code
  // order, each with its name and its singles bit for bit.
  void feedLibrary() {
    RandomData random(7);
    TempDir dir;
    store().CurrentFoodFile = dir.path(u"Food.rvf"_s);
    for (int round = 0; round < kRounds; ++round) {
      FeedLibrary written{};
      QList<FeedRecord> kept;
      for (int code = 1; code <= kFeedCount; ++code) {
        if (!random.Chance(round % 2 ? 0.9 : 0.2)) continue;
        written[code] = random.Feed();
        kept.append(written[code]);
      }
      store().FeedTable = written;
      QCOMPARE(SaveFeedFile(), FeedFileSave::Written);
      store().FeedTable = {};
      QVERIFY(LoadFeedFile());
      for (int code = 1; code <= kFeedCount; ++code) {
        const FeedRecord& loaded = store().FeedTable[code];
        if (code > kept.size()) {
          QVERIFY2(loaded.IsFree(), qPrintable(u"code %1"_s.arg(code)));
          continue;
        }
        QCOMPARE(loaded.Name, kept[code - 1].Name);
        for (int c = kDM; c <= kPrice; ++c) QCOMPARE(loaded.Values[c], kept[code - 1].Values[c]);
      }
    }
  }

  // A plan gives back the cow, the 20 slots with their amounts and the
  // package prices; the price per kg follows from the package.
  void plan() {
    RandomData random(11);
    TempDir dir;
    const QString path = dir.path(u"Sekkei.rvp"_s);
    QVERIFY(CreatePlanFile(path));
    Store& s = store();
    for (int round = 0; round < kRounds; ++round) {
      const int n = random.Int(1, kPlanCount);
      const QString title = random.Name(32);
      s.CurrentCow = random.Cow();
      RandomRation(random);
      const CowState cow = s.CurrentCow;
      const auto ration = s.Ration;
      const auto prices = s.PriceTable;
      QVERIFY(WritePlan(path, n, title).ok);

      s.CurrentCow = {};
      for (RationSlot& slot : s.Ration) slot.Clear();
      s.PriceTable = {};
      QVERIFY(ReadPlan(path, n).ok);
      QCOMPARE(ReadPlanTitles(path)[n - 1], title);
      QCOMPARE(float(s.CurrentCow.BW), float(cow.BW));
      QCOMPARE(float(s.CurrentCow.San), float(cow.San));
      QCOMPARE(float(s.CurrentCow.Milk), float(cow.Milk));
      QCOMPARE(float(s.CurrentCow.Fat), float(cow.Fat));
      QCOMPARE(s.CurrentCow.DG, cow.DG);
      QCOMPARE(s.CurrentCow.Nin, cow.Nin);
      for (int slot = 1; slot <= kSlotCount; ++slot) {
        QCOMPARE(RightTrimBlanks(s.Ration[slot].Name), ration[slot].Name);
        for (int c = kDM; c <= kNDF; ++c)
          QCOMPARE(s.Ration[slot].Values[c], ration[slot].Values[c]);
        QCOMPARE(s.Ration[slot].Amount, ration[slot].Amount);
        QCOMPARE(s.PriceTable[slot].PackSize, prices[slot].PackSize);
        QCOMPARE(s.PriceTable[slot].PackPrice, prices[slot].PackPrice);
      }
    }
  }

  // Clips taken, cleared and taken again in any order show the same grids
  // after a save and a load.
  void clips() {
    RandomData random(13);
    TempDir dir;
    const QString path = dir.path(u"clips.rvc"_s);
    for (int round = 0; round < kRounds; ++round) {
      Clips clips;
      for (int step = random.Int(0, 12); step > 0; --step) {
        store().CurrentCow = random.Cow();
        if (random.Chance(0.5)) RandomRation(random);
        Recalculate();
        const int clip = random.Int(1, kClipCount);
        if (random.Chance(0.2)) {
          clips.Clear(clip);
        } else {
          clips.Take(clip);
        }
      }
      QVERIFY(SaveClipFile(path, clips));
      Clips loaded;
      loaded.Take(1);  // something to be replaced
      QVERIFY(LoadClipFile(path, loaded));
      QCOMPARE(ShownClips(loaded), ShownClips(clips));
    }
  }
};

QTEST_GUILESS_MAIN(TestFileRoundTrips)
#include "tst_fileroundtrips.moc"
