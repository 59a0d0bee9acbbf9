/*
 * Builds the two lists of resync reads once, on first use, and picks from them a read whose answer
 * length cannot be confused with any answer still owed.
 */
#include "link/ResyncRead.h"

#include "link/FrameCodec.h"

namespace orvane {

namespace {

constexpr int kFirstLength = 29;
constexpr int kLowestLength = 11;
constexpr quint16 kAddress = 0x0000;

QList<ResyncRead> panelReads() {
  QList<ResyncRead> reads;
  auto add = [&reads](int length) {
    QByteArray body;
    body.append(char(cmd::ReadMemory)).append(char(kAddress >> 8)).append(char(kAddress & 0xFF));
    body.append(char(length));
    reads.append({body, length});
  };
  // Lengths 29 up to cmd::MaxBlock are tried first, then 28 down to 11. Each body is the read
  // command, the address high byte then low byte, and the length.
  for (int n = kFirstLength; n <= cmd::MaxBlock; ++n) add(n);
  for (int n = kFirstLength - 1; n >= kLowestLength; --n) add(n);
  return reads;
}

ResyncRead statusPageRead() { return {QByteArray(1, char(cmd::ReadPage)) + char(page::Status), 70}; }

QList<ResyncRead> powerSupplyReads() { return {{QByteArray(1, char(cmd::ReadPowerSupplyStatus)), 71}, statusPageRead()}; }

}  // namespace

const QList<ResyncRead>& resyncReads(bool powerSupplyOnly) {
  static const QList<ResyncRead> panel = panelReads();
  static const QList<ResyncRead> powerSupply = powerSupplyReads();
  return powerSupplyOnly ? powerSupply : panel;
}

const ResyncRead& readEveryPeerAnswers() {
  static const ResyncRead read = statusPageRead();
  return read;
}

ResyncRead pickResyncRead(const QList<int>& due, bool powerSupplyOnly) {
  const QList<ResyncRead>& reads = resyncReads(powerSupplyOnly);
  for (const ResyncRead& read : reads)
    if (!due.contains(read.length)) return read;
  for (const int length : due)
    for (const ResyncRead& read : reads)
      if (read.length == length) return read;
  return reads.first();
}

}  // namespace orvane
