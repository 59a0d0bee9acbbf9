// The status poll, the commands and the event-log transfers against the
// simulated panel, on the in-memory line with the manual clock; the busy
// link and the disconnect reason over a pseudo-terminal, in real time.
#include <gtest/gtest.h>

#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "PanelSimulator.h"
#include "SimChannel.h"
#include "SimStatus.h"
#include "database/Schema.h"
#include "link/Link.h"
#include "link/LinkClock.h"
#include "link/MediaFixture.h"
#include "link/MemoryTransport.h"
#include "link/SerialTransport.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/SqlDatabase.h"
#include "status/EventTransfer.h"
#include "status/StatusController.h"
#include "status/StatusPoll.h"
#include "support/TestSupport.h"
#include "support/TestMedia.h"

using namespace orvane;
using namespace orvane::sim;
using namespace orvane::status;

namespace {

// Maps each zone to the input of the same number: entry p holds p + 1, so zone 1 reads input 1 and
// zone 80 reads input 80. The bypass test starts from this map and swaps one pair of entries.
QByteArray identityMap() {
  QByteArray m(80, '\0');
  for (int p = 0; p < 80; ++p) m[p] = char(p + 1);
  return m;
}

// Connects a Link to the simulated panel during SetUp. Every StatusPoll callback is routed into
// the members below, so a test reads the last view, cloud, wireless slot and supply the poll
// handed out. A subclass chooses the line by overriding openLine.
class StatusPtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale::c());
    sim.setAccessCode(0x1A2B);
    sim.setPanelCode(0x1234);
    status = installStatus(sim, SimStatusState::sample(25));
    // openLine is called from SetUp, not from the constructor, so the override of a subclass is
    // the one that runs. An ASSERT inside openLine returns only from openLine, so the next line
    // checks for a fatal failure before connecting over a line that never opened.
    openLine();
    if (HasFatalFailure()) return;
    link.setMedium(test::mediumOf(Medium::Interface));
    test::useTestCustomer(link);
    link.Connect();
    ASSERT_TRUE(link.connected());
    // The poll gates its requests on the firmware held by the recording shell. Here it starts at
    // 0x95, and the firmware-gate test changes it for each case.
    shellRec.panel.firmware = 0x95;
    poll.zoneMap = [] { return identityMap(); };
    poll.wirelessTabVisible = [this] { return wirelessTab; };
    poll.powerTabVisible = [this] { return powerTab; };
    poll.onStatus = [this](const StatusView& v) { views << v; };
    poll.onSystemInfo = [this](const SystemInfoView&) { ++systemInfos; };
    poll.onCloud = [this](const CloudView& c) { cloud = c; };
    // Only wireless slot index 1 and supply index 0 are kept; those are the entries the tests
    // check.
    poll.onWireless = [this](const auto& w) { wireless = w[1]; };
    poll.onPowerSupplies = [this](const auto& p) { supply = p[0]; };
    poll.onDisconnected = [this](const QString& m) { disconnects << m; };
    // Connect's own exchange is logged as well. Clearing the log here leaves only the requests
    // each test makes in commands().
    sim.clearLog();
  }
  // The in-memory medium belongs to the derived fixture and is destroyed before the base's link.
  // Detaching here means the link no longer holds the transport while the members are torn down.
  void TearDown() override { link.setTransport(nullptr); }

  // The simulator on a pseudo-terminal, in real time.
  virtual void openLine() {
    QString error;
    ASSERT_TRUE(thread.startPty(0, &error)) << error.toStdString();
    serial.setPortName(thread.ptyPath());
    link.setTransport(&serial);
  }

  // Lists, in order, the command byte of each request the simulator logged since the last
  // clearLog.
  QList<quint8> commands() const {
    QList<quint8> out;
    for (const LogEntry& e : sim.log()) out << e.command;
    return out;
  }

  test::RecordingShell shellRec;
  ScriptedMessages boxes;
  PanelSimulator sim;
  std::shared_ptr<SimStatus> status;
  // Members are initialised in declaration order, so sim exists before thread binds to it, and
  // link exists before poll takes it.
  SimThread thread{sim};
  SerialTransport serial;
  Link link;
  StatusPoll poll{link};
  bool wirelessTab = true;
  bool powerTab = true;
  QList<StatusView> views;
  int systemInfos = 0;
  std::optional<CloudView> cloud;
  std::optional<WirelessSlotView> wireless;
  std::optional<SupplyView> supply;
  QStringList disconnects;
};

// The same panel as the far end of the in-memory line, on the manual clock:
// the link's pauses and waits pass at once.
class StatusInMemoryTest : public StatusPtyTest {
 protected:
  // Runs from SetUp before Connect, so the link already uses the manual clock and the simulator's
  // in-memory answers when it connects.
  void openLine() override {
    link.setClock(std::make_unique<ManualClock>());
    medium.setResponder(test::answersOf(sim));
    link.setTransport(&medium);
  }
  MemoryTransport medium;
};

}  // namespace

// Each case runs two polls after resetConnection. When info is read (in these cases, from 0x95
// on), the first poll of a connection adds info and a second mem read; the second poll leaves both
// out. A hidden wireless tab drops the trailing mem and states. ps appears only at 0xA8 with the
// power tab shown; 0xA7 lacks it.
TEST_F(StatusInMemoryTest, PollSequenceFollowsTheFirmwareGates) {
  using C = QList<quint8>;
  const quint8 info = 0x6B, mem = 0x66, page = 0x56, next = 0x57, states = 0x6C, ps = 0x6D;
  const struct {
    int firmware;
    bool wTab, pTab;
    C first, second;
  } cases[] = {
      {0x94, true, true, C{mem, page, next, mem, states}, C{mem, page, next, mem, states}},
      {0x95, true, true, C{info, mem, mem, page, next, mem, states}, C{mem, page, next, mem, states}},
      {0x90, true, false, C{mem, page, next, mem}, C{mem, page, next, mem}},
      {0x96, true, true, C{info, mem, mem, page, next, mem, states}, C{mem, page, next, mem, states}},
      {0xA7, false, true, C{info, mem, mem, page, next}, C{mem, page, next}},
      {0xA8, false, true, C{info, mem, mem, page, next, ps}, C{mem, page, next, ps}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firmware);
    shellRec.panel.firmware = c.firmware;
    wirelessTab = c.wTab;
    powerTab = c.pTab;
    // resetConnection makes each case's first poll act as the first after a connect, whatever the
    // previous case read.
    poll.resetConnection();
    // The wireless-states request comes only from firmware 0x96 on.
    C first = c.first, second = c.second;
    // Worked example: for 0x95 the first list becomes {info, mem, mem, page, next, mem}, and the
    // second becomes {mem, page, next, mem}.
    if (c.firmware < 0x96) {
      first.removeAll(states);
      second.removeAll(states);
    }
    sim.clearLog();
    ASSERT_EQ(poll.run(nullptr), TransferResult::Completed);
    EXPECT_EQ(commands(), first);
    sim.clearLog();
    ASSERT_EQ(poll.run(nullptr), TransferResult::Completed);
    EXPECT_EQ(commands(), second);
  }
  // Views accumulate across all cases. The last one comes from the 0xA8 case, which has the
  // wireless tab hidden.
  ASSERT_FALSE(views.isEmpty());
  const StatusView& v = views.last();
  // zones is zero-based: index 2 is zone 3 and index 4 is zone 5, as the sample state reports
  // them.
  EXPECT_EQ(v.zones[2].zone, alarmLook());  // zone 3 open
  EXPECT_TRUE(v.zones[4].bypassed);
  EXPECT_EQ(v.batteryText, QStringLiteral("13.8 V"));
  EXPECT_EQ(cloud->activated, QStringLiteral("Ναι"));
  EXPECT_EQ(supply->currents[0], QStringLiteral("120 mA"));
}

// Runs over the pseudo-terminal. While the link is held busy, both the poll and the arm command
// return Busy. SetUp cleared the log, so an empty log shows that neither wrote a request.
TEST_F(StatusPtyTest, BusyLinkSendsNothing) {
  link.holdBusy();
  EXPECT_EQ(poll.run(nullptr), TransferResult::Busy);
  EXPECT_EQ(armPartition(link, nullptr, 1, ArmAction::Full), TransferResult::Busy);
  link.endBusy();
  EXPECT_TRUE(sim.log().isEmpty());
}

TEST_F(StatusInMemoryTest, ArmBypassAndClockChangeThePanel) {
  // Partition 3 is index 2 in the view's partitions.
  ASSERT_EQ(armPartition(link, nullptr, 3, ArmAction::Stay), TransferResult::Completed);
  ASSERT_EQ(poll.run(nullptr), TransferResult::Completed);
  EXPECT_EQ(views.last().partitions[2].armState.caption, QStringLiteral("ΠΕΡΙΜΕΤΡΙΚΗ ΟΠΛΙΣΗ"));
  ASSERT_EQ(armPartition(link, nullptr, 3, ArmAction::Disarm), TransferResult::Completed);
  ASSERT_EQ(poll.run(nullptr), TransferResult::Completed);
  EXPECT_EQ(views.last().partitions[2].armState.caption, QStringLiteral("ΑΦΟΠΛΙΣΜΕΝΟ"));

  // Bypass zone 1 (mapped to input 17), take zone 5's off.
  QByteArray map = identityMap();
  // Swapping entries 0 and 16 keeps the map one-to-one: zone 1 now reads input 17, and zone 17
  // reads input 1.
  map[0] = 17;
  map[16] = 1;
  std::array<bool, 80> wanted{};
  wanted[0] = true;
  // The mask is indexed by input, not by zone. Wanted zone 1 lands at index 16 as 0x40. Zone 5,
  // bypassed in the sample state but not wanted, gets 0x00 at index 4, which takes its bypass off.
  const QByteArray mask = buildBypassMask(wanted, map);
  EXPECT_EQ(quint8(mask.at(16)), 0x40);
  EXPECT_EQ(quint8(mask.at(4)), 0x00);
  ASSERT_EQ(sendBypass(link, nullptr, mask), TransferResult::Completed);
  // The poll must decode with the same swapped map; otherwise the bypass on input 17 would show on
  // zone 17 instead of zone 1.
  poll.zoneMap = [map] { return map; };
  ASSERT_EQ(poll.run(nullptr), TransferResult::Completed);
  EXPECT_TRUE(views.last().zones[0].bypassed);
  EXPECT_FALSE(views.last().zones[4].bypassed);

  // The encoded body is compared whole. The poll that follows must show the panel's clock moved to
  // that date and hour.
  const QDateTime when(QDate(2024, 12, 8), QTime(14, 5));  // a Sunday
  EXPECT_EQ(clockBody(when), QByteArray::fromHex("610e0508070c18"));
  ASSERT_EQ(setPanelClock(link, nullptr, when), TransferResult::Completed);
  ASSERT_EQ(poll.run(nullptr), TransferResult::Completed);
  EXPECT_TRUE(views.last().clock.startsWith(QStringLiteral("ΚΥΡ 08 ΔΕΚ 2024  14:0")));
}

// The page's commands through the controller: each is followed by a poll
// once its transfer has ended; the clock is not polled.
TEST_F(StatusInMemoryTest, ControllerCommandsPollAfterwards) {
  // Each command must be followed by exactly one statusChanged. arm gives the first view,
  // sendBypass emits bypassSent and then the second view, and updateClock changes only the clock
  // text.
  StatusController c;
  c.setLink(&link);
  c.zoneMap = [] { return identityMap(); };
  QList<StatusView> shown;
  QObject::connect(&c, &StatusController::statusChanged, [&shown](const StatusView& v) { shown << v; });
  QSignalSpy bypassSent(&c, &StatusController::bypassSent);
  QSignalSpy clockText(&c, &StatusController::clockTextChanged);

  c.arm(2, ArmAction::Full);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_NE(shown.last().partitions[1].armState.caption, QStringLiteral("ΑΦΟΠΛΙΣΜΕΝΟ"));
  BypassRequests asks{};
  // Index 6 asks for zone 7, which the identity map sends to input 7.
  asks[6].on = true;
  c.sendBypass(asks);
  EXPECT_EQ(bypassSent.size(), 1);
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown.last().zones[6].bypassed);
  c.updateClock(QDateTime(QDate(2024, 12, 8), QTime(14, 5)));
  EXPECT_EQ(shown.size(), 2);
  ASSERT_EQ(clockText.size(), 1);
  EXPECT_TRUE(clockText[0][0].toString().startsWith(QStringLiteral("ΚΥΡ 08 ΔΕΚ 2024")));
}

TEST_F(StatusPtyTest, DisconnectReasonEndsThePollAndTheConnection) {
  {
    // Byte 96 of the status image is where the simulated status page carries the disconnect
    // reason. It is written under the state's mutex because the simulator answers from its own
    // thread on the pseudo-terminal.
    QMutexLocker lock(&status->mutex);
    status->state.image[96] = 15;
  }
  sim.clearLog();
  // The result is not checked. The test judges by the connection, the single message and the
  // requests logged.
  poll.run(nullptr);
  EXPECT_FALSE(link.connected());
  ASSERT_EQ(disconnects.size(), 1);
  EXPECT_EQ(disconnects[0], QStringLiteral("Η σύνδεση με τον πίνακα τερματίστηκε λόγω συναγερμού"));
  // Nothing was asked after the status page.
  EXPECT_FALSE(commands().contains(quint8(0x6C)));
  // The poll stopped before reading info, so infoRead stays false.
  EXPECT_FALSE(poll.infoRead());
}

TEST_F(StatusInMemoryTest, ADisconnectReasonOverTcpIpKeepsTheConnection) {
  {
    QMutexLocker lock(&status->mutex);
    status->state.image[96] = 15;
  }
  // Over TCP/IP the same reason leaves the link connected, shows no message and still delivers a
  // view. Interface is restored before TearDown.
  link.setMedium(test::mediumOf(Medium::Tcp));
  poll.run(nullptr);
  EXPECT_TRUE(link.connected());
  EXPECT_TRUE(disconnects.isEmpty());
  ASSERT_FALSE(views.isEmpty());
  link.setMedium(test::mediumOf(Medium::Interface));
}

TEST_F(StatusInMemoryTest, EventDownloadExportAndDelete) {
  QTemporaryDir dir;
  SqlDatabase db(QStringLiteral("events-pty"));
  ASSERT_TRUE(db.create(dir.filePath(QStringLiteral("Events.ABS"))));
  ASSERT_TRUE(createSchema(db, Db::Events));
  // With the 25 sample events, the download takes one 0x5C request and two 0x5D requests and stops
  // at the log's end, storing every event.
  auto r = events::downloadEvents(link, nullptr, db, 0x95, std::nullopt);
  EXPECT_EQ(r.transfer, TransferResult::Completed);
  EXPECT_EQ(r.end, events::BlockEnd::EndOfLog);
  EXPECT_EQ(r.stored, 25);
  EXPECT_EQ(events::readRows(db).size(), 25);
  QList<quint8> asked = commands();
  EXPECT_EQ(asked, (QList<quint8>{0x5C, 0x5D, 0x5D}));

  {
    QMutexLocker lock(&status->mutex);
    // With 400 events, the download stops at its cap (BlockEnd::Cap) before the log ends, and 292
    // rows are stored.
    status->state.events = SimStatusState::sampleEvents(400, QDateTime::currentDateTime());
  }
  r = events::downloadEvents(link, nullptr, db, 0x95, std::nullopt);
  EXPECT_EQ(r.end, events::BlockEnd::Cap);
  EXPECT_EQ(r.stored, 292);

  ASSERT_EQ(events::deleteEventLog(link, nullptr, db), TransferResult::Completed);
  EXPECT_TRUE(events::readRows(db).isEmpty());
  // The lock stays held to the end of the test body while the simulator's event list is read.
  QMutexLocker lock(&status->mutex);
  EXPECT_TRUE(status->state.events.isEmpty());
}

// A bus power supply on its own answers only its status reads: a poll that
// lost an answer gets back in step through one of them.
TEST(PowerSupplyAlone, AGivenUpAnswerIsFollowedByAStatusReadTheSupplyAnswers) {
  using C = QList<quint8>;
  const quint8 page = 0x56, next = 0x57, ps = 0x6D;
  const struct {
    const char* name;
    int lostReply;     // numbered from the first poll's first answer
    C first, second;   // the requests of two polls in a row, resync reads included
  } cases[] = {
      {"status page answer lost: the supply's status resyncs", 1, C{page, page, ps, next, ps},
       C{page, next, ps}},
      {"supply status answer lost: the status page resyncs", 3, C{page, next, ps, ps}, C{page, page, next, ps}},
  };
  // Each case builds its own simulator, link and poll, so an answer dropped in one case cannot
  // leave the next case out of step.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingShell shellRec;
    ScriptedMessages boxes;
    PanelSimulator sim;
    Identity id = sim.identity();
    // The forced letter makes the simulated panel identify as a bus power supply on its own;
    // link.powerSupplyOnly confirms this after Connect.
    id.forcedLetter = login::PowerSupply;
    sim.setIdentity(id);
    test::useTestPanel(sim);
    installStatus(sim, SimStatusState::sample(0));
    MemoryTransport medium;
    medium.setResponder(test::answersOf(sim));
    Link link;
    link.setClock(std::make_unique<ManualClock>());
    link.setTransport(&medium);
    link.setMedium(test::mediumOf(Medium::Interface));
    test::useTestCustomer(link);
    link.Connect();
    ASSERT_TRUE(link.connected());
    ASSERT_TRUE(link.powerSupplyOnly());
    StatusPoll poll{link};
    poll.powerTabVisible = [] { return true; };
    Faults f;
    // drop names the answer the simulator withholds, counted from the first poll's first answer.
    // In these cases, answer 1 is the status page's and answer 3 is the supply status's.
    f.drop = {c.lostReply};
    sim.setFaults(f);
    // Reads and clears the log, so each call returns only the requests made since the previous
    // call.
    auto commands = [&sim] {
      C out;
      for (const LogEntry& e : sim.log()) out << e.command;
      sim.clearLog();
      return out;
    };
    sim.clearLog();
    EXPECT_EQ(poll.run(nullptr), TransferResult::Completed);
    EXPECT_EQ(commands(), c.first);
    EXPECT_EQ(poll.run(nullptr), TransferResult::Completed);
    EXPECT_EQ(commands(), c.second);
    // After both polls the link is back in step, and losing the answer showed no message box.
    EXPECT_FALSE(link.outOfStep());
    EXPECT_EQ(boxes.count(), 0);
    link.setTransport(nullptr);
  }
}
