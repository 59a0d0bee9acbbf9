#pragma once
// A PSTN modem on a pseudo-terminal whose line leads to a simulated panel:
// the AT dialogue, a dial that connects through to the PanelSimulator, the
// panel's call-back (the line drops after the call-back answer, then RING
// until the program answers with ATA), BUSY, NO ANSWER and NO CARRIER, and a
// carrier lost in the middle of a call. Whenever a call drops, the modem says
// NO CARRIER and is back in command mode, as a Hayes modem does.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include "AtLine.h"

namespace orvane::sim {

class PanelSimulator;
class PtyEndpoint;
class SimChannel;
class SimEndpoint;
class ModemDataEndpoint;

class PstnModemSim : public QObject {
  Q_OBJECT
 public:
  enum class Dial { Connect, Busy, NoCarrier, NoDialtone, NoAnswer, Silent };
  struct Script {
    Dial dial = Dial::Connect;
    bool silent = false;        // answers no AT command at all
    int ringIntervalMs = 1000;  // call-back rings
    int callBackDelayMs = 1500; // after the program's last command
    // >= 0: the panel calls this long after it hung up, whatever the
    // program sends meanwhile (callBackDelayMs is then not used).
    int callBackAfterHangUpMs = -1;
    // The call-back is lost once answered: ATA gets NO CARRIER.
    bool callBackLost = false;
    int connectDelayMs = 50;
    // >= 0: on every call, the panel answers this many of the program's
    // requests (the login included); the carrier is lost at the next one,
    // which never reaches the panel.
    int dropCarrierAfter = -1;
  };

  // On a pseudo-terminal of its own (start() opens it).
  explicit PstnModemSim(PanelSimulator& panel, QObject* parent = nullptr);
  // On a line the caller provides (an in-memory one); start() has nothing to open.
  PstnModemSim(PanelSimulator& panel, SimEndpoint& line, QObject* parent = nullptr);
  ~PstnModemSim() override;
  bool start(QString* error);
  QString devicePath() const;
  void setScript(const Script& script) { m_script = script; }

  QList<QByteArray> commands() const { return m_commands; }
  QByteArray dialled() const { return m_dialled; }
  bool online() const { return m_online; }
  int ringsSent() const { return m_rings; }
  // The requests passed to the panel on the call that is up (or the last one).
  int requestsOnCall() const { return m_requests; }
  // The times the carrier was lost in the middle of a call.
  int carrierDrops() const { return m_drops; }

 private:
  friend class ModemDataEndpoint;
  void init();
  void onBytes(const QByteArray& bytes);
  void command(const QByteArray& line);
  void reply(const QByteArray& text);
  void goOnline();
  void hangUp();
  // Passes the program's bytes on to the panel, up to the request at which
  // the script drops the carrier.
  void passOn(const QByteArray& bytes);
  void panelWrote(const QByteArray& bytes);
  void ring();

  PanelSimulator& m_panel;
  PtyEndpoint* m_pty = nullptr;  // null on a line of the caller's
  SimEndpoint* m_line;
  ModemDataEndpoint* m_data = nullptr;
  SimChannel* m_channel = nullptr;
  Script m_script;
  AtLineReader m_reader;
  QTimer m_ringTimer;
  QTimer m_callBackTimer;
  bool m_echo = true;
  bool m_online = false;
  bool m_callBackPending = false;
  bool m_hangUpAfterFrame = false;
  int m_rings = 0;
  int m_requests = 0;
  int m_drops = 0;
  QByteArray m_dialled;
  QList<QByteArray> m_commands;
};

}  // namespace orvane::sim
