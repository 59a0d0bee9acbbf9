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
// first exchange of a later run of the program; it may hand one out twice;
// its replies do not say whose answer they carry, and no wait can tell an
// answer still on its way from one never coming (the panel may be 0.3 s or
// 8 s from the relay). So every answer is taken by what it holds: one that
// cannot be the awaited one's is dropped, and the polls go on for the
// exchange's own within its 40. A read's or a command's answer has the
// length asked for. A login's answer begins with one of the login's letters
// and is as long as that letter's form at least (login::AnswerForms, the
// table the login reading uses too), and at most 11 body bytes: to the
// relay a login's answer of 12 or more (a granted one with bytes after the
// model byte), which the other media take, is another request's, and the
// login then gets no answer (after its polls, the box below). Answers of
// the same length cannot be told apart: a relay that repeats or reorders
// those is beyond this.
//
// An answer of the awaited length is the exchange's own, good or bad: its
// check bytes are the link's to judge, so one with wrong check bytes is a
// bad answer at once (the error count and the box), never waited past. So
// is an answer that no answer given up can be and that no poll brought
// before (a relay's answer handed out again) when it is cut short (fewer
// bytes than a read asked for, a login's letter with less than its form),
// and so is a login's answer of a login's length whose first byte is no
// login's letter, which the link takes as a login that failed, as on the
// other media. During a login, any other answer that one given up can be
// (a login's cut short can be any login's) is placed there, and the polls
// go on for the login's own. Another answer
// dropped that no answer given up can be may be the exchange's own,
// damaged otherwise: when its own never comes, the exchange ends as with a
// bad answer (MediumFailure::BadReply) rather than in silence.
//
// Answers given up are remembered, per panel (cloud ID) and for the whole
// run of the program, in the order they were asked for (the last poll
// made, an abort, a reply that ended the exchange, a login given up or one
// that took an answer given up; in this connection or an earlier one), by
// their body lengths and the connection that gave them up. An answer of an
// earlier run cannot be known: the first login, which takes no reaction to
// any answer, may take one as its own; more than one are beyond this.
//
// A connection's first requests are its logins, and a panel that is not
// logged in may answer nothing else: nothing but polls goes before a login.
// A login's answer that one given up can be is placed at the earliest such
// one (it and those before it will not come any more), and the login's own
// stays owed. One that this connection's own logins left owed is as good
// as the login's own (the same request to the same panel a moment ago);
// one that may be an answer given up before this connection is handed on
// as such (answerMayBeGivenUp()), and the link logs in again, each time
// using up at least one of those owed from before. Which answer it is is
// decided by what is owed, never by how soon the relay has a newer one.
// When more than one answer given up could pass for a login's, the relay is
// first polled for them, and what it has ready is placed and dropped (until
// one is left, or a poll brings nothing).
//
// Any other request: while an answer given up can pass for its answer, a
// check read goes first whose answer none of them can pass for
// (link/ResyncRead.h; the panel is logged in by then); the panel answers in
// order, so once that answer has come nothing given up before it can
// follow. A bus power supply answers two reads only: when both lengths are
// owed, a read of the length owed last goes first, and its answer, or any
// answer placed after the last owed one of the other length, frees that
// other length for the check read. Without the check read's answer nothing
// can be placed: the link is lost (MediumFailure::OutOfStep). Nothing owed:
// nothing is sent besides the request.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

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
  bool owesAnswers(const QString& cloudId) const;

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
  // whose answer no answer given up can pass for, or a read whose answer
  // places the answers given up when every check read's length is owed,
  // or no frame at all: polls before a login for the answers given up that
  // could pass for its answer.
  enum class Phase { Request, Check, Order, Drain };
  // An answer given up: its body length (0: a login's), and the
  // connection that gave it up or whose login took one given up before it.
  struct Owed {
    int bytes = 0;
    quint64 connection = 0;
  };
  // What one panel's queue at the relay may still hand out.
  struct Backlog {
    // The answers given up, in the order they were asked for.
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
  // A frame request whose answer has this many body bytes; its polls follow.
  void send(Phase phase, const QByteArray& request, int answerBytes);
  // A poll brought an answer.
  void onAnswer(const QByteArray& frame);
  // Whether an answer given up can pass for an answer of that length (0: a
  // login's), and how many can.
  bool owed(int answerBytes) const;
  int owedCount(int answerBytes) const;
  // The earliest of the answers given up that this answer can be, or -1.
  qsizetype earliestOwedItCanBe(const QByteArray& frame) const;
  // Whether that answer can be one given up.
  bool couldBeOwed(const QByteArray& frame) const;
  // Whether the earliest one given up that it can be was given up before
  // this connection (by another request, or by a login of an earlier one).
  bool mayBeGivenUpBefore(const QByteArray& frame) const;
  // Polls before the login until at most one answer given up could pass for
  // its answer, or the relay has nothing ready; then the login.
  void drainBeforeLogin();
  void sendLogin();
  // The exchange took that answer as its own: what of the answers given up
  // can still come.
  void settle(const QByteArray& frame);
  // The exchange's answer goes to the link, and whether it may be one given up.
  void deliver(const QByteArray& frame, bool mayBeGivenUp);
  // An answer while ordering: the first one given up that it can be, and
  // every one before it, will not come any more.
  void placeOwed(const QByteArray& frame);
  void nextPoll(int pauseMs);
  // The exchange under way ends without its answer taken.
  void giveUpAnswer();

  CloudSettings m_settings;
  std::function<QString()> m_cloudId;
  QPointer<QTcpSocket> m_socket;
  QTimer m_callTimer;
  QTimer m_pollTimer;
  QByteArray m_raw;
  QByteArray m_id;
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
  // An answer was dropped that no answer given up can be: perhaps this
  // exchange's own, damaged.
  bool m_stray = false;
  // The answer last handed to the link may be one given up before this connection.
  bool m_deliveredMayBeGivenUp = false;
  // Counts the connections (open()).
  quint64 m_connection = 0;
  QHash<QByteArray, Backlog> m_backlogs;
  bool m_open = false;
  bool m_loginPhase = false;
  bool m_writeExchange = false;
  QString m_error;
  OpenFailure m_failure = OpenFailure::None;
};

}  // namespace orvane
