/*
 * Each call builds an Rc4State from the key. The constructor runs the key schedule, and each
 * next() yields one keystream byte. rc4 XORs those bytes into the data, while rc4Keystream
 * discards offset bytes and then returns the rest. The state is wiped by its destructor when
 * either function returns.
 */
#include "link/Rc4.h"

#include <array>
#include <utility>

namespace orvane {

namespace {

class Rc4State {
 public:
  explicit Rc4State(const QByteArray& key) {
    for (int i = 0; i < 256; ++i) m_s[i] = quint8(i);
    quint8 j = 0;
    for (int i = 0; i < 256; ++i) {
      // quint8 arithmetic wraps, so j stays within 0..255, and the key repeats over the 256 steps;
      // key.size() is never zero here because both callers return on an empty key first.
      j = quint8(j + m_s[i] + quint8(key.at(i % key.size())));
      std::swap(m_s[i], m_s[j]);
    }
  }
  ~Rc4State() {
    // Burn: nothing of the key schedule stays in memory.
    volatile quint8* p = m_s.data();
    for (int i = 0; i < 256; ++i) p[i] = 0;
    m_i = m_j = 0;
  }
  quint8 next() {
    m_i = quint8(m_i + 1);
    m_j = quint8(m_j + m_s[m_i]);
    std::swap(m_s[m_i], m_s[m_j]);
    return m_s[quint8(m_s[m_i] + m_s[m_j])];
  }

 private:
  std::array<quint8, 256> m_s{};
  quint8 m_i = 0;
  quint8 m_j = 0;
};

}  // namespace

QByteArray rc4(const QByteArray& key, const QByteArray& data) {
  if (key.isEmpty()) return data;
  Rc4State state(key);
  QByteArray out(data.size(), Qt::Uninitialized);
  for (qsizetype k = 0; k < data.size(); ++k) out[k] = char(quint8(data.at(k)) ^ state.next());
  return out;
}

QByteArray rc4Keystream(const QByteArray& key, int offset, int length) {
  if (key.isEmpty() || offset < 0 || length < 0) return {};
  Rc4State state(key);
  for (int k = 0; k < offset; ++k) state.next();
  QByteArray out(length, Qt::Uninitialized);
  for (int k = 0; k < length; ++k) out[k] = char(state.next());
  return out;
}

}  // namespace orvane
