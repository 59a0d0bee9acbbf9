#include "link/Link.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <cctype>

#include "link/LinkLog.h"
#include "link/ResyncRead.h"
#include "link/SerialMedia.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsLink.h"

namespace orvane {

namespace {

// True when the frame text has its check bytes right, exactly bodyBytes
// body bytes and is none of the link's own frames (their late echoes).
bool isFrameOfLength(const QByteArray& frameText, int bodyBytes, const QList<QByteArray>& ownFrames) {
  QByteArray data;
  return ParseReply(data, frameText) && data.size() == bodyBytes + 2 && !ownFrames.contains(frameText);
}

// True when the reply is one whole frame whose only fault is its check
// bytes: this request's own answer, garbled on the line. Anything else that
// failed (nothing, part of a frame, noise, a frame with good check bytes
// but the wrong length) may leave this request's answer still to come.
bool onlyCheckBytesWrong(const QByteArray& reply) {
  QByteArray data;
  if (reply.count('(') != 1 || reply.count(')') != 1 || ParseReply(data, reply)) return false;
  const qsizetype open = reply.indexOf('('), close = reply.indexOf(')');
  const qsizetype digits = close - open - 1;
  if (digits < 4 || digits % 2 != 0) return false;
  for (qsizetype i = open + 1; i < close; ++i)
    if (!isxdigit(static_cast<unsigned char>(reply.at(i)))) return false;
  return true;
}

// The medium of a link nobody gave one.
const LinkMedium& serialInterface() {
  static const InterfaceMedium medium;
  return medium;
}

}  // namespace

ReplyCheck replyExactly(int bodyBytes) {
  return [bodyBytes](const QByteArray& data) { return data.size() == bodyBytes + 2; };
}

Link::Link(QObject* parent)
    : QObject(parent), m_medium(&serialInterface()), m_clock(std::make_unique<SystemClock>()) {}

Link::~Link() {
  for (auto* loop : m_loops) loop->quit();
}

void Link::setTransport(Transport* transport) {
  m_medium->carrierDown();
  for (const auto& c : m_transportConnections) disconnect(c);
  m_transportConnections.clear();
  m_transport = transport;
  if (!transport) return;
  m_transportConnections << connect(transport, &Transport::bytesArrived, this, &Link::onBytes);
  m_transportConnections << connect(transport, &Transport::bytesWritten, this, [this](qint64) { Q_EMIT sent(); });
  m_transportConnections << connect(transport, &Transport::connectionLost, this, &Link::onConnectionLost);
  m_transportConnections << connect(transport, &Transport::failed, this, &Link::onMediumFailure);
}

void Link::lendLine(Transport* line) {
  if (!m_lent) m_lentFrom = m_transport;
  m_lent = true;
  setTransport(line);
}

void Link::giveBackLine() {
  if (!m_lent) return;
  ClosePort();
  m_lent = false;
  setTransport(m_lentFrom);
  m_lentFrom = nullptr;
}

void Link::setMedium(const LinkMedium* medium) { m_medium = medium ? medium : &serialInterface(); }

void Link::setClock(std::unique_ptr<LinkClock> clock) {
  if (clock) m_clock = std::move(clock);
}

void Link::Abort() {
  FAbort = true;
  if (m_attempt) m_attempt->stop();
  wake();
}

void Link::CancelWait() {
  FCancelWait = true;
  wake();
}

void Link::GSMCancel() {
  FGSMCancel = true;
  wake();
}

void Link::setBusy(bool busy, bool holdsCustomer) {
  FBusy = busy;
  m_customerHold.set(CustomerHold::Holder::Transfer, busy && holdsCustomer);
}

void Link::setWholePanelRun(bool running) { m_customerHold.set(CustomerHold::Holder::WholePanelRun, running); }

void Link::beginTransfer(bool holdsCustomer) {
  setBusy(true, holdsCustomer);
  FAbort = false;
  FReplyMode = rmFrame;
}

void Link::runDespiteCancel(const std::function<void()>& step) {
  const bool abort = std::exchange(FAbort, false), gsmCancel = std::exchange(FGSMCancel, false);
  if (m_attempt) m_attempt->setAside(true);
  step();
  if (m_attempt) m_attempt->setAside(false);
  FAbort = abort;
  FGSMCancel = gsmCancel;
}

void Link::resetCounters() {
  m_packets = 0;
  m_errors = 0;
  Q_EMIT countersChanged(m_packets, m_errors);
}

void Link::bumpErrors() {
  ++m_errors;
  Q_EMIT countersChanged(m_packets, m_errors);
}

// ---------------------------------------------------------------- waiting

void Link::wake() {
  for (auto* loop : m_loops) loop->quit();
}

bool Link::waitUntil(qint64 ms, const std::function<bool()>& done) {
  const qint64 end = m_clock->nowMs() + ms;
  return waitUntilTime([end] { return end; }, done);
}

bool Link::waitUntilTime(const std::function<qint64()>& deadline, const std::function<bool()>& done) {
  QEventLoop loop;
  m_loops.append(&loop);
  bool ended = false;
  for (;;) {
    if (done()) {
      ended = true;
      break;
    }
    const qint64 left = deadline() - m_clock->nowMs();
    if (left <= 0) break;
    m_clock->idle(loop, left);
  }
  m_loops.removeOne(&loop);
  return ended;
}

void Link::Delay(int ms) {
  waitUntil(ms, [this] { return FAbort || attemptEnded() || (m_gsmDialogActive && FGSMCancel); });
}

void Link::Pause(int ms) {
  waitUntil(ms, [] { return false; });
}

WaitResult Link::WaitReply(int timeoutMs, const ReplyBounds& bounds) {
  return waitForReply(timeoutMs, [this] { return m_replyComplete; }, bounds);
}

WaitResult Link::WaitAnswer(int timeoutMs, AnswerReader& reader, const ReplyBounds& bounds,
                            const QByteArray& received) {
  AnswerReader::Verdict verdict = AnswerReader::Verdict::More;
  qsizetype judged = -1;
  qint64 settledAt = -1;
  const auto complete = [&] {
    // Judged again only when more has come; a settling answer settles
    // afresh from each arrival that is more than lines beside it.
    if (FRxBuffer.size() != judged) {
      judged = FRxBuffer.size();
      verdict = reader.read(FRxBuffer);
      if (verdict != AnswerReader::Verdict::Settling)
        settledAt = -1;
      else if (settledAt < 0 || !reader.lastReadAside())
        settledAt = m_clock->nowMs() + reader.settleMs();
    }
    return verdict == AnswerReader::Verdict::Complete ||
           (verdict == AnswerReader::Verdict::Settling && m_clock->nowMs() >= settledAt);
  };
  return waitForReply(timeoutMs, complete, bounds, [&settledAt] { return settledAt; }, received);
}

WaitResult Link::waitForReply(int timeoutMs, const std::function<bool()>& complete, const ReplyBounds& bounds,
                              const std::function<qint64()>& wakeAt, const QByteArray& received) {
  if (m_replyWaits > 0) return wrCancelled;  // one wait at a time
  ++m_replyWaits;
  FRxBuffer = received.left(std::max<qsizetype>(0, bounds.maxBytes));
  FReply.clear();
  m_waitBytes = FRxBuffer.size();
  m_waitBound = std::max<qsizetype>(0, bounds.maxBytes);
  m_replyCutOff = false;
  m_scan.restart();
  m_echoFrom = 0;
  m_echoCuts = 0;
  m_echoAt = -1;
  m_replyComplete = false;
  m_timedOut = false;
  m_gotOpenParen = false;
  FCancelWait = false;
  Q_EMIT closeAllowed(false);
  m_medium->replyWaitBegins(*this);

  WaitResult result = wrTimeout;
  bool done = false;
  const qint64 start = m_clock->nowMs();
  const qint64 latest = start + std::max<qint64>(timeoutMs, bounds.maxMs);
  qint64 quietEnd = start + timeoutMs;
  qsizetype heard = 0;
  const auto deadline = [&] {
    if (bounds.maxMs > 0 && m_waitBytes != heard) {
      heard = m_waitBytes;
      quietEnd = m_clock->nowMs() + timeoutMs;
    }
    const qint64 end = std::min(quietEnd, latest);
    const qint64 wake = wakeAt ? wakeAt() : -1;
    return wake >= 0 ? std::min(end, wake) : end;
  };
  const bool ended = waitUntilTime(deadline, [&] {
    done = complete();
    return done || FCancelWait || FAbort || attemptEnded();
  });
  if (ended) {
    if (done) {
      result = wrComplete;
      shell().showStatusText(str::LinkOk);
    } else if (FCancelWait) {
      FCancelWait = false;
      result = wrCancelled;
    } else {
      shell().showStatusText(str::UserAbort);
      result = wrAborted;
    }
  } else {
    m_timedOut = true;
    result = m_gotOpenParen ? wrTimeoutPartial : wrTimeout;
  }

  FReply = FRxBuffer;
  // An answer its reader judged leaves what follows it to the reader's
  // owner (a modem's next line, or one it sends of its own accord).
  if (FReplyMode != rmATResult && m_transport && m_transport->isOpen()) m_transport->purge();
  --m_replyWaits;
  Q_EMIT closeAllowed(true);
  return result;
}

void Link::onBytes(const QByteArray& bytes) {
  Q_EMIT received();
  // What the line says of itself is heard between two waits as well as
  // during one.
  m_medium->heard(*this, bytes);
  // Characters are taken only while a reply is awaited; anything else is
  // stale and dropped with the purge.
  if (m_replyWaits == 0 || m_replyCutOff) return;
  // One reply is bounded as a whole, whatever its lines: a peer that keeps
  // sending without completing it is cut off.
  if (bytes.size() > m_waitBound - m_waitBytes) {
    cutOffReply();
    return;
  }
  m_waitBytes += bytes.size();
  FRxBuffer += bytes;
  switch (FReplyMode) {
    case rmATCommand:
      if (m_scan.found(ReplyWord::Ok, FRxBuffer)) m_replyComplete = true;
      break;
    case rmATResult:  // the wait's own reader decides
      break;
    case rmFrame: {
      takeOutEcho();
      if (m_scan.found(ReplyWord::OpenParen, FRxBuffer)) m_gotOpenParen = true;
      if (m_scan.found(ReplyWord::CloseParen, FRxBuffer)) m_replyComplete = true;
      // Without a carrier to lose (a line no dial made), the word is a bad
      // answer that ends the wait.
      if (!m_medium->carrierUp() && m_scan.found(ReplyWord::NoCarrier, FRxBuffer)) {
        SetLineStatus(false, str::NoCarrier);
        m_replyComplete = true;
      }
      break;
    }
    default:  // the medium's own (a modem's dial and its wait for a call)
      if (m_medium->replyArrived(*this, m_scan, FRxBuffer)) m_replyComplete = true;
      break;
  }
  // Every arrival while a wait runs: the wait's own test decides.
  wake();
}

void Link::takeOutEcho() {
  // An interface that echoes the request: the echo is never the answer,
  // and whatever follows it in the same read is kept.
  if (m_echo.isEmpty()) return;
  const qsizetype at = FRxBuffer.indexOf(m_echo, m_echoFrom);
  if (at < 0) {
    // An echo still to come can begin only in the last bytes.
    m_echoFrom = std::max(m_echoFrom, FRxBuffer.size() - m_echo.size() + 1);
    return;
  }
  FRxBuffer.remove(at, m_echo.size());
  m_echoAt = at;
  m_lineEchoes = true;
  ++m_echoCuts;
  m_scan.cut(at);
  // What came before the echo now meets what followed it: another echo may
  // begin just before `at`.
  m_echoFrom = std::max<qsizetype>(0, at - m_echo.size() + 1);
}

void Link::cutOffReply() {
  qCInfo(lcLink) << "more than" << m_waitBound << "bytes while a reply was awaited: the connection ends";
  m_replyCutOff = true;
  if (m_transport) m_transport->close();
  onConnectionLost();
}

// ---------------------------------------------------------------- exchange

bool Link::sendLines(const FrameLines& lines, Ack kind, int answerBytes) {
  if (!m_transport || !m_transport->isOpen()) return false;
  m_transport->setWriteExchange(kind == Ack::Acknowledge);
  m_transport->setAnswerBytes(answerBytes);
  return m_transport->writeFrame(lines);
}

bool Link::RequestFrame(int timeoutMs, int progress, bool multiPart, int partNo, const FrameLines& lines,
                        const QString& statusText, int replyBytes) {
  return exchange(timeoutMs, progress, multiPart, partNo, lines, statusText, Ack::Data, replyExactly(replyBytes),
                  replyBytes);
}

bool Link::RequestFrame(int timeoutMs, int progress, bool multiPart, int partNo, const FrameLines& lines,
                        const QString& statusText, const ReplyCheck& check) {
  return exchange(timeoutMs, progress, multiPart, partNo, lines, statusText, Ack::Data, check, 0);
}

bool Link::SendFrame(int timeoutMs, int progress, const FrameLines& lines, const QString& statusText) {
  return exchange(timeoutMs, progress, false, 0, lines, statusText, Ack::Acknowledge, {}, 1);
}

bool Link::exchange(int timeoutMs, int progress, bool multiPart, int partNo, const FrameLines& lines,
                    const QString& statusText, Ack kind, const ReplyCheck& check, int expectedBytes) {
  // One request at a time: a request started from a handler reached through
  // a running wait's event loop sends nothing and fails.
  if (m_inExchange) return false;
  m_inExchange = true;
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{m_inExchange};
  const ExchangeRules rules = m_transport ? m_transport->rules() : ExchangeRules{};
  const bool linkRetries = m_medium->usesLinkRetries();
  const bool singleTry = kind == Ack::Acknowledge && rules.singleWriteTry;
  const int maxTries = singleTry ? 1 : linkRetries ? FMaxRetries : rules.maxTries;
  const int waitMs = rules.replyTimeoutMs > 0 ? rules.replyTimeoutMs : timeoutMs;
  const int firstWaitMs = rules.firstReplyTimeoutMs > 0 ? rules.firstReplyTimeoutMs : waitMs;
  const FrameLines repeat = {RepeatFrame};
  int tries = 0;
  bool retrying = false;
  bool rewrite = true;
  shell().showStatusText(statusText);
  const int offlineAtStart = m_offlineCount;

  // Once per request, never between its tries: a retry's answer is the same
  // answer, and the tries of this request are all it waits for.
  if (m_outOfStep) {
    switch (resync(rules, waitMs, maxTries)) {
      case Resync::InStep: break;
      case Resync::Stopped: return false;
      case Resync::Failed: reportCommErrors(rules); return false;
    }
  }

  for (;;) {
    if (rewrite) Delay(rules.preSendDelayMs);
    // A disconnect during the pause has said what happened; nothing to add.
    if (m_offlineCount != offlineAtStart) return false;
    // An abort raised before the frame goes out is honoured here.
    if (FAbort) {
      shell().showStatusText(str::UserAbort);
      return false;
    }
    const bool sendRepeat = kind == Ack::Data && multiPart && retrying && partNo != 1;
    const FrameLines& out = sendRepeat ? repeat : lines;
    m_echo = JoinLines(out);
    m_mediumFailure.reset();
    if (rewrite && !sendLines(out, kind, expectedBytes)) {
      // Nothing to talk to: the port is closed or the write failed.
      shell().showStatusText(str::PortNotOpen);
      m_echo.clear();
      return false;
    }
    // Every earlier answer (and echo) has been taken.
    if (!m_outOfStep) markInStep();
    if (kind == Ack::Acknowledge && !retrying) ++m_writes.written;
    noteWritten(m_echo);
    if (expectedBytes > 0) noteDue(expectedBytes);
    shell().setProgress(progress);

    const WaitResult r = WaitReply(tries == 0 ? firstWaitMs : waitMs);
    m_echo.clear();
    // A try without its answer may leave that answer (or, when what came
    // was another request's, this one's) still on its way.
    if (r != wrComplete && rules.lateAnswers) m_outOfStep = true;
    if (r == wrCancelled && m_mediumFailure) {
      const MediumFailure why = *m_mediumFailure;
      m_mediumFailure.reset();
      return reactToMediumFailure(why, kind);
    }
    if (r == wrAborted && rules.dropOnAbort) Disconnect(0);
    if (r == wrAborted || r == wrCancelled) return false;
    if (!m_transport || !m_transport->isOpen()) return false;  // the link went away during the wait

    bool good = false;
    if (r == wrComplete) {
      if (kind == Ack::Acknowledge) {
        good = FReply.contains(AckFrame);
      } else {
        QByteArray data;
        good = ParseReply(data, FReply) && (!check || check(data));
        if (good) FData = data;
      }
    }
    if (!good && rules.lateAnswers && !onlyCheckBytesWrong(FReply)) m_outOfStep = true;
    if (good) {
      if (kind == Ack::Acknowledge) ++m_writes.acknowledged;
      ++m_packets;
      Q_EMIT countersChanged(m_packets, m_errors);
      shell().showStatusText(str::LinkOk);
      return true;
    }

    retrying = true;
    ++tries;
    // A medium that keeps silent waits again without writing.
    rewrite = rules.resendOnSilence || r != wrTimeout;
    if (tries >= maxTries) {
      // The network media count every bad answer, and so does a command's one try.
      if (!linkRetries || singleTry) bumpErrors();
      // A command the panel did not take says nothing of the line: no box,
      // and the connection stays.
      if (singleTry) return false;
      reportCommErrors(rules);
      return false;
    }
    bumpErrors();
    if (rewrite && rules.retryPauseMs > 0) Delay(rules.retryPauseMs);
  }
}

void Link::reportCommErrors(const ExchangeRules& rules) {
  Q_EMIT pollTimerStop();
  messageBox(str::CommErrors, str::CommErrorsCaption, mb::Error);
  if (rules.dropAfterTries)
    Disconnect(0);
  else
    Q_EMIT pollTimerStart();
}

void Link::noteDue(int length) {
  m_dueLengths.removeOne(length);
  m_dueLengths.append(length);
}

void Link::noteWritten(const QByteArray& frameText) {
  constexpr qsizetype kKept = 256;
  m_ownFrames.removeOne(frameText);
  m_ownFrames.append(frameText);
  if (m_ownFrames.size() > kKept) m_ownFrames.removeFirst();
}

ResyncRead Link::nextResyncRead() const { return pickResyncRead(m_dueLengths, FPowerSupplyOnly); }

Link::Resync Link::resync(const ExchangeRules& rules, int waitMs, int maxTries) {
  const int offlineAtStart = m_offlineCount;
  for (int tries = 0; tries < maxTries; ++tries) {
    Delay(rules.preSendDelayMs);
    if (m_offlineCount != offlineAtStart) return Resync::Stopped;
    if (FAbort) {
      shell().showStatusText(str::UserAbort);
      return Resync::Stopped;
    }
    // Each try asks for a length of its own, so that an answer to an earlier
    // try can never be taken for this one's.
    const ResyncRead read = nextResyncRead();
    const int length = read.length;
    const FrameLines lines = BuildFrame(read.body);
    m_echo = JoinLines(lines);
    m_mediumFailure.reset();
    if (!sendLines(lines, Ack::Data, length)) {
      shell().showStatusText(str::PortNotOpen);
      m_echo.clear();
      return Resync::Stopped;
    }
    noteDue(length);
    noteWritten(m_echo);
    bool lineDropped = false;
    FrameScan frames;
    qsizetype framesFrom = -1;
    int framesCuts = -1;
    const auto isAnswer = [&](const QByteArray& frameText) { return isFrameOfLength(frameText, length, m_ownFrames); };
    const WaitResult r = waitForReply(waitMs, [&] {
      lineDropped = !m_medium->carrierUp() && m_scan.found(ReplyWord::NoCarrier, FRxBuffer);
      if (lineDropped) return true;
      // On a line that echoes, the answer follows this read's own echo:
      // whatever came before it answers something older.
      if (m_lineEchoes && m_echoAt < 0) return false;
      // Frames of other lengths around it do not matter. An echo taken out
      // moves what followed it: the frames are looked at again from there.
      const qsizetype from = m_lineEchoes ? m_echoAt : 0;
      if (from != framesFrom || m_echoCuts != framesCuts) {
        frames.restart(from);
        framesFrom = from;
        framesCuts = m_echoCuts;
      }
      return frames.found(FRxBuffer, isAnswer);
    });
    m_echo.clear();
    if (r == wrCancelled && m_mediumFailure) {
      // The medium's own verdict (the relay's): its box, as for any request.
      const MediumFailure why = *m_mediumFailure;
      m_mediumFailure.reset();
      reactToMediumFailure(why, Ack::Data);
      return Resync::Stopped;
    }
    if (r == wrAborted && rules.dropOnAbort) Disconnect(0);
    if (r == wrAborted || r == wrCancelled) return Resync::Stopped;
    if (!m_transport || !m_transport->isOpen()) return Resync::Stopped;
    if (r == wrComplete && !lineDropped) {
      // In order on the line: everything asked before this read has come.
      markInStep();
      return Resync::InStep;
    }
    if (rules.retryPauseMs > 0) Delay(rules.retryPauseMs);
  }
  return Resync::Failed;
}

void Link::markInStep() {
  m_outOfStep = false;
  m_dueLengths.clear();
  m_ownFrames.clear();
}

// ---------------------------------------------------------------- connection

void Link::SetLineStatus(bool online, const QString& text) {
  m_disconnectText.reset();
  const QString trimmed = text.trimmed();
  Q_EMIT lineStatusChanged(online, trimmed);
  shell().showStatusText(trimmed);
}

bool Link::OpenPort() {
  if (!m_transport) {
    messageBox(str::PortUnavailable, str::PortUnavailableCaption, mb::Error);
    return false;
  }
  if (m_transport->isOpen()) return true;
  if (!m_transport->open()) {
    messageBox(str::PortUnavailable, str::PortUnavailableCaption, mb::Error);
    return false;
  }
  return true;
}

void Link::ClosePort() {
  if (m_transport && m_transport->isOpen()) m_transport->close();
}

void Link::Connect() {
  m_medium->carrierDown();
  resetCounters();
  m_disconnectText.reset();
  m_medium->connect(*this);
  if (FConnected) Q_EMIT loggedIn();
}

void Link::finishConnect() {
  if (FConnected) {
    shell().setTransferControlsEnabled(nullptr, true, false);
  } else {
    Q_EMIT balloonsWithdrawn();
    shell().setTransferControlsEnabled(nullptr, false, true);
    // An attempt that ended in a disconnect (a refused login, a login never
    // answered) keeps saying so; any other failure has said why in its box.
    SetLineStatus(false, m_disconnectText.value_or(QString()));
  }
  Q_EMIT pollTimerRestart();
  setBusy(false, false);
  shell().setProgress(0);
  Q_EMIT busyCursor(false);
}

void Link::markOffline(const QString& text) {
  ++m_offlineCount;
  m_medium->carrierDown();
  // Whatever runs in several steps (Get all, an event download) stops at its
  // next test; the next connect clears the flag.
  FAbort = true;
  FConnected = false;
  // An attempt that goes on (a modem armed again for the panel's call)
  // withdraws them when it ends.
  if (!m_attempt || !m_attempt->goesOn()) Q_EMIT balloonsWithdrawn();
  shell().setTransferControlsEnabled(nullptr, false, true);
  SetLineStatus(false, text);
  m_disconnectText = text;
  Q_EMIT busyCursor(false);
}

void Link::Disconnect(int) {
  // The hang-up is ours: the modem's NO CARRIER that follows it is expected.
  m_medium->carrierDown();
  Q_EMIT closeAllowed(true);
  Q_EMIT pollTimerStop();
  if (m_attempt && m_attempt->lineEnded()) {
    // The goodbye has gone; a step may have opened the medium again since.
    if (Transport* t = panelTransport()) t->close();
    FAbort = true;
    FConnected = false;
    return;
  }
  m_medium->disconnect(*this);
  if (attemptEnded() && !m_disconnectDeferred) m_attempt->markLineEnded();
}

void Link::DisconnectClick() {
  Q_EMIT disconnectClicked();
  // The press ends the attempt under way before its medium hears of it,
  // unless the medium takes it as a step of its own.
  if (m_attempt && !m_medium->disconnectIsStep(*this)) m_attempt->stop();
  Disconnect(0);
}

void Link::onConnectionLost() {
  // The device or the peer went away under us.
  lineLost(str::PanelDisconnected);
}

void Link::lineLost(const QString& text) {
  const bool wasConnected = FConnected;
  m_medium->carrierDown();
  FAbort = true;
  CancelWait();
  Q_EMIT pollTimerStop();
  if (wasConnected || FBusy) markOffline(text);
}

}  // namespace orvane
