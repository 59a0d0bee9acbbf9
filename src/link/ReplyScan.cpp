#include "link/ReplyScan.h"

#include <algorithm>
#include <utility>

namespace orvane {

void WordScan::restart() {
  m_from = 0;
  m_countedTo = 0;
  m_found = false;
}

bool WordScan::found(const QByteArray& text) {
  if (m_found) return true;
  // A shorter text is another text.
  if (text.size() < m_from) m_from = 0;
  const qsizetype from = std::max<qsizetype>(0, m_from - (m_word.size() - 1));
  m_found = text.indexOf(m_word, from) >= 0;
  m_from = text.size();
  return m_found;
}

int WordScan::newOccurrences(const QByteArray& text) {
  if (text.size() < m_from) m_from = m_countedTo = 0;
  const qsizetype back = std::max<qsizetype>(0, m_from - (m_word.size() - 1));
  int count = 0;
  for (qsizetype at = text.indexOf(m_word, std::max(back, m_countedTo)); at >= 0;
       at = text.indexOf(m_word, at + m_word.size())) {
    ++count;
    m_countedTo = at + m_word.size();
  }
  m_from = text.size();
  if (count > 0) m_found = true;
  return count;
}

void WordScan::cut(qsizetype at) {
  at = std::max<qsizetype>(0, at);
  m_from = std::min(m_from, at);
  m_countedTo = std::min(m_countedTo, at);
}

void ReplyScan::restart() {
  for (WordScan& w : m_words) w.restart();
}

bool ReplyScan::found(ReplyWord word, const QByteArray& text) {
  return m_words[static_cast<std::size_t>(word)].found(text);
}

int ReplyScan::newOccurrences(ReplyWord word, const QByteArray& text) {
  return m_words[static_cast<std::size_t>(word)].newOccurrences(text);
}

void ReplyScan::cut(qsizetype at) {
  for (WordScan& w : m_words) w.cut(at);
}

void LineWatch::restart() {
  m_line.clear();
  m_overlong = false;
}

bool LineWatch::feed(QByteArrayView bytes) {
  // Room for the word and a few blanks around it; a longer line is never it.
  const qsizetype kept = m_word.size() + 8;
  bool found = false;
  for (const char c : bytes) {
    if (c == '\r' || c == '\n') {
      if (!m_overlong && m_line.trimmed() == m_word) found = true;
      restart();
    } else if (!m_overlong) {
      m_line.append(c);
      if (m_line.size() > kept) {
        m_line.clear();
        m_overlong = true;
      }
    }
  }
  return found;
}

namespace {

// Walks the lines of text from `at` on: line(start, end) for each line that
// has ended. Returns where the walk stopped (the first byte not examined).
template <class OnLine>
qsizetype walkLines(const QByteArray& text, qsizetype at, qsizetype& lineStart, bool& afterCr, OnLine line) {
  for (; at < text.size(); ++at) {
    const char c = text.at(at);
    if (c != '\r' && c != '\n') {
      afterCr = false;
      continue;
    }
    const bool lfOfCrLf = c == '\n' && afterCr;
    afterCr = c == '\r';
    if (!lfOfCrLf && line(lineStart, at)) {
      lineStart = at + 1;
      return at + 1;
    }
    lineStart = at + 1;
  }
  return at;
}

}  // namespace

bool AtResultScan::isFinalResult(QByteArrayView line) {
  const QByteArrayView l = line.trimmed();
  return l == "OK" || l == "ERROR" || l == "NO CARRIER" || l == "BUSY" || l == "NO ANSWER" ||
         l == "NO DIALTONE" || l.startsWith("+CMS ERROR:") || l.startsWith("+CME ERROR:");
}

bool AtResultScan::isMessageHeader(QByteArrayView line) {
  const QByteArrayView l = line.trimmed();
  return l.startsWith("+CMGR:") || l.startsWith("+CMGL:");
}

void AtResultScan::restart() { *this = AtResultScan(); }

bool AtResultScan::found(const QByteArray& text) {
  if (m_found) return true;
  // A shorter text is another text.
  if (text.size() < m_at) restart();
  m_at = walkLines(text, m_at, m_lineStart, m_afterCr, [&](qsizetype start, qsizetype end) {
    const QByteArrayView line(text.constData() + start, end - start);
    if (std::exchange(m_textNext, false)) return false;
    if (isMessageHeader(line)) {
      m_textNext = true;
      return false;
    }
    m_found = isFinalResult(line);
    return m_found;
  });
  return m_found;
}

QList<AtLine> atLines(const QByteArray& answer) {
  QList<AtLine> lines;
  qsizetype lineStart = 0;
  bool afterCr = false;
  bool textNext = false;
  walkLines(answer, 0, lineStart, afterCr, [&](qsizetype start, qsizetype end) {
    AtLine line{answer.mid(start, end - start), std::exchange(textNext, false)};
    textNext = !line.messageText && AtResultScan::isMessageHeader(line.text);
    lines.append(std::move(line));
    return false;
  });
  return lines;
}

QByteArray finalResult(const QByteArray& answer) {
  // The first: the one that ended the wait; what follows it came late.
  for (const AtLine& l : atLines(answer))
    if (!l.messageText && AtResultScan::isFinalResult(l.text)) return l.text.trimmed();
  return {};
}

void FrameScan::restart(qsizetype from) {
  m_at = std::max<qsizetype>(0, from);
  m_open = -1;
  m_found = false;
}

bool FrameScan::found(const QByteArray& text, const Wanted& wanted) {
  if (m_found) return true;
  for (; m_at < text.size(); ++m_at) {
    const char c = text.at(m_at);
    if (c == '(') {
      m_open = m_at;
    } else if (c == ')' && m_open >= 0) {
      const QByteArray frame = text.mid(m_open, m_at - m_open + 1);
      m_open = -1;
      if (wanted(frame)) {
        ++m_at;
        m_found = true;
        return true;
      }
    }
  }
  return false;
}

}  // namespace orvane
