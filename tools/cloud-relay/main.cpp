// orvane-cloud-relay: a cloud relay on 127.0.0.1 with a simulated panel
// behind it (or a panel on TCP: --panel-tcp). Prints "TCP 127.0.0.1:<port>"
// and says on standard error what it hands on, keeps and drops.
#include <algorithm>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "CloudRelaySim.h"
#include "PeerPanel.h"

using namespace orvane::sim;

// Builds the panel first, from the shared peer-panel options and the callback, model and login
// options, then the relay's script from the rest; the options are read only at start.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("Simulated cloud relay with a simulated panel behind it."));
  p.addHelpOption();
  // 3002 is the default port here; 0 still picks any free one.
  const QCommandLineOption optPort(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."), QStringLiteral("port"), QStringLiteral("3002"));
  const QCommandLineOption optKey(QStringLiteral("key"), QStringLiteral("Envelope key, 16 upper-case hex characters."), QStringLiteral("key"), QStringLiteral("6A3F09C1D27E8B45"));
  // Each --cloud-id adds to the script's default known ID rather than replacing it.
  const QCommandLineOption optId(QStringLiteral("cloud-id"), QStringLiteral("A panel's cloud ID (16 hex digits); repeatable."), QStringLiteral("id"));
  const PanelCodeOptions codes;
  const QCommandLineOption optCallbackCode(QStringLiteral("callback-code"), QStringLiteral("Callback-bypass code, 4 hex digits."), QStringLiteral("hex"));
  const QCommandLineOption optCallback(QStringLiteral("callback"), QStringLiteral("The panel answers a login without the bypass code with a call-back."));
  const QCommandLineOption optPolls(QStringLiteral("answer-after"), QStringLiteral("The answer rides on this poll."), QStringLiteral("n"), QStringLiteral("1"));
  const QCommandLineOption optMust(QStringLiteral("must-disconnect"), QStringLiteral("Every poll answers MUST_DISCONNECT."));
  const QCommandLineOption optFlood(QStringLiteral("flood"), QStringLiteral("Every reply: this many megabytes that never end."), QStringLiteral("MB"));
  const QCommandLineOption optKeep(QStringLiteral("keep-answers"), QStringLiteral("Keep every panel answer until a poll for that panel takes it, in the order the panel gave them, also after later frame requests; without it a frame request drops what is held for that panel."));
  const QCommandLineOption optLate(QStringLiteral("late-frame"), QStringLiteral("The first frame request whose frame text contains this (e.g. 661500) gets its answer late, and the answers after it wait behind it; repeatable."), QStringLiteral("text"));
  const QCommandLineOption optLatePolls(QStringLiteral("late-polls"), QStringLiteral("A late answer is ready after this many polls."), QStringLiteral("n"), QStringLiteral("45"));
  const QCommandLineOption optRepeat(QStringLiteral("repeat-frame"), QStringLiteral("The first frame request whose frame text contains this (e.g. 6600001D) gets its answer handed out twice; repeatable."), QStringLiteral("text"));
  const QCommandLineOption optCut(QStringLiteral("cut-frame"), QStringLiteral("The first frame request whose frame text contains this gets its answer handed out cut short (its check bytes then wrong); repeatable."), QStringLiteral("text"));
  const QCommandLineOption optCutTo(QStringLiteral("cut-to"), QStringLiteral("A cut answer keeps this many body bytes."), QStringLiteral("n"), QStringLiteral("5"));
  const QCommandLineOption optRequire(QStringLiteral("require-login"), QStringLiteral("The panel answers nothing but the login until one was granted."));
  const QCommandLineOption optModel(QStringLiteral("model"), QStringLiteral("The panel's model byte: 80, 64, 32 or none (the older panel, whose granted login has no model byte)."), QStringLiteral("model"), QStringLiteral("80"));
  const QCommandLineOption optOffline(QStringLiteral("offline-requests"), QStringLiteral("The panel is not yet on line: the first this many frame requests never reach it."), QStringLiteral("n"), QStringLiteral("0"));
  const QCommandLineOption optDistance(QStringLiteral("distance-ms"), QStringLiteral("The relay is this far from the panel: an answer reaches it this many milliseconds after its frame request (0.3 to 3 s over GPRS)."), QStringLiteral("ms"), QStringLiteral("0"));
  const QCommandLineOption optPanelTcp(QStringLiteral("panel-tcp"), QStringLiteral("The panel is orvane-panel-sim --tcp on this port of 127.0.0.1 (its --late, --keep-late make answers late)."), QStringLiteral("port"));
  p.addOptions({optPort, optKey, optId, codes.panel, codes.access, optCallbackCode, optCallback, optPolls, optMust, optFlood,
                optKeep, optLate, optLatePolls, optRepeat, optCut, optCutTo, optPanelTcp, optRequire, optModel, optOffline, optDistance});
  p.process(app);

  // The panel behind the relay answers what the simulator's panel answers.
  PanelSimulator panel;
  equipPeerPanel(panel, p, codes);
  // Read as hex: 1A2B gives 0x1A2B, and text that is not hex gives 0.
  if (p.isSet(optCallbackCode)) panel.setCallbackCode(static_cast<std::uint16_t>(p.value(optCallbackCode).toUInt(nullptr, 16)));
  // The identity is copied, changed and set back, so whatever equipPeerPanel put in it stays,
  // except the callback flag and the model.
  Identity identity = panel.identity();
  identity.callbackEnabled = p.isSet(optCallback);
  const QString model = p.value(optModel);
  // none empties the model, 64 and 32 set 0x40 and 0x20, 80 keeps the model the panel already has,
  // and any other text ends the program with 2 before the relay exists.
  if (model == QLatin1String("none")) {
    identity.model.reset();
  } else if (model == QLatin1String("64")) {
    identity.model = 0x40;
  } else if (model == QLatin1String("32")) {
    identity.model = 0x20;
  } else if (model != QLatin1String("80")) {
    QTextStream(stderr) << "orvane-cloud-relay: bad --model" << Qt::endl;
    return 2;
  }
  panel.setIdentity(identity);
  // Without --require-login the panel's requirement is set off, whatever equipPeerPanel chose.
  panel.setRequireLogin(p.isSet(optRequire));

  CloudRelaySim relay(panel);
  CloudRelaySim::Script s;
  // The key is taken as its Latin-1 text, as typed.
  s.key = p.value(optKey).toLatin1();
  // IDs are lower-cased because knownIds is compared with the serial number in lower case, as the
  // relay gets it.
  for (const QString& id : p.values(optId)) s.knownIds.insert(id.toLower().toLatin1());
  // A number that does not parse gives 0, and with 0 an answer is ready on the first poll that
  // finds it arrived.
  s.answerAfterPolls = p.value(optPolls).toInt();
  s.mustDisconnect = p.isSet(optMust);
  // Megabytes to bytes: --flood 2 gives 2097152; no --flood gives 0, so no flood.
  s.floodBytes = p.value(optFlood).toLongLong() * 1024 * 1024;
  s.keepAnswers = p.isSet(optKeep);
  // takeEntry's contains test is case-sensitive, so the lists hold upper-case text whatever case
  // was typed.
  for (const QString& text : p.values(optLate)) s.lateFrames << text.toUpper().toLatin1();
  s.latePolls = p.value(optLatePolls).toInt();
  // Offline and distance default to 0: every frame request reaches the panel, and its answer is
  // there at once.
  s.offlineFrames = p.value(optOffline).toInt();
  s.distanceMs = p.value(optDistance).toInt();
  for (const QString& text : p.values(optRepeat)) s.repeatFrames << text.toUpper().toLatin1();
  for (const QString& text : p.values(optCut)) s.cutFrames << text.toUpper().toLatin1();
  // At least one body byte is kept: --cut-to 0 gives 1, so a cut answer keeps 2*(1+2)=6 digits.
  s.cutToBytes = std::max(1, p.value(optCutTo).toInt());
  relay.setScript(s);
  relay.setLogSink([](const QString& text) { QTextStream(stderr) << "relay> " << text << Qt::endl; });
  // The panel socket is set up before listening, so frame requests go to it rather than to the
  // in-process panel from the first one.
  if (p.isSet(optPanelTcp)) relay.usePanelOnTcp(QStringLiteral("127.0.0.1"), static_cast<quint16>(p.value(optPanelTcp).toUInt()));
  // A port already in use or not allowed ends the program with 2.
  if (!relay.listen(static_cast<quint16>(p.value(optPort).toUInt()))) {
    QTextStream(stderr) << "orvane-cloud-relay: cannot listen" << Qt::endl;
    return 2;
  }
  // Printed only once listening, with the bound port, so a caller that passed 0 learns the real
  // one.
  QTextStream(stdout) << "TCP 127.0.0.1:" << relay.port() << Qt::endl;
  return app.exec();
}
