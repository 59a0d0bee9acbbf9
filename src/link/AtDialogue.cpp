#include "link/AtDialogue.h"

#include <QLoggingCategory>
#include <QScopeGuard>

Q_LOGGING_CATEGORY(lcAt, "orvane.link.at")

namespace orvane {

bool AtAnswer::transient() const {
  if (end != End::Result) return false;
  static constexpr QByteArrayView busy[] = {"+CME ERROR: 14",       "+CMS ERROR: 314",
                                            "+CMS ERROR: 500",      "+CME ERROR: SIM busy",
                                            "+CMS ERROR: SIM busy", "+CMS ERROR: unknown error"};
  return std::any_of(std::begin(busy), std::end(busy),
                     [this](QByteArrayView b) { return result.compare(b, Qt::CaseInsensitive) == 0; });
}

QByteArray AtAnswer::line(QByteArrayView prefix) const {
  for (const QByteArray& l : lines)
    if (l.startsWith(prefix)) return l;
  return {};
}

AtAnswer AtDialogue::exchange(const QByteArray& cmd, int boundMs, AtAnswerRules rules, const ReplyBounds& bounds) {
  if (!inStep()) return AtAnswer::without(cancelled() ? AtAnswer::End::Cancelled : AtAnswer::End::NoResult);
  rules.echo = cmd;
  return take(cmd + "\r\n", boundMs, rules, bounds, Lead::Pause);
}

AtAnswer AtDialogue::command(const QByteArray& cmd, int boundMs, AtAnswerRules rules, const ReplyBounds& bounds) {
  for (int retries = 0;; ++retries) {
    AtAnswer a = exchange(cmd, boundMs, rules, bounds);
    if (!a.transient() || retries >= MaxTransientRetries) return a;
    qCInfo(lcAt) << "the GSM modem is busy for a moment:" << a.result;
    m_link.Delay(TransientPauseMs);
    if (cancelled()) return AtAnswer::without(AtAnswer::End::Cancelled);
  }
}

AtAnswer AtDialogue::write(const QByteArray& bytes, int boundMs, AtAnswerRules rules) {
  if (!inStep()) return AtAnswer::without(cancelled() ? AtAnswer::End::Cancelled : AtAnswer::End::NoResult);
  return take(bytes, boundMs, rules, {}, Lead::None);
}

AtAnswer AtDialogue::regardless(const QByteArray& cmd, int boundMs) {
  AtAnswerRules rules;
  rules.echo = cmd;
  const bool owed = m_link.modemAnswerOwed();
  AtAnswer a = take(cmd + "\r\n", boundMs, rules, {}, Lead::Pause);
  // The answer taken may have been the one owed, and this one's still due.
  if (owed) owe();
  return a;
}

bool AtDialogue::inStep() {
  if (!m_link.modemAnswerOwed()) return true;
  // Each question is answered by a line that names it; whatever comes
  // before that line is an earlier command's answer, and is dropped.
  static const struct {
    QByteArray cmd;
    QByteArray mark;
  } probes[] = {{"AT+CMGF?", "+CMGF:"}, {"AT+CSMS?", "+CSMS:"}, {"AT+CSCS?", "+CSCS:"}};
  for (int i = 0; i < MaxProbes; ++i) {
    const auto& probe = probes[m_link.takeModemProbe() % std::size(probes)];
    AtAnswerRules rules;
    rules.echo = probe.cmd;
    rules.mark = probe.mark;
    // What comes before the answer may be the rest of a long listing.
    const AtAnswer a = take(probe.cmd + "\r\n", ProbeBoundMs, rules, {ProbeMaxBytes, 0}, Lead::Pause);
    if (a.answered()) return true;
    if (a.end == AtAnswer::End::Cancelled || a.end == AtAnswer::End::Closed) return false;
  }
  qCInfo(lcAt) << "the GSM modem no longer answers in step";
  return false;
}

AtAnswer AtDialogue::take(const QByteArray& bytes, int boundMs, const AtAnswerRules& rules, const ReplyBounds& bounds,
                          Lead lead) {
  if (lead == Lead::Pause) m_link.Delay(LeadInMs);
  if (cancelled()) return AtAnswer::without(AtAnswer::End::Cancelled);
  Transport* medium = m_link.transport();
  if (!medium || !medium->isOpen() || !medium->write(bytes)) {
    m_link.clearReply();
    return AtAnswer::without(AtAnswer::End::Closed);
  }
  const quint8 mode = m_link.replyMode();
  m_link.setReplyMode(rmATResult);
  const auto restore = qScopeGuard([this, mode] { m_link.setReplyMode(mode); });
  AtAnswerReader reader(rules);
  const WaitResult waited = m_link.WaitAnswer(boundMs, reader, bounds);
  reader.finish(m_link.reply());
  AtAnswer a;
  a.result = reader.result();
  a.lines = reader.lines();
  a.messages = reader.messages();
  a.announced = reader.announced();
  if (reader.atPrompt()) {
    a.end = AtAnswer::End::Prompt;
  } else if (reader.complete()) {
    a.end = AtAnswer::End::Result;
  } else if (!medium->isOpen() || m_link.transport() != medium) {
    a.end = AtAnswer::End::Closed;
  } else {
    a.end = waited == wrAborted || waited == wrCancelled ? AtAnswer::End::Cancelled : AtAnswer::End::NoResult;
  }
  // Whatever this command was still owed is on its way; an answer taken
  // whole leaves nothing behind it (the modem answers in order). One that
  // ended on a quiet pause after a line like a result code may yet go on
  // with a text's next line: the next command then waits for an answer that
  // names itself, so no such line is ever taken for its answer.
  const bool whole = (a.end == AtAnswer::End::Result && !reader.settled()) || a.end == AtAnswer::End::Prompt;
  m_link.setModemAnswerOwed(!whole);
  return a;
}

}  // namespace orvane
