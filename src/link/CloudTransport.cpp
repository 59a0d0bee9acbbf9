#include "link/CloudTransport.h"

#include <QEventLoop>
#include <QLoggingCategory>

#include "link/TcpClientTransport.h"

Q_LOGGING_CATEGORY(lcCloud, "orvane.link.cloud")

namespace orvane {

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
  r.replyTimeoutMs = (m_maxPolls + 1) * (m_callTimeoutMs + m_pollPauseMs) + 1000;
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
  call(Step::Request, cloud::request(cloud::Kind::Frame, m_settings.host.toLatin1(), m_id, JoinLines(lines),
                                     m_settings.key));
  return true;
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
  ++m_polls;
  call(Step::Poll, cloud::request(cloud::Kind::Poll, m_settings.host.toLatin1(), m_id, {}, m_settings.key));
}

void CloudTransport::fail(MediumFailure why) {
  qCInfo(lcCloud) << "relay exchange ended:" << int(why);
  Q_EMIT failed(why);
}

}  // namespace orvane
