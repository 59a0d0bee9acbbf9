#include "link/CloudTransport.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <algorithm>

#include "link/ResyncRead.h"
#include "link/TcpClientTransport.h"

Q_LOGGING_CATEGORY(lcCloud, "orvane.link.cloud")

namespace orvane {

namespace {

// A login's answer: a refusal's letter, a bus power supply's three bytes,
// a panel's identity of nine or ten.
constexpr int kLoginAnswerMax = 10;

// Whether an answer of bodyBytes can be the answer awaited (0: a login's).
bool fits(int bodyBytes, int awaited) {
  if (awaited == 0) return bodyBytes >= 1 && bodyBytes <= kLoginAnswerMax;
  return bodyBytes == awaited;
}

// Whether an answer given up (length due) can pass for the one awaited.
bool confusable(int due, int awaited) {
  if (due == 0) return awaited == 0 || fits(awaited, 0);
  return fits(due, awaited);
}

// The body bytes of a frame whose check bytes are right; -1 otherwise.
int bodyBytesOf(const QByteArray& frame) {
  QByteArray data;
  return ParseReply(data, frame) ? int(data.size()) - 2 : -1;
}

}  // namespace

CloudTransport::CloudTransport(QObject* parent) : Transport(parent) {
  m_callTimer.setSingleShot(true);
  m_pollTimer.setSingleShot(true);
  connect(&m_callTimer, &QTimer::timeout, this, &CloudTransport::onCallDone);
  connect(&m_pollTimer, &QTimer::timeout, this, &CloudTransport::poll);
}

CloudTransport::~CloudTransport() {
  if (m_socket) m_socket->abort();
}

void CloudTransport::setTiming(int callTimeoutMs, int pollPauseMs, int maxPolls) {
  m_callTimeoutMs = callTimeoutMs;
  m_pollPauseMs = pollPauseMs;
  m_maxPolls = maxPolls;
}

bool CloudTransport::owesAnswers(const QString& cloudId) const {
  return !m_backlogs.value(cloud::normalisedId(cloudId)).due.isEmpty();
}

void CloudTransport::setPowerSupplyOnly(bool on) {
  if (!m_id.isEmpty()) m_backlogs[m_id].powerSupplyOnly = on;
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
  // A resync read may go first, with polls of its own.
  r.replyTimeoutMs = 2 * (m_maxPolls + 1) * (m_callTimeoutMs + m_pollPauseMs) + 1000;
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
  const QByteArray host = m_settings.host.toLatin1();
  m_request = cloud::request(cloud::Kind::Frame, host, m_id, JoinLines(lines), m_settings.key);
  m_requestAnswerBytes = m_answerBytes;
  const Backlog backlog = m_backlogs.value(m_id);
  m_settling = !backlog.due.isEmpty();
  m_resyncRead = std::any_of(backlog.due.begin(), backlog.due.end(),
                             [this](int due) { return confusable(due, m_requestAnswerBytes); });
  if (!m_resyncRead) {
    send(m_request, m_requestAnswerBytes);
    return true;
  }
  const ResyncRead read = pickResyncRead(backlog.due, backlog.powerSupplyOnly);
  qCInfo(lcCloud) << "answers given up may still come: a read of" << read.length << "bytes goes first";
  send(cloud::request(cloud::Kind::Frame, host, m_id, JoinLines(BuildFrame(read.body)), m_settings.key), read.length);
  return true;
}

void CloudTransport::send(const QByteArray& request, int answerBytes) {
  m_polls = 0;
  m_awaiting = true;
  m_awaitedBytes = answerBytes;
  call(Step::Request, request);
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
  m_settling = false;
  m_resyncRead = false;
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
    const QByteArray frame = cloud::frameText(*text);
    if (!takeAnswer(frame)) {
      // The relay may hold more behind it.
      nextPoll(0);
      return;
    }
    if (m_resyncRead) {
      m_resyncRead = false;
      send(m_request, m_requestAnswerBytes);
      return;
    }
    m_awaiting = false;
    if (frame.isEmpty()) {
      fail(MediumFailure::NoFrame);
      return;
    }
    Q_EMIT bytesArrived(frame);
    return;
  }
  nextPoll(m_pollPauseMs);
}

bool CloudTransport::takeAnswer(const QByteArray& frame) {
  if (!m_settling) return true;
  // An answer given up came first, or one that cannot be placed: dropped.
  if (!fits(bodyBytesOf(frame), m_awaitedBytes)) {
    qCInfo(lcCloud) << "an answer given up earlier was dropped";
    return false;
  }
  // The panel answers in order: everything given up before has come, or never will.
  m_backlogs[m_id].due.clear();
  m_settling = false;
  return true;
}

void CloudTransport::nextPoll(int pauseMs) {
  if (m_polls < m_maxPolls) {
    m_pollTimer.start(pauseMs);
    return;
  }
  if (m_settling)
    loseLink();
  else
    fail(MediumFailure::NoAnswer);
}

void CloudTransport::poll() {
  ++m_polls;
  call(Step::Poll, cloud::request(cloud::Kind::Poll, m_settings.host.toLatin1(), m_id, {}, m_settings.key));
}

void CloudTransport::giveUpAnswer() {
  m_awaiting = false;
  QList<int>& due = m_backlogs[m_id].due;
  due.removeOne(m_awaitedBytes);
  due.append(m_awaitedBytes);
}

void CloudTransport::loseLink() {
  qCInfo(lcCloud) << "no answer came to take the exchange back in step: the link is lost";
  purge();
  m_open = false;
  Q_EMIT connectionLost();
}

void CloudTransport::fail(MediumFailure why) {
  qCInfo(lcCloud) << "relay exchange ended:" << int(why);
  Q_EMIT failed(why);
}

}  // namespace orvane
