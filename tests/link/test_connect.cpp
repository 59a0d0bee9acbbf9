/*
 * Drives Link's Connect and Disconnect through the LinkTest fixture, whose scripted medium stands
 * in for the panel: queueReply or setResponder supplies the panel's answers, and the link's hooks
 * report whether there is a customer and which access codes to use. The fixture ties
 * Link::loggedIn to runAfterLogin so that the shell's post-login steps run, and records their
 * order in calls. The tests then check the link's connected, busy and aborted state, its
 * lineStatusChanged and balloon signals, the message boxes shown, and the lock and status-bar
 * entries kept by shellRec.
 */
#include <QSignalSpy>

#include "LinkFixture.h"
#include "platform/strings/StringsLink.h"
#include "shell/AfterLogin.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Adds the customer and access-code hooks and a recording of the after-login steps on top of
// LinkTest; the fields below are read through lambdas, so a test can change them before calling
// Connect.
class ConnectTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    // Starts every test with the port closed, so Connect must open it and the failure tests can
    // check that it was closed again.
    medium.close();
    // Read on each Connect, so one fixture can run both the no-customer case and the others.
    link.hooks().hasCustomer = [this] { return hasCustomer; };
    link.hooks().accessCodes = [] { return AccessCodes{"1A2B", "", "1234"}; };
    // The steps the shell runs when the login stands.
    QObject::connect(&link, &Link::loggedIn, [this] {
      // powerSupplyOnly is read when the login stands, so a power-supply reply skips the zone-map
      // steps and only "poll" is recorded.
      runAfterLogin(
          link.powerSupplyOnly(),
          [this] {
            // Returning zoneMapOk lets FailedZoneMapStillPolls make the read fail, so that
            // applyZoneMap is skipped but the poll still runs.
            calls << "getZoneMap";
            return zoneMapOk;
          },
          [this] { calls << "applyZoneMap"; }, [this] { calls << "poll"; });
    });
  }
  bool hasCustomer = true;
  bool zoneMapOk = true;
  QStringList calls;
};

// The tests use this reply as the panel accepting the login; a single queued copy is enough to
// connect, as packetTotal() == 1 shows.
const QByteArray kGranted = frame("5212340000030B179550");

}  // namespace

// The order in calls shows that the zone map is read and applied before the poll. The last
// lineStatusChanged carries true with the connected text.
TEST_F(ConnectTest, ConnectsThenReadsTheZoneMapBeforeThePoll) {
  QSignalSpy line(&link, &Link::lineStatusChanged);
  medium.queueReply(kGranted);
  link.Connect();
  EXPECT_TRUE(link.connected());
  EXPECT_FALSE(link.busy());
  EXPECT_TRUE(medium.isOpen());
  EXPECT_EQ(calls, (QStringList{"getZoneMap", "applyZoneMap", "poll"}));
  ASSERT_FALSE(line.isEmpty());
  EXPECT_EQ(line.last()[0].toBool(), true);
  EXPECT_EQ(line.last()[1].toString(), str::PanelConnected);
  EXPECT_EQ(shellRec.locks.last(), std::make_tuple(static_cast<QObject*>(nullptr), true, false));
  EXPECT_EQ(timerEvents.last(), "restart");
  EXPECT_EQ(link.packetTotal(), 1);
}

TEST_F(ConnectTest, FailedZoneMapStillPolls) {
  zoneMapOk = false;
  medium.queueReply(kGranted);
  link.Connect();
  EXPECT_EQ(calls, (QStringList{"getZoneMap", "poll"}));
}

// After this reply the link is connected but only as a power supply: only the poll runs, and no
// line-status emission ever reports the line as on.
TEST_F(ConnectTest, PowerSupplyConnectsWithoutOnLine) {
  QSignalSpy line(&link, &Link::lineStatusChanged);
  medium.queueReply(frame("6E0102"));
  link.Connect();
  EXPECT_TRUE(link.connected());
  EXPECT_TRUE(link.powerSupplyOnly());
  EXPECT_EQ(calls, QStringList{"poll"});
  for (const auto& args : line) EXPECT_FALSE(args[0].toBool());
}

TEST_F(ConnectTest, FailuresLeaveTheLinkOffline) {
  struct Case {
    const char* name;
    bool customer;
    bool openFails;
    QString box;
    QString lineText;  // what the status bar says at the end
  };
  // Failures before a connection leave the status text empty; only a refused login, which got as
  // far as a connection, leaves the disconnected text.
  const QList<Case> cases = {
      {"no customer", false, false, str::NoCustomerToCall, QString()},
      {"port unavailable", true, true, str::PortUnavailable, QString()},
      {"login refused", true, false, str::WrongAccessCode, str::PanelDisconnected},
  };
  for (const auto& c : cases) {
    boxes.clear();
    calls.clear();
    hasCustomer = c.customer;
    medium.setOpenFails(c.openFails);
    medium.queueReply(frame("54"));
    QSignalSpy line(&link, &Link::lineStatusChanged);
    link.Connect();
    EXPECT_FALSE(link.connected()) << c.name;
    EXPECT_FALSE(link.busy()) << c.name;
    EXPECT_FALSE(medium.isOpen()) << c.name;
    EXPECT_TRUE(calls.isEmpty()) << c.name;
    ASSERT_EQ(boxes.count(), 1) << c.name;
    EXPECT_EQ(boxes.shown()[0].text, c.box) << c.name;
    ASSERT_FALSE(line.isEmpty()) << c.name;
    EXPECT_EQ(line.last()[1].toString(), c.lineText) << c.name;
    EXPECT_EQ(shellRec.statusTexts.last(), c.lineText) << c.name;
    // Reset at the end of each pass so that the next case opens the port normally.
    medium.setOpenFails(false);
  }
}

// A login that ends the connection (every refusal, a wrong panel, no
// answer at all) leaves the status bar saying the panel is disconnected, on
// every medium; the next attempt that fails before a connection says nothing.
TEST_F(ConnectTest, ALoginThatEndsTheConnectionLeavesTheDisconnectText) {
  const struct {
    const char* name;
    QByteArray reply;  // empty: the panel never answers
    QString box;
  } replies[] = {
      {"wrong access code", frame("54"), str::WrongAccessCode},
      {"downloading disabled", frame("68"), str::DownloadDisabled},
      {"no communicator", frame("69"), str::NoCommunicator},
      {"another panel", frame("5243210000030B179550"), str::WrongPanelCode},
      {"no answer", QByteArray(), str::CommErrors},
  };
  // setResponder answers every frame with the same reply, and an empty reply leaves the panel
  // silent. ASSERT_GE is used because a failed login may show more than one box; only the last is
  // compared.
  for (const Medium kind : {Medium::Interface, Medium::Tcp, Medium::Cloud}) {
    link.setMedium(test::mediumOf(kind));
    for (const auto& r : replies) {
      SCOPED_TRACE(std::string(r.name) + ", medium " + std::string(kind.key()));
      boxes.clear();
      medium.setResponder([&r](const QByteArray&) { return r.reply; });
      QSignalSpy line(&link, &Link::lineStatusChanged);
      link.Connect();
      EXPECT_FALSE(link.connected());
      ASSERT_GE(boxes.count(), 1);
      EXPECT_EQ(boxes.shown().last().text, r.box);
      ASSERT_FALSE(line.isEmpty());
      EXPECT_FALSE(line.last()[0].toBool());
      EXPECT_EQ(line.last()[1].toString(), str::PanelDisconnected);
      EXPECT_EQ(shellRec.statusTexts.last(), str::PanelDisconnected);
    }
    // Nothing of the last attempt's disconnect carries over.
    medium.setOpenFails(true);
    link.Connect();
    EXPECT_EQ(shellRec.statusTexts.last(), QString());
    medium.setOpenFails(false);
  }
}

// Runs on the fixture's default medium; this reply leaves the link offline with the port closed
// and no after-login step run.
TEST_F(ConnectTest, CallbackOnTheInterfaceDoesNotCountAsConnected) {
  medium.queueReply(frame("53"));
  link.Connect();
  EXPECT_FALSE(link.connected());
  EXPECT_FALSE(medium.isOpen());
  EXPECT_TRUE(calls.isEmpty());
}

// While the link is busy, Connect neither opens the port nor sends a frame.
TEST_F(ConnectTest, BusyLinkIgnoresConnect) {
  link.holdBusy();
  link.Connect();
  EXPECT_FALSE(medium.isOpen());
  EXPECT_TRUE(medium.frames().isEmpty());
}

// Disconnecting a live link sends DisconnectFrame twice and emits one line-status change. A second
// Disconnect on the closed port emits nothing and sends no more frames, so the frame count stays
// at 2.
TEST_F(ConnectTest, DisconnectSendsTheFrameTwiceAndClosesThePort) {
  medium.queueReply(kGranted);
  link.Connect();
  medium.clearLog();
  QSignalSpy line(&link, &Link::lineStatusChanged);
  link.DisconnectClick();
  EXPECT_EQ(medium.frames(), (QList<QByteArray>{DisconnectFrame, DisconnectFrame}));
  EXPECT_FALSE(medium.isOpen());
  EXPECT_FALSE(link.connected());
  ASSERT_EQ(line.size(), 1);
  EXPECT_EQ(line[0][1].toString(), str::PanelDisconnected);
  EXPECT_EQ(shellRec.locks.last(), std::make_tuple(static_cast<QObject*>(nullptr), false, true));

  // Again, with the port already closed: nothing changes.
  line.clear();
  link.Disconnect();
  EXPECT_TRUE(line.isEmpty());
  EXPECT_EQ(medium.frames().size(), 2);
}

// A connectionLost signal on a live link takes it offline and leaves the same lock record as a
// disconnect.
TEST_F(ConnectTest, LostDeviceMarksTheLinkOffline) {
  medium.queueReply(kGranted);
  link.Connect();
  ASSERT_TRUE(link.connected());
  medium.close();
  Q_EMIT medium.connectionLost();
  EXPECT_FALSE(link.connected());
  EXPECT_EQ(shellRec.locks.last(), std::make_tuple(static_cast<QObject*>(nullptr), false, true));
}

// ... and withdraws the connection's balloon with it, whichever the end.
TEST_F(ConnectTest, EveryEndOfTheConnectionRaisesTheAbortAndTheNextConnectClearsIt) {
  struct Case {
    const char* name;
    Medium medium;
    bool lineLost;  // the far end went away; otherwise the disconnect button
  };
  const Case cases[] = {
      {"interface, disconnect", Medium::Interface, false},
      {"interface, device gone", Medium::Interface, true},
      {"TCP/IP, disconnect", Medium::Tcp, false},
      {"TCP/IP, peer gone", Medium::Tcp, true},
  };
  // Each pass connects, ends the connection in one of two ways, and then checks that the abort
  // flag is raised and balloonsWithdrawn is emitted exactly once, and that a fresh Connect clears
  // the flag.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link.setMedium(test::mediumOf(c.medium));
    medium.queueReply(kGranted);
    QSignalSpy withdrawn(&link, &Link::balloonsWithdrawn);
    link.Connect();
    ASSERT_TRUE(link.connected());
    ASSERT_FALSE(link.aborted());
    EXPECT_TRUE(withdrawn.isEmpty()) << "withdrawn while the connection stands";
    if (c.lineLost) {
      medium.close();
      Q_EMIT medium.connectionLost();
    } else {
      link.DisconnectClick();
    }
    EXPECT_FALSE(link.connected());
    EXPECT_TRUE(link.aborted());
    EXPECT_EQ(withdrawn.size(), 1);
    medium.queueReply(kGranted);
    link.Connect();
    EXPECT_TRUE(link.connected());
    EXPECT_FALSE(link.aborted());
    // Ends the pass unconnected so that the next case starts from the same state.
    link.Disconnect();
  }
}

// setMedium(nullptr) falls back to the serial interface even after TCP was set, and Connect then
// reports with the interface's balloon text.
TEST_F(ConnectTest, ALinkGivenNoMediumConnectsOnTheSerialInterface) {
  QSignalSpy balloons(&link, &Link::balloon);
  link.setMedium(mediumOf(Medium::Tcp));
  link.setMedium(nullptr);
  EXPECT_EQ(link.medium(), Medium::Interface);
  medium.queueReply(kGranted);
  link.Connect();
  EXPECT_TRUE(link.connected());
  ASSERT_FALSE(balloons.isEmpty());
  EXPECT_EQ(balloons.last()[1].toString(), str::InterfaceConnectedText);
  link.Disconnect();
  EXPECT_FALSE(link.connected());
}
