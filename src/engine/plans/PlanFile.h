// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

// The ration plan file: 300 plans of 21 records of 90 bytes (one header
// record with the title and the cow, then one record per ration slot),
// little-endian singles, text in code page 932 padded with blanks.

inline constexpr int kPlanCount = 300;
inline constexpr int kRecordsPerPlan = 21;
inline constexpr int kPlanRecordSize = 90;
inline constexpr int kPlanTextWidth = 34;
inline constexpr int kPlanNumbersPerRecord = 14;
inline constexpr qint64 kPlanFileSize = qint64(kPlanCount) * kRecordsPerPlan * kPlanRecordSize;

// One 90-byte record: a 34-byte text field, then 14 little-endian singles.
struct PlanRecord {
  QString text;
  std::array<float, kPlanNumbersPerRecord> numbers{};
};

// The record's bytes: the text cut to its field on a character boundary and
// padded with blanks, then the numbers.
QByteArray EncodePlanRecord(const PlanRecord& record);

// The record held by kPlanRecordSize bytes; the text is decoded unchanged,
// trailing blanks included.
PlanRecord DecodePlanRecord(QByteArrayView bytes);

// What a read or write did. `mainWindowTitle` is set once the plan's title is
// known (also when a read fails after that): the caller shows it as the main
// window's title.
struct PlanOutcome {
  bool ok = false;
  std::optional<QString> mainWindowTitle;
};

// The message of a plan file that cannot be read or written.
void ShowPlanFileError();

// "乳牛飼料計算     ( 5) 夏期" for plan 5 titled 夏期.
QString PlanWindowTitle(int plan, QStringView title);

// Writes a complete file of 300 empty plans, replacing any file of that name.
bool CreatePlanFile(const QString& path);

// The 300 titles in plan order, trimmed of trailing blanks; a plan the file
// does not hold whole reads as blank.
QStringList ReadPlanTitles(const QString& path);
// The same from the file's bytes.
QStringList PlanTitlesFromBytes(QByteArrayView file);

// Restores plan n (1..300) into CurrentCow, the Ration and the PriceTable and
// clears RationChanged. Shows "ファイルエラーです。" when the file cannot be read.
PlanOutcome ReadPlan(const QString& path, int n);
// The same from the file's bytes.
PlanOutcome ReadPlanFromBytes(QByteArrayView file, int n);

// Stores CurrentCow, the Ration and the PriceTable as plan n under `title`
// and clears RationChanged. Shows "ファイルエラーです。" when it cannot be written.
PlanOutcome WritePlan(const QString& path, int n, const QString& title);

// Overwrites plan n with a blank title, the current cow and an empty ration.
// Nothing in memory changes. Shows "ファイルエラーです。" on failure.
bool DeletePlan(const QString& path, int n);
