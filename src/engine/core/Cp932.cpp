// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Cp932.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// What ICU's "windows-31j" converter (Microsoft's table) makes of a byte
// sequence: up to two UTF-16 units, and whether it reports an error.
struct Decoded {
  char16_t first;
  char16_t second;
  std::uint8_t count;
  bool invalid;
};

// What it makes of one UTF-16 unit: up to two bytes (the first in the high
// half), or an error.
struct Encoded {
  std::uint16_t bytes;
  std::uint8_t count;
  bool invalid;
};

// Lead bytes of code page 932's double-byte characters: 0x81 to 0x9F and
// 0xE0 to 0xFC.
constexpr int kLeadBytes = 60;
constexpr bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
int LeadIndex(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F; }

// kIcuSingles, kIcuPairs and kIcuUnits, written at build time by
// ruvo_cp932_tables from the system's ICU data (GenerateCp932Tables.cpp). A
// run of bytes decodes as its double-byte pairs and single bytes one after
// the other, and a text encodes character by character, so the tables give
// exactly what ICU gives for whole runs, without a converter.
#include "Cp932Tables.inc"

// Japanese input on this desktop types some characters in their JIS form,
// which code page 932 holds only in Microsoft's form: the wave dash, double
// vertical line, minus, cent, pound, not sign and em dash.
constexpr std::pair<char16_t, char16_t> kMicrosoftForms[] = {
    {u'\u301C', u'\uFF5E'}, {u'\u2016', u'\u2225'}, {u'\u2212', u'\uFF0D'}, {u'\u00A2', u'\uFFE0'},
    {u'\u00A3', u'\uFFE1'}, {u'\u00AC', u'\uFFE2'}, {u'\u2014', u'\u2015'}};

char16_t MicrosoftForm(char16_t c) {
  for (const auto& [jis, microsoft] : kMicrosoftForms) {
    if (c == jis) return microsoft;
  }
  return c;
}

// Single bytes that ICU's table leaves undefined but Windows reads as fixed
// characters (0x80 as U+0080, the others in the private use area). Files made
// on Windows may hold them, so they are read and written here, around ICU.
// None of them is a lead byte; 0x80 and 0xA0 may be the second byte of a
// double-byte character, which ICU decodes with its first.
struct WindowsSingleByte {
  char byte;
  char16_t character;
};
constexpr WindowsSingleByte kWindowsSingleBytes[] = {{'\x80', u'\u0080'},
                                                     {'\xA0', u'\uF8F0'},
                                                     {'\xFD', u'\uF8F1'},
                                                     {'\xFE', u'\uF8F2'},
                                                     {'\xFF', u'\uF8F3'}};

// What a byte starts when it is read: a double-byte character (when another
// byte follows), one of the Windows single bytes above, a single byte that
// ICU's table reads as one character, or another single byte of ICU's table
// (one it reports as an error). Worked out once from the tables, so that
// decoding looks each byte up once.
enum class ByteStart : std::uint8_t { Lead, Character, Single };

struct ByteStarts {
  ByteStart start[256];
  char16_t character[256];  // the character of a Character byte
};

constexpr ByteStarts kByteStarts = [] {
  ByteStarts starts{};
  for (int b = 0; b < 256; ++b) {
    const Decoded& single = kIcuSingles[b];
    if (IsLeadByte(static_cast<unsigned char>(b))) {
      starts.start[b] = ByteStart::Lead;
    } else if (single.count == 1 && !single.invalid) {
      starts.start[b] = ByteStart::Character;
      starts.character[b] = single.first;
    } else {
      starts.start[b] = ByteStart::Single;
    }
  }
  for (const auto& [single, character] : kWindowsSingleBytes) {
    starts.start[static_cast<unsigned char>(single)] = ByteStart::Character;
    starts.character[static_cast<unsigned char>(single)] = character;
  }
  return starts;
}();

// ASCII reads and writes as itself in ICU's table, apart from three control
// characters that the table exchanges: 0x1A, 0x1C and 0x7F. Runs of the rest
// are copied eight bytes or four characters at a time.
constexpr unsigned char kAsciiNotItself[] = {0x1A, 0x1C, 0x7F};

constexpr bool AsciiReadsAsItself() {
  for (int b = 0; b < 0x80; ++b) {
    bool exchanged = false;
    for (unsigned char other : kAsciiNotItself) exchanged = exchanged || b == other;
    const Encoded& encoded = kIcuUnits[b];
    const bool itself = kByteStarts.start[b] == ByteStart::Character &&
                        kByteStarts.character[b] == b && !encoded.invalid && encoded.count == 1 &&
                        encoded.bytes == b;
    if (itself == exchanged) return false;
  }
  return true;
}
static_assert(AsciiReadsAsItself());

// The lanes of a 64-bit group: eight bytes or four 16-bit units.
struct Lanes {
  std::uint64_t ones;      // each lane's lowest bit
  std::uint64_t highs;     // each lane's highest bit
  std::uint64_t nonAscii;  // the bits that are set only outside ASCII
};
constexpr Lanes kByteLanes{0x0101010101010101u, 0x8080808080808080u, 0x8080808080808080u};
constexpr Lanes kUnitLanes{0x0001000100010001u, 0x8000800080008000u, 0xFF80FF80FF80FF80u};

// Whether every lane of `group` is ASCII that reads and writes as itself. A
// lane equals `value` when that lane of `group ^ value` is zero, which the
// borrow of subtracting one shows in its highest bit.
constexpr bool AllAsciiItself(std::uint64_t group, const Lanes& lanes) {
  std::uint64_t other = group & lanes.nonAscii;
  for (unsigned char value : kAsciiNotItself) {
    const std::uint64_t differ = group ^ (lanes.ones * value);
    other |= (differ - lanes.ones) & ~differ & lanes.highs;
  }
  return other == 0;
}

bool EightBytesItself(const unsigned char* in) {
  std::uint64_t group;
  std::memcpy(&group, in, 8);
  return AllAsciiItself(group, kByteLanes);
}
bool FourUnitsItself(const char16_t* in) {
  std::uint64_t group;
  std::memcpy(&group, in, 8);
  return AllAsciiItself(group, kUnitLanes);
}

// Copies the bytes at `in` that read as themselves to `out` eight at a time,
// up to the first group of eight that holds another byte or runs past `end`;
// the rest is left to the byte-by-byte reading.
void CopyAsciiBytes(const unsigned char*& in, const unsigned char* end, char16_t*& out) {
  for (; end - in >= 8 && EightBytesItself(in); in += 8, out += 8) {
    for (int i = 0; i < 8; ++i) out[i] = in[i];
  }
}

// Writes the characters at `in` that write as themselves to `out` four at a
// time, in the same way.
void CopyAsciiUnits(const char16_t*& in, const char16_t* end, char*& out) {
  for (; end - in >= 4 && FourUnitsItself(in); in += 4, out += 4) {
    for (int i = 0; i < 4; ++i) out[i] = char(in[i]);
  }
}

// Skips the characters at `in` as CopyAsciiUnits copies them; returns how many.
qsizetype SkipAsciiUnits(const char16_t*& in, const char16_t* end) {
  const char16_t* const begin = in;
  while (end - in >= 4 && FourUnitsItself(in)) in += 4;
  return in - begin;
}

std::optional<char> WindowsSingleByteOf(char16_t c) {
  for (const auto& [single, character] : kWindowsSingleBytes)
    if (character == c) return single;
  return std::nullopt;
}

}  // namespace

QString DecodeCp932(QByteArrayView bytes, bool* ok) {
  // No sequence gives more UTF-16 units than it has bytes.
  QString text(bytes.size(), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  char16_t* const start = out;
  bool valid = true;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = in + bytes.size();
  while (in < end) {
    const unsigned char b = *in;
    const Decoded* decoded = nullptr;
    switch (kByteStarts.start[b]) {
      case ByteStart::Character:
        *out++ = kByteStarts.character[b];
        ++in;
        if (b < 0x80) CopyAsciiBytes(in, end, out);
        continue;
      case ByteStart::Lead:
        if (end - in > 1) {
          decoded = &kIcuPairs[LeadIndex(b) * 256 + in[1]];
          in += 2;
          break;
        }
        [[fallthrough]];
      case ByteStart::Single:
        decoded = &kIcuSingles[b];
        ++in;
        break;
    }
    if (decoded->count > 0) *out++ = decoded->first;
    if (decoded->count > 1) *out++ = decoded->second;
    valid = valid && !decoded->invalid;
  }
  text.truncate(out - start);
  if (ok) *ok = valid;
  return text;
}

namespace {

// The bytes of the character at `in`: one UTF-16 unit, or a surrogate pair,
// which code page 932 cannot hold (ruvo_cp932_tables checks that it holds no
// character beyond U+FFFF). A character it cannot hold is written as '?'.
struct EncodedCharacter {
  char bytes[2];
  int count;
  int units;
  bool valid;
};

EncodedCharacter EncodeCharacter(const char16_t* in, const char16_t* end) {
  if (QChar::isHighSurrogate(*in) && end - in > 1 && QChar::isLowSurrogate(in[1]))
    return {{'?', 0}, 1, 2, false};
  char16_t c = *in;
  if (c >= 0x80) {
    c = MicrosoftForm(c);
    if (const std::optional<char> single = WindowsSingleByteOf(c))
      return {{*single, 0}, 1, 1, true};
  }
  const Encoded& encoded = kIcuUnits[c];
  if (encoded.invalid) return {{'?', 0}, 1, 1, false};
  if (encoded.count == 2)
    return {{char(encoded.bytes >> 8), char(encoded.bytes & 0xFF)}, 2, 1, true};
  return {{char(encoded.bytes & 0xFF), 0}, encoded.count, 1, true};
}

}  // namespace

QByteArray EncodeCp932(QStringView text, bool* ok) {
  // No character gives more than two bytes.
  QByteArray bytes(2 * text.size(), Qt::Uninitialized);
  char* out = bytes.data();
  char* const start = out;
  bool valid = true;
  const char16_t* in = text.utf16();
  const char16_t* const end = in + text.size();
  // ASCII runs are looked for at the start and after each ASCII character.
  CopyAsciiUnits(in, end, out);
  while (in < end) {
    const bool ascii = *in < 0x80;
    const EncodedCharacter encoded = EncodeCharacter(in, end);
    for (int i = 0; i < encoded.count; ++i) *out++ = encoded.bytes[i];
    valid = valid && encoded.valid;
    in += encoded.units;
    if (ascii) CopyAsciiUnits(in, end, out);
  }
  bytes.truncate(out - start);
  if (ok) *ok = valid;
  return bytes;
}

bool StartsWithUtf8Mark(QByteArrayView bytes) { return bytes.startsWith("\xEF\xBB\xBF"); }

qsizetype Cp932Length(QStringView text) {
  qsizetype length = 0;
  const char16_t* const end = text.utf16() + text.size();
  const char16_t* in = text.utf16();
  length += SkipAsciiUnits(in, end);
  while (in < end) {
    const bool ascii = *in < 0x80;
    const EncodedCharacter encoded = EncodeCharacter(in, end);
    length += encoded.count;
    in += encoded.units;
    if (ascii) length += SkipAsciiUnits(in, end);
  }
  return length;
}

QStringView Cp932Prefix(QStringView text, qsizetype bytes) {
  const char16_t* const begin = text.utf16();
  const char16_t* const end = begin + text.size();
  const char16_t* in = begin;
  for (qsizetype taken = 0; in < end;) {
    const EncodedCharacter encoded = EncodeCharacter(in, end);
    taken += encoded.count;
    if (taken > bytes) break;
    in += encoded.units;
  }
  return text.first(in - begin);
}

QByteArray EncodeCp932Field(QStringView text, int width) {
  QByteArray field = EncodeCp932(Cp932Prefix(text, width));
  field.append(width - field.size(), ' ');
  return field;
}
