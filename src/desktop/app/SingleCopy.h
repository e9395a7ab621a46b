// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <functional>
#include <memory>

#include "startup/StartFiles.h"

// One copy of the program at a time for one settings file: the first copy
// holds a lock and listens on a local socket in the user's runtime folder;
// a later start hands its files to it over the socket and ends, so two
// copies never write the same settings, feed or plan file.
class SingleCopy : public QObject {
  Q_OBJECT

 public:
  // `settingsFolder` names the copy: portable copies with settings of their
  // own run beside the installed one. `runtimeFolder` holds the lock and the
  // socket (the user's runtime folder; tests give their own).
  SingleCopy(const QString& settingsFolder, const QString& runtimeFolder);
  ~SingleCopy() override;

  // True when this is the first copy: it now listens for later starts.
  bool BecomeFirst();
  // Hands `files` to the first copy (which also comes forward); false when
  // it could not be reached within a few seconds.
  bool HandOver(const StartFiles& files);
  // Where the first copy's handed files go. Files handed before it is set
  // (while the first copy still starts) wait and are delivered then.
  void DeliverTo(std::function<void(const StartFiles&)> receiver);

 private:
  void Accept();
  void Deliver(const StartFiles& files);

  QString socketPath_;
  QLockFile lock_;
  QLocalServer server_;
  std::function<void(const StartFiles&)> receiver_;
  QList<StartFiles> waiting_;
};
