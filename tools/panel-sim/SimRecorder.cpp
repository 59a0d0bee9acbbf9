/*
 * Wraps the handlers already installed for six memory and page commands. Each request first goes
 * to the previous handler and is then logged as an Access that notes whether an answer came.
 * Recording keeps the log under its mutex. Every query takes a copy through accesses() and derives
 * texts, blocks, bytes or pages from that copy. Page transfers keep their cursors in the
 * Recording, so each continuation request is logged with the next part number.
 */
#include "SimRecorder.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

#include "PanelSimulator.h"
#include "link/FrameCodec.h"

namespace orvane::sim {

namespace {

// Returns -1 past the end, so a short body is logged with address or length -1 instead of reading
// out of range.
int byteAt(const QByteArray& b, int i) { return i < b.size() ? quint8(b[i]) : -1; }

// Big-endian over bytes i and i + 1; for example, 0x0D, 0x70 gives 0x0D70, and a body too short
// gives -1.
int wordAt(const QByteArray& b, int i) { return b.size() > i + 1 ? (quint8(b[i]) << 8) | quint8(b[i + 1]) : -1; }

}  // namespace

QString Access::text() const {
  switch (kind) {
    case ReadMemory:
      // The address is written as four zero-padded hex digits and the length in decimal. toUpper
      // only changes the hex letters, so 0x0d70 with 49 gives "R 0D70+49".
      return QStringLiteral("R %1+%2").arg(address, 4, 16, QLatin1Char('0')).arg(length).toUpper();
    case WriteMemory:
      return QStringLiteral("W %1+%2").arg(address, 4, 16, QLatin1Char('0')).arg(length).toUpper();
    case ReadPage:
      // Pages show the page number and part in decimal.
      return QStringLiteral("RP %1.%2").arg(address).arg(length);
    case WritePage:
      return QStringLiteral("WP %1.%2").arg(address).arg(length);
  }
  return {};
}

QList<Access> Recording::accesses() const {
  QMutexLocker lock(&m_mutex);
  // Returns a copy, so callers iterate without holding the lock while the simulator keeps adding.
  return m_accesses;
}

void Recording::clear() {
  QMutexLocker lock(&m_mutex);
  m_accesses.clear();
}

void Recording::add(const Access& a) {
  QMutexLocker lock(&m_mutex);
  m_accesses.append(a);
}

QStringList Recording::texts() const {
  QStringList out;
  for (const Access& a : accesses()) out << a.text();
  return out;
}

QList<QPair<int, int>> Recording::memoryBlocks() const {
  QList<QPair<int, int>> out;
  for (const Access& a : accesses()) {
    const QPair<int, int> block{a.address, a.length};
    // Duplicates are matched on the exact (address, length) pair: a read and a write of the same
    // block share one entry, while overlapping blocks of different lengths are listed separately.
    if (!a.isPage() && !out.contains(block)) out << block;
  }
  return out;
}

QList<int> Recording::coveredBytes(Access::Kind kind) const {
  QSet<int> bytes;
  for (const Access& a : accesses())
    if (a.kind == kind)
      for (int i = 0; i < a.length; ++i) bytes.insert((a.address + i) & 0xFFFF);
  QList<int> out(bytes.begin(), bytes.end());
  // A QSet has no order, so the addresses are sorted afterwards.
  std::sort(out.begin(), out.end());
  return out;
}

QList<int> Recording::pages() const {
  QList<int> out;
  for (const Access& a : accesses())
    if (a.isPage() && !out.contains(a.address)) out << a.address;
  return out;
}

std::shared_ptr<Recording> installRecorder(PanelSimulator& sim) {
  auto rec = std::make_shared<Recording>();
  // kind: how one request body becomes an access (none: not recorded).
  auto wrap = [&sim, rec](std::uint8_t command, std::function<std::optional<Access>(const QByteArray&)> kind) {
    // The previous handler is captured before it is replaced, so the wrapper still answers as it
    // did; a command with no handler is left alone and never recorded.
    const PanelSimulator::Handler inner = sim.handler(command);
    if (!inner) return;
    sim.setHandler(
        command,
        [inner, rec, kind](PanelSimulator& s, const QByteArray& body) {
          // The inner handler runs first so that answered reflects its result; a request that got
          // no answer is still logged.
          std::optional<QByteArray> answer = inner(s, body);
          if (std::optional<Access> a = kind(body)) {
            a->answered = answer.has_value();
            rec->add(*a);
          }
          return answer;
        },
        sim.describer(command));
  };
  wrap(cmd::ReadMemory, [](const QByteArray& b) -> std::optional<Access> {
    // The body is the command byte, a 2-byte address and a length byte.
    return Access{Access::ReadMemory, wordAt(b, 1), byteAt(b, 3)};
  });
  wrap(cmd::WriteMemory, [](const QByteArray& b) -> std::optional<Access> {
    return Access{Access::WriteMemory, wordAt(b, 1), byteAt(b, 3)};
  });
  wrap(cmd::ReadPage, [rec](const QByteArray& b) -> std::optional<Access> {
    // Starts the cursor for this page: the request itself is part 0, and the next continuation is
    // logged as part 1, then 2, and so on.
    rec->readPage = byteAt(b, 1);
    rec->readPart = 1;
    return Access{Access::ReadPage, rec->readPage, 0};
  });
  wrap(cmd::ReadNextPart, [rec](const QByteArray&) -> std::optional<Access> {
    // Uses the page of the last ReadPage; before any ReadPage it logs page -1, part 0.
    return Access{Access::ReadPage, rec->readPage, rec->readPart++};
  });
  wrap(cmd::WritePage, [rec](const QByteArray& b) -> std::optional<Access> {
    rec->writePage = byteAt(b, 1);
    rec->writePart = 1;
    return Access{Access::WritePage, rec->writePage, 0};
  });
  wrap(cmd::WriteNextPart, [rec](const QByteArray&) -> std::optional<Access> {
    return Access{Access::WritePage, rec->writePage, rec->writePart++};
  });
  return rec;
}

}  // namespace orvane::sim
