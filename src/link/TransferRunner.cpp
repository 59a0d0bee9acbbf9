/*
 * Builds transfer steps, requests that read memory, pages or next parts and commands that write
 * them, each holding a function that makes its frame body when the step runs, and runs a list of
 * them through the Link in order. run refuses a null or busy link, begins the transfer and locks
 * the shell's controls, executes steps until one fails, passes the outcome to m_after, and
 * finalStep then restores progress, controls, the busy state and the poll timer. Exceptions from
 * steps or from m_after count as Failed. runFinalStepOnly does only the closing part.
 */
#include "link/TransferRunner.h"

#include <exception>

#include "link/Link.h"
#include "link/LinkLog.h"
#include "platform/ShellServices.h"

namespace orvane {

namespace {

// Only the low byte of length is sent: address 0x1234 with length 300 gives the command, 0x12,
// 0x34 and 0x2C.
QByteArray memoryHeader(quint8 command, quint16 address, int length) {
  QByteArray body;
  body.append(char(command)).append(char(address >> 8)).append(char(address & 0xFF)).append(char(length & 0xFF));
  return body;
}

std::function<std::optional<QByteArray>()> fixed(const QByteArray& body) {
  return [body]() -> std::optional<QByteArray> { return body; };
}

}  // namespace

// replyBytes is both the length the link waits for and how much of the link's data decode
// receives.
TransferStep TransferStep::request(const QByteArray& body, int replyBytes, int progress, const QString& caption,
                                   BlockDecoder decode, bool multiPart, int partNo) {
  TransferStep s;
  s.kind = Kind::Request;
  s.makeBody = fixed(body);
  s.replyBytes = replyBytes;
  s.progress = progress;
  s.caption = caption;
  s.decode = std::move(decode);
  s.multiPart = multiPart;
  s.partNo = partNo;
  return s;
}

TransferStep TransferStep::command(const QByteArray& body, int progress, const QString& caption) {
  TransferStep s;
  s.kind = Kind::Send;
  s.makeBody = fixed(body);
  s.progress = progress;
  s.caption = caption;
  return s;
}

TransferStep TransferStep::readMemory(quint16 address, int length, int progress, const QString& caption,
                                      BlockDecoder decode, bool multiPart, int partNo) {
  // A memory read asks for length bytes and expects exactly that many back.
  return request(memoryHeader(cmd::ReadMemory, address, length), length, progress, caption, std::move(decode),
                 multiPart, partNo);
}

TransferStep TransferStep::readPage(quint8 page, int replyBytes, int progress, const QString& caption,
                                    BlockDecoder decode, bool multiPart) {
  QByteArray body;
  body.append(char(cmd::ReadPage)).append(char(page));
  // A page read is always part 1 of a possibly multi-part reply; readNextPart asks for the parts
  // after it.
  return request(body, replyBytes, progress, caption, std::move(decode), multiPart, 1);
}

TransferStep TransferStep::readNextPart(int replyBytes, int progress, const QString& caption, BlockDecoder decode,
                                        int partNo) {
  return request(QByteArray(1, char(cmd::ReadNextPart)), replyBytes, progress, caption, std::move(decode), true,
                 partNo);
}

TransferStep TransferStep::writeMemory(quint16 address, const QByteArray& data, int progress,
                                       const QString& caption) {
  return command(memoryHeader(cmd::WriteMemory, address, int(data.size())) + data, progress, caption);
}

// The encoder runs only when the step executes, so its data is taken at that moment; a missing or
// failing encoder yields nullopt, which exec treats as a failed step.
TransferStep TransferStep::writeMemory(quint16 address, BlockEncoder encode, int progress, const QString& caption) {
  TransferStep s = command({}, progress, caption);
  s.makeBody = [address, encode]() -> std::optional<QByteArray> {
    QByteArray data;
    if (!encode || !encode(data)) return std::nullopt;
    return memoryHeader(cmd::WriteMemory, address, int(data.size())) + data;
  };
  return s;
}

TransferStep TransferStep::writePage(quint8 page, const QByteArray& data, int progress, const QString& caption) {
  QByteArray body;
  body.append(char(cmd::WritePage)).append(char(page));
  return command(body + data, progress, caption);
}

TransferStep TransferStep::writePage(quint8 page, BlockEncoder encode, int progress, const QString& caption) {
  TransferStep s = command({}, progress, caption);
  s.makeBody = [page, encode]() -> std::optional<QByteArray> {
    QByteArray data;
    if (!encode || !encode(data)) return std::nullopt;
    QByteArray body;
    body.append(char(cmd::WritePage)).append(char(page));
    return body + data;
  };
  return s;
}

TransferStep TransferStep::writeNextPart(const QByteArray& data, int progress, const QString& caption) {
  QByteArray body;
  // A next-part write carries the command byte and NextPartMarker before its data.
  body.append(char(cmd::WriteNextPart)).append(char(cmd::NextPartMarker));
  return command(body + data, progress, caption);
}

TransferStep TransferStep::writeNextPart(BlockEncoder encode, int progress, const QString& caption) {
  TransferStep s = command({}, progress, caption);
  s.makeBody = [encode]() -> std::optional<QByteArray> {
    QByteArray data;
    if (!encode || !encode(data)) return std::nullopt;
    QByteArray body;
    body.append(char(cmd::WriteNextPart)).append(char(cmd::NextPartMarker));
    return body + data;
  };
  return s;
}

TransferRunner::TransferRunner(Link& link, QObject* sender) : m_link(link), m_sender(sender) {}

// Returns the runner so that steps can be chained.
TransferRunner& TransferRunner::add(TransferStep step) {
  m_steps.append(std::move(step));
  return *this;
}

TransferResult TransferRunner::run() {
  // A stop at the last write, after it went out, may leave the panel with
  // every write of the run: the link keeps count of such stops, so that
  // whoever tells what a stopped Send left in the panel can say so.
  qsizetype lastWrite = -1;
  for (qsizetype i = 0; i < m_steps.size(); ++i)
    if (m_steps[i].kind == TransferStep::Kind::Send) lastWrite = i;
  return run([lastWrite](TransferRunner& r) {
    for (qsizetype i = 0; i < r.m_steps.size(); ++i) {
      // The tally is read around each step: the last write counts as unanswered when it failed
      // after the link wrote more but got no further acknowledgement.
      const Link::WriteTally before = r.m_link.writeTally();
      if (r.exec(r.m_steps[i])) continue;
      const Link::WriteTally after = r.m_link.writeTally();
      if (i == lastWrite && after.written > before.written && after.acknowledged == before.acknowledged)
        r.m_link.noteLastWriteUnanswered();
      // The first failing step ends the run; the steps after it are never executed.
      return false;
    }
    return true;
  });
}

bool TransferRunner::exec(const TransferStep& step) {
  // An aborted link ends the step before its body is built.
  if (m_link.aborted()) return false;
  const std::optional<QByteArray> body = step.makeBody ? step.makeBody() : std::nullopt;
  // A missing or empty body fails the step without sending anything.
  if (!body || body->isEmpty()) return false;
  const FrameLines lines = BuildFrame(*body);
  if (step.kind == TransferStep::Kind::Send)
    return m_link.SendFrame(step.timeoutMs, step.progress, lines, step.caption);
  if (!m_link.RequestFrame(step.timeoutMs, step.progress, step.multiPart, step.partNo, lines, step.caption,
                           step.replyBytes))
    return false;
  // Without a decoder the reply is accepted as it came.
  if (!step.decode) return true;
  // The decoder sees only the first replyBytes of the link's data, and its result decides whether
  // the step succeeded.
  return step.decode(m_link.data().left(step.replyBytes));
}

// A null link gives Failed, a busy one Busy; nullopt means the run may go on.
std::optional<TransferResult> TransferRunner::refusal(const Link* link) {
  if (!link) return TransferResult::Failed;
  if (link->busy()) return TransferResult::Busy;
  return std::nullopt;
}

TransferResult TransferRunner::run(const std::function<bool(TransferRunner&)>& body) {
  if (const auto refused = refusal(&m_link)) return *refused;
  // Every exception from the body is caught below, so finalStep always follows beginTransfer and
  // the controls locked here are released.
  m_link.beginTransfer(m_holdsCustomer);
  shell().lockTransferControlsInPlace(m_sender, m_pressUnderLock);
  bool ok = false;
  try {
    ok = body(*this);
  } catch (const std::exception& e) {
    qCWarning(lcLink) << "transfer stopped by an exception:" << e.what();
    ok = false;
  } catch (...) {
    qCWarning(lcLink) << "transfer stopped by an unknown exception";
    ok = false;
  }
  // m_after gets the steps' outcome; an exception from it turns even a successful run into Failed.
  if (m_after) {
    try {
      m_after(ok);
    } catch (const std::exception& e) {
      qCWarning(lcLink) << "storing a transfer's blocks stopped by an exception:" << e.what();
      ok = false;
    } catch (...) {
      qCWarning(lcLink) << "storing a transfer's blocks stopped by an unknown exception";
      ok = false;
    }
  }
  finalStep();
  return ok ? TransferResult::Completed : TransferResult::Failed;
}

void TransferRunner::finalStep() {
  // Progress shows 100 for the final delay and is reset to 0 once the link is no longer busy.
  shell().setProgress(100);
  m_link.Delay(m_finalDelayMs);
  if (!m_link.connected())
    // A transfer begun after the line dropped (a question box was open
    // meanwhile) locked Connect too; off line it must stay usable.
    shell().setTransferControlsEnabled(nullptr, false, true);
  else if (!m_link.wholePanelRun())
    // A whole-panel run keeps the controls locked until its last page is
    // done and frees them itself.
    shell().setTransferControlsEnabled(m_sender, true, false);
  // endBusy comes after the controls are set, and the poll timer is restarted only after it.
  m_link.endBusy();
  shell().setProgress(0);
  m_link.restartPollTimer();
}

TransferResult TransferRunner::runFinalStepOnly() {
  if (const auto refused = refusal(&m_link)) return *refused;
  // Busy during the pause, so that no status poll slips in.
  m_link.holdBusy(m_holdsCustomer);
  finalStep();
  // No step ran, so the result is always Failed.
  return TransferResult::Failed;
}

}  // namespace orvane
