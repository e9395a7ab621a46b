// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

// The number of UTF-16 code units of the character at `i`: two for a
// surrogate pair, otherwise one.
qsizetype CharacterLength(QStringView text, qsizetype i);
// A control character: codes 0 to 31 and 127 (a tab, a line break, DEL).
inline bool IsControlCharacter(QChar c) { return c.unicode() < 32 || c.unicode() == 127; }

// Removes the trailing characters whose code is 32 or less.
QStringView WithoutTrailingBlanks(QStringView text);
inline QString RightTrimBlanks(QStringView text) { return WithoutTrailingBlanks(text).toString(); }

// Finds, in a text read from its start to its end, the next place of any of
// up to four characters: where a field ends. Each character is looked for
// with Qt's own search and only looked for again once the reading has passed
// the place found, so reading a whole text looks at each of its characters a
// bounded number of times, however many fields it has.
class NextOfAny {
 public:
  NextOfAny(QStringView text, std::initializer_list<char16_t> characters);
  // The first place at or after `from` that holds one of the characters, or
  // the text's size when none does.
  qsizetype From(qsizetype from);

 private:
  struct Found {
    char16_t character;
    qsizetype at;  // its next place at or after the last `from`; -1 before the first search
  };
  QStringView text_;
  std::array<Found, 4> found_{};
  int count_ = 0;
  qsizetype lastFrom_ = 0;
};

// The leading decimal number of a text: blanks in front are skipped, then an
// optional sign, digits, a decimal point, digits and an exponent are taken as
// far as they go. A text without a leading number gives 0.
double LeadingNumber(QStringView text);

// The leading decimal number as a single; a number beyond the range of a
// single reads as 0, as one beyond the range of a double does.
float LeadingSingle(QStringView text);

// The whole text as one decimal number, read as LeadingNumber reads it
// (blanks around it allowed); nothing when anything else is in the text.
std::optional<double> WholeNumber(QStringView text);

// The whole text as a 16-bit integer (blanks around it allowed, halves to
// even); nothing when the text is no number or out of range.
std::optional<std::int16_t> ToInt16(QStringView text);

// Nearest whole number, a value exactly halfway going to the even number.
double RoundHalfEven(double value);

// Plain decimal form rounded to `significantDigits`: no exponent, no leading
// blank, no trailing zeros, "." as the decimal point ("600", "3.5", "0.1").
QString FormatPlainNumber(double value, int significantDigits);

// A double written with 15 significant digits, a single with 7.
inline QString FormatDouble(double value) { return FormatPlainNumber(value, 15); }
inline QString FormatSingle(float value) { return FormatPlainNumber(value, 7); }

// The shortest plain decimal form that reads back as the same single.
QString FormatSingleExact(float value);

// The shortest plain decimal form of a stored number, as a box shows it: for
// a double that holds exactly the value of a single (a value read from a
// plan) the shortest text that reads back as that single, "3.8" for 3.8f;
// otherwise the shortest text that reads back as the double.
QString FormatShortest(double value);
