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

// The service's address as the request uses it: everything after "//" up
// to the first "/" is the host (as the Host header names it, a port
// included), the rest the path with its query ("/" when there is none).
struct Target {
  QString host;
  QString path;
};
Target splitAddress(const QString& url) {
  QString rest = url.trimmed();
  const qsizetype scheme = rest.indexOf(QLatin1String("//"));
  if (scheme >= 0) rest = rest.mid(scheme + 2);
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  if (slash < 0) return {rest, QStringLiteral("/")};
  return {rest.left(slash), rest.mid(slash)};
}

}  // namespace

std::optional<QByteArray> HttpGet(const QString& url, int readTimeoutMs) {
  const Target target = splitAddress(url);
  // Only plain printable text goes on the request line and into the header.
  for (const QChar c : target.host + target.path)
    if (c.unicode() <= 0x20 || c.unicode() >= 0x7F) return std::nullopt;
  const QUrl u(QStringLiteral("http://") + target.host);
  if (!u.isValid() || u.host().isEmpty() || !u.path().isEmpty() || u.hasQuery() || u.hasFragment()) return std::nullopt;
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
  socket.write("GET " + target.path.toLatin1() + " HTTP/1.0 \r\nHost: " + target.host.toLatin1() + "\r\n\r\n");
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
