#include "PstnModemSim.h"

#include "PanelSimulator.h"
#include "SimChannel.h"

namespace orvane::sim {

// The panel's side of the telephone line: what the simulator writes goes to
// the program only while a call is up.
class ModemDataEndpoint : public SimEndpoint {
 public:
  explicit ModemDataEndpoint(PstnModemSim& modem) : SimEndpoint(&modem), m_modem(modem) {}
  void write(const QByteArray& bytes) override { m_modem.panelWrote(bytes); }
  void deliver(const QByteArray& bytes) { Q_EMIT received(bytes); }

 private:
  PstnModemSim& m_modem;
};

PstnModemSim::PstnModemSim(PanelSimulator& panel, QObject* parent)
    : QObject(parent), m_panel(panel), m_pty(new PtyEndpoint(this)), m_line(m_pty) {
  init();
}

PstnModemSim::PstnModemSim(PanelSimulator& panel, SimEndpoint& line, QObject* parent)
    : QObject(parent), m_panel(panel), m_line(&line) {
  init();
}

void PstnModemSim::init() {
  m_data = new ModemDataEndpoint(*this);
  m_channel = new SimChannel(m_panel, *m_data, this);
  connect(m_line, &SimEndpoint::received, this, &PstnModemSim::onBytes);
  m_callBackTimer.setSingleShot(true);
  connect(&m_callBackTimer, &QTimer::timeout, this, [this] {
    m_rings = 0;
    ring();
    m_ringTimer.start(m_script.ringIntervalMs);
  });
  connect(&m_ringTimer, &QTimer::timeout, this, &PstnModemSim::ring);
}

PstnModemSim::~PstnModemSim() = default;

bool PstnModemSim::start(QString* error) { return !m_pty || m_pty->open(error); }

QString PstnModemSim::devicePath() const { return m_pty ? m_pty->devicePath() : QString(); }

void PstnModemSim::reply(const QByteArray& text) {
  if (!m_script.silent) m_line->write(text);
}

void PstnModemSim::onBytes(const QByteArray& bytes) {
  if (m_online) {
    // A program that starts a new dialogue finds the line dropped.
    if (bytes.startsWith("AT")) {
      hangUp();
    } else {
      passOn(bytes);
      if (!m_online) return;  // the carrier was lost on the way
      if (bytes.contains("(5F5F5F)") && !m_hangUpAfterFrame) {
        // The program's goodbye: the line drops shortly after.
        m_hangUpAfterFrame = true;
        QTimer::singleShot(500, this, [this] { hangUp(); });
      }
      return;
    }
  }
  for (const QByteArray& line : m_reader.feed(bytes)) command(line);
}

void PstnModemSim::passOn(const QByteArray& bytes) {
  if (m_script.dropCarrierAfter < 0) {
    m_requests += int(bytes.count(')'));
    m_data->deliver(bytes);
    return;
  }
  // Everything up to the end of the last request the panel still answers.
  qsizetype passed = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes.at(i) != ')') continue;
    if (m_requests >= m_script.dropCarrierAfter) {
      m_data->deliver(bytes.left(passed));
      ++m_drops;
      hangUp();
      return;
    }
    ++m_requests;
    passed = i + 1;
  }
  m_data->deliver(bytes);
}

void PstnModemSim::panelWrote(const QByteArray& bytes) {
  if (!m_online) return;
  m_line->write(bytes);
  // The login answered "call back": the panel hangs up and rings later.
  const QList<LogEntry> log = m_panel.log();
  if (!log.isEmpty() && log.last().command == 0x50 && bytes.startsWith("(53")) {
    m_callBackPending = true;
    QTimer::singleShot(20, this, [this] { hangUp(); });
    if (m_script.callBackAfterHangUpMs >= 0) m_callBackTimer.start(20 + m_script.callBackAfterHangUpMs);
  }
}

void PstnModemSim::hangUp() {
  if (m_online) reply(atAnswer("NO CARRIER"));
  m_online = false;
  m_reader.clear();
}

void PstnModemSim::goOnline() {
  m_online = true;
  m_requests = 0;
  m_hangUpAfterFrame = false;
  reply(atAnswer("CONNECT 9600"));
}

void PstnModemSim::ring() {
  if (m_online) {
    m_ringTimer.stop();
    return;
  }
  ++m_rings;
  reply(atAnswer("RING"));
}

void PstnModemSim::command(const QByteArray& raw) {
  // Whatever came before "AT" on the line (a frame sent after the line
  // dropped) is noise to the modem.
  const qsizetype at = raw.toUpper().lastIndexOf("AT");
  if (at < 0) return;
  const QByteArray line = raw.mid(at).trimmed();
  m_commands.append(line);
  if (m_echo) reply(line + "\r");
  const QByteArray upper = line.toUpper();
  if (m_callBackPending && !upper.startsWith("ATA") && m_script.callBackAfterHangUpMs < 0)
    m_callBackTimer.start(m_script.callBackDelayMs);
  if (upper.startsWith("ATDT") || (upper.startsWith("ATD") && !upper.endsWith(";"))) {
    m_dialled = line.mid(upper.startsWith("ATDT") ? 4 : 3);
    switch (m_script.dial) {
      case Dial::Connect:
        QTimer::singleShot(m_script.connectDelayMs, this, [this] { goOnline(); });
        break;
      case Dial::Busy: reply(atAnswer("BUSY")); break;
      case Dial::NoCarrier: reply(atAnswer("NO CARRIER")); break;
      case Dial::NoDialtone: reply(atAnswer("NO DIALTONE")); break;
      case Dial::NoAnswer: reply(atAnswer("NO ANSWER")); break;
      case Dial::Silent: break;
    }
  } else if (upper == "ATA") {
    m_ringTimer.stop();
    m_callBackTimer.stop();
    if (m_callBackPending && m_script.callBackLost) {
      m_callBackPending = false;
      reply(atAnswer("NO CARRIER"));
    } else if (m_callBackPending) {
      m_callBackPending = false;
      Identity id = m_panel.identity();
      id.callbackEnabled = false;  // the call-back is the panel's own call
      m_panel.setIdentity(id);
      QTimer::singleShot(m_script.connectDelayMs, this, [this] { goOnline(); });
    } else {
      reply(atAnswer("NO CARRIER"));
    }
  } else if (upper == "ATE0" || upper == "ATE1") {
    m_echo = upper == "ATE1";
    reply(atAnswer("OK"));
  } else if (upper.startsWith("AT")) {
    reply(atAnswer("OK"));
  } else {
    reply(atAnswer("ERROR"));
  }
}

}  // namespace orvane::sim
