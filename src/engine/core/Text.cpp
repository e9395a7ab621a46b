// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

qsizetype CharacterLength(QStringView text, qsizetype i) {
  return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

QStringView WithoutTrailingBlanks(QStringView text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1].unicode() <= 32) --end;
  return text.first(end);
}

NextOfAny::NextOfAny(QStringView text, std::initializer_list<char16_t> characters) : text_(text) {
  Q_ASSERT(characters.size() <= found_.size());
  for (char16_t character : characters) found_[count_++] = {character, -1};
}

qsizetype NextOfAny::From(qsizetype from) {
  // Going back makes every place found void.
  if (from < lastFrom_) {
    for (int i = 0; i < count_; ++i) found_[i].at = -1;
  }
  lastFrom_ = from;
  qsizetype first = text_.size();
  for (int i = 0; i < count_; ++i) {
    Found& found = found_[i];
    if (found.at < from && found.at != text_.size()) {
      const qsizetype at = text_.indexOf(QChar(found.character), from);
      found.at = at < 0 ? text_.size() : at;
    }
    first = std::min(first, found.at);
  }
  return first;
}

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Length of the number at the start of `text` (after `start`), 0 if none.
qsizetype ScanNumber(QStringView text, qsizetype start) {
  qsizetype i = start;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  qsizetype digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == u'.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype j = i + 1;
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i - start;
}

qsizetype SkipBlanks(QStringView text, qsizetype i) {
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  return i;
}

// Parses ASCII digits as std::from_chars does, which ignores the C locale
// that Qt sets from the environment; 0 when out of range.
double ParseDigits(const char* first, const char* last) {
  double value = 0;
  const auto result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range) return 0;
  return std::isfinite(value) ? value : 0;
}

// Parses a number already matched by ScanNumber, without a leading plus
// (which std::from_chars does not take).
double ParseAscii(QStringView number) {
  if (number.startsWith(u'+')) number = number.sliced(1);
  char small[64];
  std::string large;
  char* ascii = small;
  if (number.size() > qsizetype(sizeof small)) {
    large.resize(number.size());
    ascii = large.data();
  }
  for (qsizetype i = 0; i < number.size(); ++i) ascii[i] = char(number[i].unicode());
  return ParseDigits(ascii, ascii + number.size());
}

// The largest plain number: a minus, "0.", 323 zeros before the first digit
// of the smallest double, and 17 digits.
constexpr int kPlainNumberSize = 350;

// Writes `value` (finite, not 0) rounded to `significantDigits` digits as a
// plain decimal, without exponent and without trailing zeros after the
// point; returns its length.
int PlainDigits(double value, int significantDigits, char* out) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, significantDigits - 1);
  // buffer: [-]d[.dddd]e[+-]xx
  const char* p = buffer;
  const bool negative = *p == '-';
  if (negative) ++p;
  const char* const e = std::find(p, static_cast<const char*>(result.ptr), 'e');
  int exponent = 0;
  std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), result.ptr, exponent);
  char digits[32];
  int count = 0;
  digits[count++] = p[0];
  for (const char* q = p + 2; q < e; ++q) digits[count++] = *q;
  while (count > 1 && digits[count - 1] == '0') --count;

  int length = 0;
  if (negative) out[length++] = '-';
  const int pointPos = exponent + 1;  // digits before the decimal point
  if (pointPos <= 0) {
    out[length++] = '0';
    out[length++] = '.';
    for (int i = 0; i < -pointPos; ++i) out[length++] = '0';
    for (int i = 0; i < count; ++i) out[length++] = digits[i];
  } else if (pointPos >= count) {
    for (int i = 0; i < count; ++i) out[length++] = digits[i];
    for (int i = count; i < pointPos; ++i) out[length++] = '0';
  } else {
    for (int i = 0; i < pointPos; ++i) out[length++] = digits[i];
    out[length++] = '.';
    for (int i = pointPos; i < count; ++i) out[length++] = digits[i];
  }
  return length;
}

}  // namespace

double LeadingNumber(QStringView text) {
  const qsizetype start = SkipBlanks(text, 0);
  const qsizetype length = ScanNumber(text, start);
  return length == 0 ? 0 : ParseAscii(text.sliced(start, length));
}

float LeadingSingle(QStringView text) {
  // Halfway between the largest single and 2^128: a double of this size or
  // more would round to infinity as a single.
  constexpr double kSingleLimit = 0x1.ffffffp+127;
  const double value = LeadingNumber(text);
  return std::fabs(value) < kSingleLimit ? static_cast<float>(value) : 0.0f;
}

std::optional<double> WholeNumber(QStringView text) {
  const qsizetype start = SkipBlanks(text, 0);
  const qsizetype length = ScanNumber(text, start);
  if (length == 0 || SkipBlanks(text, start + length) != text.size()) return std::nullopt;
  return ParseAscii(text.sliced(start, length));
}

std::optional<std::int16_t> ToInt16(QStringView text) {
  const std::optional<double> number = WholeNumber(text);
  if (!number) return std::nullopt;
  const double value = RoundHalfEven(*number);
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

double RoundHalfEven(double value) {
  // nearbyint follows the default rounding mode, which is to nearest, ties to even.
  return std::nearbyint(value);
}

QString FormatPlainNumber(double value, int significantDigits) {
  if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
  char out[kPlainNumberSize];
  return QString::fromLatin1(out, PlainDigits(value, significantDigits, out));
}

QString FormatSingleExact(float value) {
  if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
  char out[kPlainNumberSize];
  for (int digits = 1; digits < 9; ++digits) {
    const int length = PlainDigits(value, digits, out);
    float back = 0;
    std::from_chars(out, out + length, back);
    if (back == value) return QString::fromLatin1(out, length);
  }
  return FormatPlainNumber(value, 9);
}

QString FormatShortest(double value) {
  if (std::fabs(value) <= std::numeric_limits<float>::max()) {
    const auto single = static_cast<float>(value);
    if (static_cast<double>(single) == value) return FormatSingleExact(single);
  }
  if (!std::isfinite(value)) return QStringLiteral("0");
  char out[kPlainNumberSize];
  for (int digits = 1; digits < 17; ++digits) {
    const int length = PlainDigits(value, digits, out);
    if (ParseDigits(out, out + length) == value) return QString::fromLatin1(out, length);
  }
  return FormatPlainNumber(value, 17);
}
