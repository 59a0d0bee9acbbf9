#pragma once
// How a settings page moves its blocks (the zones page, pages/ZoneTransfer.cpp,
// is the worked example; copy its shape, not its code).
//
// 1. Rows and codecs. A page's rows are a plain struct read from its table
//    (XRow fromRecord(QSqlRecord), QVariantMap changes(before, after)). For
//    every panel block write one pure pair, no widgets and no link:
//      QByteArray EncodeX(const Rows&);            // row i -> entry i
//      bool DecodeX(const QByteArray&, Rows&);     // false on a short block
//    A code the panel sends that has no name keeps the row's current text:
//    look names up with nameAt(table, code), never table[code].
//
// 2. A Get handler, in this order:
//      if (!link || link->FBusy) return Busy;      // busy: nothing at all
//      commitPendingEdit();                         // the grid's open editor
//      const PagePin pin = PagePin::current(tab);   // customer + tab, fixed now
//      auto before = readCustomerRows(table, pin.customerId);  // key order
//      BlockBuffer buf;
//      TransferRunner run(*link, frame);
//      run.add(TransferStep::readMemory(addr, len, progress, caption, buf.collect("a")));
//      ...                                          // one step per block, exact
//                                                   // address, length, progress,
//                                                   // caption (string table)
//      run.setAfterBlocks([&](bool ok) {
//        if (!ok) return;                           // a failed block: no row changes
//        Rows rows = before; DecodeA(buf["a"], rows); ...
//        storeChangedRows(table, before, rows, changes, keyOf);  // pin.customerId
//      });
//      return run.run();
//    Decoded rows go to the pinned customer only; the data module refuses
//    customer navigation while FBusy is set. Never read the current customer
//    or tab again after the pin.
//
// 3. A Send handler: busy test, commitPendingEdit(), pin, read the rows
//    (what is sent is what is stored), then every check that can refuse the
//    Send (its Greek box) BEFORE the runner exists, so a refusal locks
//    nothing and does not raise FAbort (a whole-panel transfer goes on with
//    the next page). Then writeMemory / writePage steps with the encoders'
//    bytes and run.run().
//
// 4. Never: a page's own busy flag, lock or final step (the runner does the
//    lock, progress 100, Delay, unlock while connected, progress 0 and the
//    status-timer restart); SQL text with values in it (the data module binds
//    them, CUSTOMER_ID included); decoding a reply before its length is
//    known (the runner gives each decoder exactly the bytes it asked for).
//
// Tests: a codec table per block without widgets, and one simulator test
// per handler that loads known bytes, runs Get and compares rows, runs Send
// and compares the simulator's memory (tests/pages/ZonePageFixture.h).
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
