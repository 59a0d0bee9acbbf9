#pragma once
// A PSTN modem on a pseudo-terminal whose line leads to a simulated panel:
// the AT dialogue, a dial that connects through to the PanelSimulator, the
// panel's call-back (the line drops after the call-back answer, then RING
// until the program answers with ATA), BUSY and NO CARRIER.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include "AtLine.h"

namespace orvane::sim {

class PanelSimulator;
class PtyEndpoint;
class SimChannel;
class ModemDataEndpoint;

class PstnModemSim : public QObject {
  Q_OBJECT
 public:
  enum class Dial { Connect, Busy, NoCarrier, NoDialtone, Silent };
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
  };

  explicit PstnModemSim(PanelSimulator& panel, QObject* parent = nullptr);
  ~PstnModemSim() override;
  bool start(QString* error);
  QString devicePath() const;
  void setScript(const Script& script) { m_script = script; }

  QList<QByteArray> commands() const { return m_commands; }
  QByteArray dialled() const { return m_dialled; }
  bool online() const { return m_online; }
  int ringsSent() const { return m_rings; }

 private:
  friend class ModemDataEndpoint;
  void onBytes(const QByteArray& bytes);
  void command(const QByteArray& line);
  void reply(const QByteArray& text);
  void goOnline();
  void hangUp();
  void panelWrote(const QByteArray& bytes);
  void ring();

  PanelSimulator& m_panel;
  PtyEndpoint* m_pty;
  ModemDataEndpoint* m_data;
  SimChannel* m_channel;
  Script m_script;
  AtLineReader m_reader;
  QTimer m_ringTimer;
  QTimer m_callBackTimer;
  bool m_echo = true;
  bool m_online = false;
  bool m_callBackPending = false;
  bool m_hangUpAfterFrame = false;
  int m_rings = 0;
  QByteArray m_dialled;
  QList<QByteArray> m_commands;
};

}  // namespace orvane::sim
