#pragma once
// What every settings page's core shares: the link it talks through, the
// hooks to its frame, the handler its block tables run with (see
// pages/PageTransfer.h) and the row access of the per-customer tables.
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "link/TransferRunner.h"
#include "pages/PageTransfer.h"

namespace orvane {

class Link;

class SettingsPageCore {
 public:
  // sender: the page frame, passed to the transfer-control lock.
  explicit SettingsPageCore(QObject* sender = nullptr) : m_sender(sender) {}
  virtual ~SettingsPageCore() = default;

  void setLink(Link* link) { m_link = link; }
  Link* link() const { return m_link; }
  QObject* sender() const { return m_sender; }

  // Called before a handler reads the rows, so the value being typed is
  // stored first (the frame commits its grid's or edit's pending value).
  std::function<void()> commitPendingEdit;
  // Called after rows of a customer were written by a Get (the frame re-reads).
  std::function<void(qint64 customerId)> rowsChanged;

 protected:
  // A handler of this page for runGet / runSend: its link, its frame, its
  // pending edit; the current customer is pinned when it starts and `index`
  // (the partition) with it.
  template <class Image>
  PageHandler<Image> handler(int index = 0) const {
    PageHandler<Image> h;
    h.link = m_link;
    h.sender = m_sender;
    h.commitPendingEdit = commitPendingEdit;
    h.pin.index = index;
    return h;
  }
  // Tells the frame that a customer's rows changed.
  void changed(qint64 customerId) {
    if (rowsChanged) rowsChanged(customerId);
  }
  // A handler's store step: `write(before, after)` writes the rows a Get
  // decoded (or a Send's loadAsShown brings to the page); the frame
  // re-reads them whether or not every write held.
  template <class Image, class Write>
  auto storeThenShow(Write write) {
    return [this, write](const PagePin& pin, const Image& before, const Image& after) {
      const bool ok = write(before, after);
      changed(pin.customerId);
      return ok;
    };
  }
  // Shows a refusal (error box) and returns Failed: called before a runner
  // exists, so nothing was locked or sent and FAbort stays as it was.
  static TransferResult refuse(const QString& text, const QString& caption);
  // The same for a handler's check step.
  static Refusal refusal(const QString& text, const QString& caption) {
    refuse(text, caption);
    return Refusal::Silent;
  }

  QObject* m_sender = nullptr;
  Link* m_link = nullptr;
};

// Writes what changed in each row of `after` against the row at its
// position in `before` (rows with `key` and values()); true when every
// write held, each row tried even after one failed.
template <class Rows>
bool storeEachRow(const QString& table, const Rows& before, const Rows& after) {
  bool ok = true;
  for (int i = 0; i < qMin(after.size(), before.size()); ++i)
    ok = storeRowValues(table, after[i].key, before[i].values(), after[i].values()) && ok;
  return ok;
}

// The one row a customer owns in a single-row table; nullopt when it cannot
// be read (the read-failure box has been shown).
std::optional<QSqlRecord> readSingleRow(const QString& table, qint64 customerId);
// The rows of a table of a customer, at most `count`, in key order; nullopt
// (after the box) when they cannot be read or there are none.
std::optional<QList<QSqlRecord>> readRows(const QString& table, qint64 customerId, int count);

}  // namespace orvane
