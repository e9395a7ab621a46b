// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/FeedCsv.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Components.h"
#include "core/Cp932.h"
#include "core/Text.h"
#include "feeds/Energy.h"
#include "plans/PlanFile.h"

using namespace Qt::StringLiterals;

namespace {

// The header names each field is known by, written as FeedFieldOfHeader
// compares them: lower case, half-width, without blanks.
struct HeaderNames {
  int field;
  QStringList names;
};
const QList<HeaderNames> kHeaderNames = {
    {kNameField, {u"飼料名"_s, u"name"_s, u"feed"_s, u"feedname"_s}},
    {kDM, {u"dm"_s, u"乾物"_s, u"乾物率"_s, u"drymatter"_s}},
    {kCP, {u"cp"_s, u"粗蛋白質"_s, u"粗タンパク質"_s, u"粗たん白質"_s, u"crudeprotein"_s}},
    {kDCP, {u"dcp"_s, u"可消化粗蛋白質"_s, u"可消化粗タンパク質"_s, u"可消化粗たん白質"_s}},
    {kTDN, {u"tdn"_s, u"可消化養分総量"_s}},
    {kDE, {u"de"_s, u"可消化エネルギー"_s}},
    {kME, {u"me"_s, u"代謝エネルギー"_s}},
    {kCa, {u"ca"_s, u"カルシウム"_s, u"calcium"_s}},
    {kP, {u"p"_s, u"リン"_s, u"phosphorus"_s}},
    {kCF, {u"cf"_s, u"粗繊維"_s, u"crudefibre"_s, u"crudefiber"_s}},
    {kADF, {u"adf"_s}},
    {kNDF, {u"ndf"_s}},
    {kPrice, {u"価格"_s, u"単価"_s, u"price"_s}},
};

// A field's label: the feed name's, or the component's.
QString FieldLabel(int field) { return field == 0 ? u"飼料名"_s : ComponentName(field); }

// The feed edit dialog refuses components 1..11 outside 0..110.
constexpr double kMaxValue = 110;

// Components that stay per kg of DM when the table gives values on a
// dry-matter basis: DM itself, and Ca and P, which the library keeps per DM.
bool StaysPerDryMatter(int component) {
  return component == kDM || component == kCa || component == kP;
}

// A header as FeedFieldOfHeader compares it: half-width, lower case, without
// blanks and without a unit in brackets at its end.
QString ComparableHeader(QStringView header) {
  QString text = header.toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
  text.remove(u' ');
  text.remove(u'\t');
  if (text.endsWith(u')')) {
    const qsizetype open = text.lastIndexOf(u'(');
    if (open > 0) text.truncate(open);
  }
  return text;
}

QString CellOf(const QStringList& row, int column) {
  return column < row.size() ? row[column] : QString();
}

// A number cell: nothing when it is empty, NaN when it holds no number.
std::optional<double> ReadNumber(QString text, bool decimalComma) {
  text = text.trimmed();
  if (text.isEmpty()) return std::nullopt;
  if (decimalComma)
    text.replace(u',', u'.');
  else
    text.remove(u',');
  bool ok = false;
  const double value = QLocale::c().toDouble(text, &ok);
  return ok && std::isfinite(static_cast<float>(value)) ? value : std::nan("");
}

// The name as the library can keep it: control characters (a tab, a line
// break inside a quoted cell), which a feed file line cannot hold, are left
// out; a quotation mark (which the feed file cannot hold either) becomes "”",
// every character takes the form code page 932 gives it (one it lacks becomes
// "?"), and the name is cut to the bytes a plan keeps of it, on a character
// boundary.
QString StorableName(const QString& name, QStringList& changes) {
  QString cleaned;
  bool controls = false;
  QStringList missing;
  for (qsizetype i = 0; i < name.size();) {
    QString character = name.sliced(i, CharacterLength(name, i));
    i += character.size();
    if (character.size() == 1 && IsControlCharacter(character[0])) {
      controls = true;
      continue;
    }
    if (character == u"\""_s) character = u"”"_s;
    bool ok = true;
    const QByteArray encoded = EncodeCp932(character, &ok);
    if (!ok) missing << character;
    // The character as the feed file will hold it ("〜" is kept as "～").
    cleaned += DecodeCp932(encoded);
  }
  const QString kept = Cp932Prefix(cleaned, kPlanTextWidth).toString();
  const bool cut = kept.size() < cleaned.size();
  if (controls) changes << u"飼料名の制御文字（タブ・改行など）を取り除きます"_s;
  if (name.contains(u'"')) changes << u"飼料名の \" を ” に置き換えます"_s;
  if (!missing.isEmpty())
    changes << u"飼料名の「%1」は Shift_JIS にないため ? に置き換えます"_s.arg(
        missing.join(QString()));
  if (cut)
    changes << u"飼料名を全角 %1 文字、半角 %2 文字までに切ります"_s.arg(kPlanTextWidth / 2)
                   .arg(kPlanTextWidth);
  return kept;
}

// The row's feed with its values converted and checked; its code is planned later.
FeedImportRow ReadRow(const QStringList& cells, int line, const FeedImportOptions& options) {
  FeedImportRow row;
  row.line = line;
  std::array<std::optional<double>, kComponentCount + 1> values{};
  QString name;
  for (int column = 0; column < options.fields.size(); ++column) {
    const int field = options.fields[column];
    if (field == kNameField) name = CellOf(cells, column);
    if (field < kDM) continue;
    values[field] = ReadNumber(CellOf(cells, column), options.decimalComma);
    if (values[field] && std::isnan(*values[field])) {
      row.faults << u"%1「%2」は数値ではありません"_s.arg(FieldLabel(field),
                                                          CellOf(cells, column).trimmed());
    }
  }

  // A name of nothing but blanks and control characters would read as a free
  // code of the library.
  QStringList nameChanges;
  row.feed.Name = StorableName(name, nameChanges);
  if (row.feed.IsFree()) {
    row.feed.Name.clear();
    row.faults.prepend(u"飼料名がありません"_s);
  } else {
    row.changes << nameChanges;
  }

  const double dm = values[kDM].value_or(0);
  if (!(dm > 0) && !std::isnan(dm)) row.faults << u"DMが空欄か0です"_s;
  if (options.dryMatterBasis) {
    for (int c = kCP; c <= kPrice; ++c) {
      if (values[c] && !StaysPerDryMatter(c)) *values[c] *= dm / 100;
    }
  }
  if (options.deriveEnergy && values[kTDN]) {
    const FeedEnergy energy = EnergyFromTdn(*values[kTDN]);
    if (!values[kDE]) values[kDE] = energy.de;
    if (!values[kME]) values[kME] = energy.me;
  }
  for (int c = kDM; c <= kPrice; ++c) {
    const float value = static_cast<float>(values[c].value_or(0));
    if (std::isnan(value)) continue;  // a cell without a number stays blank
    row.feed.Values[c] = value;
    if (c != kPrice && (value < 0 || value > kMaxValue)) {
      row.faults << u"%1 %2 は 0～110 の範囲外です"_s.arg(ComponentName(c), FormatSingle(value));
    }
  }
  return row;
}

// Gives every faultless row its code: the library feed of the same name it
// replaces, or the lowest free code left. Rows find no free code once the
// library is full.
void PlanCodes(FeedImport& import, const FeedImportOptions& options, const FeedLibrary& library) {
  QList<int> freeCodes;
  for (int code = 1; code <= kFeedCount; ++code)
    if (library[code].IsFree()) freeCodes << code;
  import.freeCodes = static_cast<int>(freeCodes.size());

  QSet<int> replaced;
  const auto sameName = [&library](const QString& name) {
    for (int code = 1; code <= kFeedCount; ++code) {
      if (!library[code].IsFree() && library[code].Name.trimmed() == name.trimmed()) return code;
    }
    return 0;
  };
  qsizetype nextFree = 0;
  for (FeedImportRow& row : import.rows) {
    if (!row.faults.isEmpty()) continue;
    if (options.mode == FeedImportMode::ReplaceSameName) {
      if (const int code = sameName(row.feed.Name)) {
        if (replaced.contains(code)) {
          row.faults << u"同じ名前の行が上にあります"_s;
        } else {
          replaced.insert(code);
          row.code = code;
          row.replaces = true;
        }
        continue;
      }
    }
    if (nextFree < freeCodes.size())
      row.code = freeCodes[nextFree++];
    else
      row.faults << u"空き番号がありません（ライブラリが一杯です）"_s;
  }
}

}  // namespace

int FeedFieldOfHeader(QStringView header) {
  const QString comparable = ComparableHeader(header);
  for (const HeaderNames& known : kHeaderNames)
    if (known.names.contains(comparable)) return known.field;
  return kIgnoredField;
}

QList<int> FeedFieldsOfHeaders(const QStringList& headers) {
  QList<int> fields;
  for (const QString& header : headers) {
    const int field = FeedFieldOfHeader(header);
    fields << (fields.contains(field) ? kIgnoredField : field);
  }
  return fields;
}

QString FeedFieldLabel(int field) {
  return field == kIgnoredField ? u"(取り込まない)"_s : FieldLabel(field);
}

int FeedImport::StoredCount() const {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                        [](const FeedImportRow& row) { return row.Stored(); }));
}

FeedImport PlanFeedImport(const CsvRows& table, const FeedImportOptions& options,
                          const FeedLibrary& library) {
  FeedImport import;
  for (qsizetype i = 1; i < table.size(); ++i)
    import.rows << ReadRow(table[i], static_cast<int>(i + 1), options);
  PlanCodes(import, options, library);
  return import;
}

void ApplyFeedImport(const FeedImport& import, FeedLibrary& library) {
  for (const FeedImportRow& row : import.rows)
    if (row.Stored()) library[row.code] = row.feed;
}

CsvRows FeedLibraryTable(const FeedLibrary& library) {
  QStringList header;
  for (int field = 0; field <= kComponentCount; ++field) header << FieldLabel(field);
  CsvRows table{header};
  for (int code = 1; code <= kFeedCount; ++code) {
    const FeedRecord& feed = library[code];
    if (feed.IsFree()) continue;
    QStringList row{feed.Name};
    for (int c = kDM; c <= kPrice; ++c)
      row << (feed.Values[c] ? FormatSingleExact(*feed.Values[c]) : QString());
    table << row;
  }
  return table;
}
