#include "link/ServerTransport.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcServer, "orvane.link.server")

namespace orvane {

ServerTransport::ServerTransport(QObject* parent) : Transport(parent) {
  m_server.setMaxPendingConnections(1);
  connect(&m_server, &QTcpServer::newConnection, this, &ServerTransport::onNewConnection);
}

ServerTransport::~ServerTransport() {
  if (m_peer) {
    m_peer->disconnect(this);
    m_peer->abort();
  }
}

bool ServerTransport::listen(quint16 port) {
  close();
  m_server.close();
  m_error.clear();
  if (!m_server.listen(QHostAddress::AnyIPv4, port)) {
    m_error = m_server.errorString();
    qCInfo(lcServer) << "cannot listen:" << m_error;
    return false;
  }
  return true;
}

bool ServerTransport::hasPeer() const { return m_peer && m_peer->state() == QAbstractSocket::ConnectedState; }

QString ServerTransport::name() const {
  return hasPeer() ? m_peer->peerAddress().toString() : QStringLiteral("server:%1").arg(serverPort());
}

void ServerTransport::onNewConnection() {
  while (QTcpSocket* s = m_server.nextPendingConnection()) {
    if (hasPeer()) {
      s->abort();  // one communicator at a time
      s->deleteLater();
      continue;
    }
    m_peer = s;
    s->setParent(this);
    s->setReadBufferSize(SocketReadBufferBytes);
    m_rx.clear();
    connect(s, &QTcpSocket::readyRead, this, &ServerTransport::onReadyRead);
    connect(s, &QTcpSocket::bytesWritten, this, &Transport::bytesWritten);
    connect(s, &QTcpSocket::disconnected, this, &ServerTransport::onPeerGone);
    // Buffered bytes sent at once with the connection are not lost.
    if (s->bytesAvailable() > 0) onReadyRead();
  }
  if (hasPeer()) {
    m_server.close();
    Q_EMIT peerConnected();
  }
}

void ServerTransport::close() {
  m_server.close();
  m_rx.clear();
  if (!m_peer) return;
  // abort() emits disconnected at once: the peer is let go of first, so that
  // its handler neither clears it under us nor reports a lost connection.
  QTcpSocket* peer = m_peer;
  m_peer = nullptr;
  peer->disconnect(this);
  peer->abort();
  peer->deleteLater();
}

bool ServerTransport::write(const QByteArray& bytes) {
  if (!hasPeer()) return false;
  return m_peer->write(bytes) == bytes.size();
}

bool ServerTransport::writeFrame(const FrameLines& lines) {
  purge();
  return write(JoinLines(lines) + QByteArrayLiteral("\r\n"));
}

void ServerTransport::purge() {
  if (m_peer) m_peer->readAll();
  m_rx.clear();
}

ExchangeRules ServerTransport::rules() const {
  ExchangeRules r;
  r.maxTries = 5;
  r.preSendDelayMs = 0;
  r.replyTimeoutMs = 20000;
  r.firstReplyTimeoutMs = m_loginPhase ? 90000 : 0;
  r.resendOnSilence = false;
  r.dropAfterTries = true;
  // Waking the communicator again costs an SMS or a call: an abort leaves
  // its connection standing, and a command is tried once.
  r.dropOnAbort = false;
  r.singleWriteTry = true;
  return r;
}

void ServerTransport::onReadyRead() {
  if (!m_peer) return;
  m_rx += m_peer->readAll();
  if (hasOverlongLine(m_rx)) {
    qCInfo(lcServer) << "line too long: the communicator's connection ends";
    m_rx.clear();
    m_peer->abort();  // onPeerGone: connectionLost
    return;
  }
  // The whole lines at once (a read may hold thousands); a line still
  // coming waits for its end.
  const qsizetype end = m_rx.lastIndexOf('\n') + 1;
  if (end == 0) return;
  const QByteArray lines = m_rx.left(end);
  m_rx.remove(0, end);
  Q_EMIT bytesArrived(lines);
}

void ServerTransport::onPeerGone() {
  m_rx.clear();
  if (m_peer) m_peer->deleteLater();
  m_peer = nullptr;
  Q_EMIT connectionLost();
}

}  // namespace orvane
