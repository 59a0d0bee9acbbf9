#include "link/AtDialogue.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <functional>
#include <utility>

#include "link/PanelSession.h"

Q_LOGGING_CATEGORY(lcAt, "orvane.link.at")

namespace orvane {

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Hands on each whole line as it arrives until onLine says it has had
// enough; the rest, a line begun included, is left.
class LineReader : public AnswerReader {
 public:
  explicit LineReader(std::function<bool(QByteArrayView)> onLine) : m_onLine(std::move(onLine)) {}
  Verdict read(const QByteArray& received) override {
    if (received.size() < m_at) m_at = m_start = 0;
    while (!m_done) {
      qsizetype end = m_at;
      while (end < received.size() && !isLineEnd(received.at(end))) ++end;
      if (end == received.size()) {
        m_at = end;
        break;
      }
      const qsizetype start = m_start;
      m_at = m_start = end + 1;
      m_done = m_onLine(QByteArrayView(received).sliced(start, end - start));
    }
    return m_done ? Verdict::Complete : Verdict::More;
  }
  qsizetype taken() const { return m_start; }

 private:
  std::function<bool(QByteArrayView)> m_onLine;
  qsizetype m_at = 0;
  qsizetype m_start = 0;
  bool m_done = false;
};

}  // namespace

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

AtDialogue::AtDialogue(PanelSession& session) : AtDialogue(session.link(), session.atStep()) {}

AtDialogue::AtDialogue(Link& link, AtStep& step) : m_link(link), m_step(step) {}

AtDialogue::~AtDialogue() { QObject::disconnect(m_watch); }

AtAnswer AtDialogue::exchange(const QByteArray& cmd, int boundMs, AtAnswerRules rules, const ReplyBounds& bounds) {
  if (const std::optional<AtAnswer::End> why = ready(Lead::Pause)) return AtAnswer::without(*why);
  rules.echo = cmd;
  if (cmd.left(2).toUpper() == "AT")
    m_command = cmd;
  else if (rules.answerPrefix.isEmpty())  // text at the prompt of the command before it
    rules.answerPrefix = AtAnswerReader::answerPrefixOf(m_command);
  return take(cmd + "\r\n", boundMs, std::move(rules), bounds);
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
  if (const std::optional<AtAnswer::End> why = ready(Lead::None)) return AtAnswer::without(*why);
  if (rules.echo.isEmpty() && rules.mark.isEmpty() && rules.answerPrefix.isEmpty())
    rules.answerPrefix = AtAnswerReader::answerPrefixOf(m_command);
  return take(bytes, boundMs, std::move(rules), {});
}

AtAnswer AtDialogue::regardless(const QByteArray& cmd, int boundMs) {
  watchPort();
  m_link.Delay(LeadInMs);
  if (cancelled()) return AtAnswer::without(AtAnswer::End::Cancelled);
  readUnread();
  const bool owed = !m_step.inStep();
  AtAnswerRules rules;
  rules.echo = cmd;
  m_command = cmd;
  AtAnswer a = take(cmd + "\r\n", boundMs, std::move(rules), {});
  // The answer taken may have been one owed, and this one's still due.
  if (owed) owe();
  return a;
}

std::optional<AtAnswer::End> AtDialogue::ready(Lead lead) {
  watchPort();
  if (lead == Lead::Pause) m_link.Delay(LeadInMs);
  for (int asked = 0;; ++asked) {
    if (cancelled()) return AtAnswer::End::Cancelled;
    readUnread();
    if (m_step.inStep()) return std::nullopt;
    if (lead == Lead::None) return AtAnswer::End::NoResult;
    if (asked == MaxProbes) {
      qCInfo(lcAt) << "the GSM modem no longer answers in step";
      return AtAnswer::End::NoResult;
    }
    if (const std::optional<AtAnswer::End> why = probe()) return why;
    m_link.Delay(LeadInMs);
  }
}

std::optional<AtAnswer::End> AtDialogue::probe() {
  const int p = m_step.nextProbe();
  const AtStep::Probe& question = AtStep::probes()[size_t(p)];
  Transport* medium = m_link.transport();
  if (!medium || !medium->isOpen() || !medium->write(question.command + "\r\n")) return AtAnswer::End::Closed;
  m_step.asked(p);
  m_command = question.command;
  const quint8 mode = m_link.replyMode();
  m_link.setReplyMode(rmATResult);
  const auto restore = qScopeGuard([this, mode] { m_link.setReplyMode(mode); });
  // Every answer before the question's own is an earlier one's, counted
  // against what is owed; what comes before them may be the rest of a long
  // listing.
  LineReader reader([this](QByteArrayView line) {
    account(line);
    return m_step.inStep();
  });
  const WaitResult waited = m_link.WaitAnswer(ProbeBoundMs, reader, {ProbeMaxBytes, 0}, std::exchange(m_unread, {}));
  m_unread = m_link.reply().mid(reader.taken());
  readUnread();
  if (m_step.inStep()) return std::nullopt;
  if (!medium->isOpen() || m_link.transport() != medium) return AtAnswer::End::Closed;
  if (waited == wrAborted || waited == wrCancelled || cancelled()) return AtAnswer::End::Cancelled;
  return std::nullopt;
}

AtAnswer AtDialogue::take(const QByteArray& bytes, int boundMs, AtAnswerRules rules, const ReplyBounds& bounds) {
  Transport* medium = m_link.transport();
  if (!medium || !medium->isOpen() || !medium->write(bytes)) {
    m_link.clearReply();
    return AtAnswer::without(AtAnswer::End::Closed);
  }
  m_probeAnswering = -1;
  const quint8 mode = m_link.replyMode();
  m_link.setReplyMode(rmATResult);
  const auto restore = qScopeGuard([this, mode] { m_link.setReplyMode(mode); });
  rules.ownLines = m_ownLines;
  AtAnswerReader reader(std::move(rules));
  // A line begun before the command is an unsolicited one's, ending now.
  const WaitResult waited = m_link.WaitAnswer(boundMs, reader, bounds, std::exchange(m_unread, {}));
  reader.finish(m_link.reply());
  AtAnswer a;
  a.result = reader.result();
  a.lines = reader.lines();
  a.messages = reader.messages();
  a.announced = std::exchange(m_announced, {}) + reader.announced();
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
  if (!whole) m_step.owe();
  // What came after the answer is read as everything between answers is.
  m_unread = m_link.reply().mid(reader.taken());
  readUnread();
  return a;
}

void AtDialogue::watchPort() {
  Transport* t = m_link.transport();
  if (t == m_watched) return;
  QObject::disconnect(m_watch);
  m_unread.clear();
  m_watched = t;
  if (t) m_watch = QObject::connect(t, &Transport::bytesArrived, t, [this](const QByteArray& b) { onArrived(b); });
}

void AtDialogue::onArrived(const QByteArray& bytes) {
  if (m_link.waiting()) return;  // the running wait takes it in
  m_unread += bytes;
  readUnread();
}

void AtDialogue::readUnread() {
  qsizetype start = 0;
  for (qsizetype at = 0; at < m_unread.size(); ++at) {
    if (!isLineEnd(m_unread.at(at))) continue;
    account(QByteArrayView(m_unread).sliced(start, at - start));
    start = at + 1;
  }
  m_unread.remove(0, start);
  if (m_unread.size() > MaxPendingLine) {
    // No modem's line is that long: something is wrong with the line.
    qCInfo(lcAt) << "an overlong line from the GSM modem was dropped";
    m_unread.clear();
    m_step.owe();
  }
}

void AtDialogue::account(QByteArrayView raw) {
  const QByteArrayView line = raw.trimmed();
  if (line.isEmpty()) return;
  const bool result = AtAnswerReader::isFinalResult(line);
  if (result) {
    if (m_probeAnswering >= 0) {
      m_step.answered(std::exchange(m_probeAnswering, -1));
      return;
    }
    ++m_lateResults;
  } else if (const int p = AtStep::probeAnswered(line); p >= 0) {
    m_probeAnswering = p;
    return;
  } else if (AtAnswerReader::isUnsolicited(line) || m_ownLines.contains(line)) {
    AtAnswerReader::noteAnnouncement(line, m_announced);
    return;
  }
  // Out of step, an earlier command's answer (or a line of no answer): only
  // a question's answer settles anything.
  if (!m_step.inStep()) return;
  if (result || isAnswersEdge(line)) {
    // Nothing is owed, yet an answer begins or ends: one nobody asked for.
    // The dialogue has lost count, and gets back in step.
    qCInfo(lcAt) << "the GSM modem sent an answer to no command";
    m_step.owe();
    return;
  }
  // Of no answer's shape where none is owed (Call Ready, a vendor's status):
  // the modem's own, which no later answer or text takes for its line.
  rememberOwnLine(line);
}

bool AtDialogue::isAnswersEdge(QByteArrayView line) {
  // Every answer ends with a final result, and begins with the command's
  // echo while the modem echoes; a message's text follows its prompt.
  return line == ">" || (line.size() >= 2 && QByteArrayView(line.first(2)).compare("AT", Qt::CaseInsensitive) == 0);
}

void AtDialogue::rememberOwnLine(QByteArrayView line) {
  if (line.size() > MaxOwnLine || m_ownLines.contains(line)) return;
  qCDebug(lcAt) << "a line of the GSM modem's own:" << line;
  m_ownLines.append(line.toByteArray());
  if (m_ownLines.size() > MaxOwnLines) m_ownLines.removeFirst();
}

}  // namespace orvane
