#pragma once
// A recording of the panel's configuration traffic: every memory block and
// page part read or written, in the order the panel received the requests.
// Tests compare the run of a whole transfer with the order they expect, and
// take the blocks a transfer covered to compare two panels' memories.
#include <QList>
#include <QMutex>
#include <QString>
#include <memory>

namespace orvane::sim {

class PanelSimulator;

struct Access {
  enum Kind { ReadMemory, WriteMemory, ReadPage, WritePage };
  Kind kind = ReadMemory;
  int address = 0;  // memory: the first byte; page: the page number
  int length = 0;   // memory: the byte count; page: the part (0 first)
  bool answered = false;

  bool isWrite() const { return kind == WriteMemory || kind == WritePage; }
  bool isPage() const { return kind == ReadPage || kind == WritePage; }
  // "R 0D70+49", "W 0D70+49", "RP 8.0", "WP 8.1".
  QString text() const;
  bool operator==(const Access& o) const = default;
};

// May be read from any thread while the simulator records.
class Recording {
 public:
  QList<Access> accesses() const;
  QStringList texts() const;
  void clear();
  // The memory blocks (address, length) read or written, each once, in
  // their first order.
  QList<QPair<int, int>> memoryBlocks() const;
  // Every memory address read (ReadMemory) or written (WriteMemory), in
  // address order.
  QList<int> coveredBytes(Access::Kind kind) const;
  // The page numbers read or written, each once.
  QList<int> pages() const;

  void add(const Access& a);
  // Cursors of the two-part page transfers (the next part's number).
  int readPage = -1;
  int readPart = 0;
  int writePage = -1;
  int writePart = 0;

 private:
  mutable QMutex m_mutex;
  QList<Access> m_accesses;
};

// Wraps the handlers now installed for the memory and page commands; the
// panel answers as before. Install after every other extension that
// replaces those handlers.
std::shared_ptr<Recording> installRecorder(PanelSimulator& sim);

}  // namespace orvane::sim
