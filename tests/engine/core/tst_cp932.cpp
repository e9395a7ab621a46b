// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 932 against ICU: every single byte, every pair of bytes and every
// character, decoded and encoded by the program's tables and by ICU's
// "windows-31j" converter (a new one for each sequence, so that its error
// flag tells of that sequence alone), with the program's own exceptions:
//   - the single bytes 0x80, 0xA0, 0xFD, 0xFE and 0xFF read as U+0080 and
//     U+F8F0 to U+F8F3 and are written back as those bytes;
//   - the JIS forms typed by Japanese input (U+301C, U+2016, U+2212, U+00A2,
//     U+00A3, U+00AC, U+2014) are written as their Microsoft forms;
//   - a character code page 932 cannot hold is written as "?".

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <map>
#include <vector>

#include "core/Cp932.h"

using namespace Qt::StringLiterals;

namespace {

constexpr char kCodecName[] = "windows-31j";
constexpr auto kStateless = QStringConverter::Flag::Stateless;

struct Conversion {
  QString text;
  QByteArray bytes;
  bool ok = true;
  bool operator==(const Conversion&) const = default;
};

char* toString(const Conversion& c) {
  QString shown = QString::fromLatin1(c.bytes.toHex(' ')) + u" <-> "_s;
  for (QChar character : c.text)
    shown += u"U+%1 "_s.arg(uint(character.unicode()), 4, 16, QChar(u'0'));
  return qstrdup(qPrintable(shown + (c.ok ? u"ok"_s : u"invalid"_s)));
}

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

QString IcuDecode(QByteArrayView bytes, bool& ok) {
  QStringDecoder decoder(kCodecName, kStateless);
  const QString text = decoder.decode(bytes);
  ok = ok && !decoder.hasError();
  return text;
}

const std::map<unsigned char, char16_t> kWindowsSingles = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'}};
const std::map<char16_t, char16_t> kMicrosoftForms = {
    {u'\u301C', u'\uFF5E'}, {u'\u2016', u'\u2225'}, {u'\u2212', u'\uFF0D'}, {u'\u00A2', u'\uFFE0'},
    {u'\u00A3', u'\uFFE1'}, {u'\u00AC', u'\uFFE2'}, {u'\u2014', u'\u2015'}};

// What ICU and the exceptions make of bytes: ICU decodes the runs between
// the Windows single bytes that stand alone (not as the second byte of a
// pair), each run with one converter.
Conversion ExpectedDecoding(QByteArrayView bytes) {
  Conversion expected;
  expected.bytes = bytes.toByteArray();
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (IsLeadByte(b)) {
      ++i;
      continue;
    }
    const auto single = kWindowsSingles.find(b);
    if (single == kWindowsSingles.end()) continue;
    expected.text += IcuDecode(bytes.sliced(runStart, i - runStart), expected.ok);
    expected.text += QChar(single->second);
    runStart = i + 1;
  }
  expected.text += IcuDecode(bytes.sliced(std::min(runStart, bytes.size())), expected.ok);
  return expected;
}

Conversion Decoding(QByteArrayView bytes) {
  Conversion actual;
  actual.bytes = bytes.toByteArray();
  actual.text = DecodeCp932(bytes, &actual.ok);
  return actual;
}

// What ICU and the exceptions make of one UTF-16 unit.
Conversion ExpectedEncoding(char16_t unit) {
  Conversion expected;
  expected.text = QString(QChar(unit));
  for (const auto& [byte, character] : kWindowsSingles) {
    if (unit == character) {
      expected.bytes = QByteArray(1, char(byte));
      return expected;
    }
  }
  const auto form = kMicrosoftForms.find(unit);
  const char16_t written = form == kMicrosoftForms.end() ? unit : form->second;
  QStringEncoder encoder(kCodecName, kStateless);
  expected.bytes = encoder.encode(QStringView(&written, 1));
  if (encoder.hasError()) {
    expected.bytes = "?";
    expected.ok = false;
  }
  return expected;
}

Conversion Encoding(const QString& text) {
  Conversion actual;
  actual.text = text;
  actual.bytes = EncodeCp932(text, &actual.ok);
  return actual;
}

// Where a character has several codes, the one it is written as: a single
// byte, then JIS X 0208 (lead bytes 0x81 to 0x84, 0x88 to 0x9F, 0xE0 to
// 0xEA), then NEC's row 13 (0x87), then IBM's extensions (0xFA to 0xFC), then
// NEC's selection of IBM's extensions (0xED, 0xEE). So ≒ 0x8790 is written
// 0x81E0, Ⅰ 0xFA4A is written 0x8754, ¬ 0xEEF9 and 0xFA54 are written 0x81CA,
// and 纊 0xED40 is written 0xFA5C.
int Rank(QByteArrayView bytes) {
  if (bytes.size() == 1) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead == 0x87) return 2;
  if (lead >= 0xFA) return 3;
  if (lead == 0xED || lead == 0xEE) return 4;
  return 1;
}

}  // namespace

class TestCp932 : public QObject {
  Q_OBJECT

 private slots:
  void everySequenceDecodesAsIcu();
  void everyUnitEncodesAsIcu();
  void everyCharacterIsWrittenInItsCanonicalCode();
  void nothingBeyondTheBasicPlaneIsEncodable();
  void mixedRunsDecodeAsIcu();
  void everyValueInsideAsciiRunsAsIcu();
};

void TestCp932::everySequenceDecodesAsIcu() {
  for (int first = 0; first < 256; ++first) {
    const QByteArray single(1, char(first));
    QCOMPARE(Decoding(single), ExpectedDecoding(single));
    for (int second = 0; second < 256; ++second) {
      const char pair[] = {char(first), char(second)};
      QCOMPARE(Decoding(QByteArrayView(pair, 2)), ExpectedDecoding(QByteArrayView(pair, 2)));
    }
  }
}

void TestCp932::everyUnitEncodesAsIcu() {
  for (unsigned unit = 0; unit < 0x10000; ++unit)
    QCOMPARE(Encoding(QString(QChar(char16_t(unit)))), ExpectedEncoding(char16_t(unit)));
}

void TestCp932::everyCharacterIsWrittenInItsCanonicalCode() {
  // Every sequence that decodes to one character without error, by character.
  std::map<char16_t, QByteArray> canonical;
  int duplicates = 0;
  for (int first = 0; first < 256; ++first) {
    for (int second = -1; second < 256; ++second) {
      QByteArray bytes(1, char(first));
      if (second >= 0) {
        if (!IsLeadByte(static_cast<unsigned char>(first))) continue;
        bytes += char(second);
      }
      bool ok = false;
      const QString text = DecodeCp932(bytes, &ok);
      if (!ok || text.size() != 1) continue;
      const auto [known, added] = canonical.try_emplace(text[0].unicode(), bytes);
      if (added) continue;
      ++duplicates;
      if (Rank(bytes) < Rank(known->second)) known->second = bytes;
    }
  }
  // NEC's row 13 and the two copies of IBM's extensions hold some hundreds.
  QVERIFY(duplicates > 300);
  for (const auto& [character, bytes] : canonical) {
    bool ok = false;
    QCOMPARE(EncodeCp932(QString(QChar(character)), &ok), bytes);
    QVERIFY(ok);
  }
  QCOMPARE(EncodeCp932(u"≒Ⅰ¬纊ⅰ"_s), QByteArray("\x81\xE0\x87\x54\x81\xCA\xFA\x5C\xFA\x40"));
}

void TestCp932::nothingBeyondTheBasicPlaneIsEncodable() {
  // ICU reports an error for each, encoded alone (a block that gives one
  // substitute for each is taken at once: it leaves out default-ignorable code
  // points, and Qt drops substitutes from very long texts).
  const auto text = [](char32_t from, char32_t to) {
    QString block;
    for (char32_t c = from; c <= to; ++c) block += QString::fromUcs4(&c, 1);
    return block;
  };
  const auto errorAlone = [&](char32_t c) {
    QStringEncoder encoder(kCodecName, kStateless);
    // Qt converts when the result is taken.
    [[maybe_unused]] const QByteArray converted = encoder.encode(text(c, c));
    return encoder.hasError();
  };
  QStringEncoder one(kCodecName, kStateless);
  const QByteArray substitute = one.encode(text(0x10000, 0x10000));
  QVERIFY(one.hasError());
  for (char32_t block = 0x10000; block <= 0x10FFFF; block += 0x100) {
    QStringEncoder encoder(kCodecName, kStateless);
    if (QByteArray(encoder.encode(text(block, block + 0xFF))) != substitute.repeated(0x100)) {
      for (char32_t c = block; c <= block + 0xFF; ++c) QVERIFY(errorAlone(c));
    }
    bool ok = true;
    QCOMPARE(EncodeCp932(text(block, block + 0xFF), &ok), QByteArray(0x100, '?'));
    QVERIFY(!ok);
  }
}

// Longer runs: lead bytes, their second bytes, Windows single bytes and bytes
// that break a pair, mixed at random, decode as ICU decodes them piece by piece.
void TestCp932::mixedRunsDecodeAsIcu() {
  const QByteArray alphabet(
      "\x00\x0a\x20\x3f\x40\x41\x7e\x7f\x80\x81\x85\x87\x88\x9f\xa0\xa1"
      "\xdf\xe0\xea\xed\xee\xef\xf0\xf9\xfa\xfc\xfd\xfe\xff",
      29);
  QRandomGenerator random(932);
  for (int n = 0; n < 20000; ++n) {
    QByteArray bytes;
    for (int length = int(random.bounded(1, 17)); length > 0; --length)
      bytes += alphabet[random.bounded(alphabet.size())];
    QCOMPARE(Decoding(bytes), ExpectedDecoding(bytes));
  }
}

// ASCII runs are converted several bytes at a time: any byte or character at
// any place of a run, the three control characters ICU's table exchanges
// (0x1A, 0x1C, 0x7F) among them, converts as ICU converts it alone.
void TestCp932::everyValueInsideAsciiRunsAsIcu() {
  const QByteArray run("ABCDEFGHIJKLMNOPQRSTUVWX");
  for (int value = 0; value < 256; ++value) {
    for (int place = 0; place < 17; ++place) {
      QByteArray bytes = run;
      bytes[place] = char(value);
      QCOMPARE(Decoding(bytes), ExpectedDecoding(bytes));
    }
  }
  std::vector<char16_t> units;
  for (char16_t unit = 0; unit < 0x100; ++unit) units.push_back(unit);
  for (char16_t unit : {u'\u3042', u'\u301C', u'\uF8F0', char16_t(0xD800), u'\uFFFF'})
    units.push_back(unit);
  for (char16_t unit : units) {
    for (int place = 0; place < 9; ++place) {
      QString text = QString::fromLatin1(run.first(12));
      text[place] = QChar(unit);
      Conversion expected;
      expected.text = text;
      for (QChar character : text) {
        const Conversion alone = ExpectedEncoding(character.unicode());
        expected.bytes += alone.bytes;
        expected.ok = expected.ok && alone.ok;
      }
      QCOMPARE(Encoding(text), expected);
      QCOMPARE(Cp932Length(text), expected.bytes.size());
    }
  }
}

QTEST_APPLESS_MAIN(TestCp932)
#include "tst_cp932.moc"
