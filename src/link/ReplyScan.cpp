/*
 * WordScan remembers how far the text was examined (m_from) and where the last counted occurrence
 * ended, so each call searches only new bytes plus an overlap. ReplyScan keeps one WordScan per
 * ReplyWord, indexed by the enum's value. LineWatch builds one line at a time. FrameScan walks the
 * text byte by byte, remembering the last "(". Each is restarted for a new text.
 */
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
  // For "CONNECT" (7 bytes) with 10 bytes examined, the search starts at 4, so a word whose first
  // six bytes came last time is found once the seventh arrives.
  const qsizetype from = std::max<qsizetype>(0, m_from - (m_word.size() - 1));
  m_found = text.indexOf(m_word, from) >= 0;
  m_from = text.size();
  return m_found;
}

int WordScan::newOccurrences(const QByteArray& text) {
  if (text.size() < m_from) m_from = m_countedTo = 0;
  const qsizetype back = std::max<qsizetype>(0, m_from - (m_word.size() - 1));
  int count = 0;
  // Starting no earlier than m_countedTo keeps the overlap from counting an occurrence twice, and
  // each search resumes after the last match, so overlapping occurrences are not counted.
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
        // Stepping past the ")" lets a later restart(examined()) begin after this frame.
        ++m_at;
        m_found = true;
        return true;
      }
    }
  }
  return false;
}

}  // namespace orvane
