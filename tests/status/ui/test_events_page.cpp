// The event-log page's delete command without a connection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include "SimStatus.h"
#include "database/Schema.h"
#include "link/Link.h"
#include "link/LinkClock.h"
#include "platform/Messages.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsLink.h"
#include "platform/strings/StringsStatus.h"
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

// With the page at its size in the window, every column is as wide as its
// cells (a source reads "ΤΜΗΜΑ 1" whole) and the grid needs no sideways scroll.
TEST(EventsPage, ColumnsHoldTheirCellsWhileTheGridHasRoom) {
  test::TempHome home;
  QTemporaryDir dir;
  SqlDatabase db(QStringLiteral("events-columns"));
  ASSERT_TRUE(db.create(dir.filePath(QStringLiteral("Events.ABS"))));
  ASSERT_TRUE(createSchema(db, Db::Events));
  {
    events::EventStore store(db);
    ASSERT_TRUE(store.beginDownload());
    QByteArray block;
    for (const QByteArray& r : sim::SimStatusState::sampleEvents(10, QDateTime::currentDateTime())) block += r;
    block += QByteArray(70 - block.size(), char(0xFF));
    store.storeBlock(block, true, 0x95);
    ASSERT_TRUE(store.endDownload());
  }
  TfrmEvents page;
  page.setDatabase(&db);
  page.InitFrame();
  page.resize(765, 664);
  page.show();
  QApplication::processEvents();
  auto* grid = page.findChild<QTableView*>(QStringLiteral("grdEvents"));
  ASSERT_NE(grid, nullptr);
  ASSERT_GT(page.model().rowCount(), 0);
  bool sourceSeen = false;
  for (int row = 0; row < page.model().rowCount(); ++row)
    for (int c = 0; c < page.model().columnCount(); ++c) {
      const QString text = page.model().index(row, c).data().toString();
      sourceSeen |= c == 4 && text.startsWith(str::EventPartition);
      EXPECT_GT(grid->columnWidth(c), grid->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    }
  EXPECT_TRUE(sourceSeen);
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
}
