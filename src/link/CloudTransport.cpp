#include "link/CloudTransport.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <algorithm>
#include <cctype>

#include "link/FrameCodec.h"
#include "link/TcpClientTransport.h"
#include "platform/AppPaths.h"

Q_LOGGING_CATEGORY(lcCloud, "orvane.link.cloud")

namespace orvane {

namespace {

// What a poll's answer is as far as its request goes: its body length, its
// first byte and whether its check bytes are right (whether it is good is
// still the link's to judge).
struct Heard {
  int bodyBytes = -1;  // -1: not a frame
  int first = -1;
  bool intact = false;
};

// A login's answer as the relay takes it: at most 11 body bytes (a longer
// one, which the other media take, cannot be told from a memory read's).
bool isLoginLength(int bodyBytes) { return bodyBytes >= 1 && bodyBytes <= login::MostRelayedBodyBytes; }

bool hasLoginLetter(const Heard& a) { return a.first >= 0 && login::formOf(std::uint8_t(a.first)) != nullptr; }

// A login's answer whole: one of the login's letters, as long as its form
// at least, no longer than the relay takes, with right check bytes.
bool isWholeLoginAnswer(const Heard& a) {
  const login::AnswerForm* form = a.first < 0 ? nullptr : login::formOf(std::uint8_t(a.first));
  return a.intact && form && a.bodyBytes >= form->fewestBodyBytes && isLoginLength(a.bodyBytes);
}

// Whether an answer can be the one to a request whose answer has `due` body
// bytes (0: a login's). A login's may come whole, cut short or with a
// letter no login has; any other comes whole or cut short, and a cut one
// has wrong check bytes.
bool canBe(const Heard& a, int due) {
  if (due == 0) return isLoginLength(a.bodyBytes);
  if (a.bodyBytes < 1) return false;
  return a.intact ? a.bodyBytes == due : a.bodyBytes <= due;
}

// The panel's own short answer to the request in flight: right check bytes,
// fewer body bytes than asked for.
bool isShortOwn(const Heard& a, int due) { return due > 0 && a.intact && a.bodyBytes >= 1 && a.bodyBytes < due; }

// Whether an entry (length due, 0: a login's) can give an answer with right
// check bytes that passes for one of that length.
bool confusable(int due, int awaited) {
  if (due == 0) return awaited == 0 || isLoginLength(awaited);
  if (awaited == 0) return isLoginLength(due);
  return due == awaited;
}

// The most entries kept per panel: each one is an exchange given up (some
// 20 s), and an answer known to be the latest request's retires them all.
constexpr qsizetype kMaxDue = 64;
// The most answers kept per panel to know one handed out again: a relay
// repeats one soon after it, if at all.
constexpr qsizetype kMaxBrought = 16;

// A frame by its digits: "(", two hex digits a byte (at least one body
// byte and the two check bytes), ")". Anything else is no frame.
Heard heardOf(const QByteArray& frame) {
  if (frame.size() < 2 || !frame.startsWith('(') || !frame.endsWith(')')) return {};
  const qsizetype digits = frame.size() - 2;
  if (digits < 6 || digits % 2 != 0) return {};
  for (qsizetype i = 1; i <= digits; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(frame.at(i)))) return {};
  QByteArray data;
  const bool intact = ParseReply(data, frame);
  return {int(digits / 2) - 2, frame.mid(1, 2).toInt(nullptr, 16), intact};
}

// A name for a record file: what cannot stand in one becomes '_'.
QString fileSafe(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('.') && c != QLatin1Char('-')) c = u'_';
  return out;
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

bool CloudTransport::owesAnswers(const QString& cloudId) {
  return !backlogOf(recordKey(cloud::normalisedId(cloudId))).due.isEmpty();
}

void CloudTransport::setPowerSupplyOnly(bool on) {
  if (m_id.isEmpty()) return;
  Backlog& b = backlog();
  if (b.powerSupplyOnly == on) return;
  b.powerSupplyOnly = on;
  saveBacklog();
}

QString CloudTransport::name() const { return m_settings.host + QLatin1Char(':') + QString::number(m_settings.port); }

QString CloudTransport::recordKey(const QByteArray& id) const {
  return QString::fromLatin1(id) + QLatin1Char('@') + m_settings.host + QLatin1Char('-') +
         QString::number(m_settings.port);
}

CloudTransport::Backlog& CloudTransport::backlog() { return backlogOf(m_key); }

// The record on disk, a line each: "P" when the panel is a bus power supply
// on its own, then the answers owed oldest first, each its body length in
// decimal (0: a login's).
CloudTransport::Backlog& CloudTransport::backlogOf(const QString& key) {
  if (const auto it = m_backlogs.find(key); it != m_backlogs.end()) return *it;
  Backlog& b = m_backlogs[key];
  if (m_recordFolder.isEmpty()) m_recordFolder = paths::home() + QStringLiteral("/Relay");
  QFile file(m_recordFolder + QLatin1Char('/') + fileSafe(key));
  if (!file.open(QIODevice::ReadOnly)) return b;
  // Bounded as what the program writes is: a damaged file gives what it can.
  const QList<QByteArray> lines = file.read(16 * 1024).split('\n');
  for (const QByteArray& line : lines) {
    const QByteArray word = line.trimmed();
    if (word == "P") {
      b.powerSupplyOnly = true;
      continue;
    }
    bool ok = false;
    const int bytes = word.toInt(&ok);
    if (ok && bytes >= 0 && bytes <= 255) b.due.append({bytes, 0});
  }
  while (b.due.size() > kMaxDue) b.due.removeFirst();
  if (!b.due.isEmpty()) qCInfo(lcCloud) << b.due.size() << "answers owed from an earlier run of the program";
  return b;
}

void CloudTransport::saveBacklog() {
  const Backlog& b = backlog();
  if (!m_recordFolderMade && !(m_recordFolderMade = paths::makeOwnerOnlyPath(m_recordFolder))) {
    qCWarning(lcCloud) << "the record of owed answers cannot be kept in" << m_recordFolder;
    return;
  }
  QSaveFile file(m_recordFolder + QLatin1Char('/') + fileSafe(m_key));
  if (!file.open(QIODevice::WriteOnly)) {
    qCWarning(lcCloud) << "the record of owed answers cannot be written:" << file.errorString();
    return;
  }
  QByteArray text;
  if (b.powerSupplyOnly) text += "P\n";
  for (const Owed& d : b.due) text += QByteArray::number(d.bytes) + '\n';
  file.write(text);
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (!file.commit()) qCWarning(lcCloud) << "the record of owed answers cannot be written:" << file.errorString();
}

bool CloudTransport::open() {
  // A connection of its own: what earlier ones gave up is told apart from
  // what its logins leave owed.
  ++m_connection;
  m_logins = 0;
  m_loginCheckDone = false;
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
  // Up to two reads may go first (the ordering and the check), each with
  // polls of its own.
  r.replyTimeoutMs = 3 * (m_maxPolls + 1) * (m_callTimeoutMs + m_pollPauseMs) + 1000;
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
  m_key = recordKey(m_id);
  m_request = cloud::request(cloud::Kind::Frame, m_settings.host.toLatin1(), m_id, JoinLines(lines), m_settings.key);
  m_requestAnswerBytes = m_answerBytes;
  // A relay hands an answer out again soon after, if at all: a login's cut
  // answer that an earlier login was handed as well (the same request to the
  // same panel) is its own.
  if (m_requestAnswerBytes == 0) backlog().brought.clear();
  sendNext();
  return true;
}

const CloudTransport::Backlog& CloudTransport::backlogNow() const {
  static const Backlog none;
  const auto it = m_backlogs.constFind(m_key);
  return it == m_backlogs.constEnd() ? none : *it;
}

bool CloudTransport::owedBefore(int answerBytes, bool olderThanConnection) const {
  const QList<Owed>& due = backlogNow().due;
  return std::any_of(due.begin(), due.end(), [&](const Owed& d) {
    return confusable(d.bytes, answerBytes) && (!olderThanConnection || d.connection != m_connection);
  });
}

int CloudTransport::owedCountBefore(int answerBytes) const {
  const QList<Owed>& due = backlogNow().due;
  return int(
      std::count_if(due.begin(), due.end(), [answerBytes](const Owed& d) { return confusable(d.bytes, answerBytes); }));
}

std::optional<ResyncRead> CloudTransport::checkRead(bool beforeLogin) const {
  // Before a login has said whether a panel or a bus power supply answers,
  // the read both answer goes first.
  if (beforeLogin && !owedBefore(readEveryPeerAnswers().length)) return readEveryPeerAnswers();
  for (const ResyncRead& read : resyncReads(backlogNow().powerSupplyOnly))
    if (!owedBefore(read.length)) return read;
  return std::nullopt;
}

qsizetype CloudTransport::earliestItCanBe(const QByteArray& frame) const {
  const Heard a = heardOf(frame);
  const QList<Owed>& due = backlogNow().due;
  for (qsizetype i = 0; i < due.size(); ++i) {
    const bool last = i == due.size() - 1;
    if (canBe(a, due.at(i).bytes) || (last && m_awaiting && isShortOwn(a, due.at(i).bytes))) return i;
  }
  return -1;
}

void CloudTransport::sendNext() {
  Backlog& b = backlog();
  const int bytes = m_requestAnswerBytes;
  if (bytes == 0) {
    // A panel not logged in answers nothing but a login: before the
    // connection's first, only polls go, for what could pass for its answer.
    if (m_logins == 0) {
      if (owedCountBefore(0) > 1) {
        drainBeforeLogin();
        return;
      }
      sendLogin();
      return;
    }
    // A later login, with entries older than the connection owed: the panel
    // has the first login, and a check read's answer retires them.
    if (!m_loginCheckDone && owedBefore(0, true)) {
      if (const auto read = checkRead(true)) {
        qCInfo(lcCloud) << "answers owed from before the connection: a read of" << read->length
                        << "bytes goes before the login";
        m_loginCheckDone = true;
        sendRead(Phase::Check, *read);
        return;
      }
    }
    sendLogin();
    return;
  }
  if (!owedBefore(bytes)) {
    send(Phase::Request, m_request, bytes);
    return;
  }
  if (const auto read = checkRead(false)) {
    qCInfo(lcCloud) << "answers given up may still come: a read of" << read->length << "bytes goes first";
    sendRead(Phase::Check, *read);
    return;
  }
  // Every check read's length is owed (a bus power supply answers two): the
  // read of the length owed last. No entry after that one has another check
  // read's length, so an answer placed there or later frees them.
  const QList<ResyncRead>& reads = resyncReads(b.powerSupplyOnly);
  ResyncRead read = reads.first();
  for (auto d = b.due.crbegin(); d != b.due.crend(); ++d) {
    const auto same =
        std::find_if(reads.begin(), reads.end(), [d](const ResyncRead& r) { return r.length == d->bytes; });
    if (same == reads.end()) continue;
    read = *same;
    break;
  }
  qCInfo(lcCloud) << "every check read's length is owed: a read of" << read.length << "bytes places them";
  sendRead(Phase::Order, read);
}

void CloudTransport::sendRead(Phase phase, const ResyncRead& read) {
  send(phase,
       cloud::request(cloud::Kind::Frame, m_settings.host.toLatin1(), m_id, JoinLines(BuildFrame(read.body)),
                      m_settings.key),
       read.length);
}

void CloudTransport::send(Phase phase, const QByteArray& request, int answerBytes) {
  m_phase = phase;
  m_polls = 0;
  m_awaiting = true;
  m_awaitedBytes = answerBytes;
  m_stray = false;
  m_deliveredMayBeGivenUp = false;
  if (phase == Phase::Request && answerBytes == 0) ++m_logins;
  // Written down before it goes: a run killed now leaves the record true.
  QList<Owed>& due = backlog().due;
  due.append({answerBytes, m_connection});
  while (due.size() > kMaxDue) due.removeFirst();
  saveBacklog();
  call(Step::Request, request);
}

void CloudTransport::drainBeforeLogin() {
  qCInfo(lcCloud) << owedCountBefore(0) << "answers given up could pass for a login's: polled for before it";
  m_phase = Phase::Drain;
  m_polls = 0;
  m_awaiting = false;  // nothing asked of the panel
  poll();
}

void CloudTransport::sendLogin() { send(Phase::Request, m_request, 0); }

bool CloudTransport::writeGoodbye(const FrameLines& lines) {
  purge();
  const QString id = m_cloudId ? m_cloudId() : QString();
  if (!cloud::isCloudId(id)) return false;
  call(Step::Goodbye, cloud::request(cloud::Kind::Frame, m_settings.host.toLatin1(), cloud::normalisedId(id),
                                     JoinLines(lines), m_settings.key));
  return true;
}

void CloudTransport::purge() {
  // An answer given up stays in the record, where it went before its request.
  m_awaiting = false;
  m_pollTimer.stop();
  m_callTimer.stop();
  m_step = Step::Idle;
  dropSocket();
}

void CloudTransport::dropSocket() {
  if (!m_socket) return;
  m_socket->disconnect(this);
  m_socket->abort();
  m_socket->deleteLater();
  m_socket = nullptr;
}

void CloudTransport::call(Step step, const QByteArray& request) {
  dropSocket();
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
  if (m_socket) m_raw += m_socket->readAll();
  dropSocket();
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
    // The relay passed nothing on: no answer can come.
    if (m_awaiting) {
      m_awaiting = false;
      QList<Owed>& due = backlog().due;
      if (!due.isEmpty()) due.removeLast();
      saveBacklog();
    }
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
    onAnswer(cloud::frameText(*text));
    return;
  }
  // The relay has nothing ready of what was given up: the login goes.
  if (m_phase == Phase::Drain) {
    sendLogin();
    return;
  }
  nextPoll(m_pollPauseMs);
}

void CloudTransport::onAnswer(const QByteArray& frame) {
  // An answer a poll brought before, handed out again: never the exchange's
  // own cut short, whatever its length.
  QList<QByteArray>& brought = backlog().brought;
  const bool handedOutBefore = brought.contains(frame);
  if (!handedOutBefore) brought.append(frame);
  while (brought.size() > kMaxBrought) brought.removeFirst();
  if (m_phase == Phase::Drain) {
    if (const qsizetype at = earliestItCanBe(frame); at >= 0) retireThrough(at);
    if (owedCountBefore(0) > 1)
      nextPoll(0);
    else
      sendLogin();
    return;
  }
  // The relay passed on something that is not a frame: the exchange's
  // answer as far as anyone can tell, and its own may still come.
  if (frame.isEmpty() && m_phase == Phase::Request) {
    fail(MediumFailure::NoFrame);
    return;
  }
  onOwnOrEarlier(frame, handedOutBefore);
}

void CloudTransport::onOwnOrEarlier(const QByteArray& frame, bool handedOutBefore) {
  const Heard heard = heardOf(frame);
  const qsizetype at = earliestItCanBe(frame);
  const QList<Owed>& due = backlog().due;
  const qsizetype own = due.size() - 1;  // the frame in flight
  const bool whole = m_awaitedBytes == 0 ? isWholeLoginAnswer(heard) : heard.intact && heard.bodyBytes == m_awaitedBytes;
  if (at < 0 || (handedOutBefore && !(at == own && whole))) {
    // Nothing asked can give it (longer than anything asked), or a poll
    // brought it before: an answer handed out twice places nothing. One that
    // is not a repeat may be this exchange's own, damaged.
    qCInfo(lcCloud) << "an answer of" << heard.bodyBytes << "bytes is no request's: dropped";
    if (!handedOutBefore && (m_awaitedBytes != 0 || hasLoginLetter(heard))) m_stray = true;
    nextPoll(0);
    return;
  }
  if (at == own) {
    // Only the latest request can give it: it is its own, and whatever was
    // asked before has come or never will.
    retireThrough(at);
    if (m_phase == Phase::Request) {
      deliver(frame, false);
      return;
    }
    m_awaiting = false;
    if (m_requestAnswerBytes == 0) {
      sendLogin();
      return;
    }
    sendNext();
    return;
  }
  // An earlier entry can give it. A login's answer whole is handed on: as
  // good as the login's own when only this connection's logins can have
  // given it, otherwise said to be perhaps older. The login's own stays owed.
  if (m_phase == Phase::Request && m_awaitedBytes == 0 && whole) {
    const bool older = due.at(at).connection != m_connection;
    retireThrough(at);
    deliver(frame, older);
    return;
  }
  // Placed there; the polls go on for the exchange's own. A read's or a
  // command's own, damaged, could have been it: should its own never come,
  // that is told as a bad answer, as it was before anything was owed.
  qCInfo(lcCloud) << "an answer of" << heard.bodyBytes << "bytes is an earlier request's: placed";
  if (m_phase == Phase::Request && m_awaitedBytes != 0 && canBe(heard, m_awaitedBytes)) m_stray = true;
  retireThrough(at);
  if (m_phase == Phase::Order) {
    // Placed past every entry of some check read's length (or of the
    // request's): the exchange goes on from there.
    if (!owedBefore(m_requestAnswerBytes) || checkRead(false)) {
      m_awaiting = false;
      sendNext();
      return;
    }
  }
  nextPoll(0);
}

void CloudTransport::deliver(const QByteArray& frame, bool mayBeGivenUp) {
  m_awaiting = false;
  m_deliveredMayBeGivenUp = mayBeGivenUp;
  Q_EMIT bytesArrived(frame);
}

void CloudTransport::retireThrough(qsizetype index) {
  QList<Owed>& due = backlog().due;
  due.remove(0, std::min(index + 1, due.size()));
  saveBacklog();
}

void CloudTransport::nextPoll(int pauseMs) {
  if (m_polls < m_maxPolls) {
    m_pollTimer.start(pauseMs);
    return;
  }
  if (m_phase == Phase::Drain) {
    sendLogin();
    return;
  }
  if (m_phase == Phase::Request) {
    fail(m_stray ? MediumFailure::BadReply : MediumFailure::NoAnswer);
    return;
  }
  if (m_requestAnswerBytes == 0) {
    // A panel that did not take the first login answers no read: the login
    // goes all the same, and its answer is said to be perhaps an older one.
    qCInfo(lcCloud) << "the read before the login got no answer";
    m_awaiting = false;
    sendLogin();
    return;
  }
  qCInfo(lcCloud) << "the read that places the answers given up got none: the link is lost";
  fail(MediumFailure::OutOfStep);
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
