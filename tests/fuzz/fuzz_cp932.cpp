// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 932: decoding any bytes, encoding what was decoded, and the
// fixed-width text fields of the plan file.

#include <algorithm>

#include "FuzzSupport.h"
#include "core/Cp932.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallSilentPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = InputBytes(data, size);
  bool decodedOk = false;
  const QString text = DecodeCp932(bytes, &decodedOk);

  bool encodedOk = false;
  const QByteArray encoded = EncodeCp932(text, &encodedOk);
  bool againOk = false;
  const QString again = DecodeCp932(encoded, &againOk);
  // Whatever the encoder writes, with "?" for what it cannot hold, is valid.
  FUZZ_CHECK(againOk);
  if (decodedOk) {
    // Text read from valid bytes is written without loss and reads back the same.
    FUZZ_CHECK(encodedOk);
    FUZZ_CHECK(again == text);
  }

  // A fixed-width field is exactly its width and never ends inside a character.
  const int width = int(size % 41);
  const QByteArray field = EncodeCp932Field(text, width);
  FUZZ_CHECK(field.size() == width);
  bool fieldOk = false;
  DecodeCp932(field, &fieldOk);
  FUZZ_CHECK(fieldOk);
  // It holds the encoded text, cut short by at most the one byte of a
  // double-byte character that would straddle its end, then blanks.
  qsizetype common = 0;
  while (common < field.size() && common < encoded.size() && field[common] == encoded[common])
    ++common;
  for (qsizetype i = common; i < field.size(); ++i) FUZZ_CHECK(field[i] == ' ');
  FUZZ_CHECK(common >= std::min<qsizetype>(encoded.size(), width - 1));
  return 0;
}
