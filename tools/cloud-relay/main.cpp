// orvane-cloud-relay: a cloud relay on 127.0.0.1 with a simulated panel
// behind it. Prints "TCP 127.0.0.1:<port>".
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "CloudRelaySim.h"
#include "PeerPanel.h"

using namespace orvane::sim;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("Simulated cloud relay with a simulated panel behind it."));
  p.addHelpOption();
  const QCommandLineOption optPort(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."), QStringLiteral("port"), QStringLiteral("3002"));
  const QCommandLineOption optKey(QStringLiteral("key"), QStringLiteral("Envelope key, 16 upper-case hex characters."), QStringLiteral("key"), QStringLiteral("6A3F09C1D27E8B45"));
  const QCommandLineOption optId(QStringLiteral("cloud-id"), QStringLiteral("A panel's cloud ID (16 hex digits); repeatable."), QStringLiteral("id"));
  const PanelCodeOptions codes;
  const QCommandLineOption optCallbackCode(QStringLiteral("callback-code"), QStringLiteral("Callback-bypass code, 4 hex digits."), QStringLiteral("hex"));
  const QCommandLineOption optCallback(QStringLiteral("callback"), QStringLiteral("The panel answers a login without the bypass code with a call-back."));
  const QCommandLineOption optPolls(QStringLiteral("answer-after"), QStringLiteral("The answer rides on this poll."), QStringLiteral("n"), QStringLiteral("1"));
  const QCommandLineOption optMust(QStringLiteral("must-disconnect"), QStringLiteral("Every poll answers MUST_DISCONNECT."));
  const QCommandLineOption optFlood(QStringLiteral("flood"), QStringLiteral("Every reply: this many megabytes that never end."), QStringLiteral("MB"));
  p.addOptions({optPort, optKey, optId, codes.panel, codes.access, optCallbackCode, optCallback, optPolls, optMust, optFlood});
  p.process(app);

  // The panel behind the relay answers what the simulator's panel answers.
  PanelSimulator panel;
  equipPeerPanel(panel, p, codes);
  if (p.isSet(optCallbackCode)) panel.setCallbackCode(static_cast<std::uint16_t>(p.value(optCallbackCode).toUInt(nullptr, 16)));
  Identity identity = panel.identity();
  identity.callbackEnabled = p.isSet(optCallback);
  panel.setIdentity(identity);

  CloudRelaySim relay(panel);
  CloudRelaySim::Script s;
  s.key = p.value(optKey).toLatin1();
  for (const QString& id : p.values(optId)) s.knownIds.insert(id.toLower().toLatin1());
  s.answerAfterPolls = p.value(optPolls).toInt();
  s.mustDisconnect = p.isSet(optMust);
  s.floodBytes = p.value(optFlood).toLongLong() * 1024 * 1024;
  relay.setScript(s);
  if (!relay.listen(static_cast<quint16>(p.value(optPort).toUInt()))) {
    QTextStream(stderr) << "orvane-cloud-relay: cannot listen" << Qt::endl;
    return 2;
  }
  QTextStream(stdout) << "TCP 127.0.0.1:" << relay.port() << Qt::endl;
  return app.exec();
}
