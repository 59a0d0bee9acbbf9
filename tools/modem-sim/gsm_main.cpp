// orvane-gsm-sim: a GSM modem on a pseudo-terminal for trying the dynamic-IP
// wake-up and the communicator's SMS. Prints "PTY <path>"; logs every
// command on standard error.
#include <QCoreApplication>
#include <QTextStream>

#include "GsmModemSim.h"
#include "ModemMain.h"

using namespace orvane::sim;

// Defines every option, copies the parsed values into one GsmModemSim::Script, stores any
// pre-loaded messages, then starts the modem. The event loop that follows drives all later AT
// traffic.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("Simulated GSM modem (AT commands, text SMS, voice calls)."));
  p.addHelpOption();
  const QCommandLineOption optLink = linkOption();
  // QString::toInt gives 0 for text that is not a number, so "--unregistered x" behaves like the
  // default 0.
  const QCommandLineOption optUnreg(QStringLiteral("unregistered"), QStringLiteral("Answer AT+CREG? as not registered this many times first."), QStringLiteral("n"), QStringLiteral("0"));
  const QCommandLineOption optRoaming(QStringLiteral("roaming"), QStringLiteral("Registered while roaming (+CREG: 0,5)."));
  const QCommandLineOption optSilent(QStringLiteral("silent"), QStringLiteral("Answer nothing."));
  const QCommandLineOption optError(QStringLiteral("send-error"), QStringLiteral("Refuse every SMS with ERROR."));
  const QCommandLineOption optNoPrompt(QStringLiteral("no-prompt"), QStringLiteral("No new > prompt after a text line."));
  const QCommandLineOption optRefused(QStringLiteral("dial-refused"), QStringLiteral("Voice calls answer NO CARRIER."));
  const QCommandLineOption optReply(QStringLiteral("reply-text"), QStringLiteral("After an SMS is sent, this reply SMS arrives."), QStringLiteral("text"));
  // Both --reply-after and --reply-delay go into the script whether or not they were given.
  const QCommandLineOption optAfter(QStringLiteral("reply-after"), QStringLiteral("The reply lands on this many reads or listings of the store."), QStringLiteral("n"), QStringLiteral("2"));
  const QCommandLineOption optDelay(QStringLiteral("reply-delay"), QStringLiteral("The reply lands this many milliseconds after the SMS was sent (instead of --reply-after)."), QStringLiteral("ms"), QStringLiteral("0"));
  const QCommandLineOption optLate(QStringLiteral("late-reply"), QStringLiteral("A message from the reply's sender comes in at the next AT+COPS? (a late answer to an earlier query)."), QStringLiteral("text"));
  // Both --stored and --stored-read file their messages under this sender as well.
  const QCommandLineOption optSender(QStringLiteral("reply-sender"), QStringLiteral("The number the reply comes from."), QStringLiteral("number"), QStringLiteral("+306912345678"));
  const QCommandLineOption optTextMode(QStringLiteral("text-mode"), QStringLiteral("Start in SMS text mode (the standard's default is PDU mode until AT+CMGF=1)."));
  const QCommandLineOption optNoListing(QStringLiteral("no-listing"), QStringLiteral("AT+CMGL is refused (ERROR, or --listing-refusal)."));
  const QCommandLineOption optListingRefusal(QStringLiteral("listing-refusal"), QStringLiteral("The refusal of AT+CMGL with --no-listing."), QStringLiteral("text"), QStringLiteral("ERROR"));
  const QCommandLineOption optListingMs(QStringLiteral("listing-ms"), QStringLiteral("A listing of the store begins this many milliseconds after its command."), QStringLiteral("ms"), QStringLiteral("0"));
  const QCommandLineOption optKeeps(QStringLiteral("keeps-messages"), QStringLiteral("AT+CMGD=1,4 answers OK but deletes nothing."));
  const QCommandLineOption optNoWipe(QStringLiteral("refuses-delete-all"), QStringLiteral("AT+CMGD=1,4 is refused with +CMS ERROR."));
  const QCommandLineOption optNoDelete(QStringLiteral("refuses-delete"), QStringLiteral("AT+CMGD=<n> is refused with +CMS ERROR."));
  const QCommandLineOption optCapacity(QStringLiteral("capacity"), QStringLiteral("Messages the store holds."), QStringLiteral("n"), QStringLiteral("30"));
  const QCommandLineOption optAnnounce(QStringLiteral("announce"), QStringLiteral("A message that comes in is announced with +CMTI."));
  const QCommandLineOption optStored(QStringLiteral("stored"), QStringLiteral("An unread message from the reply's sender already in the store at start (repeatable)."), QStringLiteral("text"));
  const QCommandLineOption optStoredRead(QStringLiteral("stored-read"), QStringLiteral("A read message from the reply's sender already in the store at start (repeatable)."), QStringLiteral("text"));
  const QCommandLineOption optCharMs(QStringLiteral("char-ms"), QStringLiteral("Answers go out a byte at a time, this many milliseconds apart (1 is about 9600 baud)."), QStringLiteral("ms"), QStringLiteral("0"));
  const QCommandLineOption optNoLengths(QStringLiteral("no-lengths"), QStringLiteral("AT+CSDH=1 is refused: message headers never give the text's length."));
  const QCommandLineOption optSendMs(QStringLiteral("send-ms"), QStringLiteral("The result after Ctrl+Z (+CMGS, or the refusal with --send-error) comes this many milliseconds later."), QStringLiteral("ms"), QStringLiteral("0"));
  const QCommandLineOption optBusyList(QStringLiteral("busy-listing"), QStringLiteral("The first n listings of the store answer the busy error."), QStringLiteral("n"), QStringLiteral("0"));
  const QCommandLineOption optBusyRead(QStringLiteral("busy-read"), QStringLiteral("The first n reads of a stored message answer the busy error."), QStringLiteral("n"), QStringLiteral("0"));
  const QCommandLineOption optBusyError(QStringLiteral("busy-error"), QStringLiteral("The error of --busy-listing and --busy-read (\"+CMS ERROR: 321\" with --busy-read: a listed message that cannot be read at first)."), QStringLiteral("text"), QStringLiteral("+CMS ERROR: 500"));
  const QCommandLineOption optBareUse(QStringLiteral("bare-store-use"), QStringLiteral("AT+CPMS? answers without the stores' names (+CPMS: 5,5,5,5)."));
  const QCommandLineOption optNoUse(QStringLiteral("no-store-use"), QStringLiteral("AT+CPMS? answers ERROR."));
  const QCommandLineOption optUseShort(QStringLiteral("store-use-short"), QStringLiteral("AT+CPMS? counts this many messages fewer than the store holds."), QStringLiteral("n"), QStringLiteral("0"));
  const QCommandLineOption optListingUnanswered(QStringLiteral("listing-unanswered"), QStringLiteral("AT+CMGL gets no answer at all (later commands are answered)."));
  const QCommandLineOption optOther(QStringLiteral("other-text"), QStringLiteral("A message from another number comes in as soon as an SMS has gone out."), QStringLiteral("text"));
  const QCommandLineOption optOtherSender(QStringLiteral("other-sender"), QStringLiteral("The number the message of --other-text comes from."), QStringLiteral("number"), QStringLiteral("+306999999999"));
  // Every option has to be added before process(), which rejects unknown options. The help lists
  // them in the order they were added.
  p.addOptions({optNoLengths, optSendMs, optBusyList, optBusyRead, optBusyError, optBareUse, optListingRefusal,
                optListingMs, optNoUse, optUseShort, optListingUnanswered, optOther, optOtherSender});
  const QCommandLineOption optAfterResult(QStringLiteral("after-result"), QStringLiteral("Send this line of its own accord right after every final result code (repeatable; any line), e.g. \"^RSSI:17\", \"Call Ready\", \"#QSS: 1\"."), QStringLiteral("line"));
  const QCommandLineOption optBeforeAnswer(QStringLiteral("before-answer"), QStringLiteral("Send this line of its own accord before every answer to a command (repeatable), e.g. \"+CREG: 1\"."), QStringLiteral("line"));
  const QCommandLineOption optUnsolicited(QStringLiteral("unsolicited"), QStringLiteral("Send this line of its own accord every --unsolicited-ms milliseconds."), QStringLiteral("line"));
  const QCommandLineOption optUnsolicitedMs(QStringLiteral("unsolicited-ms"), QStringLiteral("The period of --unsolicited."), QStringLiteral("ms"), QStringLiteral("3000"));
  const QCommandLineOption optQuietAfter(QStringLiteral("quiet-after"), QStringLiteral("From the answer to the n-th command on, send nothing for --quiet-ms, then all that was held, in order."), QStringLiteral("n"), QStringLiteral("0"));
  const QCommandLineOption optQuietMs(QStringLiteral("quiet-ms"), QStringLiteral("How long the modem of --quiet-after stays quiet."), QStringLiteral("ms"), QStringLiteral("20000"));
  const QCommandLineOption optQuietPace(QStringLiteral("quiet-pace-ms"), QStringLiteral("After the quiet, what was held goes out one piece (an echo, an answer) this many milliseconds apart (0: all at once)."), QStringLiteral("ms"), QStringLiteral("500"));
  p.addOptions({optAfterResult, optBeforeAnswer, optUnsolicited, optUnsolicitedMs, optQuietAfter, optQuietMs, optQuietPace});
  p.addOptions({optLink, optUnreg, optRoaming, optSilent, optError, optNoPrompt, optRefused, optReply, optAfter,
                optDelay, optLate, optSender, optTextMode, optNoListing, optKeeps, optNoWipe, optNoDelete, optCapacity,
                optAnnounce, optStored, optStoredRead, optCharMs});
  // process() handles --help and parse errors itself and exits without returning.
  p.process(app);

  GsmModemSim modem;
  GsmModemSim::Script s;
  s.unregisteredQueries = p.value(optUnreg).toInt();
  // Selects registration status 5 with --roaming, otherwise status 1.
  s.registration = p.isSet(optRoaming) ? 5 : 1;
  s.silent = p.isSet(optSilent);
  s.sendError = p.isSet(optError);
  s.promptAfterText = !p.isSet(optNoPrompt);
  s.dialRefused = p.isSet(optRefused);
  // Message texts are passed on as UTF-8, while numbers and raw lines are passed as Latin-1.
  s.replyText = p.value(optReply).toUtf8();
  s.replyAfterPolls = p.value(optAfter).toInt();
  s.replyAfterMs = p.value(optDelay).toInt();
  s.replySender = p.value(optSender).toLatin1();
  s.lateText = p.value(optLate).toUtf8();
  s.textModeAtStart = p.isSet(optTextMode);
  s.listing = !p.isSet(optNoListing);
  s.listingRefusal = p.value(optListingRefusal).toLatin1();
  // qMax turns a negative value into 0, so "--listing-ms -5" lists at once.
  s.listingMs = qMax(0, p.value(optListingMs).toInt());
  if (p.isSet(optKeeps)) s.deleteAll = GsmModemSim::Deletion::Ignored;
  // When both --keeps-messages and --refuses-delete-all are given, this later line wins and the
  // result is Refused.
  if (p.isSet(optNoWipe)) s.deleteAll = GsmModemSim::Deletion::Refused;
  if (p.isSet(optNoDelete)) s.deleteOne = GsmModemSim::Deletion::Refused;
  // The store always holds at least one message, so "--capacity 0" becomes 1.
  s.capacity = qMax(1, p.value(optCapacity).toInt());
  s.announce = p.isSet(optAnnounce);
  s.charMs = qMax(0, p.value(optCharMs).toInt());
  s.lengths = !p.isSet(optNoLengths);
  s.sendMs = qMax(0, p.value(optSendMs).toInt());
  s.busyListings = qMax(0, p.value(optBusyList).toInt());
  s.busyReads = qMax(0, p.value(optBusyRead).toInt());
  s.busyError = p.value(optBusyError).toLatin1();
  s.bareStoreUse = p.isSet(optBareUse);
  s.storeUse = !p.isSet(optNoUse);
  s.storeUseShort = qMax(0, p.value(optUseShort).toInt());
  s.listingUnanswered = p.isSet(optListingUnanswered);
  s.otherText = p.value(optOther).toUtf8();
  s.otherSender = p.value(optOtherSender).toLatin1();
  // values() returns every occurrence of a repeatable option in command-line order.
  for (const QString& line : p.values(optAfterResult)) s.afterResult << line.toLatin1();
  for (const QString& line : p.values(optBeforeAnswer)) s.beforeAnswer << line.toLatin1();
  // With --unsolicited given more than once, value() returns the last one. When it is not given,
  // the result is empty.
  s.unsolicited = p.value(optUnsolicited).toLatin1();
  s.unsolicitedEveryMs = qMax(0, p.value(optUnsolicitedMs).toInt());
  s.quietAfter = qMax(0, p.value(optQuietAfter).toInt());
  s.quietMs = qMax(0, p.value(optQuietMs).toInt());
  s.quietPaceMs = qMax(0, p.value(optQuietPace).toInt());
  modem.setScript(s);
  // The pre-loaded messages are stored after setScript and before start. Unread ones are stored
  // first, then read ones.
  for (const QString& text : p.values(optStored)) modem.store(s.replySender, text.toUtf8());
  for (const QString& text : p.values(optStoredRead)) modem.store(s.replySender, text.toUtf8(), "REC READ");
  // startModem has already written the reason to standard error. Exit code 2 separates this
  // failure from a parse error.
  if (!startModem(modem, "orvane-gsm-sim", p, optLink)) return 2;
  // Each received command line is echoed to standard error with the prefix "AT> ".
  QObject::connect(&modem, &GsmModemSim::commandReceived, [](const QByteArray& line) {
    QTextStream(stderr) << "AT> " << QString::fromUtf8(line) << Qt::endl;
  });
  return app.exec();
}
