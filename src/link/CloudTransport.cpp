#include "link/CloudTransport.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <algorithm>

#include "link/TcpClientTransport.h"

Q_LOGGING_CATEGORY(lcCloud, "orvane.link.cloud")

namespace orvane {

namespace {

// The most answers the drain looks for: each one held costs a poll without
// a pause; more than a couple are hardly ever owed (a read given up, then
// the first login of the next connection given up too).
constexpr int kMaxOwed = 4;

}  // namespace

CloudTransport::CloudTransport(QObject* parent) : Transport(parent) {
  m_callTimer.setSingleShot(true);
  m_pollTimer.setSingleShot(true);
  m_drainTimer.setSingleShot(true);
  connect(&m_callTimer, &QTimer::timeout, this, &CloudTransport::onCallDone);
  connect(&m_pollTimer, &QTimer::timeout, this, &CloudTransport::poll);
  connect(&m_drainTimer, &QTimer::timeout, this, [this] {
    if (m_draining) endDrain();
  });
}

CloudTransport::~CloudTransport() {
  if (m_socket) m_socket->abort();
}

void CloudTransport::setTiming(int callTimeoutMs, int pollPauseMs, int maxPolls) {
  m_callTimeoutMs = callTimeoutMs;
  m_pollPauseMs = pollPauseMs;
  m_maxPolls = maxPolls;
}

void CloudTransport::setDrainBound(int ms, int polls) {
  m_drainMs = ms;
  m_maxDrainPolls = polls;
}

QString CloudTransport::name() const { return m_settings.host + QLatin1Char(':') + QString::number(m_settings.port); }

bool CloudTransport::open() {
  // A connection to the relay proves it is there; every call opens its own.
  TcpClientTransport probe;
  probe.setTarget(m_settings.host, m_settings.port);
  m_open = probe.open();
  m_failure = probe.openFailure();
  m_error = probe.errorText();
  probe.close();
  return m_open;
}

void CloudTransport::close() {
  purge();
  m_open = false;
}

ExchangeRules CloudTransport::rules() const {
  // One request, then the polls: the relay's own timing is the wait.
  ExchangeRules r;
  r.maxTries = 1;
  r.preSendDelayMs = 0;
  // The drain before the request is bounded by its own timer.
  r.replyTimeoutMs = (m_maxPolls + 1) * (m_callTimeoutMs + m_pollPauseMs) + m_drainMs + 1000;
  r.lateAnswers = false;
  return r;
}

bool CloudTransport::writeFrame(const FrameLines& lines) {
  purge();
  if (!m_open) return false;
  const QString id = m_cloudId ? m_cloudId() : QString();
  if (!cloud::isCloudId(id)) {
    // Never sent: the relay would only refuse it.
    QTimer::singleShot(0, this, [this] { Q_EMIT failed(MediumFailure::InvalidId); });
    return true;
  }
  m_id = cloud::normalisedId(id);
  m_polls = 0;
  m_request = cloud::request(cloud::Kind::Frame, m_settings.host.toLatin1(), m_id, JoinLines(lines), m_settings.key);
  if (m_owed > 0 && m_owedId == m_id) {
    m_draining = true;
    m_drainPolls = 0;
    m_drainTimer.start(m_drainMs);
    drainPoll();
  } else {
    sendRequest();
  }
  return true;
}

void CloudTransport::sendRequest() {
  m_awaiting = true;
  call(Step::Request, m_request);
}

bool CloudTransport::writeGoodbye(const FrameLines& lines) {
  purge();
  const QString id = m_cloudId ? m_cloudId() : QString();
  if (!cloud::isCloudId(id)) return false;
  call(Step::Goodbye, cloud::request(cloud::Kind::Frame, m_settings.host.toLatin1(), cloud::normalisedId(id),
                                     JoinLines(lines), m_settings.key));
  return true;
}

void CloudTransport::purge() {
  if (m_awaiting) giveUpAnswer();
  m_draining = false;
  m_drainTimer.stop();
  m_pollTimer.stop();
  m_callTimer.stop();
  m_step = Step::Idle;
  if (m_socket) {
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
  }
}

void CloudTransport::call(Step step, const QByteArray& request) {
  if (m_socket) {
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket->deleteLater();
  }
  m_step = step;
  m_raw.clear();
  m_socket = new QTcpSocket(this);
  connect(m_socket, &QTcpSocket::connected, this, [this, request] {
    if (m_socket && m_socket->write(request) > 0) Q_EMIT bytesWritten(request.size());
  });
  connect(m_socket, &QTcpSocket::readyRead, this, [this] {
    m_raw += m_socket->readAll();
    if (m_raw.size() > MaxHttpAnswerBytes) onCallDone();  // a reply that goes on is cut off
  });
  connect(m_socket, &QTcpSocket::disconnected, this, &CloudTransport::onCallDone);
  connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
    if (e != QAbstractSocket::RemoteHostClosedError) onCallDone();
  });
  m_socket->connectToHost(m_settings.host, m_settings.port);
  m_callTimer.start(m_callTimeoutMs);
}

void CloudTransport::onCallDone() {
  if (m_step == Step::Idle) return;
  m_callTimer.stop();
  if (m_socket) {
    m_raw += m_socket->readAll();
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
  }
  const Step step = m_step;
  m_step = Step::Idle;
  if (step == Step::Goodbye) return;
  if (step == Step::Drain) {
    // A drain reply that cannot be read holds nothing to take.
    const std::optional<QByteArray> text =
        m_raw.size() > MaxHttpAnswerBytes ? std::nullopt : cloud::reply(m_raw, m_settings.key);
    onDrainReply(text.value_or(QByteArray()));
    return;
  }
  if (m_raw.size() > MaxHttpAnswerBytes) {
    m_raw.clear();
    fail(MediumFailure::BadReply);
    return;
  }

  const std::optional<QByteArray> text = cloud::reply(m_raw, m_settings.key);
  if (!text) {
    fail(MediumFailure::BadReply);
    return;
  }
  if (step == Step::Request && cloud::hasInvalidId(*text)) {
    m_awaiting = false;  // the relay passed nothing on
    fail(MediumFailure::InvalidId);
    return;
  }
  if (!m_loginPhase && !m_writeExchange && cloud::hasRefusal(*text)) {
    fail(MediumFailure::Refused);
    return;
  }
  if (!m_loginPhase && cloud::hasMustDisconnect(*text)) {
    fail(MediumFailure::PeerEnded);
    return;
  }
  // The first reply is never taken for the answer.
  if (step == Step::Poll && cloud::hasData(*text)) {
    m_awaiting = false;
    const QByteArray frame = cloud::frameText(*text);
    if (frame.isEmpty()) {
      fail(MediumFailure::NoFrame);
      return;
    }
    Q_EMIT bytesArrived(frame);
    return;
  }
  if (m_polls >= m_maxPolls) {
    fail(MediumFailure::NoAnswer);
    return;
  }
  m_pollTimer.start(m_pollPauseMs);
}

void CloudTransport::poll() {
  if (m_draining) {
    drainPoll();
    return;
  }
  ++m_polls;
  call(Step::Poll, cloud::request(cloud::Kind::Poll, m_settings.host.toLatin1(), m_id, {}, m_settings.key));
}

void CloudTransport::giveUpAnswer() {
  m_awaiting = false;
  if (m_owedId != m_id) m_owed = 0;  // another panel's answer never meets this one's requests
  m_owedId = m_id;
  m_owed = std::min(m_owed + 1, kMaxOwed);
}

void CloudTransport::drainPoll() {
  ++m_drainPolls;
  call(Step::Drain, cloud::request(cloud::Kind::Poll, m_settings.host.toLatin1(), m_owedId, {}, m_settings.key));
}

void CloudTransport::onDrainReply(const QByteArray& text) {
  // The relay's verdicts count as in any reply of the exchange.
  if (!m_loginPhase && !m_writeExchange && cloud::hasRefusal(text)) {
    m_draining = false;
    m_drainTimer.stop();
    fail(MediumFailure::Refused);
    return;
  }
  if (!m_loginPhase && cloud::hasMustDisconnect(text)) {
    m_draining = false;
    m_drainTimer.stop();
    fail(MediumFailure::PeerEnded);
    return;
  }
  const bool held = cloud::hasData(text);
  if (held) {
    --m_owed;
    qCInfo(lcCloud) << "an answer the relay kept from an exchange given up was dropped;" << m_owed << "more owed";
  }
  if (m_owed <= 0 || m_drainPolls >= m_maxDrainPolls) {
    endDrain();
    return;
  }
  // Another answer may be held behind the one just taken.
  if (held)
    drainPoll();
  else
    m_pollTimer.start(m_pollPauseMs);
}

void CloudTransport::endDrain() {
  if (m_owed > 0) qCInfo(lcCloud) << m_owed << "answers given up are taken as lost";
  m_owed = 0;
  m_draining = false;
  m_drainTimer.stop();
  m_pollTimer.stop();
  sendRequest();
}

void CloudTransport::fail(MediumFailure why) {
  qCInfo(lcCloud) << "relay exchange ended:" << int(why);
  Q_EMIT failed(why);
}

}  // namespace orvane
