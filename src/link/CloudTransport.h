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
// for it, so the answer of an exchange that ended without it (the last poll
// made, an abort, a reply that ended the exchange) would ride on a poll of
// the next one. The relay's replies do not say whose answer they carry, and
// a poll that finds nothing cannot tell an answer still on its way from one
// never coming. So before the next request for that panel the transport
// polls for what is owed (the drain): every answer found is dropped, and the
// request goes out as soon as each exchange given up has had its answer
// taken, or after a few polls (about 3 s) that found nothing, the rest then
// taken as lost. A relay that keeps nothing costs those polls once after a
// given-up exchange, never on the normal path.
#include <QByteArray>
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
  // The bound of the drain: at most this long and this many polls.
  void setDrainBound(int ms, int polls);
  // Exchanges given up whose answer may still be held by the relay.
  int owedAnswers() const { return m_owed; }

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
  ExchangeRules rules() const override;

 private:
  enum class Step { Idle, Drain, Request, Poll, Goodbye };
  void call(Step step, const QByteArray& request);
  void onCallDone();
  void fail(MediumFailure why);
  void poll();
  // The frame request of the exchange under way.
  void sendRequest();
  // The drain before it: one poll for what is owed, what its reply says.
  void drainPoll();
  void onDrainReply(const QByteArray& text);
  void endDrain();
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
  // The frame request went out and its answer has not been taken.
  bool m_awaiting = false;
  // Answers owed by exchanges given up, and the panel (cloud ID) owing them.
  int m_owed = 0;
  QByteArray m_owedId;
  bool m_draining = false;
  int m_drainPolls = 0;
  int m_drainMs = 3000;
  int m_maxDrainPolls = 6;
  QTimer m_drainTimer;
  bool m_open = false;
  bool m_loginPhase = false;
  bool m_writeExchange = false;
  QString m_error;
  OpenFailure m_failure = OpenFailure::None;
};

}  // namespace orvane
