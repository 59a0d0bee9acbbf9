#pragma once
// A peer that never ends its line: after `head`, writes `total` bytes of
// `fill` in 64 KiB pieces as fast as the other side takes them, and stops
// when the connection ends. Used to try how the program bounds its input.
// Returns the bytes still to send (a receiver that cuts the flood off
// leaves some).
#include <QByteArray>
#include <QTcpSocket>
#include <memory>

namespace orvane::sim {

inline std::shared_ptr<const qint64> floodSocket(QTcpSocket* socket, qint64 total, const QByteArray& head = {},
                                                char fill = '0') {
  static constexpr qint64 kPiece = 64 * 1024;
  auto left = std::make_shared<qint64>(total);
  const QByteArray piece(kPiece, fill);
  auto topUp = [socket, left, piece] {
    while (*left > 0 && socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * kPiece) {
      const qint64 n = qMin(*left, kPiece);
      if (socket->write(piece.constData(), n) != n) return;
      *left -= n;
    }
  };
  if (!head.isEmpty()) socket->write(head);
  // One flood per connection: a socket that connects again starts afresh.
  auto feeding =
      std::make_shared<QMetaObject::Connection>(QObject::connect(socket, &QTcpSocket::bytesWritten, socket, topUp));
  auto ended = std::make_shared<QMetaObject::Connection>();
  *ended = QObject::connect(socket, &QTcpSocket::disconnected, socket, [feeding, ended] {
    QObject::disconnect(*feeding);
    QObject::disconnect(*ended);
  });
  topUp();
  return left;
}

}  // namespace orvane::sim
