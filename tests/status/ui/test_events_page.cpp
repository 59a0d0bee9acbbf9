// The event-log page: its delete command without a connection and in the
// whole window beside the other transfers, and its grid's columns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <utility>

#include "link/Link.h"
#include "link/LinkClock.h"
#include "platform/Messages.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsLink.h"
#include "platform/strings/StringsStatus.h"
#include "status/EventLog.h"
#include "shell/ui/WindowFixture.h"
#include "status/ui/UEvents.h"
#include "support/SampleEvents.h"
#include "support/TestSupport.h"

using namespace orvane;

TEST(EventsPage, DeleteOffLineIsTriedAndTheLinkSaysWhyItDidNotGo) {
  test::TempHome home;
  test::RecordingShell shellRec;
  test::SampleEventLog log(QStringLiteral("events-page"), 3);
  SqlDatabase& db = log.db;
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
  test::SampleEventLog log(QStringLiteral("events-columns"), 10);
  SqlDatabase& db = log.db;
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

namespace {

// The main window connected to a simulated panel with 25 events, its event
// log downloaded, the event-log page shown.
struct EventsWindow : test::WindowOnPanel {
  EventsWindow() : WindowOnPanel(test::operatorWith(1, QStringLiteral("admin"), true, test::everyRight())) {
    window->showTab(QStringLiteral("tabEvents"));
    link().Connect();
    EXPECT_TRUE(link().connected());
    page()->btnGetEventsClick();
    EXPECT_EQ(rows(), 25);
    EXPECT_EQ(panelEvents(), 25);
    boxes.clear();
  }
  TfrmEvents* page() const { return window->pageOf<TfrmEvents>(); }
  QPushButton* button(const char* name) const { return page()->findChild<QPushButton*>(QString::fromLatin1(name)); }
  QPushButton* deleteButton() const { return button("btnDeleteEvents"); }
  qsizetype rows() const { return events::readRows(data->events()).size(); }
  qsizetype panelEvents() const { return simStatus->state.events.size(); }
  // Runs `during` from the event loop of the link's wait for the answer to
  // the next frame, as an operator's press is handled while a transfer runs.
  void duringNextFrame(std::function<void()> during) {
    afterFrame = [this, during, done = false]() mutable {
      if (std::exchange(done, true)) return;
      QMetaObject::invokeMethod(window.get(), during, Qt::QueuedConnection);
    };
  }
};

}  // namespace

// "Διαγραφή" is greyed with the other transfer controls while the event
// download holds the link, so a press on it then asks nothing and deletes
// nothing; off line and between transfers it is usable.
TEST(EventsPage, DeleteIsGreyedWhileTheDownloadHoldsTheLink) {
  EventsWindow w;
  QPushButton* del = w.deleteButton();
  ASSERT_NE(del, nullptr);
  EXPECT_TRUE(del->isEnabled());
  bool busy = false, greyed = false, getGreyed = false;
  w.duringNextFrame([&] {
    busy = w.link().busy();
    greyed = !del->isEnabled();
    getGreyed = !w.button("btnGetEvents")->isEnabled();
    QTest::mouseClick(del, Qt::LeftButton);
  });
  w.page()->btnGetEventsClick();
  w.afterFrame = nullptr;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  ASSERT_TRUE(busy);
  EXPECT_TRUE(getGreyed);
  EXPECT_TRUE(greyed);
  EXPECT_EQ(w.boxes.count(), 0) << w.boxes.shown()[0].text.toStdString();
  EXPECT_EQ(w.panelEvents(), 25);
  EXPECT_EQ(w.rows(), 25);
  EXPECT_TRUE(del->isEnabled());
  w.link().Disconnect();
  ASSERT_FALSE(w.link().connected());
  EXPECT_TRUE(del->isEnabled());
}

// The deletion confirmed while the link is busy (the question was up when
// a transfer began): the operator is told that nothing was deleted, and
// nothing was; confirmed between transfers, it reaches the panel.
TEST(EventsPage, ADeletionConfirmedWhileTheLinkIsBusyIsRefusedInWords) {
  const struct {
    const char* name;
    bool busyAtOk;
  } cases[] = {
      {"a transfer holds the link when OK is pressed", true},
      {"the link is free when OK is pressed", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EventsWindow w;
    QList<MessageRequest> shown;
    const MessageHandler scripted = setMessageHandler([&](const MessageRequest& box) {
      shown << box;
      if (box.text == str::EventsDeleteQuestion && c.busyAtOk) w.link().holdBusy();
      return defaultAnswer(box.flags);
    });
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    const bool busyAfter = w.link().busy();
    if (busyAfter) w.link().endBusy();
    setMessageHandler(scripted);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown[0].text, str::EventsDeleteQuestion);
    EXPECT_EQ(shown[0].flags, unsigned(mb::WarningOkCancel));
    if (c.busyAtOk) {
      EXPECT_TRUE(busyAfter);  // nothing of the deletion touched the other transfer's hold
      ASSERT_EQ(shown.size(), 2);
      EXPECT_EQ(shown[1].text, str::EventsDeleteBusy);
      EXPECT_EQ(shown[1].flags, unsigned(mb::Error));
      EXPECT_EQ(w.panelEvents(), 25);
      EXPECT_EQ(w.rows(), 25);
      EXPECT_EQ(w.page()->model().rowCount(), 25);
    } else {
      EXPECT_EQ(shown.size(), 1);
      EXPECT_EQ(w.panelEvents(), 0);
      EXPECT_EQ(w.rows(), 0);
      EXPECT_EQ(w.page()->model().rowCount(), 0);
    }
  }
}
