/*
 * Runs the event-log download and the log delete over the link through TransferRunner.
 * downloadEvents opens one EventStore download and clears table Event. It then sends the first
 * request, for the whole log or for the log from a date, and follows it with the next-block
 * command until storeBlock returns anything but Continue, the link aborts or a step fails.
 * keepRows commits inside the runner and is called once more after run returns, so rows already
 * stored are kept however the reading stopped.
 */
#include "status/EventTransfer.h"

#include "link/Link.h"
#include "platform/ShellServices.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsStatus.h"

namespace orvane::events {

DownloadResult downloadEvents(Link& link, QObject* sender, SqlDatabase& db, int firmware,
                              const std::optional<std::pair<QDate, QDate>>& range,
                              const std::function<void()>& afterBlock) {
  DownloadResult out;
  EventStore store(db);
  std::optional<DateRange> from;
  QByteArray firstBody;
  if (range) {
    // Only the From day and month reach the store as its stop filter. The To day and month travel
    // in the first request body after the command byte, and neither date carries a year.
    from = DateRange{range->first.day(), range->first.month()};
    firstBody.append(char(cmd::ReadEventsFromDate)).append(char(range->second.day())).append(char(range->second.month()));
  } else {
    firstBody.append(char(cmd::ReadEventsAll));
  }
  auto readBlocks = [&](TransferRunner& r) {
    if (!store.clear()) {
      out.end = BlockEnd::StoreFailed;
      out.error = store.lastError();
      return false;
    }
    // Lets the page refresh its grid once the clear has emptied the table, before any block
    // arrives.
    if (afterBlock) afterBlock();
    bool first = true;
    QByteArray body = firstBody;
    for (;;) {
      // The abort flag is checked only between blocks, so the first request goes out regardless of
      // it.
      if (!first && link.aborted()) return false;
      QByteArray block;
      // Each step asks for one 70-byte block, and the reply lands in block through the callback.
      // The first request passes 1 as the last argument and every follow-up passes 2.
      if (!r.exec(TransferStep::request(body, kBlockSize, 50, str::EventsReading,
                                        [&block](const QByteArray& b) { block = b; return true; }, true,
                                        first ? 1 : 2)))
        return false;
      out.end = store.storeBlock(block, first, firmware, from);
      out.stored = store.stored();
      if (afterBlock) afterBlock();
      if (out.end != BlockEnd::Continue) {
        if (out.end == BlockEnd::StoreFailed) out.error = store.lastError();
        // Every other end (end mark, date range, cap, short reply) counts as a normal finish and
        // returns true. Only a failed store returns false, carrying the database's reason.
        return out.end != BlockEnd::StoreFailed;
      }
      // Between blocks the progress bar is pulsed full and then empty around link.Delay(100),
      // before the next-block command is sent.
      shell().setProgress(100);
      link.Delay(100);
      shell().setProgress(0);
      first = false;
      body = QByteArray(1, char(cmd::ReadEventsNext));
    }
  };
  // One transaction for the clear and every block, committed however the
  // download ends (an abort keeps the rows already stored) and before the
  // transfer's closing pause.
  auto keepRows = [&] {
    if (store.endDownload()) return true;
    out.end = BlockEnd::StoreFailed;
    out.error = store.lastError();
    return false;
  };
  TransferRunner runner(link, sender);
  out.transfer = runner.run([&](TransferRunner& r) {
    if (!store.beginDownload()) {
      out.end = BlockEnd::StoreFailed;
      out.error = store.lastError();
      return false;
    }
    const bool read = readBlocks(r);
    // keepRows runs even when reading returned false, so an abort or a failed request still
    // commits the rows stored so far. The step succeeds only when both succeeded.
    return keepRows() && read;
  });
  keepRows();  // the reading stopped by an exception
  out.stored = store.stored();
  return out;
}

TransferResult deleteEventLog(Link& link, QObject* sender, SqlDatabase& db) {
  TransferRunner runner(link, sender);
  return runner.run([&](TransferRunner& r) {
    if (!r.exec(TransferStep::command(QByteArray(1, char(cmd::DeleteEventLog)), 50, str::EventsDeleting)))
      return false;
    return EventStore(db).clear();
  });
}

}  // namespace orvane::events
