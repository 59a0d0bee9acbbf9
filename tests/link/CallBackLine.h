#pragma once
// A PSTN modem at the far end of the timed in-memory line, with the test
// panel behind it calling back.
#include <QList>
#include <functional>
#include <memory>

#include "AtLine.h"
#include "PanelSimulator.h"
#include "link/Link.h"
#include "link/MediaFixture.h"
#include "link/MemoryTransport.h"
#include "link/SerialMedia.h"
#include "link/TimedLineFixture.h"
#include "platform/Messages.h"
#include "support/TestSupport.h"

namespace orvane::test {

// A modem at the far end of the timed in-memory line, its rings at times of
// the panel's own: the panel rings when it calls back, whatever the program
// sends meanwhile. Every command is answered "OK", a dial connects to the
// test panel, whose call-back answer drops the line; ATA gets the case's
// answer. What it says arrives at its time on the clock.
class LineModem {
 public:
  LineModem(MemoryTransport& medium, TimedClock& clock, sim::PanelSimulator& sim)
      : m_medium(medium), m_clock(clock), m_sim(sim) {
    m_listening = QObject::connect(&medium, &Transport::bytesWritten, [this](qint64) { heard(); });
    medium.setResponder([this](const QByteArray& frame) {
      if (m_online) answer(frame);
      return QByteArray();
    });
  }
  ~LineModem() {
    QObject::disconnect(m_listening);
    m_medium.setResponder({});
  }
  LineModem(const LineModem&) = delete;
  LineModem& operator=(const LineModem&) = delete;

  // The rings of the call-back, in ms after the panel hung up.
  QList<int> ringsAtMs;
  QByteArray answerToAta = "CONNECT 9600";
  // Told of every frame the panel gets and every command the modem hears
  // off line, before either is answered.
  std::function<void(const QByteArray& frame)> onPanelFrame;
  std::function<void(const QByteArray& command)> onCommand;

  int ringsBeforeAnswer() const { return m_ringsBeforeAnswer; }
  // The frames the program wrote once it had answered the call.
  QList<QByteArray> framesAfterAnswer() const { return m_medium.frames().mid(m_framesAtAnswer); }

 private:
  // What the far end sends arrives when the clock reaches its time.
  void send(qint64 afterMs, const QByteArray& bytes, const std::function<void()>& before = {}) {
    m_clock.at(m_clock.nowMs() + afterMs, [this, bytes, before] {
      if (before) before();
      if (m_medium.isOpen()) Q_EMIT m_medium.bytesArrived(bytes);
    });
  }
  void say(qint64 afterMs, const QByteArray& text, const std::function<void()>& before = {}) {
    send(afterMs, sim::atAnswer(text), before);
  }
  void heard() {
    const QByteArray fresh = m_medium.written().mid(m_seen);
    m_seen = m_medium.written().size();
    if (m_online) return;
    for (const QByteArray& raw : m_reader.feed(fresh)) {
      const QByteArray line = raw.mid(qMax<qsizetype>(0, raw.lastIndexOf("AT")));
      if (onCommand) onCommand(line);
      if (line.startsWith("ATDT")) {
        say(100, "CONNECT 9600", [this] { m_online = true; });
      } else if (line == "ATA") {
        m_answered = true;
        m_ringsBeforeAnswer = m_rings;
        m_framesAtAnswer = m_medium.frames().size();
        const bool connects = answerToAta.startsWith("CONNECT");
        if (connects) {
          sim::Identity id = m_sim.identity();
          id.callbackEnabled = false;  // the call-back is the panel's own call
          m_sim.setIdentity(id);
        }
        say(100, answerToAta, [this, connects] { m_online = connects; });
      } else if (line.startsWith("AT")) {
        say(50, "OK");
      }
    }
  }
  void answer(const QByteArray& frame) {
    if (onPanelFrame) onPanelFrame(frame);
    QByteArray out;
    for (const sim::Transmission& t : m_sim.receiveFrame(frame)) out += t.bytes;
    if (out.startsWith("(53")) {
      // "Call back": the panel hangs up and calls; the modem's NO CARRIER
      // comes in the same read as the answer.
      send(0, out + sim::atAnswer("NO CARRIER"));
      m_online = false;
      for (const int ms : ringsAtMs)
        say(ms, "RING", [this] {
          if (!m_answered) ++m_rings;
        });
      return;
    }
    send(0, out);
  }

  MemoryTransport& m_medium;
  TimedClock& m_clock;
  sim::PanelSimulator& m_sim;
  QMetaObject::Connection m_listening;
  sim::AtLineReader m_reader;
  qsizetype m_seen = 0;
  bool m_online = false;
  bool m_answered = false;
  int m_rings = 0;
  int m_ringsBeforeAnswer = -1;
  qsizetype m_framesAtAnswer = 0;
};

// A modem connection to the test panel, which calls back, over that line.
struct ModemLine {
  ModemLine() {
    useTestPanel(sim);
    useTestCustomer(link);
    link.setClock(std::move(ownClock));
    link.setTransport(&medium);
    link.setMedium(&modemMedium);
    setup.phone = QStringLiteral("2101234567");
    modemMedium.setSetup([this] { return setup; });
    sim::Identity id = sim.identity();
    id.callbackEnabled = true;
    sim.setIdentity(id);
  }

  RecordingShell shellRec;
  ScriptedMessages boxes;
  sim::PanelSimulator sim;
  MemoryTransport medium;
  ModemSetup setup;
  ModemMedium modemMedium;
  Link link;
  std::unique_ptr<TimedClock> ownClock = std::make_unique<TimedClock>();
  TimedClock* clock = ownClock.get();  // owned by the link
  LineModem modem{medium, *clock, sim};
};

}  // namespace orvane::test
