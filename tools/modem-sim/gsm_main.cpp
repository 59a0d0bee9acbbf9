// orvane-gsm-sim: a GSM modem on a pseudo-terminal for trying the dynamic-IP
// wake-up and the communicator's SMS. Prints "PTY <path>"; logs every
// command on standard error.
#include <QCoreApplication>
#include <QTextStream>

#include "GsmModemSim.h"
#include "ModemMain.h"

using namespace orvane::sim;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("Simulated GSM modem (AT commands, text SMS, voice calls)."));
  p.addHelpOption();
  const QCommandLineOption optLink = linkOption();
  const QCommandLineOption optUnreg(QStringLiteral("unregistered"), QStringLiteral("Answer AT+CREG? as not registered this many times first."), QStringLiteral("n"), QStringLiteral("0"));
  const QCommandLineOption optRoaming(QStringLiteral("roaming"), QStringLiteral("Registered while roaming (+CREG: 0,5)."));
  const QCommandLineOption optSilent(QStringLiteral("silent"), QStringLiteral("Answer nothing."));
  const QCommandLineOption optError(QStringLiteral("send-error"), QStringLiteral("Refuse every SMS with ERROR."));
  const QCommandLineOption optNoPrompt(QStringLiteral("no-prompt"), QStringLiteral("No new > prompt after a text line."));
  const QCommandLineOption optRefused(QStringLiteral("dial-refused"), QStringLiteral("Voice calls answer NO CARRIER."));
  const QCommandLineOption optReply(QStringLiteral("reply-text"), QStringLiteral("After an SMS is sent, this reply SMS arrives."), QStringLiteral("text"));
  const QCommandLineOption optAfter(QStringLiteral("reply-after"), QStringLiteral("The reply lands on this many reads."), QStringLiteral("n"), QStringLiteral("2"));
  const QCommandLineOption optKeeps(QStringLiteral("keeps-messages"), QStringLiteral("AT+CMGD=1,4 answers OK but deletes nothing."));
  const QCommandLineOption optNoWipe(QStringLiteral("refuses-delete-all"), QStringLiteral("AT+CMGD=1,4 is refused with +CMS ERROR."));
  const QCommandLineOption optAnnounce(QStringLiteral("announce"), QStringLiteral("A message that comes in is announced with +CMTI."));
  const QCommandLineOption optStored(QStringLiteral("stored"), QStringLiteral("An unread message already in the store at start (repeatable)."), QStringLiteral("text"));
  p.addOptions({optLink, optUnreg, optRoaming, optSilent, optError, optNoPrompt, optRefused, optReply, optAfter,
                optKeeps, optNoWipe, optAnnounce, optStored});
  p.process(app);

  GsmModemSim modem;
  GsmModemSim::Script s;
  s.unregisteredQueries = p.value(optUnreg).toInt();
  s.registration = p.isSet(optRoaming) ? 5 : 1;
  s.silent = p.isSet(optSilent);
  s.sendError = p.isSet(optError);
  s.promptAfterText = !p.isSet(optNoPrompt);
  s.dialRefused = p.isSet(optRefused);
  s.replyText = p.value(optReply).toUtf8();
  s.replyAfterPolls = p.value(optAfter).toInt();
  if (p.isSet(optKeeps)) s.deleteAll = GsmModemSim::Script::DeleteAll::Ignored;
  if (p.isSet(optNoWipe)) s.deleteAll = GsmModemSim::Script::DeleteAll::Refused;
  s.announce = p.isSet(optAnnounce);
  modem.setScript(s);
  for (const QString& text : p.values(optStored)) modem.store(s.replySender, text.toUtf8());
  if (!startModem(modem, "orvane-gsm-sim", p, optLink)) return 2;
  QObject::connect(&modem, &GsmModemSim::commandReceived, [](const QByteArray& line) {
    QTextStream(stderr) << "AT> " << QString::fromUtf8(line) << Qt::endl;
  });
  return app.exec();
}
