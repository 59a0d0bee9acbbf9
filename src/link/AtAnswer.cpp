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

}  // namespace

bool AtAnswerReader::isFinalResult(QByteArrayView line, bool callResults) {
  const QByteArrayView l = line.trimmed();
  if (l == "OK" || l == "ERROR" || l.startsWith("+CMS ERROR:") || l.startsWith("+CME ERROR:")) return true;
  return callResults && (l == "NO CARRIER" || l == "BUSY" || l == "NO ANSWER" || l == "NO DIALTONE");
}

bool AtAnswerReader::isMessageHeader(QByteArrayView line) {
  const QByteArrayView l = line.trimmed();
  return l.startsWith("+CMGR:") || l.startsWith("+CMGL:");
}

bool AtAnswerReader::isUnsolicited(QByteArrayView line) {
  // Not the registration's: its unsolicited form cannot be told from the
  // answer to AT+CREG?.
  static constexpr QByteArrayView kinds[] = {"+CMTI:", "+CMT:",   "+CDSI:",     "+CDS:", "+CBM:",
                                             "+CRING:", "+CLIP:", "NO CARRIER", "RING"};
  const QByteArrayView l = line.trimmed();
  return std::any_of(std::begin(kinds), std::end(kinds), [l](QByteArrayView k) { return l.startsWith(k); });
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
        m_at = m_lineStart = m_bodyEnd;
        continue;
      }
      readByLines();
    }
    qsizetype end = m_at;
    while (end < received.size() && !isLineEnd(received.at(end))) ++end;
    if (end == received.size()) {
      m_at = end;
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
  } else if (isUnsolicited(trimmed)) {
    noteUnsolicited(trimmed);
  } else {
    m_lines << trimmed;
  }
}

void AtAnswerReader::onTextLine(const QByteArray& received, QByteArrayView line, qsizetype start, qsizetype end) {
  if (std::exchange(m_firstTextLine, false)) {
    m_bodyStart = start;
    m_bodyEnd = end;
    return;
  }
  if (isMessageHeader(line)) {
    if (m_candidate) m_bodyEnd = m_candidate->end;
    m_candidate.reset();
    closeLinesBody(received);
    startMessage(line.toByteArray());
    return;
  }
  if (isFinalResult(line, m_rules.callResults)) {
    // Perhaps the modem's; the one before it was then the text's.
    if (m_candidate) m_bodyEnd = m_candidate->end;
    m_candidate = Candidate{line.toByteArray(), end};
    return;
  }
  if (isUnsolicited(line)) {
    noteUnsolicited(line);
    return;
  }
  if (line.isEmpty()) return;
  // More text: what looked like the final result was the text's.
  m_candidate.reset();
  m_bodyEnd = end;
}

void AtAnswerReader::closeLinesBody(const QByteArray& received) {
  if (m_body != Body::Lines) return;
  if (m_bodyStart >= 0) m_messages.last().body = received.mid(m_bodyStart, m_bodyEnd - m_bodyStart);
  m_body = Body::None;
  m_bodyStart = m_bodyEnd = -1;
}

void AtAnswerReader::startMessage(const QByteArray& header) {
  m_messages.append(AtMessage{header, {}, false});
  m_bodyStart = m_bodyEnd = -1;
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
  } else if (const qsizetype at = stat + (listed ? 5 : 10); f.size() > at && plainNumber(f[at]) &&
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

void AtAnswerReader::noteUnsolicited(QByteArrayView line) {
  static const QRegularExpression cmti(QStringLiteral("^\\+CMTI:\\s*\"[^\"]*\"\\s*,\\s*(\\d{1,5})$"));
  const QRegularExpressionMatch m = cmti.match(QString::fromLatin1(line.trimmed()));
  if (m.hasMatch()) m_announced << m.captured(1).toInt();
}

}  // namespace orvane
