// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Comma-separated text as spreadsheet programs read and write it: fields
// separated by a comma, a semicolon or a tab; a field in double quotation
// marks may hold separators and line breaks, and a doubled quotation mark
// inside it stands for one.

enum class CsvEncoding { Utf8, Cp932 };

using CsvRows = QList<QStringList>;

// The encoding the bytes are most likely in: UTF-8 when they are valid UTF-8
// throughout (after a byte order mark, if any), otherwise code page 932 (a
// byte order mark in front of a code page 932 body does not make it UTF-8).
CsvEncoding DetectCsvEncoding(QByteArrayView bytes);

// The bytes as text; a UTF-8 byte order mark in front is dropped in either
// encoding. `ok` is set to false when the bytes are not valid in that
// encoding (they are still decoded, with substitute characters).
QString DecodeCsv(QByteArrayView bytes, CsvEncoding encoding, bool* ok = nullptr);

// The separator of the text's first line: the most frequent of comma,
// semicolon and tab outside quotation marks; a comma when there is none.
QChar DetectCsvSeparator(QStringView text);

// The rows of the text. Lines end with CR LF, LF or CR; rows whose fields
// are all empty are skipped. A quotation mark that opens a field runs to the matching closing
// mark; text after a closing mark up to the separator is kept with the field.
// `lines`, when given, receives each row's number as a spreadsheet numbers
// it: skipped rows count, a line break inside quotation marks does not.
CsvRows ParseCsv(QStringView text, QChar separator, QList<int>* lines = nullptr);

// The rows as a file: comma-separated, CR LF line ends, a field quoted when it
// holds a comma, a quotation mark, a line break or blanks at either end.
// UTF-8 starts with the byte order mark, which spreadsheet programs need to
// read it as UTF-8. `ok` is set to false when code page 932 cannot hold a
// character (it is written as "?").
QByteArray CsvBytes(const CsvRows& rows, CsvEncoding encoding, bool* ok = nullptr);
