// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TempDir.h"

#include <QFile>
#include <cstdlib>

QString TempDir::write(const QString& name, const QByteArray& bytes) const {
  const QString file = path(name);
  QFile out(file);
  // WriteOnly truncates an existing file, and a short write aborts just like a failed open.
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) std::abort();
  return file;
}

QByteArray TempDir::read(const QString& name) const {
  QFile in(path(name));
  // A file that cannot be opened reads the same as an empty one.
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}
