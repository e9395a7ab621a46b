// SPDX-License-Identifier: GPL-3.0-or-later
#include "plans/PlanFile.h"

#include <QtEndian>
#include <array>
#include <bit>

#include "core/Cp932.h"
#include "core/Files.h"
#include "core/Platform.h"
#include "core/Store.h"
#include "core/Text.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kPlanBlockSize = qsizetype(kRecordsPerPlan) * kPlanRecordSize;

// Positions of the numbers in a header record; the eight after Nin are
// reserved and always 0.
enum HeaderNumber : int { kHeaderBW, kHeaderSan, kHeaderMilk, kHeaderFat, kHeaderDG, kHeaderNin };

// Positions of the numbers in a slot record after Values[1..11] (0..10).
enum SlotNumber : int { kSlotAmount = 11, kSlotPackSize, kSlotPackPrice };

// The cow of a plan that was never written.
constexpr CowState kEmptyPlanCow{600, 3, 0, 3, 0, 0};

qsizetype PlanOffset(int plan) { return (plan - 1) * kPlanBlockSize; }

// Record `index` of plan `plan` (0 = header, 1..20 = slots), or nothing when
// the file ends before the record's last byte.
std::optional<PlanRecord> RecordAt(QByteArrayView file, int plan, int index) {
  const qsizetype offset = PlanOffset(plan) + qsizetype(index) * kPlanRecordSize;
  if (offset + kPlanRecordSize > file.size()) return std::nullopt;
  return DecodePlanRecord(file.sliced(offset, kPlanRecordSize));
}

PlanRecord HeaderRecord(QStringView title, const CowState& cow) {
  PlanRecord record{title.toString(), {}};
  record.numbers[kHeaderBW] = static_cast<float>(cow.BW);
  record.numbers[kHeaderSan] = static_cast<float>(cow.San);
  record.numbers[kHeaderMilk] = static_cast<float>(cow.Milk);
  record.numbers[kHeaderFat] = static_cast<float>(cow.Fat);
  record.numbers[kHeaderDG] = cow.DG;
  record.numbers[kHeaderNin] = cow.Nin;
  return record;
}

PlanRecord SlotRecord(const RationSlot& slot, const PriceRow& price) {
  PlanRecord record{slot.Name, {}};
  for (int c = kDM; c <= kNDF; ++c) record.numbers[c - 1] = slot.Values[c];
  record.numbers[kSlotAmount] = slot.Amount;
  record.numbers[kSlotPackSize] = price.PackSize;
  record.numbers[kSlotPackPrice] = price.PackPrice;
  return record;
}

// A plan with a blank title, the given cow and 20 empty slots.
QByteArray BlankPlanBlock(const CowState& cow) {
  return EncodePlanRecord(HeaderRecord(u"", cow)) +
         EncodePlanRecord(SlotRecord(RationSlot{}, PriceRow{})).repeated(kSlotCount);
}

QByteArray EmptyPlanFile() { return BlankPlanBlock(kEmptyPlanCow).repeated(kPlanCount); }

// The current cow, ration and prices under `title`.
QByteArray CurrentPlanBlock(QStringView title) {
  const Store& s = store();
  QByteArray block = EncodePlanRecord(HeaderRecord(title, s.CurrentCow));
  for (int slot = 1; slot <= kSlotCount; ++slot)
    block += EncodePlanRecord(SlotRecord(s.Ration[slot], s.PriceTable[slot]));
  return block;
}

// Makes the file long enough to hold `plan`: a plan the file holds only in
// part is completed with zero bytes, then empty plans follow up to `plan`.
void ExtendToPlan(QByteArray& file, int plan) {
  const qsizetype end = PlanOffset(plan + 1);
  if (file.size() >= end) return;
  file.append((kPlanBlockSize - file.size() % kPlanBlockSize) % kPlanBlockSize, '\0');
  while (file.size() < end) file += BlankPlanBlock(kEmptyPlanCow);
}

// Puts `block` in place of `plan` and replaces the whole file in one step, so
// that the other plans keep their bytes and a failed write leaves the old
// file whole. A missing file is started as a complete file of empty plans.
bool StorePlanBlock(const QString& path, int plan, const QByteArray& block) {
  std::optional<QByteArray> file =
      FileExists(path) ? ReadWholeFile(path) : std::optional<QByteArray>(EmptyPlanFile());
  if (!file) return false;
  ExtendToPlan(*file, plan);
  file->replace(PlanOffset(plan), kPlanBlockSize, block);
  return ReplaceFile(path, *file);
}

void TakeOverCow(const PlanRecord& header, CowState& cow) {
  cow.BW = header.numbers[kHeaderBW];
  cow.San = header.numbers[kHeaderSan];
  cow.Milk = header.numbers[kHeaderMilk];
  cow.Fat = header.numbers[kHeaderFat];
  cow.DG = header.numbers[kHeaderDG];
  cow.Nin = NinFromNumber(header.numbers[kHeaderNin]);
}

void TakeOverSlot(const PlanRecord& record, RationSlot& slot, PriceRow& price) {
  slot.Name = record.text;
  for (int c = kDM; c <= kNDF; ++c) slot.Values[c] = record.numbers[c - 1];
  slot.Amount = record.numbers[kSlotAmount];
  price.PackSize = record.numbers[kSlotPackSize];
  price.PackPrice = record.numbers[kSlotPackPrice];
  slot.Values[kPrice] = RoundedPricePerKg(price);
}

}  // namespace

QByteArray EncodePlanRecord(const PlanRecord& record) {
  QByteArray bytes = EncodeCp932Field(record.text, kPlanTextWidth);
  bytes.resize(kPlanRecordSize);
  char* number = bytes.data() + kPlanTextWidth;
  for (float value : record.numbers) {
    qToLittleEndian(std::bit_cast<quint32>(value), number);
    number += sizeof(quint32);
  }
  return bytes;
}

PlanRecord DecodePlanRecord(QByteArrayView bytes) {
  Q_ASSERT(bytes.size() == kPlanRecordSize);
  PlanRecord record{DecodeCp932(bytes.first(kPlanTextWidth)), {}};
  const char* number = bytes.data() + kPlanTextWidth;
  for (float& value : record.numbers) {
    value = std::bit_cast<float>(qFromLittleEndian<quint32>(number));
    number += sizeof(quint32);
  }
  return record;
}

void ShowPlanFileError() {
  platform().ShowMessage(u"ファイルエラーです。"_s, u"Ruvo Win"_s, MsgButtons::Ok, MsgIcon::None);
}

QString PlanWindowTitle(int plan, QStringView title) {
  return u"乳牛飼料計算     ( "_s + QString::number(plan) + u") "_s + title.toString();
}

bool CreatePlanFile(const QString& path) { return ReplaceFile(path, EmptyPlanFile()); }

QStringList ReadPlanTitles(const QString& path) {
  return PlanTitlesFromBytes(ReadWholeFile(path).value_or(QByteArray()));
}

QStringList PlanTitlesFromBytes(QByteArrayView file) {
  // A plan whose header the file does not hold has a blank title, and so
  // have all after it.
  QStringList titles(kPlanCount);
  for (int plan = 1; plan <= kPlanCount; ++plan) {
    const std::optional<PlanRecord> header = RecordAt(file, plan, 0);
    if (!header) break;
    titles[plan - 1] = RightTrimBlanks(header->text);
  }
  return titles;
}

PlanOutcome ReadPlan(const QString& path, int n) {
  const std::optional<QByteArray> file = ReadWholeFile(path);
  if (!file) {
    ShowPlanFileError();
    return {};
  }
  return ReadPlanFromBytes(*file, n);
}

PlanOutcome ReadPlanFromBytes(QByteArrayView file, int n) {
  const std::optional<PlanRecord> header = RecordAt(file, n, 0);
  if (!header) {
    ShowPlanFileError();
    return {};
  }
  PlanOutcome outcome;
  outcome.mainWindowTitle = PlanWindowTitle(n, RightTrimBlanks(header->text));
  Store& s = store();
  TakeOverCow(*header, s.CurrentCow);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::optional<PlanRecord> record = RecordAt(file, n, slot);
    if (!record) {
      ShowPlanFileError();
      return outcome;
    }
    TakeOverSlot(*record, s.Ration[slot], s.PriceTable[slot]);
  }
  s.RationChanged = 0;
  outcome.ok = true;
  return outcome;
}

PlanOutcome WritePlan(const QString& path, int n, const QString& title) {
  if (!StorePlanBlock(path, n, CurrentPlanBlock(title))) {
    ShowPlanFileError();
    return {};
  }
  store().RationChanged = 0;
  return {true, PlanWindowTitle(n, RightTrimBlanks(title))};
}

bool DeletePlan(const QString& path, int n) {
  if (StorePlanBlock(path, n, BlankPlanBlock(store().CurrentCow))) return true;
  ShowPlanFileError();
  return false;
}
