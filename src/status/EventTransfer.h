#pragma once
// The event-log transfers: the download (0x5C or 0x5E, then 0x5D block by
// block) into table Event, and the delete command (0x60). Both run through
// TransferRunner; the local rows change only as the panel answers.
#include <QDate>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "link/TransferRunner.h"
#include "status/EventLog.h"

namespace orvane {
class Link;
class SqlDatabase;
}  // namespace orvane

namespace orvane::events {

struct DownloadResult {
  TransferResult transfer = TransferResult::Busy;
  BlockEnd end = BlockEnd::Continue;  // why the last block ended it
  int stored = 0;
  QString error;                      // the database's reason when storing failed
};

// range: the "between dates" choice (From and To), nullopt for the whole
// log. afterBlock runs after each stored block (the page refreshes its grid).
DownloadResult downloadEvents(Link& link, QObject* sender, SqlDatabase& db, int firmware,
                              const std::optional<std::pair<QDate, QDate>>& range,
                              const std::function<void()>& afterBlock = {});

// Sends the delete command; the local table is emptied only after the
// panel's acknowledgement.
TransferResult deleteEventLog(Link& link, QObject* sender, SqlDatabase& db);

}  // namespace orvane::events
