// The event-log page's delete command without a connection.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "SimStatus.h"
#include "database/Schema.h"
#include "link/Link.h"
#include "link/LinkClock.h"
#include "platform/Messages.h"
#include "platform/SqlDatabase.h"
#include "platform/Strings.h"
#include "status/EventLog.h"
#include "status/ui/UEvents.h"
#include "support/TestSupport.h"

using namespace orvane;

TEST(EventsPage, DeleteOffLineIsTriedAndTheLinkSaysWhyItDidNotGo) {
  test::TempHome home;
  test::RecordingShell shellRec;
  QTemporaryDir dir;
  SqlDatabase db(QStringLiteral("events-page"));
  ASSERT_TRUE(db.create(dir.filePath(QStringLiteral("Events.ABS"))));
  ASSERT_TRUE(createSchema(db, Db::Events));
  QByteArray block;
  for (const QByteArray& r : sim::SimStatusState::sampleEvents(3, QDateTime::currentDateTime())) block += r;
  block += QByteArray(70 - block.size(), char(0xFF));
  {
    events::EventStore store(db);
    ASSERT_TRUE(store.beginDownload());
    store.storeBlock(block, true, 0x95);
    ASSERT_TRUE(store.endDownload());
  }
  Link link;  // never connected: no port is open
  link.setClock(std::make_unique<ManualClock>());
  TfrmEvents page;
  page.setDatabase(&db);
  page.setLink(&link);
  page.InitFrame();
  ASSERT_EQ(page.model().rowCount(), 3);

  ScriptedMessages boxes({mb::IdOk});
  page.btnDeleteEventsClick();
  ASSERT_EQ(boxes.count(), 1);  // the question only
  EXPECT_EQ(boxes.shown()[0].text, str::EventsDeleteQuestion);
  EXPECT_TRUE(shellRec.statusTexts.contains(str::PortNotOpen));
  EXPECT_EQ(events::readRows(db).size(), 3);
  EXPECT_EQ(page.model().rowCount(), 3);
  EXPECT_FALSE(link.busy());
  // Off line the transfer leaves Connect usable.
  ASSERT_FALSE(shellRec.locks.isEmpty());
  EXPECT_TRUE(std::get<2>(shellRec.locks.last()));
}
