// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/Cp932.h"
#include "core/Mask.h"
#include "core/Text.h"

using namespace Qt::StringLiterals;

// Checks the conversions between numbers, text and stored bytes: numbers through display masks or
// as plain digits, numbers read from the start of a text, code page 932 both ways, and the search
// for field ends. Qt Test runs a slot that has a "_data" partner once per row of that table, and
// QFETCH picks the columns by name, so slot, partner and column names must change together.
// Several cases chain a writer with its reader, such as FormatShortest with LeadingNumber or
// EncodeCp932 with DecodeCp932, so that a change to one side alone shows up. The cases share no
// state and can run in any order.
class TestText : public QObject {
  Q_OBJECT

 private slots:
  void masks_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");
    QTest::newRow("kg") << 22.0246 << u"#0.00kg"_s << u"22.02kg"_s;
    QTest::newRow("grams keep blanks") << 2841.9184 << u"###0.0 g "_s << u"2841.9 g "_s;
    // The mask sets a minimum of integer digits, not a maximum: all five digits stay although "#0"
    // has two places, and only the decimals are rounded.
    QTest::newRow("integer digits beyond mask") << 12345.67 << u"#0.0"_s << u"12345.7"_s;
    QTest::newRow("zero") << 0.0 << u"##0.0"_s << u"0.0"_s;
    QTest::newRow("half away from zero") << 0.125 << u"#0.00"_s << u"0.13"_s;
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67. The expected 2.68 needs rounding on the decimal digits a reader sees.
    QTest::newRow("decimal half as seen") << 2.675 << u"#0.00"_s << u"2.68"_s;
    QTest::newRow("negative half") << -0.125 << u"#0.00"_s << u"-0.13"_s;
    // A result whose digits are all zero drops its minus sign, so "-0.00" is never expected here.
    QTest::newRow("negative rounds to zero") << -0.001 << u"#0.00"_s << u"0.00"_s;
    QTest::newRow("carry") << 9.996 << u"#0.00"_s << u"10.00"_s;
    QTest::newRow("literal prefix") << 5.0 << u"(00)"_s << u"(05)"_s;
    QTest::newRow("code") << 12.0 << u"000"_s << u"012"_s;
    // A 0 after the point is always shown, while a # there shows a digit only if it is needed:
    // 12.5 gets no padding, and 12.34567 is rounded to the three places available.
    QTest::newRow("optional decimals") << 12.5 << u"0.0##"_s << u"12.5"_s;
    QTest::newRow("optional decimals cut") << 12.34567 << u"0.0##"_s << u"12.346"_s;
    QTest::newRow("leading blank") << 3.1 << u" ##0.0#"_s << u" 3.1"_s;
    // With no 0 in the mask nothing forces a digit, so zero gives an empty text; "##0.0" above
    // still shows "0.0".
    QTest::newRow("only optional digits") << 0.0 << u"###"_s << u""_s;
    QTest::newRow("percent label") << 60.0 << u"###"_s << u"60"_s;
    QTest::newRow("range text") << 8.234 << u"#0.00( 7.5- 9.5)"_s << u"8.23( 7.5- 9.5)"_s;
    // In the mask the backslash makes the next 0 literal text. Unescaped it would be a digit
    // place, unlike the other digits of the range, which stand for themselves.
    QTest::newRow("escaped zero") << 1.016 << u"#0.00( \\0.9- 1.1)"_s << u"1.02( 0.9- 1.1)"_s;
    QTest::newRow("empty range") << 0.0 << u"#0.00(    -    )"_s << u"0.00(    -    )"_s;
    QTest::newRow("big value") << 13.254 << u"#0.00(12.8-13.8)"_s << u"13.25(12.8-13.8)"_s;
    QTest::newRow("tiny value") << 1e-20 << u"0.00"_s << u"0.00"_s;
  }
  void masks() {
    QFETCH(double, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    QCOMPARE(FormatMask(value, mask), expected);
  }

  void singleMasks() {
    // Widened to a double, 2.675f is about 2.67499995. Getting 2.68 means rounding the short
    // decimal form of the single, not its widened value.
    QCOMPARE(FormatSingleMask(2.675f, u"##0.0#"), u"2.68"_s);
    QCOMPARE(FormatSingleMask(0.68f, u" ##0.0#"), u" 0.68"_s);
  }

  void rightTrimBlanks() {
    QCOMPARE(RightTrimBlanks(u"夏期  \t\r\n"_s), u"夏期"_s);
    QCOMPARE(RightTrimBlanks(u"  a b  "_s), u"  a b"_s);
    // Control characters count as blanks too, so a text of nothing else becomes empty. Leading
    // blanks stay whenever other text follows, as the line above shows.
    QCOMPARE(RightTrimBlanks(QString(u"\x01 \x1f"_s)), QString());
    QCOMPARE(RightTrimBlanks(u"全角　"_s), u"全角　"_s);  // the ideographic space is no blank
  }

  void leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << u"650"_s << 650.0;
    QTest::newRow("blank and unit") << u" 650kg"_s << 650.0;
    QTest::newRow("letters") << u"kg"_s << 0.0;
    QTest::newRow("empty") << u""_s << 0.0;
    QTest::newRow("decimal") << u"3.5"_s << 3.5;
    QTest::newRow("no leading zero") << u".5"_s << 0.5;
    QTest::newRow("sign") << u"-2.25x"_s << -2.25;
    QTest::newRow("plus") << u"+7"_s << 7.0;
    QTest::newRow("exponent") << u"1.5E2"_s << 150.0;
    // An exponent letter without digits after it ends the number, so the 12 before it still
    // counts.
    QTest::newRow("bare exponent letter") << u"12e"_s << 12.0;
    QTest::newRow("lone point") << u"."_s << 0.0;
    // A number too large for a double reads as 0, not as infinity, the same result as for text
    // without a number.
    QTest::newRow("overflow") << u"1e999"_s << 0.0;
  }
  void leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(LeadingNumber(text), expected);
  }

  // Stricter than LeadingNumber: blanks around the number are accepted, but a trailing letter or
  // an empty text gives no value, which lets a caller tell "no number" from 0. Halves go to the
  // even neighbour, 2.5 to 2 and 3.5 to 4, and 40000 is refused because the type ends at 32767.
  void toInt16() {
    QCOMPARE(ToInt16(u"1"_s), std::optional<std::int16_t>(1));
    QCOMPARE(ToInt16(u" 0 "_s), std::optional<std::int16_t>(0));
    QCOMPARE(ToInt16(u"2.5"_s), std::optional<std::int16_t>(2));
    QCOMPARE(ToInt16(u"3.5"_s), std::optional<std::int16_t>(4));
    QCOMPARE(ToInt16(u"yes"_s), std::nullopt);
    QCOMPARE(ToInt16(u"1x"_s), std::nullopt);
    QCOMPARE(ToInt16(u""_s), std::nullopt);
    QCOMPARE(ToInt16(u"40000"_s), std::nullopt);
  }

  void roundHalfEven() {
    QCOMPARE(RoundHalfEven(872.5), 872.0);
    QCOMPARE(RoundHalfEven(873.5), 874.0);
    QCOMPARE(RoundHalfEven(-0.5), -0.0);
    // Only an exact half goes to the even neighbour; anything above it rounds up as usual.
    QCOMPARE(RoundHalfEven(2.5000001), 3.0);
  }

  void plainNumbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 600.0 << 15 << u"600"_s;
    QTest::newRow("half") << 3.5 << 15 << u"3.5"_s;
    QTest::newRow("zero") << 0.0 << 15 << u"0"_s;
    QTest::newRow("single tenth") << double(0.1f) << 7 << u"0.1"_s;
    QTest::newRow("double tenth") << 0.1 << 15 << u"0.1"_s;
    // Very small and very large values are written out in full, without an exponent.
    QTest::newRow("small") << 0.000012 << 15 << u"0.000012"_s;
    QTest::newRow("large") << 1.5e20 << 15 << u"150000000000000000000"_s;
    QTest::newRow("negative") << -12.25 << 7 << u"-12.25"_s;
    QTest::newRow("rounded") << 2.0 / 3 << 7 << u"0.6666667"_s;
  }
  void plainNumbers() {
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    QCOMPARE(FormatPlainNumber(value, digits), expected);
  }

  void singlesReadBackExactly() {
    for (float v : {0.1f, 88.0f, 2.2f, 33.3f, 1e-7f, 123456.79f, -0.75f}) {
      const QString text = FormatSingleExact(v);
      QCOMPARE(static_cast<float>(LeadingNumber(text)), v);
      // The text may not use an exponent, so 1e-7f has to come out with all its leading zeros.
      QVERIFY2(!text.contains(u'e'), qPrintable(text));
    }
    QCOMPARE(FormatSingleExact(12.5f), u"12.5"_s);
    QCOMPARE(FormatSingleExact(40.0f), u"40"_s);
  }

  // A box shows a stored number in its shortest form: the value of a single
  // as the single reads, any other double with the digits it needs.
  void shortestForms_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fat of a plan") << double(3.8f) << u"3.8"_s;
    QTest::newRow("milk of a plan") << double(28.3f) << u"28.3"_s;
    // Adds three steps of 2^-27, the spacing of singles near 0.1, giving about 0.1000000238. Eight
    // digits, 0.10000002, would read back as the single below, so nine are needed.
    QTest::newRow("single of nine digits") << double(0.1f + 0x3p-27f) << u"0.100000024"_s;
    QTest::newRow("typed fat") << 3.8 << u"3.8"_s;
    QTest::newRow("whole") << 600.0 << u"600"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    QTest::newRow("negative half") << -12.5 << u"-12.5"_s;
    // Close to 3.8f but not equal to any single, so it keeps its own digits instead of shrinking
    // to 3.8.
    QTest::newRow("settings file digits") << 3.79999995231628 << u"3.79999995231628"_s;
    QTest::newRow("third") << 1.0 / 3 << u"0.3333333333333333"_s;
    QTest::newRow("beyond a single") << 1e40 << u"10000000000000000000000000000000000000000"_s;
  }
  void shortestForms() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    const QString text = FormatShortest(value);
    QCOMPARE(text, expected);
    // Picks the precision for reading back. The text "3.8" for double(3.8f) matches only after
    // narrowing to a single; a value that no single holds must match as a double.
    const bool single = double(float(value)) == value;
    QVERIFY(single ? float(LeadingNumber(text)) == float(value) : LeadingNumber(text) == value);
  }

  void codePage932() {
    // Microsoft's table: wave dash, minus, circled digit, half-width katakana.
    const QString text = u"～－①ｱ乳牛"_s;
    // Starts false, so the check after encoding passes only if EncodeCp932 sets it.
    bool ok = false;
    const QByteArray bytes = EncodeCp932(text, &ok);
    QVERIFY(ok);
    QCOMPARE(bytes, QByteArray("\x81\x60\x81\x7C\x87\x40\xB1\x93\xFB\x8B\x8D"));
    QCOMPARE(DecodeCp932(bytes, &ok), text);
    QVERIFY(ok);
  }

  void jisFormsAreWrittenInMicrosoftForm() {
    bool ok = false;
    // Both spellings must give the same bytes, so the JIS form is not kept: a wave dash written as
    // 81 60 is read back as the fullwidth tilde.
    QCOMPARE(EncodeCp932(u"〜−‖¢£¬—"_s, &ok), EncodeCp932(u"～－∥￠￡￢―"_s));
    QVERIFY(ok);
  }

  void unmappableCharactersBecomeQuestionMarks() {
    bool ok = true;
    // The emoji takes two UTF-16 units in the QString but yields a single question mark.
    QCOMPARE(EncodeCp932(u"a😀b€"_s, &ok), QByteArray("a?b?"));
    QVERIFY(!ok);
    ok = true;
    QCOMPARE(EncodeCp932(u"\u0080😀\uF8F3€"_s, &ok), QByteArray("\x80?\xff?"));
    QVERIFY(!ok);
  }

  void invalidBytesAreReported() {
    bool ok = true;
    DecodeCp932(QByteArray("\x81\x20"), &ok);
    QVERIFY(!ok);
    ok = true;
    DecodeCp932(QByteArray("ab\x82"), &ok);  // lead byte at the end
    QVERIFY(!ok);
    ok = true;
    // The literal is split because a hex escape takes in every hex digit that follows; joined,
    // "\xa0ab" would be one oversized escape.
    DecodeCp932(QByteArray("\x85\x40\xa0"
                           "ab"),
                &ok);  // undefined pair before a Windows single byte
    QVERIFY(!ok);
    ok = true;
    DecodeCp932(QByteArray("\x81\xfd"), &ok);  // a Windows single byte is no second byte
    QVERIFY(!ok);
  }

  // Single bytes that ICU's table leaves undefined read as Windows reads
  // them and are written back as the same bytes; as the second byte of a
  // double-byte character, 0x80 and 0xA0 stay part of that character.
  void windowsSingleBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0x80") << QByteArray("\x80") << u"\u0080"_s;
    QTest::newRow("0xA0") << QByteArray("\xa0") << u"\uF8F0"_s;
    QTest::newRow("0xFD to 0xFF") << QByteArray("\xfd\xfe\xff") << u"\uF8F1\uF8F2\uF8F3"_s;
    QTest::newRow("second bytes of pairs") << QByteArray("\x81\x80\x88\xa0") << u"÷唖"_s;
    QTest::newRow("among other text")
        << QByteArray("a\x80\x8b\x8d\xa0\xb1\xff\x81\x60") << u"a\u0080牛\uF8F0ｱ\uF8F3～"_s;
  }
  void windowsSingleBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    bool ok = false;
    QCOMPARE(DecodeCp932(bytes, &ok), text);
    QVERIFY(ok);
    ok = false;
    QCOMPARE(EncodeCp932(text, &ok), bytes);
    QVERIFY(ok);
  }

  void fixedFieldsCutOnCharacterBoundary() {
    QCOMPARE(EncodeCp932Field(u"ab"_s, 4), QByteArray("ab  "));
    // 17 double-byte characters fill 34 bytes; "a" then 17 of them must cut to 33 + blank.
    const QString kanji = QString(17, QChar(u'牛'));
    // 17 times 2 bytes fill the field exactly, leaving no room for padding or a terminator.
    QCOMPARE(EncodeCp932Field(kanji, 34).size(), 34);
    const QByteArray cut = EncodeCp932Field(u"a"_s + kanji, 34);
    QCOMPARE(cut.size(), 34);
    QCOMPARE(cut.right(1), QByteArray(" "));
    bool ok = false;
    // Decoding without an error shows that no lone lead byte was left at the cut. The padding
    // blank is part of the decoded text, so trimming it is up to the reader.
    QCOMPARE(DecodeCp932(cut, &ok), u"a"_s + QString(16, QChar(u'牛')) + u" "_s);
    QVERIFY(ok);
  }

  // Field ends found forward, again after going back, and at the text's end
  // when none is left; a character found far ahead stays found.
  void nextOfAnyFindsEachPlaceInOrder() {
    const QString text = u"ab,c\r\nd,,e\n"_s;
    NextOfAny ends(text, {u',', u'\r', u'\n'});
    QList<qsizetype> found;
    for (qsizetype from = 0; from <= text.size(); ++from) found << ends.From(from);
    // A match at the starting position itself counts, so From(2) gives 2. The 11 for the last
    // start is the text's length, meaning nothing was found.
    QCOMPARE(found, (QList<qsizetype>{2, 2, 2, 4, 4, 5, 7, 7, 8, 10, 10, 11}));
    // The same object has already searched to the end, so positions remembered from that pass must
    // not hide the earlier comma.
    QCOMPARE(ends.From(0), 2);  // going back
    QCOMPARE(ends.From(9), 10);
    NextOfAny none(u"abc", {u','});
    QCOMPARE(none.From(0), 3);
    QCOMPARE(none.From(3), 3);
  }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc include below must stay,
// as the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
