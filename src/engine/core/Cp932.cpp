// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>
#include <utility>

#include "core/Text.h"

namespace {

// Qt's converter is ICU's "windows-31j", Microsoft's table; the name must be
// passed as text (encodingForName does not know it).
constexpr char kCodecName[] = "windows-31j";
constexpr auto kStateless = QStringConverter::Flag::Stateless;

// Japanese input on this desktop types some characters in their JIS form,
// which code page 932 holds only in Microsoft's form: the wave dash, double
// vertical line, minus, cent, pound, not sign and em dash.
constexpr std::pair<char16_t, char16_t> kMicrosoftForms[] = {
    {u'\u301C', u'\uFF5E'}, {u'\u2016', u'\u2225'}, {u'\u2212', u'\uFF0D'}, {u'\u00A2', u'\uFFE0'},
    {u'\u00A3', u'\uFFE1'}, {u'\u00AC', u'\uFFE2'}, {u'\u2014', u'\u2015'}};

QString ToMicrosoftForms(QStringView text) {
  QString out = text.toString();
  for (QChar& c : out) {
    for (const auto& [jis, microsoft] : kMicrosoftForms) {
      if (c == jis) c = microsoft;
    }
  }
  return out;
}

// Lead bytes of code page 932's double-byte characters.
bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Single bytes that ICU's table leaves undefined but Windows reads as fixed
// characters (0x80 as U+0080, the others in the private use area). Files made
// on Windows may hold them, so they are read and written here, around ICU.
// None of them is a lead byte; 0x80 and 0xA0 may be the second byte of a
// double-byte character, which ICU decodes with its first.
struct WindowsSingleByte {
  char byte;
  char16_t character;
};
constexpr WindowsSingleByte kWindowsSingleBytes[] = {{'\x80', u'\u0080'},
                                                     {'\xA0', u'\uF8F0'},
                                                     {'\xFD', u'\uF8F1'},
                                                     {'\xFE', u'\uF8F2'},
                                                     {'\xFF', u'\uF8F3'}};

std::optional<char16_t> WindowsCharacterOf(char byte) {
  for (const auto& [single, character] : kWindowsSingleBytes)
    if (single == byte) return character;
  return std::nullopt;
}

std::optional<char> WindowsSingleByteOf(QChar c) {
  for (const auto& [single, character] : kWindowsSingleBytes)
    if (character == c) return single;
  return std::nullopt;
}

// ICU's bytes for a run of text; a character it cannot hold becomes "?" and
// clears `valid`.
QByteArray EncodeRun(QStringView run, bool& valid) {
  QStringEncoder encoder(kCodecName, kStateless);
  QByteArray bytes = encoder.encode(run);
  if (!encoder.hasError()) return bytes;

  // Encode one character at a time to find the ones that fail.
  valid = false;
  bytes.clear();
  for (qsizetype i = 0; i < run.size();) {
    const qsizetype length = CharacterLength(run, i);
    QStringEncoder single(kCodecName, kStateless);
    const QByteArray piece = single.encode(run.sliced(i, length));
    bytes += single.hasError() ? QByteArray("?") : piece;
    i += length;
  }
  return bytes;
}

}  // namespace

QString DecodeCp932(QByteArrayView bytes, bool* ok) {
  // ICU decodes the runs between the Windows single bytes. The scan steps
  // over whole double-byte characters, so a run never ends inside one.
  QString text;
  bool valid = true;
  const auto decodeRun = [&](qsizetype start, qsizetype end) {
    // A new decoder each time: hasError() tells of the last call only.
    QStringDecoder decoder(kCodecName, kStateless);
    text += decoder.decode(bytes.sliced(start, end - start));
    valid = valid && !decoder.hasError();
  };
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < bytes.size();) {
    if (IsLeadByte(static_cast<unsigned char>(bytes[i]))) {
      i += 2;
      continue;
    }
    if (const std::optional<char16_t> character = WindowsCharacterOf(bytes[i])) {
      decodeRun(runStart, i);
      text += QChar(*character);
      runStart = i + 1;
    }
    ++i;
  }
  decodeRun(runStart, bytes.size());
  if (ok) *ok = valid;
  return text;
}

QByteArray EncodeCp932(QStringView original, bool* ok) {
  const QString text = ToMicrosoftForms(original);
  const QStringView view(text);
  QByteArray bytes;
  bool valid = true;
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < view.size(); ++i) {
    const std::optional<char> single = WindowsSingleByteOf(view[i]);
    if (!single) continue;
    bytes += EncodeRun(view.sliced(runStart, i - runStart), valid);
    bytes += *single;
    runStart = i + 1;
  }
  bytes += EncodeRun(view.sliced(runStart), valid);
  if (ok) *ok = valid;
  return bytes;
}

bool StartsWithUtf8Mark(QByteArrayView bytes) { return bytes.startsWith("\xEF\xBB\xBF"); }

qsizetype Cp932Length(QStringView text) { return EncodeCp932(text).size(); }

QStringView Cp932Prefix(QStringView text, qsizetype bytes) {
  qsizetype end = 0;
  for (qsizetype taken = 0; end < text.size();) {
    const qsizetype length = CharacterLength(text, end);
    taken += Cp932Length(text.sliced(end, length));
    if (taken > bytes) break;
    end += length;
  }
  return text.first(end);
}

QByteArray EncodeCp932Field(QStringView text, int width) {
  QByteArray field = EncodeCp932(Cp932Prefix(text, width));
  field.append(width - field.size(), ' ');
  return field;
}
