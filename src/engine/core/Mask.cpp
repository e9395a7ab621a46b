// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Mask.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/Text.h"

namespace {

bool IsNumberChar(QChar c) { return c == u'#' || c == u'0' || c == u'.'; }

// Appends literal mask text, dropping the backslash of each escape.
void AppendLiteral(QString& out, QStringView literal) {
  for (qsizetype i = 0; i < literal.size(); ++i) {
    if (literal[i] == u'\\' && i + 1 < literal.size()) ++i;
    out += literal[i];
  }
}

struct NumberMask {
  int minIntegerDigits = 0;  // "0" before the point
  int minDecimals = 0;       // "0" after the point
  int maxDecimals = 0;       // "0" and "#" after the point
};

NumberMask ParseNumberMask(QStringView number) {
  NumberMask m;
  const qsizetype point = number.indexOf(u'.');
  const QStringView integer = point < 0 ? number : number.first(point);
  const QStringView decimals = point < 0 ? QStringView() : number.sliced(point + 1);
  for (QChar c : integer)
    if (c == u'0') ++m.minIntegerDigits;
  for (qsizetype i = 0; i < decimals.size(); ++i) {
    if (decimals[i] == u'.') continue;
    ++m.maxDecimals;
    if (decimals[i] == u'0') m.minDecimals = m.maxDecimals;
  }
  return m;
}

// The decimal digits of |value| with 15 significant digits (the digits a
// user sees of a double), rounded half away from zero to `decimals` places.
// Returns the integer digits and the decimal digits.
std::pair<std::string, std::string> RoundedDigits(double value, int decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 14);
  const std::string text(buffer, result.ptr);
  const auto ePos = text.find('e');
  const int exponent = std::stoi(text.substr(ePos + 1));
  const std::string mantissa = text.substr(0, 1) + text.substr(2, ePos - 2);

  // Place the mantissa's digits on a fixed grid: `whole` integer digits.
  std::string digits;
  int whole = exponent + 1;
  if (whole <= 0) {
    digits = std::string(1 - whole, '0') + mantissa;
    whole = 1;
  } else {
    digits = mantissa;
    if (static_cast<int>(digits.size()) < whole) digits.append(whole - digits.size(), '0');
  }
  const int keep = whole + decimals;
  if (static_cast<int>(digits.size()) < keep) digits.append(keep - digits.size(), '0');
  const bool roundUp = static_cast<int>(digits.size()) > keep && digits[keep] >= '5';
  digits.resize(keep);
  if (roundUp) {
    int i = keep - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      ++whole;
    }
  }
  std::string integer = digits.substr(0, whole);
  const auto firstNonZero = integer.find_first_not_of('0');
  integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
  return {integer, digits.substr(whole)};
}

}  // namespace

QString FormatMask(double value, QStringView mask) {
  qsizetype begin = 0;
  while (begin < mask.size() && !IsNumberChar(mask[begin])) {
    begin += mask[begin] == u'\\' ? 2 : 1;
  }
  begin = qMin(begin, mask.size());
  qsizetype end = begin;
  while (end < mask.size() && IsNumberChar(mask[end])) ++end;

  const NumberMask m = ParseNumberMask(mask.sliced(begin, end - begin));
  if (!std::isfinite(value)) value = 0;
  auto [integer, decimals] = RoundedDigits(value, m.maxDecimals);
  while (static_cast<int>(decimals.size()) > m.minDecimals && decimals.back() == '0') {
    decimals.pop_back();
  }
  if (static_cast<int>(integer.size()) < m.minIntegerDigits) {
    integer.insert(0, m.minIntegerDigits - integer.size(), '0');
  }
  const bool isZero = integer.find_first_not_of('0') == std::string::npos &&
                      decimals.find_first_not_of('0') == std::string::npos;

  QString out;
  out.reserve(mask.size() + 8);
  AppendLiteral(out, mask.first(begin));
  if (value < 0 && !isZero) out += u'-';
  out += QLatin1StringView(integer.data(), qsizetype(integer.size()));
  if (!decimals.empty()) {
    out += u'.';
    out += QLatin1StringView(decimals.data(), qsizetype(decimals.size()));
  } else if (m.maxDecimals > 0) {
    out += u'.';  // only optional "#" decimals, all zero: the point still shows
  }
  AppendLiteral(out, mask.sliced(end));
  return out;
}

QString FormatSingleMask(float value, QStringView mask) {
  return FormatMask(FormatSingle(value).toDouble(), mask);
}
