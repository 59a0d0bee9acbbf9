/*
 * Carries the simulator's frames over a pseudo-terminal or a TCP server, timed as if on a serial
 * line. An endpoint emits raw received bytes; SimChannel cuts them into frames, stamps each with
 * the moment its last byte would have crossed the wire, hands it to PanelSimulator::receiveFrame
 * and queues the transmissions at their delays. pump() writes queued bytes one character time
 * apart, and schedule() rearms a single-shot timer for the next due event after every pump.
 * SimServer builds one endpoint with its channel, and SimThread runs the server on its own thread,
 * reaching it only through blocking queued calls.
 */
#include "SimChannel.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "SimFlood.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace orvane::sim {

// --- pseudo-terminal -------------------------------------------------------------

PtyEndpoint::PtyEndpoint(QObject* parent) : SimEndpoint(parent) {}

PtyEndpoint::~PtyEndpoint() {
  if (m_master >= 0) ::close(m_master);
  if (m_slave >= 0) ::close(m_slave);
}

// On any failure before the slave is opened, fail() closes the master and sets it back to -1, so
// the endpoint stays unopened and error names the failing call with the errno text.
bool PtyEndpoint::open(QString* error) {
  auto fail = [&](const char* what) {
    if (error) *error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
    if (m_master >= 0) ::close(m_master);
    m_master = -1;
    return false;
  };
  m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (m_master < 0) return fail("posix_openpt");
  if (::grantpt(m_master) != 0) return fail("grantpt");
  if (::unlockpt(m_master) != 0) return fail("unlockpt");
  const char* name = ::ptsname(m_master);
  if (!name) return fail("ptsname");
  m_path = QString::fromLocal8Bit(name);
  // Raw bytes both ways: no echo, no line editing, no CR/LF translation.
  termios tio{};
  if (::tcgetattr(m_master, &tio) == 0) {
    ::cfmakeraw(&tio);
    ::tcsetattr(m_master, TCSANOW, &tio);
  }
  // The simulator keeps its own handle on the slave side, also switched to raw mode; if this open
  // fails, the endpoint still opens.
  m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (m_slave >= 0) {
    termios st{};
    if (::tcgetattr(m_slave, &st) == 0) {
      ::cfmakeraw(&st);
      ::tcsetattr(m_slave, TCSANOW, &st);
    }
  }
  // A nonblocking master lets the read and write loops stop at EAGAIN instead of stalling the
  // event loop.
  const int flags = ::fcntl(m_master, F_GETFL);
  ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
  m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
  connect(m_readNotifier, &QSocketNotifier::activated, this, [this] { readReady(); });
  // Enabled only while unwritten bytes remain, so the notifier does not fire on a terminal that is
  // always writable.
  m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
  m_writeNotifier->setEnabled(false);
  connect(m_writeNotifier, &QSocketNotifier::activated, this, [this] { flush(); });
  return true;
}

// Drains everything readable in one go, retrying on EINTR; EAGAIN ends the loop normally.
void PtyEndpoint::readReady() {
  QByteArray got;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(m_master, buf, sizeof buf);
    if (n > 0) {
      got.append(buf, n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      // No slave side open (EIO): wait a little instead of spinning.
      m_readNotifier->setEnabled(false);
      QTimer::singleShot(50, this, [this] { m_readNotifier->setEnabled(true); });
    }
    break;
  }
  if (got.isEmpty()) return;
  // A flood set for this terminal switches on at the program's first bytes, and from then on
  // received bytes are dropped.
  if (!m_floodPiece.isEmpty()) {
    // The program spoke: from now on it gets the flood, never an answer.
    m_flooding = true;
    flush();
    return;
  }
  Q_EMIT received(got);
}

// A size of zero or less leaves the piece empty, so flooding never starts.
void PtyEndpoint::setFlood(qint64 bytes, int lineBytes) {
  m_floodLeft = bytes;
  m_floodPiece = bytes > 0 ? floodPiece('0', lineBytes) : QByteArray();
}

void PtyEndpoint::write(const QByteArray& bytes) {
  m_pending += bytes;
  flush();
}

// Writes as much as the terminal takes; a partial write leaves the rest in m_pending for the write
// notifier. While flooding, each write counts down m_floodLeft, and the piece is cut to what is
// left: with a 100-byte piece and 250 bytes left, writes go 100, 100, then 50.
void PtyEndpoint::flush() {
  for (;;) {
    // The flood is topped up from its piece as the program reads: what it
    // has not taken stays in the terminal's own buffer, never here.
    if (m_pending.isEmpty() && m_flooding && m_floodLeft > 0) m_pending = m_floodPiece.left(m_floodLeft);
    if (m_pending.isEmpty()) break;
    const ssize_t n = ::write(m_master, m_pending.constData(), m_pending.size());
    if (n > 0) {
      m_pending.remove(0, n);
      if (m_flooding) m_floodLeft -= n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  m_writeNotifier->setEnabled(!m_pending.isEmpty());
}

// --- TCP ---------------------------------------------------------------------------

TcpEndpoint::TcpEndpoint(QObject* parent) : SimEndpoint(parent), m_server(new QTcpServer(this)) {
  connect(m_server, &QTcpServer::newConnection, this, [this] { newConnection(); });
}

bool TcpEndpoint::listen(quint16 port, QString* error, const QHostAddress& address) {
  if (m_server->listen(address, port)) return true;
  if (error) *error = m_server->errorString();
  return false;
}

quint16 TcpEndpoint::port() const { return m_server->serverPort(); }

// Only one client is served: a newer connection makes the older one lose its signal links and be
// aborted. A flooded client gets the flood but no read handling and no peerChanged, so the channel
// never answers it.
void TcpEndpoint::newConnection() {
  while (QTcpSocket* s = m_server->nextPendingConnection()) {
    if (m_client) {
      m_client->disconnect(this);
      m_client->abort();
      m_client->deleteLater();
    }
    m_client = s;
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    if (m_floodBytes > 0) {
      floodSocket(s, m_floodBytes, {}, '0', m_floodLineBytes);
      continue;
    }
    connect(s, &QTcpSocket::readyRead, this, [this, s] { Q_EMIT received(s->readAll()); });
    Q_EMIT peerChanged();
  }
}

// Bytes for a missing or unconnected client are dropped.
void TcpEndpoint::write(const QByteArray& bytes) {
  if (m_client && m_client->state() == QAbstractSocket::ConnectedState) m_client->write(bytes);
}

// --- channel -------------------------------------------------------------------------

SimChannel::SimChannel(PanelSimulator& sim, SimEndpoint& endpoint, QObject* parent)
    : QObject(parent), m_sim(sim), m_endpoint(endpoint), m_timer(new QTimer(this)) {
  m_clock.start();
  m_timer->setSingleShot(true);
  m_timer->setTimerType(Qt::PreciseTimer);
  connect(m_timer, &QTimer::timeout, this, [this] { pump(); });
  connect(&endpoint, &SimEndpoint::received, this, [this](const QByteArray& b) { onReceived(b); });
  // A new peer discards half-read input, pending frames, queued answers and any half-sent answer,
  // so nothing meant for the previous peer reaches it.
  connect(&endpoint, &SimEndpoint::peerChanged, this, [this] {
    m_rx.clear();
    m_frames.clear();
    m_queue.clear();
    m_sending.clear();
    m_sent = 0;
  });
}

// A baud rate of 0 turns pacing off: frames are handled and answers written at once.
void SimChannel::setBaud(int baud) { m_baud = qMax(0, baud); }

// Ten bits per character (start, eight data, stop): at 9600 baud a byte takes 10,000,000,000 /
// 9600 = 1,041,666 ns.
qint64 SimChannel::charNs() const { return m_baud > 0 ? 10'000'000'000LL / m_baud : 0; }

void SimChannel::onReceived(const QByteArray& bytes) {
  const qint64 t = now();
  const qint64 c = charNs();
  for (const char ch : bytes) {
    // The byte is in once it has crossed the wire.
    m_inFreeNs = qMax(m_inFreeNs, t) + c;
    m_rx.append(ch);
    if (ch == ')') {
      // A frame runs from the last "(" to this ")"; a new "(" starts over.
      const qsizetype open = m_rx.lastIndexOf('(');
      if (open >= 0) m_frames.append({c > 0 ? m_inFreeNs : t, m_rx.mid(open)});
      m_rx.clear();
    } else if (m_rx.size() > 1024) {
      m_rx.clear();  // noise without an end
    }
  }
  pump();
}

void SimChannel::pump() {
  const qint64 t = now();
  // Requests whose last byte has arrived.
  while (!m_frames.isEmpty() && m_frames.first().dueNs <= t) {
    const PendingFrame f = m_frames.takeFirst();
    // A new request supersedes answers not yet begun (a late one, above
    // all), unless the panel is only slow.
    if (!m_sim.faults().keepLate) m_queue.clear();
    const QByteArray suffix = m_endpoint.frameSuffix();
    for (const Transmission& tx : m_sim.receiveFrame(f.text))
      m_queue.append({f.dueNs + qint64(tx.delayMs) * 1'000'000, tx.bytes + suffix});
  }
  const qint64 c = charNs();
  for (;;) {
    if (m_sending.isEmpty()) {
      if (m_queue.isEmpty() || m_queue.first().startNs > t) break;
      const Outgoing o = m_queue.takeFirst();
      m_sending = o.bytes;
      m_sent = 0;
      // An answer never begins before the previous one has fully left the wire.
      m_sendStartNs = qMax(o.startNs, m_outFreeNs);
    }
    // Bytes that have fully crossed the wire by now.
    const qsizetype due =
        c == 0 ? m_sending.size() : qBound<qsizetype>(0, (t - m_sendStartNs) / c, m_sending.size());
    if (due > m_sent) {
      m_endpoint.write(m_sending.mid(m_sent, due - m_sent));
      m_sent = int(due);
    }
    // The rest of this answer waits for the timer set in schedule().
    if (m_sent < m_sending.size()) break;
    m_outFreeNs = m_sendStartNs + c * m_sending.size();
    m_sending.clear();
    m_sent = 0;
  }
  schedule();
}

// Picks the earliest of the next frame's due time, the next byte of the answer being sent, or the
// next queued answer's start, and rounds the wait up to whole milliseconds: 1,500,000 ns waits 2
// ms, an overdue event 0.
void SimChannel::schedule() {
  qint64 next = -1;
  auto consider = [&](qint64 at) {
    if (next < 0 || at < next) next = at;
  };
  if (!m_frames.isEmpty()) consider(m_frames.first().dueNs);
  if (!m_sending.isEmpty()) consider(m_sendStartNs + charNs() * (m_sent + 1));
  else if (!m_queue.isEmpty()) consider(m_queue.first().startNs);
  if (next < 0) {
    m_timer->stop();
    return;
  }
  const qint64 waitNs = next - now();
  m_timer->start(waitNs <= 0 ? 0 : int((waitNs + 999'999) / 1'000'000));
}

// --- server -----------------------------------------------------------------------------

SimServer::SimServer(PanelSimulator& sim, QObject* parent) : QObject(parent), m_sim(sim) {}

// On failure the new endpoint is deleted and the server keeps none; on success the flood settings
// are handed over and every received byte is counted in m_received.
bool SimServer::startPty(int baud, QString* error) {
  auto* pty = new PtyEndpoint(this);
  if (!pty->open(error)) {
    delete pty;
    return false;
  }
  pty->setFlood(m_floodBytes, m_floodLineBytes);
  m_pty = pty;
  connect(pty, &SimEndpoint::received, this, [this](const QByteArray& bytes) { m_received += bytes.size(); });
  m_channel = new SimChannel(m_sim, *pty, this);
  m_channel->setBaud(baud);
  return true;
}

// Like startPty, with the flood settings copied to the TCP endpoint, which applies them to each
// accepted client.
bool SimServer::startTcp(quint16 port, int baud, QString* error, const QHostAddress& address) {
  auto* tcp = new TcpEndpoint(this);
  if (!tcp->listen(port, error, address)) {
    delete tcp;
    return false;
  }
  tcp->setFloodBytes(m_floodBytes);
  tcp->setFloodLines(m_floodLineBytes);
  m_tcp = tcp;
  m_channel = new SimChannel(m_sim, *tcp, this);
  m_channel->setBaud(baud);
  return true;
}

QString SimServer::ptyPath() const { return m_pty ? m_pty->devicePath() : QString(); }

quint16 SimServer::tcpPort() const { return m_tcp ? m_tcp->port() : 0; }

// --- thread -------------------------------------------------------------------------------

SimThread::SimThread(PanelSimulator& sim) {
  m_thread.setObjectName(QStringLiteral("panel-sim"));
  m_thread.start();
  m_server = new SimServer(sim);
  m_server->moveToThread(&m_thread);
}

// The server is deleted on its own thread, and the caller waits for that before stopping the
// thread, so no object of it outlives its thread.
SimThread::~SimThread() {
  SimServer* server = m_server;
  QMetaObject::invokeMethod(server, [server] { delete server; }, Qt::BlockingQueuedConnection);
  m_thread.quit();
  m_thread.wait();
}

// The lambda captures locals by reference, which holds only because the call blocks until it has
// run; for the same reason this must not be called from the worker thread itself.
bool SimThread::startPty(int baud, QString* error) {
  bool ok = false;
  QString err;
  QString path;
  SimServer* server = m_server;
  QMetaObject::invokeMethod(
      server,
      [&] {
        ok = server->startPty(baud, &err);
        path = server->ptyPath();
      },
      Qt::BlockingQueuedConnection);
  m_ptyPath = path;
  if (!ok && error) *error = err;
  return ok;
}

// The bound port is read on the worker thread right after listening, so a requested port of 0
// reports the port actually chosen.
bool SimThread::startTcp(quint16 port, int baud, QString* error) {
  bool ok = false;
  QString err;
  quint16 bound = 0;
  SimServer* server = m_server;
  QMetaObject::invokeMethod(
      server,
      [&] {
        ok = server->startTcp(port, baud, &err);
        bound = server->tcpPort();
      },
      Qt::BlockingQueuedConnection);
  m_tcpPort = bound;
  if (!ok && error) *error = err;
  return ok;
}

}  // namespace orvane::sim
