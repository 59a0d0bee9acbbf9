// orvane-pstn-sim: a PSTN modem on a pseudo-terminal whose dial reaches a
// simulated panel. Prints "PTY <path>".
#include <QCoreApplication>
#include <QTextStream>

#include "ModemMain.h"
#include "PeerPanel.h"
#include "PstnModemSim.h"

using namespace orvane::sim;

// Builds a PanelSimulator that is equipped like the other peers' panels, then places a PSTN modem
// in front of it. The script is set from the options before startModem opens the pseudo-terminal.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("Simulated PSTN modem; a dial connects to a simulated panel."));
  p.addHelpOption();
  const QCommandLineOption optLink = linkOption();
  // PanelCodeOptions holds the panel and access code options, which equipPeerPanel reads back
  // after parsing.
  const PanelCodeOptions codes;
  const QCommandLineOption optCallback(QStringLiteral("callback"), QStringLiteral("The panel calls back after the first login."));
  const QCommandLineOption optDial(QStringLiteral("dial"), QStringLiteral("What a dial gives: connect, busy, no-answer, no-carrier, no-dialtone, silent."), QStringLiteral("result"), QStringLiteral("connect"));
  const QCommandLineOption optRing(QStringLiteral("ring-ms"), QStringLiteral("Milliseconds between call-back rings."), QStringLiteral("ms"), QStringLiteral("1000"));
  const QCommandLineOption optCallbackMs(QStringLiteral("callback-ms"), QStringLiteral("The panel calls back this long after it hung up, whatever the program sends meanwhile (default: 1.5 s after the program's last command)."), QStringLiteral("ms"));
  const QCommandLineOption optCallbackLost(QStringLiteral("callback-lost"), QStringLiteral("The call-back is lost once answered: ATA gets NO CARRIER."));
  const QCommandLineOption optDropCarrier(QStringLiteral("drop-carrier-after"), QStringLiteral("On every call the panel answers this many requests (the login included); then the carrier is lost: the modem says NO CARRIER and is back in command mode."), QStringLiteral("requests"));
  p.addOptions({optLink, codes.panel, codes.access, optCallback, optDial, optRing, optCallbackMs, optCallbackLost,
                optDropCarrier});
  p.process(app);

  // The same panel as the other peers play: live status, event log,
  // peripherals and module resets, so every page works over the modem.
  PanelSimulator panel;
  equipPeerPanel(panel, p, codes);
  Identity id = panel.identity();
  // Call-back is on only with --callback. PstnModemSim turns it off again once the call-back is
  // answered.
  id.callbackEnabled = p.isSet(optCallback);
  panel.setIdentity(id);

  PstnModemSim modem(panel);
  PstnModemSim::Script s;
  const QString dial = p.value(optDial);
  // Any unrecognised value falls back to Connect, so "--dial bussy" connects. Both "no-answer" and
  // "noanswer" give NoAnswer.
  s.dial = dial == QLatin1String("busy")          ? PstnModemSim::Dial::Busy
           : dial == QLatin1String("no-carrier")  ? PstnModemSim::Dial::NoCarrier
           : dial == QLatin1String("no-dialtone") ? PstnModemSim::Dial::NoDialtone
           : dial == QLatin1String("no-answer") || dial == QLatin1String("noanswer") ? PstnModemSim::Dial::NoAnswer
           : dial == QLatin1String("silent")      ? PstnModemSim::Dial::Silent
                                                  : PstnModemSim::Dial::Connect;
  // QString::toInt gives 0 for a value that is not a number.
  s.ringIntervalMs = p.value(optRing).toInt();
  // Without --callback-ms the script keeps -1, so the call-back comes 1.5 s after the program's
  // last command. A given negative value becomes 0.
  if (p.isSet(optCallbackMs)) s.callBackAfterHangUpMs = qMax(0, p.value(optCallbackMs).toInt());
  s.callBackLost = p.isSet(optCallbackLost);
  // Without --drop-carrier-after the script keeps -1, which never drops the carrier. With
  // "--drop-carrier-after 0", even the login is lost.
  if (p.isSet(optDropCarrier)) s.dropCarrierAfter = qMax(0, p.value(optDropCarrier).toInt());
  modem.setScript(s);
  if (!startModem(modem, "orvane-pstn-sim", p, optLink)) return 2;
  return app.exec();
}
