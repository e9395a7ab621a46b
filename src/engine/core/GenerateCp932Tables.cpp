// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the code page 932 tables of core/Cp932.cpp from the system's ICU
// data at build time: what ICU's "windows-31j" converter (through Qt) makes
// of every single byte, of every lead byte followed by any byte, and of every
// character of the Basic Multilingual Plane. Each entry is taken from a
// converter of its own, so that its error flag tells of that entry alone.
//   ruvo_cp932_tables <output file>
// Stops with an error when ICU behaves in a way the tables cannot hold.

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char kCodecName[] = "windows-31j";
constexpr auto kStateless = QStringConverter::Flag::Stateless;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "ruvo_cp932_tables: %s\n", what.c_str());
  std::exit(1);
}

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

bool IsLeadByte(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// "{first, second, count, invalid}" for what ICU decodes the bytes to.
std::string Decoded(const QByteArray& bytes, int maxCount) {
  QStringDecoder decoder(kCodecName, kStateless);
  const QString text = decoder.decode(bytes);
  if (text.size() > maxCount)
    Fail("bytes " + bytes.toHex(' ').toStdString() + " decode to more characters than expected");
  const unsigned first = text.size() > 0 ? text[0].unicode() : 0;
  const unsigned second = text.size() > 1 ? text[1].unicode() : 0;
  return "{" + Hex(first) + ", " + Hex(second) + ", " + std::to_string(text.size()) + ", " +
         (decoder.hasError() ? "true" : "false") + "}";
}

// True when ICU reports an error for each of the code points [first, last]
// encoded alone. A whole block that gives one substitute for each is taken
// at once; in a block that does not (ICU leaves out default-ignorable code
// points, and Qt drops substitutes from very long texts), each code point is
// encoded by itself.
bool NoneEncodable(char32_t first, char32_t last) {
  const auto text = [](char32_t from, char32_t to) {
    QString block;
    for (char32_t c = from; c <= to; ++c) block += QString::fromUcs4(&c, 1);
    return block;
  };
  QStringEncoder one(kCodecName, kStateless);
  const QByteArray substitute = one.encode(text(first, first));
  QStringEncoder encoder(kCodecName, kStateless);
  const QByteArray bytes = encoder.encode(text(first, last));
  if (one.hasError() && encoder.hasError() && bytes == substitute.repeated(last - first + 1))
    return true;
  for (char32_t c = first; c <= last; ++c) {
    QStringEncoder alone(kCodecName, kStateless);
    // Qt converts when the result is taken.
    [[maybe_unused]] const QByteArray converted = alone.encode(text(c, c));
    if (!alone.hasError()) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) Fail("usage: ruvo_cp932_tables <output file>");
  std::string out =
      "// Generated at build time by ruvo_cp932_tables from ICU's windows-31j: do not edit.\n\n";

  // A single byte alone (a lead byte alone is a lead byte at the end).
  out += "constexpr Decoded kIcuSingles[256] = {\n";
  for (int b = 0; b < 256; ++b) out += "    " + Decoded(QByteArray(1, char(b)), 1) + ",\n";
  out += "};\n\n";

  // A lead byte with the byte after it, lead bytes in order (kLeadBytes).
  out += "constexpr Decoded kIcuPairs[kLeadBytes * 256] = {\n";
  for (int lead = 0; lead < 256; ++lead) {
    if (!IsLeadByte(lead)) continue;
    for (int trail = 0; trail < 256; ++trail) {
      const char pair[] = {char(lead), char(trail)};
      out += "    " + Decoded(QByteArray(pair, 2), 2) + ",\n";
    }
  }
  out += "};\n\n";

  // Every UTF-16 unit alone: the bytes and their count, or invalid.
  out += "constexpr Encoded kIcuUnits[65536] = {\n";
  for (unsigned u = 0; u < 65536; ++u) {
    const char16_t unit = char16_t(u);
    QStringEncoder encoder(kCodecName, kStateless);
    const QByteArray bytes = encoder.encode(QStringView(&unit, 1));
    if (encoder.hasError()) {
      out += "    {0, 0, true},\n";
      continue;
    }
    if (bytes.size() > 2) Fail("U+" + Hex(u) + " encodes to more than two bytes");
    unsigned value = 0;
    for (char b : bytes) value = value << 8 | static_cast<unsigned char>(b);
    out += "    {" + Hex(value) + ", " + std::to_string(bytes.size()) + ", false},\n";
  }
  out += "};\n";

  // Code page 932 holds nothing beyond the Basic Multilingual Plane.
  for (char32_t block = 0x10000; block <= 0x10FFFF; block += 0x100) {
    if (!NoneEncodable(block, block + 0xFF)) Fail("ICU encodes a character beyond U+FFFF");
  }

  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(out.data(), qint64(out.size())) != qint64(out.size()) || !file.flush())
    Fail("cannot write " + std::string(argv[1]));
  return 0;
}
