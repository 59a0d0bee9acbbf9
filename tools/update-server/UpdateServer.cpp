/*
 * Accepts loopback connections and buffers each socket's bytes until a blank line ends the request
 * head, then answers once and closes. answer checks in turn the forced status, the method, the
 * Basic credential and the path, then writes an HTTP/1.0 reply with Content-Length and Connection:
 * close. Per-socket buffers are held in m_buffers and dropped when their socket is destroyed; the
 * destructor deletes open sockets before the hash goes away. Every request is counted and its path
 * recorded, including dropped ones.
 */
#include "UpdateServer.h"

#include <QFile>
#include <QTcpSocket>
#include <QUrl>

namespace orvane::tools {

UpdateServer::UpdateServer(QString folder, QObject* parent) : QObject(parent), m_folder(std::move(folder)) {
  connect(&m_server, &QTcpServer::newConnection, this, &UpdateServer::onConnection);
}

bool UpdateServer::listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }

QString UpdateServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

UpdateServer::~UpdateServer() {
  // Connections still open are the server's children and die with it, after
  // the buffers their destroyed handler edits: they go first.
  for (QTcpSocket* s : m_server.findChildren<QTcpSocket*>()) {
    s->disconnect(this);
    delete s;
  }
}

void UpdateServer::setAccount(const QString& user, const QString& password) {
  // For example, user "u" and password "p" give "Basic " plus the base64 of "u:p". An empty result
  // would turn the check off, but this value is never empty.
  m_expectedAuth = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

void UpdateServer::onConnection() {
  while (QTcpSocket* s = m_server.nextPendingConnection()) {
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QObject::destroyed, this, [this, s] { m_buffers.remove(s); });
    connect(s, &QTcpSocket::readyRead, this, [this, s] {
      QByteArray& buf = m_buffers[s];
      buf += s->readAll();
      // A head that exceeds 64 KiB without ending is cut off with no reply.
      if (buf.size() > 64 * 1024) {
        s->abort();
        return;
      }
      if (!buf.contains("\r\n\r\n")) return;
      // Only the head matters: the whole buffer is taken and cleared, so request bodies are
      // ignored.
      const QByteArray request = buf;
      buf.clear();
      answer(s, request);
    });
  }
}

void UpdateServer::answer(QTcpSocket* s, const QByteArray& request) {
  ++m_requests;
  const QList<QByteArray> lines = request.split('\n');
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  // "GET /a%20b.zip HTTP/1.0" gives the path "/a b.zip".
  const QString path = QUrl::fromPercentEncoding(first.value(1));
  m_paths << path;
  if (m_drop) {
    s->abort();
    return;
  }
  QByteArray auth;
  for (const QByteArray& l : lines)
    if (l.toLower().startsWith("authorization:")) auth = l.mid(14).trimmed();

  int status = 200;
  QByteArray body;
  if (m_forced) {
    status = m_forced;
  } else if (first.value(0) != "GET") {
    status = 405;
  } else if (!m_expectedAuth.isEmpty() && auth != m_expectedAuth) {
    status = 401;
  } else {
    // Only files inside the folder.
    const QString relative = QDir::cleanPath(path);
    QFile f(m_folder.filePath(relative.mid(1)));
    if (relative.contains(QLatin1String("..")) || !f.open(QIODevice::ReadOnly))
      status = 404;
    else
      body = f.readAll();
  }
  QByteArray head = "HTTP/1.0 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") + "\r\n";
  if (status == 401) head += "WWW-Authenticate: Basic realm=\"updates\"\r\n";
  head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
  s->write(head + body);
  s->disconnectFromHost();
}

}  // namespace orvane::tools
