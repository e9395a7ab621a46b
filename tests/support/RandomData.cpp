// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RandomData.h"

#include <cmath>
#include <cstring>

#include "core/Cp932.h"

// Builds feeds and cows from one seeded generator, with Int and Chance as the basic draws and Name
// and Value on top of them. Each draw advances the same generator, so adding, removing or
// reordering one changes what later calls return for the same seed. Int adds 1 to `high` because
// the generator's upper bound is exclusive.
int RandomData::Int(int low, int high) { return static_cast<int>(rng_.bounded(low, high + 1)); }

bool RandomData::Chance(double probability) { return rng_.generateDouble() < probability; }

// Characters from the ranges a feed name is made of: ASCII without the
// quotation mark, half-width katakana, kana, full-width forms and kanji.
QString RandomData::Name(int maxBytes) {
  static const QString kPool = QStringLiteral(
      u"abcXYZ019 ,.-()/%&'+ｱｲｳｶﾞﾊﾟｰ｡あいうゑをんアイウヴヶー"
      u"０１９ＡＺ（）、。・＃牛乳飼料配合乾草大豆粕圧扁麦綿実々〆");
  QString name;
  const int length = Int(1, 34);
  for (int i = 0; i < length; ++i) {
    const QChar c = kPool[Int(0, static_cast<int>(kPool.size()) - 1)];
    // The limit counts encoded bytes, not characters: with 33 of 34 bytes used, a two-byte kanji
    // would make 35 and ends the name there.
    if (EncodeCp932(name + c).size() > maxBytes) break;
    name += c;
  }
  while (name.endsWith(u' ')) name.chop(1);
  return name;
}

float RandomData::Value(float limit) {
  if (Chance(0.2)) {
    // Any single of the range, through its bits.
    float value;
    // Clearing the top bit leaves no negative numbers. NaN fails both comparisons and infinity
    // exceeds the limit, so they are drawn again.
    do {
      const quint32 bits = rng_.generate() & 0x7fffffffu;
      std::memcpy(&value, &bits, sizeof value);
    } while (!(value >= 0 && value <= limit));
    return value;
  }
  // With 2 decimals and a limit of 110, a draw of 0.12345 gives 1357.95, cut down to 1357 and
  // stored as 13.57.
  const int decimals = Int(0, 3);
  const double scale = std::pow(10.0, decimals);
  return static_cast<float>(std::floor(rng_.generateDouble() * limit * scale) / scale);
}

FeedRecord RandomData::Feed() {
  FeedRecord feed;
  feed.Name = Name(34);
  if (feed.Name.isEmpty()) feed.Name = QStringLiteral(u"飼料");
  for (int c = kDM; c <= kPrice; ++c) feed.Values[c] = Value(c == kPrice ? 100000 : 110);
  while (!(*feed.Values[kDM] > 0)) feed.Values[kDM] = Value(100);
  return feed;
}

CowState RandomData::Cow() {
  CowState cow;
  cow.BW = Int(1, 800);
  cow.San = Int(0, 9);
  cow.Milk = Int(0, 800) / 10.0;
  cow.Fat = Int(0, 99) / 10.0;
  cow.DG = Chance(0.5) ? 0.0f : Int(-20, 20) / 10.0f;
  cow.Nin = Chance(0.5) ? 1 : 0;
  return cow;
}
