#pragma once
// The PSTN modem peer at the far end of an in-memory line: what the link
// writes reaches the modem at once, what the modem (or the panel behind it)
// sends arrives at the next turn of the event loop. On a manual clock the
// whole modem dialogue then passes without waiting for time.
#include <QObject>

#include "PanelSimulator.h"
#include "PstnModemSim.h"
#include "SimChannel.h"
#include "link/MemoryTransport.h"

namespace orvane::test {

// The line as the modem sees it.
class MemoryLineEnd : public sim::SimEndpoint {
 public:
  explicit MemoryLineEnd(MemoryTransport& medium) : m_medium(medium) {
    QObject::connect(&medium, &Transport::bytesWritten, this, [this](qint64) { heard(); });
  }
  void write(const QByteArray& bytes) override { m_medium.inject(bytes); }

 private:
  void heard() {
    const QByteArray& all = m_medium.written();
    if (m_seen > all.size()) m_seen = 0;  // the log was cleared
    const QByteArray fresh = all.mid(m_seen);
    m_seen = all.size();
    if (!fresh.isEmpty()) Q_EMIT received(fresh);
  }
  MemoryTransport& m_medium;
  qsizetype m_seen = 0;
};

// The modem on the line, connecting at once when dialled; the line answers
// nothing by itself.
struct ModemOnLine {
  ModemOnLine(MemoryTransport& medium, sim::PanelSimulator& panel) : end(medium), modem(panel, end) {
    medium.setResponder({});
    script.connectDelayMs = 0;
    modem.setScript(script);
  }
  // Changes the script (the connect delay stays none).
  void setScript(sim::PstnModemSim::Script s) {
    s.connectDelayMs = 0;
    script = s;
    modem.setScript(s);
  }
  // The carrier drops at the request after the next `answered` ones.
  void dropCarrierAfterNext(int answered) {
    sim::PstnModemSim::Script s = script;
    s.dropCarrierAfter = modem.requestsOnCall() + answered;
    setScript(s);
  }

  MemoryLineEnd end;
  sim::PstnModemSim modem;
  sim::PstnModemSim::Script script;
};

}  // namespace orvane::test
