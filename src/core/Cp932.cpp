#include "core/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <utility>

namespace {

// Qt's converter is ICU's "windows-31j", Microsoft's table; the name must be
// passed as text (encodingForName does not know it).
constexpr char kCodecName[] = "windows-31j";
constexpr auto kStateless = QStringConverter::Flag::Stateless;

// Length in UTF-16 units of the character at `i` (2 for a surrogate pair).
qsizetype CharLength(QStringView text, qsizetype i) {
  return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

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

}  // namespace

QString DecodeCp932(QByteArrayView bytes, bool* ok) {
  QStringDecoder decoder(kCodecName, kStateless);
  QString text = decoder.decode(bytes);
  if (ok) *ok = !decoder.hasError();
  return text;
}

QByteArray EncodeCp932(QStringView original, bool* ok) {
  const QString text = ToMicrosoftForms(original);
  QStringEncoder encoder(kCodecName, kStateless);
  QByteArray bytes = encoder.encode(text);
  if (ok) *ok = !encoder.hasError();
  if (!encoder.hasError()) return bytes;

  // Some character has no code page 932 form: encode one character at a time
  // and put "?" in place of each that fails.
  bytes.clear();
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = CharLength(text, i);
    QStringEncoder single(kCodecName, kStateless);
    const QByteArray piece = single.encode(QStringView(text).sliced(i, length));
    bytes += single.hasError() ? QByteArray("?") : piece;
    i += length;
  }
  return bytes;
}

QByteArray EncodeCp932Field(QStringView text, int width) {
  QByteArray field = EncodeCp932(text);
  qsizetype end = 0;
  while (end < field.size()) {
    const qsizetype next = end + (IsLeadByte(static_cast<unsigned char>(field[end])) ? 2 : 1);
    if (next > width) break;
    end = next;
  }
  field.truncate(end);
  field.append(width - end, ' ');
  return field;
}
