// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SingleCopy.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Lets a later start find the first copy through a lock and a socket whose names both derive from
// the settings folder. The copy that gets the lock listens; another sends its two file names and
// disconnects, which is the signal to read them. BecomeFirst therefore comes before HandOver,
// which only makes sense after it returned false.
QString CopyName(const QString& settingsFolder) {
  const QByteArray hash =
      QCryptographicHash::hash(settingsFolder.toUtf8(), QCryptographicHash::Sha256).toHex();
  return u"ruvo-"_s + QString::fromLatin1(hash.left(16));
}

constexpr int kHandOverMs = 5000;

}  // namespace

SingleCopy::SingleCopy(const QString& settingsFolder, const QString& runtimeFolder)
    : socketPath_(runtimeFolder + u'/' + CopyName(settingsFolder) + u".socket"_s),
      lock_(runtimeFolder + u'/' + CopyName(settingsFolder) + u".lock"_s) {
  // The lock is held as long as the first copy runs: only a lock whose
  // process has ended is stale.
  lock_.setStaleLockTime(0);
  // Must be set before listen(): it limits the socket to the same user.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &SingleCopy::Accept);
}

SingleCopy::~SingleCopy() = default;

bool SingleCopy::BecomeFirst() {
  // Does not wait. Only the lock's holder may remove the socket below, or a running copy would
  // lose its own.
  if (!lock_.tryLock(0)) return false;
  // A socket left by a copy that ended without closing it is in the way.
  QLocalServer::removeServer(socketPath_);
  server_.listen(socketPath_);
  return true;
}

bool SingleCopy::HandOver(const StartFiles& files) {
  QByteArray message;
  QDataStream stream(&message, QIODevice::WriteOnly);
  stream << files.feedFile << files.planFile;
  // The first copy may hold the lock a moment before it listens.
  const QDeadlineTimer deadline(kHandOverMs);
  QLocalSocket socket;
  while (true) {
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(int(deadline.remainingTime()))) break;
    if (deadline.hasExpired()) return false;
    QThread::msleep(100);
  }
  socket.write(message);
  if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) return false;
  socket.disconnectFromServer();
  // The socket may already be closed here, and waiting for it then would report failure.
  return socket.state() == QLocalSocket::UnconnectedState ||
         socket.waitForDisconnected(int(deadline.remainingTime()));
}

void SingleCopy::DeliverTo(std::function<void(const StartFiles&)> receiver) {
  receiver_ = std::move(receiver);
  // The list is emptied first; files arriving meanwhile go straight to the receiver.
  for (const StartFiles& files : std::exchange(waiting_, {})) receiver_(files);
}

void SingleCopy::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
      StartFiles files;
      QDataStream stream(socket->readAll());
      stream >> files.feedFile >> files.planFile;
      socket->deleteLater();
      // An incomplete message is dropped; two empty names still count as a message.
      if (stream.status() == QDataStream::Ok) Deliver(files);
    });
  }
}

void SingleCopy::Deliver(const StartFiles& files) {
  if (receiver_) {
    receiver_(files);
  } else {
    waiting_.append(files);
  }
}
