#pragma once
// Cuts the byte stream a modem hears into command lines (ended by CR; LF
// and empty lines are ignored).
#include <QByteArray>
#include <QList>

namespace orvane::sim {

class AtLineReader {
 public:
  // Returns the complete lines in what has arrived so far.
  QList<QByteArray> feed(const QByteArray& bytes) {
    QList<QByteArray> lines;
    for (char c : bytes) {
      if (c == '\r') {
        if (!m_line.isEmpty()) lines << m_line;
        m_line.clear();
      } else if (c != '\n') {
        m_line.append(c);
      }
    }
    return lines;
  }
  QByteArray pending() const { return m_line; }
  QByteArray takePending() {
    QByteArray p = m_line;
    m_line.clear();
    return p;
  }
  void clear() { m_line.clear(); }

 private:
  QByteArray m_line;
};

inline QByteArray atAnswer(const QByteArray& text) { return "\r\n" + text + "\r\n"; }

}  // namespace orvane::sim
