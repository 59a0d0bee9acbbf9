#pragma once
// The GSM modem peer at the far end of an in-memory line on the timed clock.
// What the program writes reaches the peer at once; what the peer answers
// arrives in pieces of at most 16 bytes, one on each turn of the link's
// waits, as a serial port hands on what its buffer holds; the peer's own
// timing (its pace, a reply SMS that comes in later) runs on the same clock.
// Time moves on in steps of 10 ms, so a wait ends about when its answer came
// and a silent wait passes at no cost: the order of events is exact, however
// loaded the machine.
#include <QPointer>
#include <algorithm>
#include <utility>

#include "GsmModemSim.h"
#include "SimChannel.h"
#include "link/MemoryTransport.h"
#include "link/TimedLineFixture.h"

namespace orvane::test {

class GsmLine : public sim::SimEndpoint {
 public:
  GsmLine(MemoryTransport& medium, TimedClock& clock, sim::GsmModemSim& modem) : m_medium(medium), m_clock(clock) {
    clock.setStep(10);
    connect(&medium, &Transport::bytesWritten, this, [this](qint64) {
      const QByteArray& all = m_medium.written();
      const QByteArray heard = all.mid(m_heard);
      m_heard = all.size();
      Q_EMIT received(heard);
    });
    modem.useLine(*this, [&clock](int ms, std::function<void()> action) {
      clock.at(clock.nowMs() + ms, std::move(action));
    });
  }
  void write(const QByteArray& bytes) override {
    QPointer<MemoryTransport> medium(&m_medium);
    // A modem answers in order: nothing overtakes an answer held back.
    const qint64 when = std::max(m_clock.nowMs() + std::exchange(m_holdNextMs, 0), m_notBefore);
    m_notBefore = when;
    for (qsizetype at = 0; at < bytes.size(); at += 16) {
      const QByteArray piece = bytes.mid(at, 16);
      m_clock.at(when, [medium, piece] {
        if (medium) medium->inject(piece);
      });
    }
  }
  // The modem's next answer goes out ms late (a modem slow to answer).
  void holdNextAnswer(int ms) { m_holdNextMs = ms; }

 private:
  MemoryTransport& m_medium;
  TimedClock& m_clock;
  qsizetype m_heard = 0;
  int m_holdNextMs = 0;
  qint64 m_notBefore = 0;
};

}  // namespace orvane::test
