#include "link/CloudTransport.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <algorithm>
#include <cctype>
#include <iterator>

#include "link/TcpClientTransport.h"

Q_LOGGING_CATEGORY(lcCloud, "orvane.link.cloud")

namespace orvane {

namespace {

// What a poll's answer is as far as its request goes: its body length and
// its first byte, whether its check bytes are right or not (those are the
// link's to judge).
struct Heard {
  int bodyBytes = -1;  // -1: not a frame
  int first = -1;
};

// Whether some login answer has this many body bytes, whatever its letter.
bool isLoginLength(int bodyBytes) {
  if (bodyBytes > login::MostRelayedBodyBytes) return false;
  return std::any_of(std::begin(login::AnswerForms), std::end(login::AnswerForms),
                     [bodyBytes](const login::AnswerForm& f) { return bodyBytes >= f.fewestBodyBytes; });
}

// A login's answer as the relay takes it: one of the login's letters, as
// long as its form at least, and no longer than the relay takes.
bool isLoginAnswer(const Heard& a) {
  const login::AnswerForm* form = a.first < 0 ? nullptr : login::formOf(std::uint8_t(a.first));
  return form && a.bodyBytes >= form->fewestBodyBytes && a.bodyBytes <= login::MostRelayedBodyBytes;
}

// Whether an answer can be the answer awaited (0: a login's).
bool fits(const Heard& a, int awaited) {
  if (awaited == 0) return isLoginAnswer(a);
  return a.bodyBytes == awaited;
}

// The answer awaited, cut short: a login's letter with less than its form
// holds, or fewer bytes than a read asked for. Cutting keeps the first byte.
bool isCutShort(const Heard& a, int awaited) {
  if (a.bodyBytes < 1) return false;
  if (awaited == 0) {
    const login::AnswerForm* form = login::formOf(std::uint8_t(a.first));
    return form && a.bodyBytes < form->fewestBodyBytes;
  }
  return a.bodyBytes < awaited;
}

// Whether an answer begins with one of the login's letters.
bool hasLoginLetter(const Heard& a) { return a.first >= 0 && login::formOf(std::uint8_t(a.first)) != nullptr; }

// Whether an answer that is not the awaited one's may yet be its own,
// damaged: a login's is one with a login's letter.
bool mayBeOwnDamaged(const Heard& a, int awaited) { return awaited != 0 || hasLoginLetter(a); }

// A login answered with a letter no login has, as long as a login's answer
// may be: the other media take it as a login that failed.
bool isUnlettered(const Heard& a, int awaited) {
  return awaited == 0 && a.bodyBytes >= 1 && a.bodyBytes <= login::MostRelayedBodyBytes && !hasLoginLetter(a);
}

// Whether an answer given up (length due, 0: a login's) can pass for the
// one awaited, by length alone.
bool confusable(int due, int awaited) {
  if (due == 0) return awaited == 0 || isLoginLength(awaited);
  if (awaited == 0) return isLoginLength(due);
  return due == awaited;
}

// Whether an answer can be the one given up whose length is due. A login's
// may come whole or cut short: any answer with a login's letter that the
// relay takes for a login's length.
bool canBe(const Heard& a, int due) {
  if (due != 0) return a.bodyBytes == due;
  return hasLoginLetter(a) && a.bodyBytes >= 1 && a.bodyBytes <= login::MostRelayedBodyBytes;
}

// The most answers given up kept per panel: each one cost a whole exchange
// (some 20 s), and a check read or a login that is answered clears them.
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
  return {int(digits / 2) - 2, frame.mid(1, 2).toInt(nullptr, 16)};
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
  // A connection of its own: what earlier ones gave up is told apart from
  // what its logins leave owed.
  ++m_connection;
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
  m_request = cloud::request(cloud::Kind::Frame, m_settings.host.toLatin1(), m_id, JoinLines(lines), m_settings.key);
  m_requestAnswerBytes = m_answerBytes;
  // A relay hands an answer out again soon after, if at all: a login's cut
  // answer that an earlier login was handed as well (the same request to the
  // same panel) is its own.
  if (m_requestAnswerBytes == 0) m_backlogs[m_id].brought.clear();
  sendNext();
  return true;
}

bool CloudTransport::owed(int answerBytes) const { return owedCount(answerBytes) > 0; }

int CloudTransport::owedCount(int answerBytes) const {
  const QList<Owed> due = m_backlogs.value(m_id).due;
  return int(
      std::count_if(due.begin(), due.end(), [answerBytes](const Owed& d) { return confusable(d.bytes, answerBytes); }));
}

qsizetype CloudTransport::earliestOwedItCanBe(const QByteArray& frame) const {
  const Heard a = heardOf(frame);
  const QList<Owed> due = m_backlogs.value(m_id).due;
  const auto at = std::find_if(due.begin(), due.end(), [&a](const Owed& d) { return canBe(a, d.bytes); });
  return at == due.end() ? -1 : qsizetype(at - due.begin());
}

bool CloudTransport::couldBeOwed(const QByteArray& frame) const { return earliestOwedItCanBe(frame) >= 0; }

bool CloudTransport::mayBeGivenUpBefore(const QByteArray& frame) const {
  const qsizetype at = earliestOwedItCanBe(frame);
  return at >= 0 && m_backlogs.value(m_id).due.at(at).connection != m_connection;
}

void CloudTransport::sendNext() {
  // A connection's first requests are its logins, and a panel not logged in
  // answers nothing else: nothing goes before a login but polls. A login may
  // take one answer given up, the next one then the first one's; more than
  // one that could pass for a login's are polled for and dropped first, as
  // far as the relay has them.
  if (m_requestAnswerBytes == 0) {
    if (owedCount(0) > 1) {
      drainBeforeLogin();
      return;
    }
    send(Phase::Request, m_request, 0);
    return;
  }
  if (!owed(m_requestAnswerBytes)) {
    send(Phase::Request, m_request, m_requestAnswerBytes);
    return;
  }
  Backlog& backlog = m_backlogs[m_id];
  const QList<ResyncRead>& reads = resyncReads(backlog.powerSupplyOnly);
  for (const ResyncRead& read : reads) {
    if (owed(read.length)) continue;
    qCInfo(lcCloud) << "answers given up may still come: a read of" << read.length << "bytes goes first";
    sendRead(Phase::Check, read);
    return;
  }
  // Every check read's length is owed (a bus power supply answers two): the
  // read of the length owed last. No answer owed after that one has another
  // check read's length, so an answer placed there or later frees them.
  ResyncRead read = reads.first();
  for (auto d = backlog.due.crbegin(); d != backlog.due.crend(); ++d) {
    const auto same =
        std::find_if(reads.begin(), reads.end(), [d](const ResyncRead& r) { return r.length == d->bytes; });
    if (same == reads.end()) continue;
    read = *same;
    break;
  }
  qCInfo(lcCloud) << "every check read's length is owed: a read of" << read.length << "bytes places them";
  backlog.due.append({read.length, m_connection});  // its own answer is one more owed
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
  call(Step::Request, request);
}

void CloudTransport::drainBeforeLogin() {
  qCInfo(lcCloud) << owedCount(0) << "answers given up could pass for a login's: polled for before it";
  m_phase = Phase::Drain;
  m_polls = 0;
  m_awaiting = false;  // nothing asked of the panel
  poll();
}

void CloudTransport::sendLogin() { send(Phase::Request, m_request, m_requestAnswerBytes); }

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
  QList<QByteArray>& brought = m_backlogs[m_id].brought;
  const bool handedOutBefore = brought.contains(frame);
  if (!handedOutBefore) brought.append(frame);
  while (brought.size() > kMaxBrought) brought.removeFirst();
  if (m_phase == Phase::Drain) {
    placeOwed(frame);
    if (owedCount(0) > 1)
      nextPoll(0);
    else
      sendLogin();
    return;
  }
  if (m_phase == Phase::Order) {
    placeOwed(frame);
    // Placed past every owed answer of some check read's length (or of the
    // request's): the exchange goes on from there.
    const QList<ResyncRead>& reads = resyncReads(m_backlogs.value(m_id).powerSupplyOnly);
    if (!owed(m_requestAnswerBytes) ||
        std::any_of(reads.begin(), reads.end(), [this](const ResyncRead& r) { return !owed(r.length); })) {
      m_awaiting = false;
      sendNext();
      return;
    }
    nextPoll(0);
    return;
  }
  // The relay passed on something that is not a frame: the exchange's
  // answer as far as anyone can tell, and its own may still come.
  if (frame.isEmpty() && m_phase == Phase::Request) {
    fail(MediumFailure::NoFrame);
    return;
  }
  const Heard heard = heardOf(frame);
  const bool mayBeGivenUp = couldBeOwed(frame);
  if (!fits(heard, m_awaitedBytes)) {
    const bool fresh = m_phase == Phase::Request && !handedOutBefore;
    // No answer given up can be it: the exchange's own, cut short (which the
    // link's check refuses at once, as it refuses wrong check bytes), or a
    // login's answered with no login's letter (a login that failed, as on
    // the other media).
    if (fresh && !mayBeGivenUp &&
        (isCutShort(heard, m_awaitedBytes) || isUnlettered(heard, m_awaitedBytes))) {
      qCInfo(lcCloud) << "an answer of" << heard.bodyBytes << "bytes is the one awaited, cut short or unlettered";
      settle(frame);
      deliver(frame, false);
      return;
    }
    // During a login an answer given up that comes is placed (one with a
    // login's letter cut short may be any login's given up): what was asked
    // before it has come or never will. The polls go on for the login's own.
    if (fresh && mayBeGivenUp && m_awaitedBytes == 0) placeOwed(frame);
    // Another request's: given up earlier, handed out twice, or left at the
    // relay by an earlier run of the program. The relay may hold more. One
    // that no answer given up can be may also be this exchange's own,
    // damaged: should its own never come, that is told as a bad answer.
    qCInfo(lcCloud) << "an answer of" << heard.bodyBytes << "bytes is not the one awaited: dropped";
    if (!mayBeGivenUp && !handedOutBefore && mayBeOwnDamaged(heard, m_awaitedBytes)) m_stray = true;
    nextPoll(0);
    return;
  }
  // Its length makes it this exchange's; whether it is good is for its check
  // bytes to say, as on every medium.
  const bool givenUpBefore = mayBeGivenUpBefore(frame);
  settle(frame);
  if (m_phase == Phase::Check) {
    m_awaiting = false;
    sendNext();
    return;
  }
  // Only a login's answer may be one given up here (any other request has
  // had its check read). One that this connection's own logins left owed
  // is as good as the login's own (the same request to the same panel a
  // moment ago); one given up before may answer anything, and the link
  // asks again.
  deliver(frame, givenUpBefore);
}

void CloudTransport::deliver(const QByteArray& frame, bool mayBeGivenUp) {
  m_awaiting = false;
  m_deliveredMayBeGivenUp = mayBeGivenUp;
  Q_EMIT bytesArrived(frame);
}

void CloudTransport::placeOwed(const QByteArray& frame) {
  const qsizetype at = earliestOwedItCanBe(frame);
  QList<Owed>& due = m_backlogs[m_id].due;
  // None of them: handed out twice, or left by an earlier run; dropped.
  if (at < 0) return;
  // The earliest it can be: what it answers may be later, never earlier.
  due.remove(0, at + 1);
}

void CloudTransport::settle(const QByteArray& frame) {
  const qsizetype at = earliestOwedItCanBe(frame);
  QList<Owed>& due = m_backlogs[m_id].due;
  // The panel answers in order: everything given up before has come, or never will.
  if (at < 0) {
    due.clear();
    return;
  }
  // A login may have taken an answer given up: what was given up after that
  // one, and the login's own answer, may still come.
  due.remove(0, at + 1);
  due.append({m_awaitedBytes, m_connection});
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
  qCInfo(lcCloud) << "the read that places the answers given up got none: the link is lost";
  fail(MediumFailure::OutOfStep);
}

void CloudTransport::poll() {
  ++m_polls;
  call(Step::Poll, cloud::request(cloud::Kind::Poll, m_settings.host.toLatin1(), m_id, {}, m_settings.key));
}

void CloudTransport::giveUpAnswer() {
  m_awaiting = false;
  QList<Owed>& due = m_backlogs[m_id].due;
  // The ordering read was counted owed when it went out.
  if (m_phase != Phase::Order) due.append({m_awaitedBytes, m_connection});
  while (due.size() > kMaxDue) due.removeFirst();
}

void CloudTransport::fail(MediumFailure why) {
  qCInfo(lcCloud) << "relay exchange ended:" << int(why);
  Q_EMIT failed(why);
}

}  // namespace orvane
