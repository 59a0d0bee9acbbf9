#include "link/AtAnswer.h"

#include <QRegularExpression>
#include <algorithm>

namespace orvane {

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

bool isQuoted(QByteArrayView field) { return field.size() >= 2 && field.front() == '"' && field.back() == '"'; }

std::optional<int> plainNumber(QByteArrayView field) {
  if (field.isEmpty() || field.size() > 6) return std::nullopt;
  if (!std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return field.toByteArray().toInt();
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isUpperOrDigit(char c) { return isUpper(c) || (c >= '0' && c <= '9'); }

// The "+NAME:" a result line begins with; empty when it has none.
QByteArrayView resultPrefix(QByteArrayView line) {
  if (line.size() < 3 || line.front() != '+' || !isUpper(line.at(1))) return {};
  qsizetype at = 2;
  while (at < line.size() && isUpperOrDigit(line.at(at))) ++at;
  return at < line.size() && line.at(at) == ':' ? line.first(at + 1) : QByteArrayView();
}

// The registration reports its state of its own accord as +CREG: <stat>
// and answers AT+CREG? with +CREG: <n>,<stat>: two numbers first.
bool isRegistrationPrefix(QByteArrayView prefix) {
  return prefix == "+CREG:" || prefix == "+CGREG:" || prefix == "+CEREG:";
}

bool isRegistrationAnswer(QByteArrayView line) {
  const QList<QByteArray> f = AtAnswerReader::headerFields(line);
  return f.size() >= 2 && plainNumber(f[0]) && plainNumber(f[1]);
}

// The mark a vendor's own code begins with: Huawei's ^RSSI:17, SIMCom's
// *PSUTTZ: ..., Telit's #QSS: 1.
bool isVendorMark(char c) { return c == '^' || c == '*' || c == '#'; }

// A vendor's code: its mark, a name in capitals, and for * and # (which a
// text's line may well begin with: "#IP:10.0.0.5#PORT:...") a colon that
// ends the line or is followed by a blank, as result codes are written.
bool isVendorCode(QByteArrayView l) {
  if (l.size() < 2 || !isVendorMark(l.front()) || !isUpper(l.at(1))) return false;
  if (l.front() == '^') return true;
  qsizetype at = 2;
  while (at < l.size() && isUpperOrDigit(l.at(at))) ++at;
  return at < l.size() && l.at(at) == ':' && (at + 1 == l.size() || l.at(at + 1) == ' ');
}

// What modems print of their own accord as they start and as the network
// tells them the time (SIMCom: RDY, Call Ready, SMS Ready, PB DONE, SMS
// DONE, DST: <n> after *PSUTTZ).
bool isStatusLine(QByteArrayView l) {
  static constexpr QByteArrayView words[] = {"RDY", "Call Ready", "SMS Ready", "PB DONE", "SMS DONE"};
  if (std::find(std::begin(words), std::end(words), l) != std::end(words)) return true;
  return l.startsWith("DST: ") && plainNumber(l.sliced(5)).has_value();
}

}  // namespace

AtAnswerReader::AtAnswerReader(AtAnswerRules rules) : m_rules(std::move(rules)) {
  m_prefix = !m_rules.answerPrefix.isEmpty() ? m_rules.answerPrefix
             : !m_rules.mark.isEmpty()       ? m_rules.mark
                                             : answerPrefixOf(m_rules.echo);
}

QByteArray AtAnswerReader::answerPrefixOf(QByteArrayView cmd) {
  const QByteArray c = cmd.trimmed().toByteArray().toUpper();
  if (c.size() < 3 || !c.startsWith("AT") || (c.at(2) != '+' && !isVendorMark(c.at(2)))) return {};
  qsizetype at = 3;
  while (at < c.size() && isUpperOrDigit(c.at(at))) ++at;
  return at == 3 ? QByteArray() : c.mid(2, at - 2) + ':';
}

bool AtAnswerReader::isFinalResult(QByteArrayView line, bool callResults) {
  const QByteArrayView l = line.trimmed();
  if (l == "OK" || l == "ERROR" || l.startsWith("+CMS ERROR:") || l.startsWith("+CME ERROR:")) return true;
  return callResults && (l == "NO CARRIER" || l == "BUSY" || l == "NO ANSWER" || l == "NO DIALTONE");
}

bool AtAnswerReader::isMessageHeader(QByteArrayView line) {
  const QByteArrayView l = line.trimmed();
  return l.startsWith("+CMGR:") || l.startsWith("+CMGL:");
}

bool AtAnswerReader::isUnsolicited(QByteArrayView line, QByteArrayView answerPrefix) {
  const QByteArrayView l = line.trimmed();
  // The call's progress, reported after a voice call's OK.
  if (l.startsWith("RING") || l.startsWith("NO CARRIER") || l == "BUSY" || l == "NO ANSWER" || l == "NO DIALTONE")
    return true;
  if (isStatusLine(l)) return true;
  if (isVendorCode(l))
    return answerPrefix.isEmpty() || answerPrefix.front() != l.front() || !l.startsWith(answerPrefix);
  const QByteArrayView prefix = resultPrefix(l);
  if (prefix.isEmpty()) return false;
  if (prefix != answerPrefix) return true;
  return isRegistrationPrefix(prefix) && !isRegistrationAnswer(l);
}

QList<QByteArray> AtAnswerReader::headerFields(QByteArrayView header) {
  const QByteArrayView h = header.trimmed();
  const qsizetype colon = h.indexOf(':');
  QList<QByteArray> fields;
  if (colon < 0) return fields;
  QByteArray field;
  bool quoted = false;
  for (const char c : h.sliced(colon + 1)) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      fields << field.trimmed();
      field.clear();
    } else {
      field.append(c);
    }
  }
  fields << field.trimmed();
  return fields;
}

AnswerReader::Verdict AtAnswerReader::read(const QByteArray& received) {
  if (received.size() < m_at) *this = AtAnswerReader(m_rules);
  if (!m_marked) m_marked = m_rules.mark.isEmpty();
  m_aside = true;
  while (!m_complete) {
    if (m_body == Body::Length) {
      if (m_bodyStart < 0) {
        // The header's line end may be CR LF: its LF is not the body's.
        if (m_at >= received.size()) break;
        if (m_afterCr && received.at(m_at) == '\n') ++m_at;
        m_afterCr = false;
        m_bodyStart = m_at;
      }
      const Fit fit = fitBody(received);
      if (fit == Fit::NeedMore) break;
      if (fit == Fit::Fits) {
        AtMessage& m = m_messages.last();
        m.body = received.mid(m_bodyStart, m_bodyEnd - m_bodyStart);
        m.byLength = true;
        m_body = Body::None;
        m_aside = false;
        m_at = m_lineStart = m_bodyEnd;
        continue;
      }
      readByLines();
    }
    qsizetype end = m_at;
    while (end < received.size() && !isLineEnd(received.at(end))) ++end;
    if (end == received.size()) {
      m_at = end;
      if (end > m_lineStart) m_aside = false;  // a line begun: of the answer, for all that is known
      if (m_rules.prompt && !m_candidate &&
          QByteArrayView(received).sliced(m_lineStart, end - m_lineStart).trimmed() == ">") {
        m_prompt = true;
        return Verdict::Complete;
      }
      break;
    }
    const char c = received.at(end);
    const bool lfOfCrLf = c == '\n' && m_afterCr && end == m_lineStart;
    m_afterCr = c == '\r';
    const qsizetype start = m_lineStart;
    m_at = m_lineStart = end + 1;
    if (!lfOfCrLf) onLine(received, start, end);
  }
  if (m_complete) return Verdict::Complete;
  return m_candidate ? Verdict::Settling : Verdict::More;
}

void AtAnswerReader::finish(const QByteArray& received) {
  if (m_complete) return;
  if (m_body == Body::Length && m_bodyStart >= 0) {
    // The text never reached the length the modem gave: read by its lines.
    readByLines();
    read(received);
    if (m_complete) return;
  }
  if (!m_candidate) return;
  closeLinesBody(received);
  m_result = m_candidate->line;
  m_candidate.reset();
  m_complete = true;
  m_settled = true;
}

void AtAnswerReader::readByLines() {
  m_body = Body::Lines;
  m_firstTextLine = true;
  m_asides.clear();
  m_at = m_lineStart = m_bodyStart;
  m_bodyEnd = m_bodyStart;
  m_bodyStart = -1;
  m_afterCr = false;
}

void AtAnswerReader::onLine(const QByteArray& received, qsizetype start, qsizetype end) {
  const QByteArrayView line = QByteArrayView(received).sliced(start, end - start);
  const QByteArray trimmed = line.trimmed().toByteArray();
  if (!m_marked) {
    if (!trimmed.startsWith(m_rules.mark)) return;
    m_marked = true;
  }
  if (m_body == Body::Line) {
    AtMessage& m = m_messages.last();
    m.body = line.toByteArray();
    m_body = Body::None;
    m_aside = false;
    return;
  }
  if (m_body == Body::Lines) {
    onTextLine(received, trimmed, start, end);
    return;
  }
  if (trimmed.isEmpty()) return;
  if (!m_echoSeen && !m_rules.echo.isEmpty() && trimmed == m_rules.echo) {
    m_echoSeen = true;
    return;
  }
  if (isMessageHeader(trimmed)) {
    startMessage(trimmed);
  } else if (isFinalResult(trimmed, m_rules.callResults)) {
    m_result = trimmed;
    m_complete = true;
  } else if (unsolicited(trimmed)) {
    noteUnsolicited(trimmed);
    return;
  } else {
    m_lines << trimmed;
  }
  m_aside = false;
}

void AtAnswerReader::onTextLine(const QByteArray& received, QByteArrayView line, qsizetype start, qsizetype end) {
  const qsizetype lineBefore = std::exchange(m_lastLineEnd, end);
  if (std::exchange(m_firstTextLine, false)) {
    m_bodyStart = start;
    m_bodyEnd = end;
    m_aside = false;
    return;
  }
  if (isMessageHeader(line)) {
    if (m_candidate) m_bodyEnd = m_candidate->end;
    m_candidate.reset();
    closeLinesBody(received);
    startMessage(line.toByteArray(), false);
    m_aside = false;
    return;
  }
  if (unsolicited(line)) {
    noteUnsolicited(line);
    m_asides.append({lineBefore, end});
    return;
  }
  if (line.isEmpty()) return;
  m_aside = false;
  if (isFinalResult(line, m_rules.callResults)) {
    // Perhaps the modem's; the one before it was then the text's.
    if (m_candidate) m_bodyEnd = m_candidate->end;
    m_candidate = Candidate{line.toByteArray(), end};
    return;
  }
  // More text: what looked like the final result was the text's.
  m_candidate.reset();
  m_bodyEnd = end;
}

void AtAnswerReader::closeLinesBody(const QByteArray& received) {
  if (m_body != Body::Lines) return;
  if (m_bodyStart >= 0) {
    QByteArray body;
    qsizetype from = m_bodyStart;
    for (const Aside& a : std::as_const(m_asides)) {
      if (a.from < from || a.to > m_bodyEnd) continue;
      body += received.mid(from, a.from - from);
      from = a.to;
    }
    m_messages.last().body = body + received.mid(from, m_bodyEnd - from);
  }
  m_body = Body::None;
  m_bodyStart = m_bodyEnd = -1;
  m_asides.clear();
}

void AtAnswerReader::startMessage(const QByteArray& header, bool lengthKnown) {
  m_messages.append(AtMessage{header, {}, false});
  m_bodyStart = m_bodyEnd = -1;
  m_asides.clear();
  const QList<QByteArray> f = headerFields(header);
  const bool listed = header.startsWith("+CMGL:");
  const qsizetype stat = listed ? 1 : 0;
  if (f.size() <= stat) {
    m_body = Body::Lines;
    m_firstTextLine = true;
  } else if (!isQuoted(f[stat])) {
    m_body = Body::Line;  // PDU mode: one line of hex digits
  } else if (f.size() > stat + 1 && plainNumber(f[stat + 1])) {
    m_body = Body::None;  // a status report: its fields are all there is
  } else if (const qsizetype at = stat + (listed ? 5 : 10); lengthKnown && f.size() > at && plainNumber(f[at]) &&
                                                                 *plainNumber(f[at]) <= MaxBodyChars) {
    m_body = Body::Length;
    m_length = *plainNumber(f[at]);
  } else {
    m_body = Body::Lines;
    m_firstTextLine = true;
  }
}

AtAnswerReader::Fit AtAnswerReader::fitBody(const QByteArray& received) {
  // Characters are bytes (the usual character sets), or the text is hex
  // digits (8-bit and UCS2 data: two digits an octet, four a UCS2
  // character), or UTF-8; whichever ends where a line ends.
  const qsizetype from = m_bodyStart;
  const qsizetype size = received.size();
  const qsizetype length = m_length;
  if (size - from < length + 1) return Fit::NeedMore;
  if (isLineEnd(received.at(from + length))) {
    m_bodyEnd = from + length;
    return Fit::Fits;
  }
  bool more = false;
  for (const qsizetype digits : {2 * length, 4 * length}) {
    const qsizetype seen = std::min(size - from, digits);
    if (!std::all_of(received.begin() + from, received.begin() + from + seen, isHexDigit)) continue;
    if (size - from < digits + 1) {
      more = true;
    } else if (isLineEnd(received.at(from + digits))) {
      m_bodyEnd = from + digits;
      return Fit::Fits;
    }
  }
  qsizetype at = from;
  int chars = 0;
  for (; chars < length && at < size; ++chars) {
    const auto lead = static_cast<unsigned char>(received.at(at));
    const int n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n == 0) return more ? Fit::NeedMore : Fit::NoFit;
    if (at + n > size) return Fit::NeedMore;
    for (int i = 1; i < n; ++i)
      if ((static_cast<unsigned char>(received.at(at + i)) & 0xC0) != 0x80) return more ? Fit::NeedMore : Fit::NoFit;
    at += n;
  }
  if (chars < length || at >= size) return Fit::NeedMore;
  if (isLineEnd(received.at(at))) {
    m_bodyEnd = at;
    return Fit::Fits;
  }
  return more ? Fit::NeedMore : Fit::NoFit;
}

bool AtAnswerReader::unsolicited(QByteArrayView line) const {
  return isUnsolicited(line, m_prefix) || m_rules.ownLines.contains(line.trimmed());
}

void AtAnswerReader::noteUnsolicited(QByteArrayView line) { noteAnnouncement(line, m_announced); }

void AtAnswerReader::noteAnnouncement(QByteArrayView line, QList<int>& announced) {
  static const QRegularExpression cmti(QStringLiteral("^\\+CMTI:\\s*\"[^\"]*\"\\s*,\\s*(\\d{1,5})$"));
  const QRegularExpressionMatch m = cmti.match(QString::fromLatin1(line.trimmed()));
  if (m.hasMatch()) announced << m.captured(1).toInt();
}

}  // namespace orvane
