// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder for one test, with helpers to put and take whole files.
class TempDir {
 public:
  QString root() const { return dir_.path(); }
  QString path(const QString& name) const { return dir_.filePath(name); }
  // Writes the bytes to the named file; fails the test binary when it cannot.
  QString write(const QString& name, const QByteArray& bytes) const;
  QByteArray read(const QString& name) const;

 private:
  QTemporaryDir dir_;
};
