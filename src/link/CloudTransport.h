#pragma once
// The cloud relay as a medium. Every relay call is a connection of its own
// (the relay closes it after answering): a frame request, then polls 500 ms
// apart (at most 40) until a reply carries the panel's answer, which then
// arrives at the link as received bytes. Each call waits at most 5 s for
// the relay; the answer is everything the relay sent until it closed.
//
// What the relay says besides the answer is reported with failed(): an
// invalid cloud ID, the relay's end of the panel link (MUST_DISCONNECT), a
// refused request, an unreadable reply, an answer without a frame, or no
// answer after the last poll.
// While the login request is outstanding the end-of-link and refusal
// markers are ignored, and the refusal ends only a read: a command's
// exchange polls on past it.
//
// Whose answer a poll brings: a relay may keep the panel's answer until
// someone polls for it and hand it to a poll of a later exchange, or to the
// first exchange of a later run of the program; it may cut one short or
// hand one out twice; its replies do not say whose answer they carry, and
// no wait can tell an answer still on its way from one never coming (the
// panel may be 0.3 s or 8 s from the relay). What the panel and the relay
// do guarantee is order: the panel answers its requests in turn and the
// relay hands answers out in the order they reach it.
//
// So every request is written down before it goes out, in one ordered
// record per relay and panel (cloud ID), kept on disk in the program's home
// folder so that what a closed or killed run left owed is known to the next
// one. An entry leaves the record only when an answer is placed against it:
// an answer that can only be the latest request's own retires every entry,
// since whatever was asked before it has come or never will; an answer that
// an earlier entry can be is placed against the earliest such (that one and
// those before it will not come any more). Which entries an answer can be:
// a read's or a command's answer has the length asked for, or fewer bytes
// with wrong check bytes (cut short on the way); a login's is at most 11
// body bytes (login::MostRelayedBodyBytes: a longer one, which the other
// media take, cannot be told from a memory read's answer). An answer with
// right check bytes but fewer than its request asked for is the panel's own
// short answer to the latest request when nothing earlier can be it.
//
// The exchange's own answer goes to the link, good or bad: its check bytes
// are the link's to judge (the error count and the box at once). Any other
// answer is placed and the polls go on for the exchange's own within its
// 40. One that nothing asked can have given (longer than anything asked),
// or that a read or command could have given as well as an earlier entry,
// may be the exchange's own, damaged: when its own never comes, the
// exchange ends as with a bad answer (MediumFailure::BadReply) rather than
// in silence.
//
// Before any other request, while an entry of the record could give an
// answer that passes for its own, a check read goes first whose answer none
// of them can pass for (link/ResyncRead.h): its answer retires the record.
// When every check read's length is owed (a bus power supply answers two),
// the read of the length owed last goes first and places them. Without the
// check read's answer nothing can be placed: the link is lost
// (MediumFailure::OutOfStep). With nothing owed nothing goes but the
// request: the normal path is byte for byte the same.
//
// A connection's first requests are its logins, and a panel not yet logged
// in may answer nothing else: nothing but polls goes before its first
// login. A login's answer that an earlier entry can be is handed on all the
// same: one left by this connection's own logins is as good as its own (the
// same request to the same panel a moment ago), one that may be older is
// said to be so (answerMayBeGivenUp()) and the link asks once more. Before
// that later login, with entries older than the connection still owed, one
// check read goes first (the panel has the first login by then; the read is
// one that a bus power supply on its own answers too, while its length is
// free): its answer retires them, and the login's answer is its own.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <optional>

#include "link/CloudEnvelope.h"
#include "link/ResyncRead.h"
#include "link/Transport.h"

namespace orvane {

struct CloudSettings {
  QString host = QStringLiteral("127.0.0.1");
  quint16 port = cloud::DefaultPort;
  QByteArray key = QByteArrayLiteral("6A3F09C1D27E8B45");
};

class CloudTransport : public Transport {
  Q_OBJECT
 public:
  explicit CloudTransport(QObject* parent = nullptr);
  ~CloudTransport() override;

  void setSettings(const CloudSettings& settings) { m_settings = settings; }
  const CloudSettings& settings() const { return m_settings; }
  // The current customer's cloud ID, read anew for every request.
  void setCloudId(std::function<QString()> id) { m_cloudId = std::move(id); }
  // Timing of the relay calls (tests shorten them).
  void setTiming(int callTimeoutMs, int pollPauseMs, int maxPolls);
  // Whether answers given up by that panel may still be handed out.
  bool owesAnswers(const QString& cloudId);
  // Where the records of what is owed are kept (default: the home folder's
  // "Relay" folder, looked up when first needed).
  void setRecordFolder(const QString& folder) {
    m_recordFolder = folder;
    m_recordFolderMade = false;
  }

  QString name() const override;
  // Reaches the relay once; the link then counts as open until close().
  bool open() override;
  void close() override;
  bool isOpen() const override { return m_open; }
  bool write(const QByteArray&) override { return false; }
  bool writeFrame(const FrameLines& lines) override;
  bool writeGoodbye(const FrameLines& lines) override;
  // Ends the exchange under way (the link's wait is over).
  void purge() override;
  QString errorText() const override { return m_error; }
  OpenFailure openFailure() const override { return m_failure; }
  void setLoginPhase(bool on) override { m_loginPhase = on; }
  void setWriteExchange(bool write) override { m_writeExchange = write; }
  void setAnswerBytes(int bodyBytes) override { m_answerBytes = bodyBytes; }
  void setPowerSupplyOnly(bool on) override;
  bool answerMayBeGivenUp() const override { return m_deliveredMayBeGivenUp; }
  ExchangeRules rules() const override;

 private:
  enum class Step { Idle, Request, Poll, Goodbye };
  // What the frame in flight is: the exchange's own request, a check read
  // whose answer no entry of the record can pass for, or a read whose
  // answer places the entries when every check read's length is owed, or no
  // frame at all: polls before a login for the entries that could pass for
  // its answer.
  enum class Phase { Request, Check, Order, Drain };
  // A request whose answer has not been placed: its answer's body length
  // (0: a login's), and the connection that asked it (0: an earlier run).
  struct Owed {
    int bytes = 0;
    quint64 connection = 0;
  };
  // One panel's record at one relay.
  struct Backlog {
    // Oldest first; the frame in flight is the last one.
    QList<Owed> due;
    // The answers the polls brought since the last login, the last few, to
    // know one handed out again.
    QList<QByteArray> brought;
    bool powerSupplyOnly = false;
  };
  void call(Step step, const QByteArray& request);
  void onCallDone();
  void fail(MediumFailure why);
  void poll();
  // The request, or the read that must go before it.
  void sendNext();
  void sendRead(Phase phase, const ResyncRead& read);
  // A frame request whose answer has this many body bytes, written down
  // before it goes; its polls follow.
  void send(Phase phase, const QByteArray& request, int answerBytes);
  void onAnswer(const QByteArray& frame);
  // An answer while awaiting the frame in flight.
  void onOwnOrEarlier(const QByteArray& frame, bool handedOutBefore);
  // The record of the panel the frames go to (or of that key), read from
  // disk the first time.
  Backlog& backlog();
  Backlog& backlogOf(const QString& key);
  // The record of the panel the frames go to as it stands (empty before any).
  const Backlog& backlogNow() const;
  void saveBacklog();
  // A panel's key at this relay: its ID, host and port.
  QString recordKey(const QByteArray& id) const;
  void dropSocket();
  // Whether an entry before the frame in flight could give an answer that
  // passes for one of that length (0: a login's) with right check bytes.
  bool owedBefore(int answerBytes, bool olderThanConnection = false) const;
  int owedCountBefore(int answerBytes) const;
  // The check read for the frame in flight, if any length is free; before a
  // login, one that a panel and a bus power supply both answer.
  std::optional<ResyncRead> checkRead(bool beforeLogin) const;
  // The earliest entry that answer can be, or -1.
  qsizetype earliestItCanBe(const QByteArray& frame) const;
  // Polls before the login until at most one entry could pass for its
  // answer, or the relay has nothing ready; then the login.
  void drainBeforeLogin();
  void sendLogin();
  // The entries up to and including that one will not come any more.
  void retireThrough(qsizetype index);
  // The exchange's answer goes to the link, and whether it may be one
  // given up before this connection.
  void deliver(const QByteArray& frame, bool mayBeGivenUp);
  void nextPoll(int pauseMs);

  CloudSettings m_settings;
  QString m_recordFolder;
  bool m_recordFolderMade = false;
  std::function<QString()> m_cloudId;
  QPointer<QTcpSocket> m_socket;
  QTimer m_callTimer;
  QTimer m_pollTimer;
  QByteArray m_raw;
  QByteArray m_id;
  // The key of that panel's record (recordKey).
  QString m_key;
  QByteArray m_request;
  Step m_step = Step::Idle;
  int m_polls = 0;
  int m_callTimeoutMs = 5000;
  int m_pollPauseMs = 500;
  int m_maxPolls = 40;
  // The answer length of the next frame, as the link said.
  int m_answerBytes = 0;
  int m_requestAnswerBytes = 0;
  // A frame request went out and its answer has not been taken; its length.
  bool m_awaiting = false;
  int m_awaitedBytes = 0;
  Phase m_phase = Phase::Request;
  // An answer was dropped that no request but this exchange's can have
  // given, or a read's or command's placed that it could have given:
  // perhaps its own, damaged.
  bool m_stray = false;
  // The answer last handed to the link may be one given up before this connection.
  bool m_deliveredMayBeGivenUp = false;
  // Counts the connections (open()); 0 marks what an earlier run left.
  quint64 m_connection = 0;
  // This connection's logins sent, and whether a check read went before one.
  int m_logins = 0;
  bool m_loginCheckDone = false;
  QHash<QString, Backlog> m_backlogs;
  bool m_open = false;
  bool m_loginPhase = false;
  bool m_writeExchange = false;
  QString m_error;
  OpenFailure m_failure = OpenFailure::None;
};

}  // namespace orvane
