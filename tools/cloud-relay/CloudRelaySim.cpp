/*
 * Reads each HTTP request off a local socket until its head and Content-Length body are in,
 * deciphers the part inside the body with the script's key, and sorts it by its request line into
 * a frame request or a poll. A frame request hands the frame to the in-process PanelSimulator or
 * to the panel socket, and queues the answer in m_held with a poll count and an arrival time. A
 * poll ages every held answer and hands out this panel's oldest once it is ready. Every reply goes
 * out enciphered as one chunk.
 */
#include "CloudRelaySim.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <utility>

#include "PanelSimulator.h"
#include "SimFlood.h"
#include "link/Rc4.h"

namespace orvane::sim {

namespace {

// Whether frame holds one of entries; that entry is then used up.
bool takeEntry(QList<QByteArray>& entries, const QByteArray& frame) {
  // The first entry in list order found in the frame is removed, so with entries "66" and "6600" a
  // frame holding "6600" uses up "66" only.
  for (qsizetype i = 0; i < entries.size(); ++i)
    if (frame.contains(entries[i])) {
      entries.removeAt(i);
      return true;
    }
  return false;
}

}  // namespace

CloudRelaySim::CloudRelaySim(PanelSimulator& panel, QObject* parent)
    : QObject(parent), m_panel(panel), m_server(new QTcpServer(this)) {
  connect(m_server, &QTcpServer::newConnection, this, &CloudRelaySim::onConnection);
  m_clock.start();
}

void CloudRelaySim::pacePolls(int msPerPoll) { m_msPerPoll = msPerPoll; }

// Paced time starts at 0 and moves only by polls and passTime(); real time counts from
// construction.
qint64 CloudRelaySim::nowMs() const { return m_msPerPoll > 0 ? m_pacedNowMs : m_clock.elapsed(); }

bool CloudRelaySim::listen(quint16 port) { return m_server->listen(QHostAddress::LocalHost, port); }

quint16 CloudRelaySim::port() const { return m_server->serverPort(); }

void CloudRelaySim::onConnection() {
  while (QTcpSocket* s = m_server->nextPendingConnection()) {
    connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
  }
}

void CloudRelaySim::onData(QTcpSocket* s) {
  // The bytes so far wait on the socket's rx property until the head and the whole Content-Length
  // body are in.
  QByteArray buffer = s->property("rx").toByteArray() + s->readAll();
  s->setProperty("rx", buffer);
  const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
  if (headEnd < 0) return;
  const QByteArray head = buffer.left(headEnd);
  qsizetype length = -1;
  for (const QByteArray& line : head.split('\n'))
    if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
  if (length < 0 || buffer.size() < headEnd + 4 + length) return;
  s->setProperty("rx", QByteArray());
  handle(s, buffer.left(headEnd + 4 + length));
}

void CloudRelaySim::handle(QTcpSocket* s, const QByteArray& request) {
  m_requests << request;
  const qsizetype headEnd = request.indexOf("\r\n\r\n");
  const QByteArray body = request.mid(headEnd + 4);
  // Part header up to its blank line; the closing delimiter is 44 bytes.
  const qsizetype partEnd = body.indexOf("\r\n\r\n");
  if (partEnd < 0 || body.size() < partEnd + 4 + 44) {
    s->abort();
    return;
  }
  // With a 200-byte body whose part header ends at 80, the cipher is the 72 bytes from 84 on.
  const QByteArray cipher = body.mid(partEnd + 4, body.size() - (partEnd + 4) - 44);
  const QByteArray json = rc4(m_script.key, cipher);
  m_json << json;
  const QJsonObject o = QJsonDocument::fromJson(json).object();
  const QByteArray id = o.value(QStringLiteral("serial_number")).toString().toLatin1();
  const bool update = request.startsWith("POST /update ");

  // An unknown ID gets an error on a frame request and status unknown on a poll, before any script
  // flag is looked at.
  if (!m_script.knownIds.contains(id)) {
    answer(s, update ? "{\"error\":\"900001\"}" : "{\"status\":\"unknown\"}");
    return;
  }
  if (m_script.refuse) {
    answer(s, "{\"error\":\"100101\",\"field\":\"serial_number\"}");
    return;
  }
  if (update) {
    const int number = ++m_frameRequests;
    const QByteArray frame = o.value(QStringLiteral("data")).toString().toLatin1();
    if (!m_script.keepAnswers) {
      // What is still on its way from the panel is not here to drop.
      const qsizetype dropped = m_held.removeIf([this, &id](const Held& h) { return h.id == id && arrived(h); });
      if (dropped > 0)
        say(QStringLiteral("frame request %1: %2 answers nobody polled for dropped").arg(number).arg(dropped));
    }
    // An offline request is still answered queued, but nothing is held for it, so no poll ever
    // gets its answer.
    if (m_script.offlineFrames > 0) {
      --m_script.offlineFrames;
      say(QStringLiteral("frame request %1: %2 (the panel is not on line: it never gets it)")
              .arg(number)
              .arg(QString::fromLatin1(frame)));
      answer(s, "{\"status\":\"queued\"}");
      return;
    }
    const bool late = takeEntry(m_script.lateFrames, frame);
    const bool repeat = takeEntry(m_script.repeatFrames, frame);
    const bool cut = takeEntry(m_script.cutFrames, frame);
    say(QStringLiteral("frame request %1: %2%3%4%5")
            .arg(number)
            .arg(QString::fromLatin1(frame), late ? QStringLiteral(" (its answer comes late)") : QString(),
                 repeat ? QStringLiteral(" (its answer is handed out twice)") : QString(),
                 cut ? QStringLiteral(" (its answer is cut short)") : QString()));
    // Only one request's flags are kept for the TCP panel: a second frame request before the
    // panel's answer overwrites them.
    if (m_panelSocket) {
      // The panel on TCP answers at once: its next frame answers this one.
      m_panelAnswerFor = number;
      m_panelAnswerId = id;
      m_panelAnswerLate = late;
      m_panelAnswerRepeat = repeat;
      m_panelAnswerCut = cut;
      m_panelSocket->write(frame + "\r\n");
    } else {
      QByteArray out;
      // Every transmission the simulator sends back is joined into one answer; once trimmed, an
      // answer of only whitespace counts as none.
      for (const Transmission& t : m_panel.receiveFrame(frame)) out += t.bytes;
      out = out.trimmed();
      if (cut) out = cutShort(out);
      if (!out.isEmpty() && !m_script.silent) {
        const Held held{id, out, number, 0, late ? m_script.latePolls : m_script.answerAfterPolls,
                        nowMs() + m_script.distanceMs};
        m_held.append(held);
        if (repeat) m_held.append(held);
      }
    }
    // refuseFrameRequests changes only this reply; the answer is already held as for any request.
    answer(s, m_script.refuseFrameRequests ? "{\"error\":\"100101\",\"field\":\"serial_number\"}"
                                           : "{\"status\":\"queued\"}");
    return;
  }
  ++m_polls;
  m_pacedNowMs += m_msPerPoll;
  // MUST_DISCONNECT returns before the held answers age, so those polls do not count towards their
  // readiness.
  if (m_script.mustDisconnect) {
    answer(s, "{\"status\":\"MUST_DISCONNECT\"}");
    return;
  }
  // Every held answer ages, other panels' too, though only this panel's may be handed out.
  for (Held& h : m_held) ++h.polls;
  // This panel's oldest answer, once it is ready; the ones after it wait.
  const auto oldest = std::find_if(m_held.begin(), m_held.end(), [&id](const Held& h) { return h.id == id; });
  // With answerAfterPolls 1, an answer is ready on the first poll after its request once arrivesAt
  // has passed; a late one at the front, needing 45 polls, holds back every later answer for the
  // same panel.
  if (oldest != m_held.end() && oldest->polls >= oldest->needed && arrived(*oldest) && !m_script.silent) {
    const Held h = *oldest;
    m_held.erase(oldest);
    say(h.request ? QStringLiteral("poll %1: hands the answer to frame request %2: %3")
                        .arg(m_polls)
                        .arg(h.request)
                        .arg(QString::fromLatin1(h.answer))
                  : QStringLiteral("poll %1: hands %2").arg(m_polls).arg(QString::fromLatin1(h.answer)));
    const QByteArray frame = m_script.dataWithoutFrame ? QByteArray("none") : h.answer;
    answer(s, "{\"serial_number\":\"" + id + "\",\"data\":\"" + frame + "\"}");
    return;
  }
  answer(s, "{\"status\":\"waiting\"}");
}

void CloudRelaySim::usePanelOnTcp(const QString& host, quint16 port) {
  m_panelSocket = new QTcpSocket(this);
  connect(m_panelSocket, &QTcpSocket::readyRead, this, &CloudRelaySim::onPanelBytes);
  connect(m_panelSocket, &QTcpSocket::disconnected, this, [this] { say(QStringLiteral("the panel on TCP hung up")); });
  m_panelSocket->connectToHost(host, port);
}

void CloudRelaySim::onPanelBytes() {
  m_panelRx += m_panelSocket->readAll();
  // Every whole frame the panel sent is held as it came; anything between is noise.
  for (;;) {
    // Text before '(' is thrown away with the frame; an unclosed frame stays for the next read.
    const qsizetype open = m_panelRx.indexOf('(');
    const qsizetype close = open < 0 ? -1 : m_panelRx.indexOf(')', open);
    if (close < 0) break;
    QByteArray frame = m_panelRx.mid(open, close - open + 1);
    m_panelRx.remove(0, close + 1);
    if (m_script.silent) continue;
    // The late, cut and repeat flags apply only to the first frame after the request; the request
    // number and ID stay for any further frames.
    const bool late = std::exchange(m_panelAnswerLate, false);
    if (std::exchange(m_panelAnswerCut, false)) frame = cutShort(frame);
    say(QStringLiteral("the panel answered frame request %1: %2 (held until polled%3)")
            .arg(m_panelAnswerFor)
            .arg(QString::fromLatin1(frame), late ? QStringLiteral(", ready only after %1 polls").arg(m_script.latePolls)
                                                  : QString()));
    // needed 0 makes a non-late answer ready on any poll once it has arrived.
    const Held held{m_panelAnswerId, frame, m_panelAnswerFor, 0, late ? m_script.latePolls : 0,
                    nowMs() + m_script.distanceMs};
    m_held.append(held);
    if (std::exchange(m_panelAnswerRepeat, false)) m_held.append(held);
  }
  if (m_panelRx.size() > 64 * 1024) m_panelRx.clear();
}

QByteArray CloudRelaySim::cutShort(const QByteArray& frame) const {
  // "(", the body and the two check bytes in hex, ")": what is kept of the
  // digits stands as a shorter frame.
  const qsizetype digits = 2 * (qsizetype(m_script.cutToBytes) + 2);
  // With cutToBytes 5 the kept digits are 2*(5+2)=14: a 20-character frame becomes "(" plus its
  // first 14 digits plus ")", 16 characters; a frame already that short is left as is.
  if (frame.size() - 2 <= digits) return frame;
  return frame.left(1 + digits) + ')';
}

void CloudRelaySim::say(const QString& text) const {
  if (m_log) m_log(text);
}

void CloudRelaySim::answer(QTcpSocket* s, const QByteArray& text) {
  const QByteArray cipher = rc4(m_script.key, text);
  QByteArray out = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n"
                   "Connection: close\r\n\r\n";
  if (m_script.floodBytes > 0) {
    floodSocket(s, m_script.floodBytes, out + QByteArray::number(m_script.floodBytes, 16) + "\r\n");
    return;
  }
  out += (m_script.badChunkSize ? QByteArray("zz") : QByteArray::number(cipher.size(), 16)) + "\r\n" + cipher +
         "\r\n0\r\n\r\n";
  s->write(out);
  s->disconnectFromHost();
}

}  // namespace orvane::sim
