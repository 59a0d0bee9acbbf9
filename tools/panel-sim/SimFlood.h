#pragma once
// A peer that floods: after `head`, writes `total` bytes of `fill` in pieces
// of about 64 KiB as fast as the other side takes them, and stops when the
// connection ends. Without lineBytes the flood never ends its line; with it,
// it comes as lines of lineBytes bytes, each ended by LF (never a frame).
// Used to try how the program bounds its input. Returns the bytes still to
// send (a receiver that cuts the flood off leaves some).
#include <QByteArray>
#include <QTcpSocket>
#include <limits>
#include <memory>

namespace orvane::sim {

// A flood that goes on as long as the other side takes it.
inline constexpr qint64 kEndlessFlood = std::numeric_limits<qint64>::max();

// One piece of the flood: whole lines when it has lines.
inline QByteArray floodPiece(char fill, int lineBytes) {
  static constexpr qsizetype kPiece = 64 * 1024;
  if (lineBytes <= 0) return QByteArray(kPiece, fill);
  const QByteArray line = QByteArray(lineBytes - 1, fill) + '\n';
  QByteArray piece = line;
  while (piece.size() + line.size() <= kPiece) piece += line;
  return piece;
}

inline std::shared_ptr<const qint64> floodSocket(QTcpSocket* socket, qint64 total, const QByteArray& head = {},
                                                char fill = '0', int lineBytes = 0) {
  auto left = std::make_shared<qint64>(total);
  const QByteArray piece = floodPiece(fill, lineBytes);
  auto topUp = [socket, left, piece] {
    while (*left > 0 && socket->state() == QAbstractSocket::ConnectedState &&
           socket->bytesToWrite() < 4 * piece.size()) {
      const qint64 n = qMin<qint64>(*left, piece.size());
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
