/*
 * File helpers that report failure through their return value instead of leaving the caller with
 * partial data.
 */
#include "core/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool FileExists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && !info.isDir();
}

// QSaveFile writes to a temporary file and commit() renames it over the target, so a failed write
// keeps the old content.
bool ReplaceFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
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
  // readAll() reports no error itself: a failed read would otherwise pass for a short or empty
  // file.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}
