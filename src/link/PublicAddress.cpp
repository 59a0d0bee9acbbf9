#include "link/PublicAddress.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "link/Transport.h"

Q_LOGGING_CATEGORY(lcAddress, "orvane.link.address")

namespace orvane {

namespace {

QString lastLine(const QByteArray& reply) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  const QStringList lines = QString::fromLatin1(reply).split(breaks);
  return lines.isEmpty() ? QString() : lines.last();
}

}  // namespace

std::optional<QByteArray> HttpGet(const QString& url, int readTimeoutMs) {
  const QUrl u(url);
  if (!u.isValid() || u.host().isEmpty()) return std::nullopt;
  const QString path = u.path(QUrl::FullyEncoded).isEmpty() ? QStringLiteral("/") : u.path(QUrl::FullyEncoded);
  QTcpSocket socket;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
  socket.connectToHost(u.host(), quint16(u.port(80)));
  timer.start(readTimeoutMs);
  if (socket.state() != QAbstractSocket::ConnectedState) loop.exec();
  if (socket.state() != QAbstractSocket::ConnectedState) return std::nullopt;
  socket.write("GET " + path.toLatin1() + " HTTP/1.0 \r\nHost: " + u.host().toLatin1() + "\r\n\r\n");
  QByteArray reply;
  for (;;) {
    timer.start(readTimeoutMs);
    if (socket.bytesAvailable() == 0 && socket.state() == QAbstractSocket::ConnectedState) loop.exec();
    const QByteArray piece = socket.read(4096);
    if (piece.isEmpty()) break;  // end of the data, or the read timed out
    reply += piece;
    if (reply.size() > MaxHttpAnswerBytes) {
      // No service answers at such length: the request failed.
      qCInfo(lcAddress) << "answer too long from" << u.host();
      socket.abort();
      return std::nullopt;
    }
  }
  socket.abort();
  if (!reply.contains("HTTP/1.1 200")) return std::nullopt;
  return reply;
}

bool isDottedIPv4(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
  const auto m = form.match(text);
  if (!m.hasMatch()) return false;
  for (int i = 1; i <= 4; ++i)
    if (m.captured(i).toInt() > 255) return false;
  return true;
}

std::optional<QString> GetExternalIP(const PublicAddressServices& services, int readTimeoutMs) {
  for (int i = 0; i < services.urls.size() && i < 3; ++i) {
    const std::optional<QByteArray> reply = HttpGet(services.urls[i], readTimeoutMs);
    if (!reply) continue;
    QString address;
    if (i == 1) {
      static const QByteArray label = "Current IP Address: ";
      const qsizetype at = reply->indexOf(label);
      if (at < 0) return std::nullopt;
      const qsizetype end = reply->indexOf("</body>", at);
      if (end < 0) return std::nullopt;
      address = QString::fromLatin1(reply->mid(at + label.size(), end - at - label.size())).trimmed();
    } else {
      address = lastLine(*reply).trimmed();
    }
    // Anything but an address (an error page, an empty body) is a failure.
    if (isDottedIPv4(address)) return address;
    qCInfo(lcAddress) << "service" << i + 1 << "gave no address";
  }
  return std::nullopt;
}

}  // namespace orvane
