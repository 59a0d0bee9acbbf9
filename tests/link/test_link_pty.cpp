// The link against the simulated panel over a pseudo-terminal, in real time,
// and where timing is what is tested, over the timed in-memory line.
#include <gtest/gtest.h>

#include <functional>

#include "SimChannel.h"
#include "SimFlood.h"
#include "link/MediaFixture.h"
#include "link/TimedLineFixture.h"
#include "link/Link.h"
#include "link/SerialTransport.h"
#include "link/TransferRunner.h"
#include "platform/Messages.h"
#include "platform/strings/StringsLink.h"

using namespace orvane;
using namespace orvane::sim;
using namespace orvane::test;

namespace {

class LinkPtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useTestPanel(sim);
    QString error;
    ASSERT_TRUE(thread.startPty(0, &error)) << error.toStdString();
    serial.setPortName(thread.ptyPath());
    link.setTransport(&serial);
    link.setMedium(test::mediumOf(Medium::Interface));
    useTestCustomer(link);
    // The shell reads the zone map when the login stands.
    QObject::connect(&link, &Link::loggedIn, [this] {
      TransferRunner run(link, nullptr);
      run.add(TransferStep::readMemory(0x1500, 16, 50, QStringLiteral("map"), [this](const QByteArray& b) {
        zoneMap = b;
        return true;
      }));
      run.run();
    });
  }
  void TearDown() override { link.setTransport(nullptr); }

  PanelSimulator sim;
  SimThread thread{sim};
  SerialTransport serial;
  Link link;
  ScriptedMessages boxes;
  QByteArray zoneMap;
};

}  // namespace

TEST_F(LinkPtyTest, ConnectReadWriteAndDisconnect) {
  link.Connect();
  ASSERT_TRUE(link.connected()) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  EXPECT_EQ(zoneMap, ramp(0, 16));  // read right after the login
  EXPECT_TRUE(sim.loggedIn());

  QByteArray got;
  TransferRunner run(link, nullptr);
  run.setFinalDelay(0);
  run.add(TransferStep::writeMemory(0x2000, QByteArray::fromHex("A1A2A3"), 10, "w"));
  run.add(TransferStep::readMemory(0x2000, 3, 20, "r", [&](const QByteArray& b) {
    got = b;
    return true;
  }));
  EXPECT_EQ(run.run(), TransferResult::Completed);
  EXPECT_EQ(got, QByteArray::fromHex("A1A2A3"));
  EXPECT_EQ(sim.memory(0x2000, 3), QByteArray::fromHex("A1A2A3"));

  link.DisconnectClick();
  EXPECT_FALSE(link.connected());
  EXPECT_FALSE(serial.isOpen());
  EXPECT_EQ(boxes.count(), 0);
}

// The abort flag cuts the pauses between the two disconnect frames short
// (the abort item before a disconnect, closing the program while connected):
// both frames still reach the panel before the port closes.
TEST_F(LinkPtyTest, TheDisconnectFramesReachThePanelWhateverTheAbortFlagHolds) {
  useScaledClock(link);
  const auto goodbyes = [this] {
    int n = 0;
    for (const LogEntry& e : sim.log()) n += e.command == cmd::Disconnect;
    return n;
  };
  const struct {
    const char* name;
    std::function<void()> end;
  } cases[] = {
      {"the disconnect button", [this] { link.DisconnectClick(); }},
      {"the abort item, then the disconnect button",
       [this] {
         link.Abort();
         link.DisconnectClick();
       }},
      {"closing the program",
       [this] {
         link.Abort();
         link.Disconnect(17);
         link.ClosePort();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    link.Connect();
    ASSERT_TRUE(link.connected());
    sim.clearLog();
    c.end();
    EXPECT_FALSE(link.connected());
    EXPECT_FALSE(serial.isOpen());
    spinUntil([&] { return goodbyes() >= 2; }, 3000);
    EXPECT_EQ(goodbyes(), 2);
  }
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LinkPtyTest, FaultsAreRetriedEchoSkippedAndShortRepliesNeverDecoded) {
  link.Connect();
  ASSERT_TRUE(link.connected());
  const int errorsBefore = link.errorTotal();

  Faults faults;
  faults.echo = true;
  faults.corrupt = {1};
  faults.shortReply = {2};
  sim.setFaults(faults);

  QList<QByteArray> decoded;
  TransferRunner run(link, nullptr);
  run.setFinalDelay(0);
  run.add(TransferStep::readMemory(0x1510, 8, 10, "r", [&](const QByteArray& b) {
    decoded << b;
    return true;
  }));
  EXPECT_EQ(run.run(), TransferResult::Completed);
  EXPECT_EQ(decoded, QList<QByteArray>{ramp(0x10, 8)});
  EXPECT_EQ(link.errorTotal() - errorsBefore, 2);
  EXPECT_EQ(boxes.count(), 0);
  link.DisconnectClick();
}

// A peer on the serial line that answers the login with short lines, each
// ended, without end: the reply is bounded as on every medium, and the port
// is let go of as when the device goes away.
TEST(LinkPtyFlood, AFloodOfShortLinesEndsTheConnectionQuietly) {
  RecordingShell shellRec;
  ScriptedMessages boxes;
  PtyEndpoint peer;
  peer.setFlood(kEndlessFlood, 1000);
  QString error;
  ASSERT_TRUE(peer.open(&error)) << error.toStdString();
  SerialTransport serial;
  serial.setPortName(peer.devicePath());
  Link link;
  useTestCustomer(link);
  useScaledClock(link);
  link.setTransport(&serial);
  link.setMedium(test::mediumOf(Medium::Interface));
  link.Connect();
  EXPECT_FALSE(link.connected());
  EXPECT_FALSE(serial.isOpen());
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_TRUE(shellRec.statusTexts.contains(str::PanelDisconnected));
  EXPECT_LE(link.reply().size(), MaxReplyBytes);
  link.setTransport(nullptr);
}

TEST_F(TimedLineTest, SilenceGivesOneBoxAbortEndsQuietlyAndABusyLinkSendsNothing) {
  link.Connect();
  ASSERT_TRUE(link.connected());
  const QByteArray body = QByteArray::fromHex("66150008");

  // Ten silent tries (a short wait each): nine error counts, then one box.
  Faults silent;
  silent.dropAll = true;
  sim.setFaults(silent);
  const int errorsBefore = link.errorTotal();
  EXPECT_FALSE(link.RequestFrame(50, 10, false, 1, BuildFrame(body), "r", 8));
  EXPECT_EQ(link.errorTotal() - errorsBefore, 9);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::CommErrors);
  EXPECT_EQ(sim.replyCount(), 10);

  // Abort during a wait for an answer that would still come in time: false,
  // nothing counted, no box.
  Faults late;
  late.lateAll = true;
  late.lateMs = 3000;
  sim.setFaults(late);
  const int errorsAtAbort = link.errorTotal();
  clock->at(clock->nowMs() + 500, [this] { link.Abort(); });
  EXPECT_FALSE(link.RequestFrame(10000, 10, false, 1, BuildFrame(body), "r", 8));
  EXPECT_EQ(link.errorTotal(), errorsAtAbort);
  EXPECT_EQ(boxes.count(), 1);

  // A transfer while another runs: nothing goes to the panel.
  sim.setFaults({});
  sim.clearLog();
  link.holdBusy();
  TransferRunner run(link, nullptr);
  run.add(TransferStep::readMemory(0x1500, 8, 10, "r", [](const QByteArray&) { return true; }));
  EXPECT_EQ(run.run(), TransferResult::Busy);
  link.endBusy();
  link.Pause(300);
  EXPECT_TRUE(sim.log().isEmpty());
  link.DisconnectClick();
}

// A slow panel: answers that come after their request was given up still go
// out, ahead of later answers. Each read ends with its own bytes or with the
// error box, never with another request's bytes.
TEST_F(TimedLineTest, LateAnswersAreNeverTakenForTheNextRequest) {
  link.Connect();
  ASSERT_TRUE(link.connected());
  // Same length, other bytes: a late answer would pass for this read's.
  sim.setMemory(0x1600, ramp(0x60, 8));
  auto read = [this](quint16 address, int timeoutMs, QByteArray* out) {
    TransferStep step = TransferStep::readMemory(address, 8, 10, QStringLiteral("r"), [out](const QByteArray& b) {
      *out = b;
      return true;
    });
    step.timeoutMs = timeoutMs;
    TransferRunner run(link, nullptr);
    run.setFinalDelay(0);
    run.add(step);
    return run.run();
  };
  // Every answer takes two seconds.
  Faults slow;
  slow.keepLate = true;
  slow.lateAll = true;
  slow.lateMs = 2000;
  struct Case {
    const char* name;
    int firstTimeoutMs;
    int abortAfterMs;  // 0: no abort
  };
  const QList<Case> cases = {
      {"answers a second later than the time-out", 1000, 0},
      {"abort during a slow answer", 10000, 900},
  };
  sim.setFaults(slow);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.abortAfterMs > 0) clock->at(clock->nowMs() + c.abortAfterMs, [this] { link.Abort(); });
    QByteArray first, second;
    const TransferResult r = read(0x1500, c.firstTimeoutMs, &first);
    if (r == TransferResult::Completed) {
      EXPECT_EQ(first, ramp(0, 8));
    }
    EXPECT_EQ(r == TransferResult::Failed, c.abortAfterMs > 0);
    EXPECT_TRUE(link.outOfStep());
    // An answer to the first read comes inside this read's wait, alone.
    EXPECT_EQ(read(0x1600, 10000, &second), TransferResult::Completed);
    EXPECT_EQ(second, ramp(0x60, 8));
    EXPECT_FALSE(link.outOfStep());
    EXPECT_EQ(boxes.count(), 0);
  }

  // Every answer later than the time-out: the box, never wrong bytes.
  Faults allLate;
  allLate.keepLate = true;
  allLate.lateAll = true;
  allLate.lateMs = 700;
  sim.setFaults(allLate);
  link.setMaxRetries(3);
  for (const quint16 address : {quint16(0x1500), quint16(0x1600)}) {
    QByteArray got;
    if (read(address, 400, &got) == TransferResult::Completed) {
      EXPECT_EQ(got, address == 0x1500 ? ramp(0, 8) : ramp(0x60, 8));
    } else {
      EXPECT_EQ(boxes.shown().value(boxes.count() - 1).text, str::CommErrors);
    }
  }
  link.setMaxRetries(10);
  sim.setFaults({});
  link.Pause(1000);
  link.DisconnectClick();
}
