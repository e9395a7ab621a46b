// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Code page 932 (Microsoft's Shift_JIS), the encoding of every file the
// program reads and writes.

// Decodes bytes. `ok` is set to false when the bytes are not valid code page
// 932 (an undefined or broken double-byte pair, a lead byte at the end); such
// bytes decode to a substitute character. The single bytes 0x80, 0xA0 and 0xFD to 0xFF read as
// Windows reads them: U+0080, U+F8F0, U+F8F1, U+F8F2 and U+F8F3.
QString DecodeCp932(QByteArrayView bytes, bool* ok = nullptr);

// Encodes text. Characters typed in their JIS form (〜 U+301C, − U+2212, …)
// are written as the Microsoft form code page 932 holds (～ U+FF5E, － U+FF0D,
// …). U+0080 and U+F8F0 to U+F8F3 are written as the single bytes they were
// read from. A character that code page 932 cannot hold is written as "?" and
// `ok` is set to false.
QByteArray EncodeCp932(QStringView text, bool* ok = nullptr);

// True when the bytes begin with the UTF-8 byte order mark: the text is
// UTF-8, not code page 932.
bool StartsWithUtf8Mark(QByteArrayView bytes);

// The bytes a text takes in code page 932, which is also its width in the
// half-width columns of a fixed-pitch font: one for a single-byte character,
// two for a double-byte one. Every limit of a name's length counts this way.
qsizetype Cp932Length(QStringView text);
// The longest start of `text` of whole characters that takes at most
// `bytes` bytes.
QStringView Cp932Prefix(QStringView text, qsizetype bytes);

// Encodes text into a fixed-width field: cut to at most `width` bytes without
// splitting a double-byte character, then padded with blanks (0x20).
QByteArray EncodeCp932Field(QStringView text, int width);
