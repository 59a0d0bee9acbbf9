/*
 * Keeps owed answers oldest first in a list capped at MaxOwed: -1 for a command, otherwise a
 * probe's index. owe and asked append to it, answered cuts it, and nextProbe picks from it.
 */
#include "link/AtStep.h"

namespace orvane {

std::span<const AtStep::Probe> AtStep::probes() {
  static const Probe all[] = {{"AT+CMGF?", "+CMGF:"}, {"AT+CSMS?", "+CSMS:"}, {"AT+CSCS?", "+CSCS:"}};
  return all;
}

int AtStep::probeAnswered(QByteArrayView line) {
  const QByteArrayView l = line.trimmed();
  const std::span<const Probe> all = probes();
  for (size_t i = 0; i < all.size(); ++i)
    if (l.startsWith(all[i].mark)) return int(i);
  return -1;
}

void AtStep::owe() {
  // Back-to-back commands share one entry.
  if (m_owed.isEmpty() || m_owed.last() != Command) m_owed.append(Command);
  if (m_owed.size() > MaxOwed) m_owed.removeFirst();
}

int AtStep::nextProbe() const {
  int best = 0;
  qsizetype bestAt = -1;
  for (int p = 0; p < int(probes().size()); ++p) {
    const qsizetype at = m_owed.indexOf(p);
    if (at < 0) return p;
    if (at > bestAt) {
      best = p;
      bestAt = at;
    }
  }
  return best;
}

void AtStep::asked(int probe) {
  m_owed.append(probe);
  if (m_owed.size() > MaxOwed) m_owed.removeFirst();
}

void AtStep::answered(int probe) {
  const qsizetype at = m_owed.indexOf(probe);
  // Removes everything through the oldest match: owed [-1,0,1,0] and answered(0) leave [1,0].
  if (at >= 0) m_owed.remove(0, at + 1);
}

}  // namespace orvane
