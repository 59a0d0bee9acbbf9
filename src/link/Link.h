#pragma once
// The panel link: the one connection to the panel and every exchange on it.
//
// Pages talk to the panel only through this class (owned by the panel
// session, link/PanelSession.h) and through TransferRunner, which wraps the
// busy flag, the control lock and the final step around a page's requests.
//
//   RequestFrame   sends a read-type request, waits for a data frame whose
//                  check bytes are right and that holds exactly the number
//                  of body bytes the caller expects; the reply is in data().
//   SendFrame      sends a command; true on the acknowledge frame.
//   Delay          a responsive pause; ends early on FAbort.
//   Login, Connect, Disconnect: the connection itself.
//
// Everything runs on the GUI thread; waits run a local event loop so the
// window stays responsive. Nothing here throws.
//
// The link knows no page. What follows a login (the zone map, the first
// status poll) is wired by the shell to loggedIn(); the status poll timer
// follows pollTimerStop/Start/Restart; the model table and the power-supply
// login reach the pages through the main window's page loop.
//   data module   hooks.hasCustomer, accessCodes, writePanelVersion, and
//                 the customer hold (installDatabaseHooks, done by the
//                 panel session)
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "link/AnswerReader.h"
#include "link/ConnectAttempt.h"
#include "link/FrameCodec.h"
#include "link/LinkClock.h"
#include "link/LinkMedium.h"
#include "link/Medium.h"
#include "link/ReplyScan.h"
#include "link/Transport.h"
#include "platform/CustomerHold.h"

class QEventLoop;

namespace orvane {

struct ResyncRead;

// What completes a wait for a reply. rmATCommand: "OK" anywhere in it;
// rmATResult: what the caller's AnswerReader says (WaitAnswer), for answers
// that carry outside text (stored messages, operator names) in which an
// "OK" may stand.
enum ReplyMode : quint8 { rmATCommand = 0, rmFrame = 1, rmDial = 2, rmRing = 3, rmATResult = 4 };

enum WaitResult : int { wrCancelled = 0, wrComplete = 1, wrAborted = 2, wrTimeout = 3, wrTimeoutPartial = 4 };

// Whether a login's answer is acted on: the relay logs in twice at least,
// and the first login takes no reaction to whatever it gets.
enum class LoginTurn { Decides, FirstOfTwo };

// The row of the model table a login applied.
enum class PanelModelRow { Zones80 = 0, Zones64 = 1, Zones32 = 2, Old80 = 3 };

// The customer's remote access codes as stored (hex text, up to 4 digits).
struct AccessCodes {
  QString access;    // ACCESS_CODE
  QString callback;  // CALLBACK_CODE, empty for none
  QString device;    // DEVICE_CODE, the panel code the reply must carry
};

// Accepts or refuses a reply that passed its check bytes (check bytes
// included in the argument). A refused reply is a bad reply and is retried.
using ReplyCheck = std::function<bool(const QByteArray& data)>;

// How much one wait for a reply may take in. Most replies are bounded by
// MaxReplyBytes and their time-out. A modem's listing of its message store
// may be far longer and take long on a slow line: it has a bound of its own,
// and while its bytes keep coming each arrival gives the wait its time-out
// afresh, up to maxMs in all.
struct ReplyBounds {
  qsizetype maxBytes = MaxReplyBytes;
  int maxMs = 0;  // 0: the time-out is the whole wait
};

// A reply check for "exactly n body bytes": a longer reply is as bad as a
// shorter one (it answers some other request).
ReplyCheck replyExactly(int bodyBytes);

// What the link asks of other pages. Unset hooks do nothing (or answer
// "no"), so core tests need no pages.
struct LinkHooks {
  // True when the customer table has a row.
  std::function<bool()> hasCustomer;
  // The current customer's access codes (the Downloading row).
  std::function<std::optional<AccessCodes>()> accessCodes;
  // Writes PANEL_VERSION of the current customer.
  std::function<bool(const QString& version)> writePanelVersion;
};

class Link : public QObject {
  Q_OBJECT
 public:
  explicit Link(QObject* parent = nullptr);
  ~Link() override;

  // ---- set-up ----
  void setTransport(Transport* transport);
  Transport* transport() const { return m_transport; }
  // The serial line lent to a GSM modem's sequence in place of the
  // transport held (PanelSession::useSerialLine), and given back (closed).
  void lendLine(Transport* line);
  void giveBackLine();
  // The transport the panel is reached on: the one held, or while the line
  // is lent, the one held before. The panel's frames go only there.
  Transport* panelTransport() const { return m_lent ? m_lentFrom.data() : m_transport.data(); }
  // The medium whose steps Connect and Disconnect run (registered with the
  // panel session, which keeps it alive); null: the serial interface, which
  // every link starts on.
  void setMedium(const LinkMedium* medium);
  Medium medium() const { return m_medium->kind(); }
  // What the medium in use allows beyond moving frames.
  const LinkMedium& mediumSteps() const { return *m_medium; }
  // The clock of every wait (the link keeps ownership).
  void setClock(std::unique_ptr<LinkClock> clock);
  LinkClock& clock() { return *m_clock; }
  // What the link asks of other pages (set by whoever owns them).
  LinkHooks& hooks() { return m_hooks; }
  // The object passed as sender to transfer-control locks of the link itself.
  void setOwner(QObject* owner) { m_owner = owner; }
  QObject* owner() const { return m_owner; }
  // True while the communicator-SMS dialog exists (FGSMCancel then ends a Delay).
  void setGsmDialogActive(bool active) { m_gsmDialogActive = active; }

  // ---- state ----
  // Whether the connection stands, the busy flag and the abort flag change
  // only through the steps of the medium in use (LinkMedium), Abort() and
  // the steps below.
  //
  // A transfer runs (the transfer runner's steps, and a whole-panel run's
  // pauses), or a connection attempt.
  bool busy() const { return FBusy; }
  bool connected() const { return FConnected; }
  // Raised by Abort(), left raised for a whole-panel run to see; cleared by
  // whoever starts something that the abort must be able to end.
  bool aborted() const { return FAbort; }
  // Something the abort must be able to end starts: an earlier abort is forgotten.
  void clearAbort() { FAbort = false; }
  // The hold on the current customer (platform/CustomerHold.h): taken with
  // the busy flag by every run that works on the customer's rows (a run
  // told so leaves it free: the status poll, the status commands) and by a
  // whole-panel run from its first page to its last.
  const CustomerHold& customerHold() const { return m_customerHold; }
  bool customerHeld() const { return m_customerHold.held(); }
  // A transfer starts: the link is busy, an earlier abort is forgotten and
  // frames answer.
  void beginTransfer(bool holdsCustomer = true);
  // The link is busy without a transfer (a final pause, a whole-panel run's
  // pause): no status poll or connect starts meanwhile.
  void holdBusy(bool holdsCustomer = true) { setBusy(true, holdsCustomer); }
  // The transfer or the pause has ended.
  void endBusy() { setBusy(false, false); }
  // One step with the abort, the GSM cancel and the end of the attempt set
  // aside (a hang-up that must go out after a cancel), all as they were
  // afterwards.
  void runDespiteCancel(const std::function<void()>& step);
  // Raised by GSMCancel(); the modem's SMS sequences clear and set it aside.
  bool gsmCancelled() const { return FGSMCancel; }
  void setGsmCancelled(bool cancelled) { FGSMCancel = cancelled; }
  bool loginPhase() const { return FLoginPhase; }
  // A connection attempt runs that the person ended (the disconnect button,
  // Abort, closing the program): no later step of it may log in, connect,
  // wake or wait, however many its medium has left (ConnectAttempt).
  bool attemptEnded() const { return m_attempt && !m_attempt->goesOn(); }
  // The login was answered by a bus power supply alone.
  bool powerSupplyOnly() const { return FPowerSupplyOnly; }
  // A whole-panel run is under way: between its pages (and while a page
  // shows its box before it starts) the status poll waits for the run's end.
  bool wholePanelRun() const { return m_customerHold.heldBy(CustomerHold::Holder::WholePanelRun); }
  void setWholePanelRun(bool running);
  // What completes the next wait for a reply.
  quint8 replyMode() const { return FReplyMode; }
  void setReplyMode(quint8 mode) { FReplyMode = mode; }
  int maxRetries() const { return FMaxRetries; }
  void setMaxRetries(int tries) { FMaxRetries = tries; }
  // The last modem answer (reply modes other than frames).
  const QByteArray& reply() const { return FReply; }
  void clearReply() { FReply.clear(); }
  // The last good reply frame, check bytes included.
  const QByteArray& data() const { return FData; }

  // Raises FAbort and ends the running wait (the Abort menu, closing); a
  // connection attempt under way is ended with it (attemptEnded).
  void Abort();
  // Raises FCancelWait and ends the running wait without the abort text.
  void CancelWait();
  // Raises FGSMCancel and ends a running Delay.
  void GSMCancel();

  // ---- counters (edtPacketTotals, edtErrorTotals) ----
  int packetTotal() const { return m_packets; }
  int errorTotal() const { return m_errors; }
  void resetCounters();

  // ---- commands the panel was given (what a stopped Send leaves in it) ----
  // Commands written to the line, each counted once however often it was
  // tried, and those of them the panel acknowledged, since the link was
  // made; they only grow. A command written and never acknowledged may
  // still have been taken: only its answer may have been lost. Of those,
  // the ones that were the last their transfer had to write: that transfer
  // may be in the panel whole.
  struct WriteTally {
    int written = 0;
    int acknowledged = 0;
    int lastUnanswered = 0;
  };
  WriteTally writeTally() const { return m_writes; }
  // The transfer runner's word that the write just gone unanswered was its last.
  void noteLastWriteUnanswered() { ++m_writes.lastUnanswered; }

  // ---- exchange ----
  // replyBytes: body bytes the reply must hold exactly (check bytes not
  // counted); a shorter or longer reply is a bad reply and is tried again.
  //
  // Keeping in step: an answer given up (a time-out, an abort, a reply that
  // was refused) may still arrive later, inside the wait of another request.
  // Until the link knows nothing more can come it is out of step, and the
  // next request first sends a resync read: a memory read at address 0 (with
  // a bus power supply alone, one of the two status reads it answers) whose
  // length none of the answers still due can have; after a whole round of
  // lengths the one asked for longest ago serves again. Every reply of
  // another length, and every echo of a frame the link wrote meanwhile, is
  // dropped until that answer arrives (on a line that echoes, only a reply
  // after the read's own echo counts); only then goes the request itself.
  // The resync read is tried as often as a request and waits as long; when
  // it never gets its answer, the request ends with the usual error box.
  // A medium that keeps late answers away by itself (ExchangeRules::
  // lateAnswers false: the relay) is never out of step.
  bool RequestFrame(int timeoutMs, int progress, bool multiPart, int partNo, const FrameLines& lines,
                    const QString& statusText, int replyBytes);
  bool RequestFrame(int timeoutMs, int progress, bool multiPart, int partNo, const FrameLines& lines,
                    const QString& statusText, const ReplyCheck& check);
  bool SendFrame(int timeoutMs, int progress, const FrameLines& lines, const QString& statusText);
  // The body of the last good reply, check bytes removed.
  QByteArray replyBody() const { return FData.size() >= 2 ? FData.left(FData.size() - 2) : QByteArray(); }

  // A pause that keeps the window responsive; ends early on FAbort (and on
  // FGSMCancel while the SMS dialog exists).
  void Delay(int ms);
  // A responsive pause that nothing ends early.
  void Pause(int ms);
  // One wait for a reply. A second wait started while one runs (from a
  // handler reached through the event loop) returns wrCancelled at once.
  WaitResult WaitReply(int timeoutMs, const ReplyBounds& bounds = {});
  // One wait for an answer that reader judges as it grows (reply mode
  // rmATResult): wrComplete once it is whole, or once it has settled. The
  // wait begins with received, what came before it that belongs to it. Its
  // end leaves the medium's buffers as they are: what follows the answer is
  // the caller's to read.
  WaitResult WaitAnswer(int timeoutMs, AnswerReader& reader, const ReplyBounds& bounds = {},
                        const QByteArray& received = {});
  bool waiting() const { return m_replyWaits > 0; }
  // True from a given-up answer until a resync read got its own answer.
  bool outOfStep() const { return m_outOfStep; }

  // ---- connection ----
  // The connect button: resets the counters, runs the chosen medium's
  // connect steps, then emits loggedIn() when the connection stands.
  void Connect();
  // Opens the transport; the box "port not available" on failure.
  bool OpenPort();
  void ClosePort();
  // Opens a network medium; when it cannot, the box "address not found" or
  // "no connection to the panel".
  bool OpenNetwork();
  // Ends the connection on the chosen medium. The reason is the caller's
  // code (17 when the program closes while connected, 0 elsewhere); every
  // reason ends the connection the same way. In an attempt the person
  // ended, once the medium has said its goodbye, it only lets go of the
  // medium: nothing is sent after the goodbye.
  void Disconnect(int reason = 0);
  // The disconnect button: disconnectClicked() (the status page reads its
  // information again at the next connection), then Disconnect; a
  // connection attempt under way is ended with it (attemptEnded), unless its
  // medium takes the press as a step of its own (LinkMedium::
  // disconnectIsStep: the modem armed again for the panel's call).
  void DisconnectClick();
  // Logs in with the current customer's codes; see the login reply letters.
  // The first of the relay's logins takes no reaction (box, balloon,
  // disconnect, identity, the power-supply layout) to any answer and returns
  // false. A login that decides acts only on an answer known to be its own:
  // while the medium says its answer may be one given up before the
  // connection, it logs in again. In an attempt the person ended it sends
  // nothing, reacts to nothing and returns false.
  bool Login(LoginTurn turn = LoginTurn::Decides);
  // The medium's verdict the link last reacted to (its box shown), and
  // forgets it: a medium that asks twice need not tell the same thing twice.
  std::optional<MediumFailure> takeMediumVerdict() { return std::exchange(m_lastVerdict, std::nullopt); }
  void SetLineStatus(bool online, const QString& text);
  // The final step of every transfer: the status poll starts its interval afresh.
  void restartPollTimer() { Q_EMIT pollTimerRestart(); }

  // Builds the login request body for these codes on this medium; nullopt
  // when a code is not hexadecimal or the access code is empty.
  static std::optional<QByteArray> loginBody(const AccessCodes& codes, const LinkMedium& medium);
  // The model name appended to captions.
  static QString modelName(PanelModelRow row);

 Q_SIGNALS:
  // A connection stands after Connect (panel or bus power supply).
  void loggedIn();
  // The disconnect button was pressed (before the disconnection).
  void disconnectClicked();
  // The status poll timer: stopped while the link works, started, restarted.
  void pollTimerStop();
  void pollTimerStart();
  void pollTimerRestart();
  void countersChanged(int packets, int errors);
  void lineStatusChanged(bool online, const QString& text);
  // A balloon message (title, text), shown for at most 5 s.
  void balloon(const QString& title, const QString& text);
  // What the balloons said is over: the connection or the attempt ended.
  void balloonsWithdrawn();
  // The model table row to apply to the pages (zones, PGM, status, card
  // readers, wireless).
  void panelModelApplied(orvane::PanelModelRow row);
  // A bus power supply answered the login: hide what it does not have.
  void powerSupplyDetected(int major, int minor);
  // The status page's header text (lblStatusTop).
  void statusHeaderChanged(const QString& text);
  // The main window's caption.
  void mainCaptionChanged(const QString& text);
  // Hourglass on (true) or off during a connection attempt.
  void busyCursor(bool on);
  // The modem connection has no number to dial: true before its box is
  // shown, false once it is closed (the page points at the phone meanwhile).
  void phoneMissing(bool boxShown);
  // The Close item of the main window's system menu (greyed during a wait).
  void closeAllowed(bool allowed);
  // Traffic lamps.
  void received();
  void sent();

 private:
  // A medium's steps reach the receive buffer, the closing step of a
  // connection attempt, the off-line marking and the loss of the line
  // (LinkMedium's helpers).
  friend class LinkMedium;
  enum class Ack { Data, Acknowledge };
  enum class Resync { InStep, Failed, Stopped };
  // expectedBytes: the body length of the awaited answer, or 0 when the
  // check alone knows it.
  bool exchange(int timeoutMs, int progress, bool multiPart, int partNo, const FrameLines& lines,
                const QString& statusText, Ack kind, const ReplyCheck& check, int expectedBytes);
  // Brings the link back in step (see RequestFrame). Stopped: an abort, a
  // disconnect or a closed medium ended it, nothing to report.
  Resync resync(const ExchangeRules& rules, int waitMs, int maxTries);
  // The next resync read: one whose answer length no answer still due can
  // have, else the one whose length was asked for longest ago.
  ResyncRead nextResyncRead() const;
  // A length now due, as the newest.
  void noteDue(int length);
  // A frame written while the link may be out of step: its late echo is
  // never taken for an answer.
  void noteWritten(const QByteArray& frameText);
  // Nothing asked earlier is still on its way: no answer due, no own frame to skip.
  void markInStep();
  // The one box after the last try; a medium that says so also ends the link.
  void reportCommErrors(const ExchangeRules& rules);
  // One wait for a reply; complete() says when the buffer holds it.
  // wakeAt: a time at which complete() may change without an arrival (-1: none).
  // received: what the wait begins with.
  WaitResult waitForReply(int timeoutMs, const std::function<bool()>& complete, const ReplyBounds& bounds = {},
                          const std::function<qint64()>& wakeAt = {}, const QByteArray& received = {});
  bool loginSteps(LoginTurn turn);
  void onBytes(const QByteArray& bytes);
  // Takes this request's echo out of what the wait has received.
  void takeOutEcho();
  // More than the wait's bound came while a reply was awaited: the
  // connection ends as when the medium is lost.
  void cutOffReply();
  void onConnectionLost();
  // The one way a connection ends from the far side (the device or the peer
  // gone, the modem's carrier lost): every wait ends, whatever runs in
  // several steps stops, and the link is off line with this text.
  void lineLost(const QString& text);
  void onMediumFailure(MediumFailure why);
  // The medium's verdict on a read (answer expected) or a write (acknowledge).
  bool reactToMediumFailure(MediumFailure why, Ack kind);
  // The last step of every connection attempt, whatever its medium and outcome.
  void finishConnect();
  std::optional<MediumFailure> m_mediumFailure;
  std::optional<MediumFailure> m_lastVerdict;
  void markOffline(const QString& text);
  // The text a disconnect gave the line status, while no other has replaced
  // it: an attempt that ended in a disconnect closes with it.
  std::optional<QString> m_disconnectText;
  // A disconnect left to the connect steps, whose wait it ended.
  bool m_disconnectDeferred = false;
  // The connection attempt under way, begun and ended by
  // LinkMedium::runConnect.
  std::optional<ConnectAttempt> m_attempt;
  // Waits until done() or ms pass; true when done() ended it.
  bool waitUntil(qint64 ms, const std::function<bool()>& done);
  // The same until the time deadline() gives, asked again after every wake.
  bool waitUntilTime(const std::function<qint64()>& deadline, const std::function<bool()>& done);
  // Every change of FBusy, and the customer hold's with it.
  void setBusy(bool busy, bool holdsCustomer);
  void wake();
  // answerBytes: the body bytes of the awaited answer (0: only its check knows).
  bool sendLines(const FrameLines& lines, Ack kind, int answerBytes);
  void bumpErrors();

  bool FBusy = false;
  bool FConnected = false;
  bool FAbort = false;
  bool FCancelWait = false;
  bool FGSMCancel = false;
  bool FLoginPhase = false;
  bool FPowerSupplyOnly = false;
  quint8 FReplyMode = rmFrame;
  int FMaxRetries = 10;
  QByteArray FRxBuffer;
  QByteArray FReply;
  QByteArray FData;

  CustomerHold m_customerHold;
  LinkHooks m_hooks;
  bool m_gsmDialogActive = false;
  QPointer<Transport> m_transport;
  QPointer<Transport> m_lentFrom;
  bool m_lent = false;
  QList<QMetaObject::Connection> m_transportConnections;
  const LinkMedium* m_medium;
  std::unique_ptr<LinkClock> m_clock;
  QObject* m_owner = nullptr;
  QList<QEventLoop*> m_loops;
  int m_replyWaits = 0;
  bool m_inExchange = false;
  bool m_replyComplete = false;
  bool m_timedOut = false;
  bool m_gotOpenParen = false;
  bool m_outOfStep = false;
  // Counts the times the link was marked off line (a request that sees it
  // change during its pause ends without a word of its own).
  int m_offlineCount = 0;
  // Body lengths of the answers that may still arrive while out of step,
  // each once, the one asked for longest ago first.
  QList<int> m_dueLengths;
  // The frames written since the link was last in step, the newest last.
  QList<QByteArray> m_ownFrames;
  QByteArray m_echo;
  // What the running wait has taken in (bounded by MaxReplyBytes) and how
  // far it has looked through it: every arriving byte is examined once.
  qsizetype m_waitBytes = 0;
  qsizetype m_waitBound = MaxReplyBytes;
  bool m_replyCutOff = false;
  ReplyScan m_scan;
  // The echo cannot begin before this; echoes taken out so far.
  qsizetype m_echoFrom = 0;
  int m_echoCuts = 0;
  // Where the running wait found its request's echo (-1: not yet), and
  // whether this connection's line echoes at all.
  qsizetype m_echoAt = -1;
  bool m_lineEchoes = false;
  int m_packets = 0;
  int m_errors = 0;
  WriteTally m_writes;
};

}  // namespace orvane
Q_DECLARE_METATYPE(orvane::PanelModelRow)
