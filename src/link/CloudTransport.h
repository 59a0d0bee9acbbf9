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
// Answers given up: a relay may keep the panel's answer until someone polls
// for it, and hand it to a poll of a later exchange; its replies do not say
// whose answer they carry, and no wait can tell an answer still on its way
// from one never coming. So the transport keeps, per panel (cloud ID) and
// for the whole run of the program, the body lengths of the answers given
// up there (the last poll made, an abort, a reply that ended the exchange,
// a login given up; in this connection or an earlier one). While any is
// owed, the next request for that panel is taken back in step by content:
// a request whose answer's length none of them can have is its own resync,
// else a resync read of such a length goes first (link/ResyncRead.h). The
// panel answers in order, so whatever comes before that answer is an answer
// given up and is dropped; once it has come nothing is owed. The resync
// polls as any exchange does; without its answer the link is lost. Nothing
// owed: nothing is sent besides the request.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

#include "link/CloudEnvelope.h"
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
  ExchangeRules rules() const override;

 private:
  enum class Step { Idle, Request, Poll, Goodbye };
  // What one panel's queue at the relay may still hand out.
  struct Backlog {
    // Body lengths of the answers given up, the newest last; 0: a login's.
    QList<int> due;
    bool powerSupplyOnly = false;
  };
  void call(Step step, const QByteArray& request);
  void onCallDone();
  void fail(MediumFailure why);
  void poll();
  // A frame request whose answer has this many body bytes; its polls follow.
  void send(const QByteArray& request, int answerBytes);
  // A poll's answer; false when it was dropped (given up earlier).
  bool takeAnswer(const QByteArray& frame);
  void nextPoll(int pauseMs);
  // The exchange under way ends without its answer taken.
  void giveUpAnswer();
  // The resync got no answer: nothing the relay hands out can be placed.
  void loseLink();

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
  // Answers that do not fit are dropped (the exchange is taken back in
  // step); the resync read goes before the request.
  bool m_settling = false;
  bool m_resyncRead = false;
  QHash<QByteArray, Backlog> m_backlogs;
  bool m_open = false;
  bool m_loginPhase = false;
  bool m_writeExchange = false;
  QString m_error;
  OpenFailure m_failure = OpenFailure::None;
};

}  // namespace orvane
