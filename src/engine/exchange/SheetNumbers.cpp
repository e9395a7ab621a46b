// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/SheetNumbers.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The half-width form of a character that a Japanese input method types
// full-width where a number means its half-width form (full-width ASCII such
// as "８", "．", "％", the yen sign "￥" and the ideographic space); any other
// character unchanged ("²" stays as it is, so "10²" stays no number).
QChar HalfWidthOf(QChar c) {
  if (c >= QChar(0xFF01) && c <= QChar(0xFF5E)) return QChar(c.unicode() - 0xFEE0);
  if (c == QChar(0xFFE5)) return u'¥';
  if (c == QChar(0x3000)) return u' ';
  return c;
}

bool IsFullWidth(QChar c) { return HalfWidthOf(c) != c; }

// The text with its full-width characters in their half-width form, trimmed.
QString HalfWidth(QStringView text) {
  QString half = text.toString();
  for (QChar& c : half) c = HalfWidthOf(c);
  return half.trimmed();
}

// A number's text without the signs of a cell format: its sign and the rest.
struct SignAndDigits {
  QStringView sign;
  QStringView digits;
};

// The text without the signs of a cell format: a currency mark in front (or
// after the sign), a percent sign at the end. `reformed` tells whether any
// were there.
SignAndDigits WithoutFormatSigns(QStringView text, bool& reformed) {
  SignAndDigits number;
  if (text.startsWith(u'-') || text.startsWith(u'+')) {
    number.sign = text.first(1);
    text = text.sliced(1);
  }
  if (text.startsWith(u'¥') || text.startsWith(u'$')) {
    text = text.sliced(1);
    reformed = true;
    if (number.sign.isEmpty() && (text.startsWith(u'-') || text.startsWith(u'+'))) {
      number.sign = text.first(1);
      text = text.sliced(1);
    }
  }
  if (text.endsWith(u'%')) {
    text.chop(1);
    reformed = true;
  }
  number.digits = text.trimmed();
  return number;
}

// The plain number `sign` and `text` write with `decimal` as the decimal
// mark and `group` between thousands: digits grouped by three after a first
// group of one to three digits (not starting with 0), or not grouped at all;
// then the decimal part and an exponent. Without `sign`, `text` may begin
// with one. Nothing when it is not such a number.
std::optional<double> ReadPlain(QStringView sign, QStringView text, QChar decimal, QChar group) {
  qsizetype i = 0;
  // The number in C locale form: short ones stay on the stack.
  QVarLengthArray<char16_t, 64> plain;
  const auto take = [&](QChar c) { plain.append(c.unicode()); };
  if (!sign.isEmpty())
    take(sign.front());
  else if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
    take(text[i++]);
  const qsizetype start = i;
  bool grouped = false;
  qsizetype groupDigits = 0;
  while (i < text.size() && (IsDigit(text[i]) || text[i] == group)) {
    if (text[i] == group) {
      const bool firstGroupBad =
          !grouped && (groupDigits < 1 || groupDigits > 3 || text[start] == u'0');
      if (firstGroupBad || (grouped && groupDigits != 3)) return std::nullopt;
      grouped = true;
      groupDigits = 0;
    } else {
      take(text[i]);
      ++groupDigits;
    }
    ++i;
  }
  if (grouped && groupDigits != 3) return std::nullopt;
  if (i < text.size() && text[i] == decimal) {
    take(u'.');
    ++i;
    while (i < text.size() && IsDigit(text[i])) take(text[i++]);
  }
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    take(u'e');
    ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) take(text[i++]);
    while (i < text.size() && IsDigit(text[i])) take(text[i++]);
  }
  if (i != text.size()) return std::nullopt;
  bool ok = false;
  const double value = QLocale::c().toDouble(QStringView(plain.data(), plain.size()), &ok);
  if (!ok || !std::isfinite(static_cast<float>(value))) return std::nullopt;
  return value;
}

QChar OtherMark(QChar mark) { return mark == u'.' ? u',' : u'.'; }

}  // namespace

QChar DecimalMarkCharacter(DecimalMark mark) { return mark == DecimalMark::Point ? u'.' : u','; }

SheetNumber ReadSheetNumber(QStringView text, DecimalMark mark) {
  SheetNumber number;
  const QStringView trimmedText = text.trimmed();
  if (trimmedText.isEmpty()) return number;
  // A number has a digit, half- or full-width; a text without one is no
  // number, and is told so without copying it.
  if (std::none_of(trimmedText.begin(), trimmedText.end(), [](QChar c) {
        return IsDigit(c) || (c >= QChar(0xFF10) && c <= QChar(0xFF19));
      })) {
    number.kind = SheetNumber::Kind::NotNumber;
    return number;
  }
  // Only a text with full-width characters is copied to be made half-width.
  QString halfWidthCopy;
  QStringView halfWidth = trimmedText;
  if (std::any_of(trimmedText.begin(), trimmedText.end(), IsFullWidth)) {
    halfWidthCopy = HalfWidth(trimmedText);
    halfWidth = halfWidthCopy;
    number.reformed = halfWidth != trimmedText;
  }
  const SignAndDigits plain = WithoutFormatSigns(halfWidth, number.reformed);
  const QChar decimal = DecimalMarkCharacter(mark);
  const std::optional<double> value =
      ReadPlain(plain.sign, plain.digits, decimal, OtherMark(decimal));
  if (!value) {
    number.kind = SheetNumber::Kind::NotNumber;
    return number;
  }
  number.kind = SheetNumber::Kind::Number;
  number.value = *value;
  const std::optional<double> other =
      ReadPlain(plain.sign, plain.digits, OtherMark(decimal), decimal);
  number.ambiguous = other && *other != *value;
  number.other = other.value_or(0);
  return number;
}

DecimalMarkGuess DetectDecimalMark(const CsvRows& rows) {
  int points = 0;
  int commas = 0;
  for (const QStringList& row : rows) {
    for (const QString& cell : row) {
      const bool point =
          ReadSheetNumber(cell, DecimalMark::Point).kind == SheetNumber::Kind::Number;
      const bool comma =
          ReadSheetNumber(cell, DecimalMark::Comma).kind == SheetNumber::Kind::Number;
      points += point && !comma;
      commas += comma && !point;
    }
  }
  DecimalMarkGuess guess;
  guess.decided = points != commas;
  guess.mark = commas > points ? DecimalMark::Comma : DecimalMark::Point;
  return guess;
}
