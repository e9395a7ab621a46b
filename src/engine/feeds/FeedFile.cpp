// SPDX-License-Identifier: GPL-3.0-or-later
#include "feeds/FeedFile.h"

#include <QString>
#include <QStringView>
#include <algorithm>

#include "core/Cp932.h"
#include "core/Files.h"
#include "core/Platform.h"
#include "core/Text.h"

using namespace Qt::StringLiterals;

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool IsLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// Splits the file's text into fields. A field ends at a comma or a line end;
// blanks and line breaks in front of a field are skipped, so the line breaks
// may fall anywhere between the fields of a record.
class FieldReader {
 public:
  explicit FieldReader(QStringView text) : text_(text), fieldEnds_(text, {u',', u'\r', u'\n'}) {}

  // A record's last field. After a comma that ends its line, it is empty: a
  // spreadsheet writes an empty last column that way, and the next line holds
  // the next record.
  std::optional<QStringView> NextLast() {
    if (endedAtComma_ && LineEndsHere()) return QStringView();
    return Next();
  }

  // Skips blanks and line breaks; true when nothing is left.
  bool AtEnd() {
    while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineBreak(text_[pos_]))) ++pos_;
    return pos_ == text_.size();
  }

  // The next field, or nothing when the text has ended.
  std::optional<QStringView> Next() {
    if (AtEnd()) return std::nullopt;
    return text_[pos_] == u'"' ? ReadQuoted() : ReadUnquoted();
  }

 private:
  // A quoted field runs to the next quotation mark and keeps everything
  // inside it; whatever follows up to the field's end is dropped.
  QStringView ReadQuoted() {
    const qsizetype start = pos_ + 1;
    const qsizetype found = text_.indexOf(u'"', start);
    const qsizetype close = found < 0 ? text_.size() : found;
    const QStringView field = text_.sliced(start, close - start);
    MovePast(FieldEnd(std::min(close + 1, text_.size())));
    return field;
  }

  // An unquoted field loses its trailing blanks.
  QStringView ReadUnquoted() {
    const qsizetype end = FieldEnd(pos_);
    const QStringView field = WithoutTrailingBlanks(text_.sliced(pos_, end - pos_));
    MovePast(end);
    return field;
  }

  // Where the field going on at `from` ends: the next comma or line break,
  // or the end of the text.
  qsizetype FieldEnd(qsizetype from) { return fieldEnds_.From(from); }

  void MovePast(qsizetype fieldEnd) {
    endedAtComma_ = fieldEnd < text_.size() && text_[fieldEnd] == u',';
    pos_ = std::min(fieldEnd + 1, text_.size());
  }

  // True when only blanks are left before the next line break.
  bool LineEndsHere() const {
    qsizetype from = pos_;
    while (from < text_.size() && IsBlank(text_[from])) ++from;
    return from < text_.size() && IsLineBreak(text_[from]);
  }

  QStringView text_;
  NextOfAny fieldEnds_;
  qsizetype pos_ = 0;
  bool endedAtComma_ = false;  // the last field read ended at a comma
};

// The next 13 fields as one feed; nothing when the text ends before them.
std::optional<FeedRecord> ReadRecord(FieldReader& reader) {
  FeedRecord record;
  const std::optional<QStringView> name = reader.Next();
  if (!name) return std::nullopt;
  record.Name = name->toString();
  for (int component = kDM; component <= kPrice; ++component) {
    const std::optional<QStringView> field =
        component == kPrice ? reader.NextLast() : reader.Next();
    if (!field) return std::nullopt;
    record.Values[component] = LeadingSingle(*field);
  }
  return record;
}

// Old DOS editors end a text file with a Ctrl-Z (0x1A); nothing after it
// belongs to the file. It is never part of a double-byte character.
QByteArrayView BeforeEndOfFileMark(const QByteArray& bytes) {
  const qsizetype mark = bytes.indexOf('\x1A');
  return mark < 0 ? QByteArrayView(bytes) : QByteArrayView(bytes).first(mark);
}

// A feed is written to the file only when its DM (blank = 0) is above 0.
bool HasDryMatter(const FeedRecord& record) { return record.Values[kDM].value_or(0.0f) > 0; }

// The file has no way to hold a quotation mark inside a name: it becomes "”".
QString QuotedName(const QString& name) {
  QString text = name;
  text.replace(u'"', u'”');
  return u'"' + text + u'"';
}

// One record of the file: the quoted name, the 12 values, CR LF.
QString RecordLine(const FeedRecord& record) {
  QString line = QuotedName(record.Name);
  for (int component = kDM; component <= kPrice; ++component) {
    line += u',';
    line += FormatSingleExact(record.Values[component].value_or(0.0f));
  }
  line += u"\r\n";
  return line;
}

// The library now matches the file: no import is left to take back.
void ClearFeedFileFlags() {
  Store& s = store();
  s.FoodFileChanged = 0;
  s.FeedFileUnread = false;
  s.LibraryBeforeImport.reset();
  s.FeedFileBackupDue = false;
}

// Keeps the file as it is before the first save after an import; false when
// it exists and cannot be kept.
bool KeepBackupIfDue() {
  const QString& path = store().CurrentFoodFile;
  if (!store().FeedFileBackupDue || !FileExists(path)) return true;
  const std::optional<QByteArray> bytes = ReadWholeFile(path);
  return bytes && ReplaceFile(FeedFileBackupPath(path), *bytes);
}

// CurrentFoodFile could not be read: true when the user lets the library
// replace it. The default answer keeps the file.
bool UserLetsLibraryReplaceUnreadFile() {
  const QString question = u"飼料成分ファイルは読み込めなかったため、まだ上書きしていません。\r"_s +
                           store().CurrentFoodFile + u"\r\r今の飼料ライブラリで置き換えますか？"_s;
  return platform().ShowMessage(question, u"確認"_s, MsgButtons::YesNo, MsgIcon::Question,
                                MsgAnswer::No) == MsgAnswer::Yes;
}

}  // namespace

std::optional<FeedLibrary> ParseFeedFile(const QByteArray& bytes) {
  // Built where it is returned (every path returns this one object): a
  // library is 301 records, too many to move.
  std::optional<FeedLibrary> library;
  bool valid = false;
  const QString text = DecodeCp932(BeforeEndOfFileMark(bytes), &valid);
  if (!valid) return library;

  library.emplace();
  FieldReader reader(text);
  for (int code = 1; code <= kFeedCount && !reader.AtEnd(); ++code) {
    std::optional<FeedRecord> record = ReadRecord(reader);
    if (!record) {
      library.reset();
      break;
    }
    (*library)[code] = std::move(*record);
  }
  return library;
}

QByteArray FeedFileBytes(const FeedLibrary& library) {
  QString text;
  for (int code = 1; code <= kFeedCount; ++code)
    if (HasDryMatter(library[code])) text += RecordLine(library[code]);
  return EncodeCp932(text);
}

bool LoadFeedFile(QString* why) {
  const std::optional<QByteArray> bytes = ReadWholeFile(store().CurrentFoodFile);
  if (!bytes) return false;
  const std::optional<FeedLibrary> library = ParseFeedFile(*bytes);
  if (!library) {
    if (why && StartsWithUtf8Mark(*bytes))
      *why = u"このファイルは UTF-8 です。Shift_JIS で保存し直してください。"_s;
    return false;
  }

  std::copy(library->begin() + 1, library->end(), store().FeedTable.begin() + 1);
  ClearFeedFileFlags();
  return true;
}

FeedFileSave SaveFeedFile(UnreadFeedFile unread) {
  if (store().FeedFileUnread &&
      (unread == UnreadFeedFile::Keep || !UserLetsLibraryReplaceUnreadFile())) {
    return FeedFileSave::Kept;
  }
  if (!KeepBackupIfDue() || !ReplaceFile(store().CurrentFoodFile, FeedFileBytes(store().FeedTable)))
    return FeedFileSave::Failed;
  ClearFeedFileFlags();
  return FeedFileSave::Written;
}

QString FeedFileBackupPath(const QString& feedFile) { return feedFile + u".bak"_s; }

void RememberLibraryBeforeImport() {
  Store& s = store();
  s.LibraryBeforeImport = Store::LibraryState{s.FeedTable, s.FoodFileChanged, s.FeedFileBackupDue};
  s.FeedFileBackupDue = true;
}

bool CanUndoImport() { return store().LibraryBeforeImport.has_value(); }

void UndoImport() {
  Store& s = store();
  if (!s.LibraryBeforeImport) return;
  s.FeedTable = s.LibraryBeforeImport->FeedTable;
  s.FoodFileChanged = s.LibraryBeforeImport->FoodFileChanged;
  s.FeedFileBackupDue = s.LibraryBeforeImport->FeedFileBackupDue;
  s.LibraryBeforeImport.reset();
}
