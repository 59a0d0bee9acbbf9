/*
 * Connects a QTcpSocket to the set host and port, blocking in a local event loop until it
 * connects, fails or the connect timeout ends, then hands each received chunk to the link through
 * bytesArrived. m_closing marks the closes this transport starts itself, so that only a drop it
 * did not cause is signalled as connectionLost. m_rx only bounds input: it keeps the bytes after
 * the last line end or closing parenthesis, and a run longer than MaxLineBytes aborts the
 * connection. Every frame write purges pending input first.
 */
#include "link/TcpClientTransport.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcTcp, "orvane.link.tcp")

namespace orvane {

TcpClientTransport::TcpClientTransport(QObject* parent) : Transport(parent) {
  m_socket.setReadBufferSize(SocketReadBufferBytes);
  connect(&m_socket, &QTcpSocket::readyRead, this, &TcpClientTransport::onReadyRead);
  connect(&m_socket, &QTcpSocket::bytesWritten, this, &Transport::bytesWritten);
  connect(&m_socket, &QTcpSocket::disconnected, this, &TcpClientTransport::onDisconnected);
}

// m_closing is set before abort so that the disconnected signal abort raises during destruction
// emits no connectionLost.
TcpClientTransport::~TcpClientTransport() {
  m_closing = true;
  m_socket.abort();
}

void TcpClientTransport::setTarget(const QString& host, quint16 port) {
  m_host = host.trimmed();
  m_port = port;
}

QString TcpClientTransport::name() const { return m_host + QLatin1Char(':') + QString::number(m_port); }

bool TcpClientTransport::open() {
  // Closing first makes every open start from an unconnected socket, and the resets below leave no
  // error, input or failure from an earlier attempt.
  close();
  m_error.clear();
  m_rx.clear();
  m_failure = OpenFailure::None;
  // The name is resolved to its first IPv4 address.
  QHostAddress address;
  // setAddress succeeds only for a literal address, so only a host name goes through the blocking
  // QHostInfo lookup.
  if (!address.setAddress(m_host)) {
    const QHostInfo info = QHostInfo::fromName(m_host);
    for (const QHostAddress& a : info.addresses())
      if (a.protocol() == QAbstractSocket::IPv4Protocol) {
        address = a;
        break;
      }
    // A name that resolves to IPv6 addresses only, or to none, leaves address null and counts as
    // NameNotFound.
    if (address.isNull()) {
      m_failure = OpenFailure::NameNotFound;
      m_error = info.errorString();
      return false;
    }
  }
  if (m_port == 0) {
    m_failure = OpenFailure::Refused;
    m_error = QStringLiteral("no port");
    return false;
  }
  // The loop ends on connected, errorOccurred or the timer; c1 and c2 are disconnected afterwards
  // so that later socket signals no longer reach this loop.
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  const auto c1 = connect(&m_socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
  const auto c2 = connect(&m_socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
  m_socket.connectToHost(address, m_port);
  timer.start(m_connectTimeoutMs);
  // connectToHost may already have settled, connected or failed at once; waiting then would only
  // end at the timer.
  if (m_socket.state() != QAbstractSocket::ConnectedState && m_socket.state() != QAbstractSocket::UnconnectedState)
    loop.exec();
  disconnect(c1);
  disconnect(c2);
  // A timeout leaves the socket still connecting; aborting under m_closing stops it without
  // signalling connectionLost.
  if (m_socket.state() != QAbstractSocket::ConnectedState) {
    m_failure = OpenFailure::Refused;
    m_error = m_socket.errorString();
    m_closing = true;
    m_socket.abort();
    m_closing = false;
    qCInfo(lcTcp) << "connect failed:" << m_error;
    return false;
  }
  return true;
}

void TcpClientTransport::close() {
  // Closing an unconnected socket does nothing, so open() can call close() unconditionally.
  if (m_socket.state() == QAbstractSocket::UnconnectedState) return;
  m_closing = true;
  m_socket.flush();  // the goodbye frame still goes out
  m_socket.abort();
  m_closing = false;
}

bool TcpClientTransport::isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

bool TcpClientTransport::write(const QByteArray& bytes) {
  if (!isOpen()) return false;
  // Success only when the socket accepted every byte; a short or failed write returns false.
  return m_socket.write(bytes) == bytes.size();
}

bool TcpClientTransport::writeFrame(const FrameLines& lines) {
  // Purging first means whatever is read next arrived after this frame was sent.
  purge();
  return write(JoinLines(lines) + QByteArrayLiteral("\r\n"));
}

void TcpClientTransport::purge() {
  m_socket.readAll();
  m_rx.clear();
}

ExchangeRules TcpClientTransport::rules() const {
  ExchangeRules r;
  // Fixed rules for TCP: five tries, no delay before sending, 100 ms between tries, 5 s for each
  // reply.
  r.maxTries = 5;
  r.preSendDelayMs = 0;
  r.retryPauseMs = 100;
  r.replyTimeoutMs = 5000;
  r.dropOnAbort = true;
  return r;
}

void TcpClientTransport::onReadyRead() {
  const QByteArray bytes = m_socket.readAll();
  // An answer goes to the link as it comes, CR LF or not; what arrived since
  // the last line end or frame end is bounded, so a peer that floods one
  // line is cut off.
  m_rx += bytes;
  // For m_rx "OK\r\n(12", the last '\n' is at 3 and there is no ')', so end is 3 and "(12" is kept
  // as the unfinished run.
  const qsizetype end = std::max(m_rx.lastIndexOf('\n'), m_rx.lastIndexOf(')'));
  if (end >= 0) m_rx.remove(0, end + 1);
  if (m_rx.size() > MaxLineBytes) {
    qCInfo(lcTcp) << "line too long: the connection ends";
    m_rx.clear();
    m_socket.abort();  // onDisconnected: connectionLost
    return;
  }
  // The link gets the whole chunk, not the trimmed m_rx; a chunk that overflowed the bound was
  // never emitted.
  if (!bytes.isEmpty()) Q_EMIT bytesArrived(bytes);
}

void TcpClientTransport::onDisconnected() {
  if (!m_closing) Q_EMIT connectionLost();
}

}  // namespace orvane
