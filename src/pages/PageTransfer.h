#pragma once
// What every settings page's transfer handler shares.
//
// The pattern, for a page with rows R and blocks decoded/encoded by pure
// codecs (see pages/ZoneTransfer.cpp for the zones page):
//
//   Get:  PagePin pin = PagePin::current(board);        // customer and tab fixed now
//         auto before = loadRows(pin);                   // rows in key order
//         BlockBuffer buf;                               // replies land here
//         TransferRunner run(link, sender);
//         run.add(TransferStep::readMemory(addr, 16, 14, caption, buf.collect("flags")));
//         ...
//         run.setAfterBlocks([&](bool ok) {               // all blocks or nothing
//           if (!ok) return;
//           auto rows = *before;
//           DecodeX(buf["flags"], rows); ...
//           storeChangedRows(table, *before, rows, rowChanges);
//         });
//         run.run();
//   Send: commit the pending edit, PagePin, load rows, validate (a refusal
//         shows its box and returns before anything is locked), then
//         writeMemory steps whose data are the encoders' output.
//
// Rows are read in key order with CUSTOMER_ID bound, matched by position,
// written back by key with bound values through the data module (which
// opens the customer transaction). Decoded rows are never written to a
// customer other than the pinned one, whatever the operator clicks while
// the transfer waits.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "link/TransferRunner.h"

namespace orvane {

// The customer and the tab (board, partition) a handler works on, taken
// when it starts.
struct PagePin {
  qint64 customerId = -1;
  int index = 0;
  bool valid() const { return customerId >= 0; }
  // The data module's current customer (none when there is no data module
  // or no customer) and the given tab index.
  static PagePin current(int index = 0);
};

// Rows of a per-customer table of one customer, in key order; nullopt when
// the table cannot be read.
std::optional<QList<QSqlRecord>> readCustomerRows(const QString& table, qint64 customerId);
// The key column of a table ("ZONES_ID").
QString tableKey(const QString& table);
// Writes the given columns of one row, by key, through the data module.
bool writeTableRow(const QString& table, const QVariant& key, const QVariantMap& values);

// Writes back only what changed between two lists of the same rows (matched
// by position). `changes` gives the changed columns of one row. False (and
// the Greek error box) when a row could not be written.
template <class Row>
bool storeChangedRows(const QString& table, const QList<Row>& before, const QList<Row>& after,
                      const std::function<QVariantMap(const Row&, const Row&)>& changes,
                      const std::function<QVariant(const Row&)>& keyOf);

// Replies of a run collected by name; the run decodes them only once every
// block has arrived, so a failure part-way changes no row.
class BlockBuffer {
 public:
  // A decoder for a TransferStep that keeps the reply under `name`.
  BlockDecoder collect(const QString& name) {
    return [this, name](const QByteArray& bytes) {
      m_blocks.insert(name, bytes);
      return true;
    };
  }
  QByteArray operator[](const QString& name) const { return m_blocks.value(name); }
  bool has(const QString& name) const { return m_blocks.contains(name); }

 private:
  QHash<QString, QByteArray> m_blocks;
};

// Shows the page's "could not store" box with the data module's reason.
void reportStoreFailure(const QString& text);

template <class Row>
bool storeChangedRows(const QString& table, const QList<Row>& before, const QList<Row>& after,
                      const std::function<QVariantMap(const Row&, const Row&)>& changes,
                      const std::function<QVariant(const Row&)>& keyOf) {
  const int n = qMin(before.size(), after.size());
  for (int i = 0; i < n; ++i) {
    const QVariantMap values = changes(before[i], after[i]);
    if (values.isEmpty()) continue;
    if (!writeTableRow(table, keyOf(after[i]), values)) return false;
  }
  return true;
}

}  // namespace orvane
