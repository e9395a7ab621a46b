// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool FileExists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && !info.isDir();
}

bool ReplaceFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered, so that a disk that fills up fails the write itself: a
  // buffered write that fails only when flushed at commit would go unnoticed
  // and the cut file would take the old one's place.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

std::optional<QByteArray> ReadWholeFile(const QString& path) {
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}
