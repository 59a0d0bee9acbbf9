/*
 * Serves each accepted connection once. Bytes gather on the socket until the request head's blank
 * line; then the request is counted and kept, and the reply follows the shape set last. Silent and
 * Flood are handled before response() is consulted. Every other shape is written whole and the
 * connection closed.
 */
#include "AddressSim.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "SimFlood.h"

namespace orvane::sim {

AddressSim::AddressSim(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
  connect(m_server, &QTcpServer::newConnection, this, &AddressSim::onConnection);
}

// Local only; port 0 lets the system pick one, read back through port().
bool AddressSim::listen(quint16 port) { return m_server->listen(QHostAddress::LocalHost, port); }
quint16 AddressSim::port() const { return m_server->serverPort(); }
QString AddressSim::url() const { return QStringLiteral("http://127.0.0.1:%1/ip").arg(port()); }

// Only Plain, EmptyBody, Garbage and HtmlWithoutLabel carry the Connection: close head; for every
// shape the socket is closed after writing anyway.
QByteArray AddressSim::response() const {
  const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
  switch (m_shape) {
    case Shape::Plain: return ok + m_address;
    case Shape::Html:
      return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><head><title>Current IP Check</title></head>"
             "<body>Current IP Address: " + m_address + "</body></html>\r\n";
    case Shape::EmptyBody: return ok;
    case Shape::Garbage: return ok + "<html>rate limited; try later</html>";
    case Shape::Http10: return "HTTP/1.0 200 OK\r\n\r\n" + m_address;
    case Shape::NotFound: return "HTTP/1.1 404 Not Found\r\n\r\nnothing here";
    case Shape::HtmlWithoutLabel: return ok + "<html><body>" + m_address + "</body></html>";
    case Shape::Silent:
    case Shape::Flood: return {};
  }
  return {};
}

void AddressSim::onConnection() {
  while (QTcpSocket* s = m_server->nextPendingConnection()) {
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QTcpSocket::readyRead, this, [this, s] {
      // The bytes so far live on the socket's rx property; the done flag keeps a second blank line
      // from answering twice.
      const QByteArray rx = s->property("rx").toByteArray() + s->readAll();
      s->setProperty("rx", rx);
      if (!rx.contains("\r\n\r\n") || s->property("done").toBool()) return;
      s->setProperty("done", true);
      ++m_requests;
      m_last = rx;
      if (m_shape == Shape::Silent) {
        s->abort();
        return;
      }
      if (m_shape == Shape::Flood) {
        floodSocket(s, m_floodBytes, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n");
        return;
      }
      s->write(response());
      s->disconnectFromHost();
    });
  }
}

}  // namespace orvane::sim
