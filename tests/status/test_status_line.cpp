// The status poll and the status commands on the in-memory line with the
// manual clock: what goes on the line after a lost answer, and when the poll
// that follows a command comes.
#include <gtest/gtest.h>

#include <QLocale>

#include "PanelSimulator.h"
#include "SimStatus.h"
#include "link/Link.h"
#include "link/LinkClock.h"
#include "link/MediaFixture.h"
#include "link/MemoryTransport.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "status/StatusPoll.h"
#include "support/TestSupport.h"
#include "support/TestMedia.h"

using namespace orvane;
using namespace orvane::sim;
using namespace orvane::status;

namespace {

struct Request {
  qint64 atMs;
  QByteArray frame;
};

class StatusLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale::c());
    test::useTestPanel(sim);
    installStatus(sim, SimStatusState::sample(0));
    auto owned = std::make_unique<ManualClock>();
    clock = owned.get();
    clock->setStep(10);  // a wait ends about when its answer is there
    link.setClock(std::move(owned));
    medium.setResponder([this](const QByteArray& frame) {
      requests.append({clock->nowMs(), frame});
      QByteArray out;
      for (const auto& t : sim.receiveFrame(frame)) out += t.bytes;
      return out;
    });
    link.setTransport(&medium);
    link.setMedium(test::mediumOf(Medium::Interface));
    test::useTestCustomer(link);
    link.Connect();
    ASSERT_TRUE(link.connected());
    shellRec.panel.firmware = 0x94;  // no system information: the poll starts with the cloud block
    poll.zoneMap = [] {
      QByteArray m(80, '\0');
      for (int p = 0; p < 80; ++p) m[p] = char(p + 1);
      return m;
    };
    sim.clearLog();
    requests.clear();
  }
  void TearDown() override { link.setTransport(nullptr); }

  // The time of the first request whose body starts with `command`, from
  // the index `from` on; -1 when none.
  qint64 firstAt(quint8 command, qsizetype from = 0) const {
    const QByteArray hex = QByteArray(1, char(command)).toHex().toUpper();
    for (qsizetype i = from; i < requests.size(); ++i)
      if (requests[i].frame.mid(1, 2) == hex) return requests[i].atMs;
    return -1;
  }

  test::RecordingShell shellRec;
  ScriptedMessages boxes;
  PanelSimulator sim;
  MemoryTransport medium;
  ManualClock* clock = nullptr;
  Link link;
  StatusPoll poll{link};
  QList<Request> requests;
};

}  // namespace

TEST_F(StatusLineTest, ALostSecondPartIsAskedForAgainWithItsOwnRequest) {
  // Answers: 1 cloud block, 2 first part, 3 second part (lost).
  Faults f;
  f.drop = {3};
  sim.setFaults(f);
  std::optional<StatusView> shown;
  poll.onStatus = [&shown](const StatusView& v) { shown = v; };
  EXPECT_EQ(poll.run(nullptr), TransferResult::Completed);
  QList<quint8> asked;
  for (const LogEntry& e : sim.log()) asked << e.command;
  EXPECT_EQ(asked, (QList<quint8>{0x66, 0x56, 0x57, 0x57}));
  for (const Request& r : requests) EXPECT_NE(r.frame, QByteArray("(555555)"));
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->batteryText, QStringLiteral("13.8 V"));
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(StatusLineTest, ThePollAfterACommandComesWhenThePanelHasSettled) {
  const struct {
    const char* name;
    std::function<TransferResult()> command;
    quint8 commandByte;
    qint64 earliest, latest;  // from the command's request to the poll's first
  } cases[] = {
      // 1.5 s and 0.5 s after the acknowledgement, then the pause before a send.
      {"arm", [this] { return armPartition(link, nullptr, 1, ArmAction::Full); }, 0x63, 2000, 2400},
      {"disarm", [this] { return armPartition(link, nullptr, 1, ArmAction::Disarm); }, 0x63, 2000, 2400},
      // The second bypass frame's acknowledgement, then the pause before a send.
      {"bypass", [this] { return sendBypass(link, nullptr, QByteArray(80, '\0')); }, 0x59, 0, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    requests.clear();
    ASSERT_EQ(c.command(), TransferResult::Completed);
    ASSERT_EQ(poll.run(nullptr), TransferResult::Completed);
    const qint64 sent = firstAt(c.commandByte);
    const qint64 polled = firstAt(0x66);
    ASSERT_GE(sent, 0);
    ASSERT_GE(polled, 0);
    EXPECT_GE(polled - sent, c.earliest);
    EXPECT_LE(polled - sent, c.latest);
  }
}
