#pragma once
// An event log as a download from the simulated panel leaves it: up to ten
// of the simulator's sample events (one block), the newest now.
#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "SimStatus.h"
#include "database/Schema.h"
#include "platform/SqlDatabase.h"
#include "status/EventLog.h"

namespace orvane::test {

inline void storeSampleEvents(SqlDatabase& db, int count) {
  QByteArray block;
  for (const QByteArray& r : sim::SimStatusState::sampleEvents(count, QDateTime::currentDateTime())) block += r;
  block += QByteArray(70 - block.size(), char(0xFF));
  events::EventStore store(db);
  EXPECT_TRUE(store.beginDownload());
  store.storeBlock(block, true, 0x95);
  EXPECT_TRUE(store.endDownload());
}

// An events database of its own holding `count` sample events.
struct SampleEventLog {
  QTemporaryDir dir;
  SqlDatabase db;

  SampleEventLog(const QString& connection, int count) : db(connection) {
    EXPECT_TRUE(db.create(dir.filePath(QStringLiteral("Events.ABS"))));
    EXPECT_TRUE(createSchema(db, Db::Events));
    storeSampleEvents(db, count);
  }
};

}  // namespace orvane::test
