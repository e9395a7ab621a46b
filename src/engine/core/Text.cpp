// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

qsizetype CharacterLength(QStringView text, qsizetype i) {
  return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

QString RightTrimBlanks(QStringView text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1].unicode() <= 32) --end;
  return text.first(end).toString();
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

// Parses a number already matched by ScanNumber. std::from_chars is used
// because it ignores the C locale, which Qt sets from the environment.
double ParseAscii(QStringView number) {
  std::string ascii = number.toString().toStdString();
  if (!ascii.empty() && ascii[0] == '+') ascii.erase(0, 1);
  double value = 0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    return 0;
  }
  return std::isfinite(value) ? value : 0;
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

std::optional<std::int16_t> ToInt16(QStringView text) {
  const qsizetype start = SkipBlanks(text, 0);
  const qsizetype length = ScanNumber(text, start);
  if (length == 0 || SkipBlanks(text, start + length) != text.size()) return std::nullopt;
  const double value = RoundHalfEven(ParseAscii(text.sliced(start, length)));
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

double RoundHalfEven(double value) {
  // nearbyint follows the default rounding mode, which is to nearest, ties to even.
  return std::nearbyint(value);
}

QString FormatPlainNumber(double value, int significantDigits) {
  if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, significantDigits - 1);
  // buffer: [-]d[.dddd]e[+-]xx
  std::string text(buffer, result.ptr);
  const bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  const auto ePos = text.find('e');
  const int exponent = std::atoi(text.c_str() + ePos + 1);
  std::string digits = text.substr(0, 1) + (ePos > 1 ? text.substr(2, ePos - 2) : std::string());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out;
  const int pointPos = exponent + 1;  // digits before the decimal point
  if (pointPos <= 0) {
    out = "0." + std::string(-pointPos, '0') + digits;
  } else if (pointPos >= static_cast<int>(digits.size())) {
    out = digits + std::string(pointPos - digits.size(), '0');
  } else {
    out = digits.substr(0, pointPos) + "." + digits.substr(pointPos);
  }
  if (negative) out.insert(0, "-");
  return QString::fromLatin1(out);
}

QString FormatSingleExact(float value) {
  for (int digits = 1; digits < 9; ++digits) {
    const QString text = FormatPlainNumber(value, digits);
    const QByteArray ascii = text.toLatin1();
    float back = 0;
    std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), back);
    if (back == value) return text;
  }
  return FormatPlainNumber(value, 9);
}

QString FormatShortest(double value) {
  if (std::fabs(value) <= std::numeric_limits<float>::max()) {
    const auto single = static_cast<float>(value);
    if (static_cast<double>(single) == value) return FormatSingleExact(single);
  }
  for (int digits = 1; digits < 17; ++digits) {
    const QString text = FormatPlainNumber(value, digits);
    if (LeadingNumber(text) == value) return text;
  }
  return FormatPlainNumber(value, 17);
}
