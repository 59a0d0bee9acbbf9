// The TCP client, the dynamic-IP server and the cloud relay against their
// peers: connect, log in, a multi-block Get and a Send, silence, a peer that
// goes away, abort.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "CloudRelaySim.h"
#include "MediaFixture.h"
#include "PanelSimulator.h"
#include "SimCallIn.h"
#include "SimChannel.h"
#include "link/CloudTransport.h"
#include "link/MemoryTransport.h"
#include "link/ServerTransport.h"
#include "link/TcpClientTransport.h"
#include "link/TransferRunner.h"
#include "platform/Messages.h"
#include "platform/Strings.h"
#include "support/TestSupport.h"

using namespace orvane;
using namespace orvane::sim;
using namespace orvane::test;

namespace {

// Reads 2 x 70 bytes and writes 3: the transfer every medium must carry.
TransferResult getAndSend(Link& link, QByteArray& got) {
  got.clear();
  TransferRunner run(link, nullptr);
  run.setFinalDelay(0);
  run.add(TransferStep::writeMemory(0x2000, QByteArray::fromHex("A1A2A3"), 10, QStringLiteral("w")));
  for (int block = 0; block < 2; ++block)
    run.add(TransferStep::readMemory(quint16(0x1500 + block * 70), 70, 20 + block, QStringLiteral("r"),
                                     [&got](const QByteArray& b) {
                                       got += b;
                                       return true;
                                     }));
  return run.run();
}

class TcpClientTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    thread = std::make_unique<SimThread>(sim);
    QString error;
    ASSERT_TRUE(thread->startTcp(0, 0, &error)) << error.toStdString();
    tcp.setTarget(QStringLiteral("127.0.0.1"), thread->tcpPort());
    link.setTransport(&tcp);
    link.setMedium(Medium::Tcp);
  }
  std::unique_ptr<SimThread> thread;
  TcpClientTransport tcp;
};

}  // namespace

TEST_F(TcpClientTest, ConnectsReadsWritesAndDisconnects) {
  link.Connect();
  ASSERT_TRUE(link.FConnected) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  QByteArray got;
  EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
  EXPECT_EQ(got, ramp(0, 140));
  EXPECT_EQ(sim.memory(0x2000, 3), QByteArray::fromHex("A1A2A3"));
  EXPECT_EQ(link.errorTotal(), 0);
  link.DisconnectClick();
  EXPECT_FALSE(link.FConnected);
  EXPECT_FALSE(tcp.isOpen());
  EXPECT_TRUE(spinUntil([&] { return !sim.log().isEmpty() && sim.log().last().command == 0x5F; }, 5000));
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(TcpClientTest, SilenceGivesFiveTriesThenOneBox) {
  link.Connect();
  ASSERT_TRUE(link.FConnected);
  Faults f;
  f.dropAll = true;
  sim.setFaults(f);
  const int before = int(sim.log().size());
  QByteArray got;
  EXPECT_EQ(getAndSend(link, got), TransferResult::Failed);
  EXPECT_EQ(sim.log().size() - before, 5);
  EXPECT_EQ(link.errorTotal(), 5);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::CommErrors);
  EXPECT_TRUE(link.FConnected);  // the connection stays
}

TEST_F(TcpClientTest, PeerGoneAndAbortEndTheLinkWithoutABox) {
  link.Connect();
  ASSERT_TRUE(link.FConnected);
  Faults late;
  late.lateAll = true;
  late.lateMs = 3000;
  sim.setFaults(late);
  // The operator aborts while an answer is awaited: the link ends.
  QTimer::singleShot(100, [this] { link.Abort(); });
  QByteArray got;
  EXPECT_EQ(getAndSend(link, got), TransferResult::Failed);
  EXPECT_FALSE(link.FConnected);

  sim.setFaults({});
  link.Connect();
  ASSERT_TRUE(link.FConnected);
  sim.setFaults(late);
  QTimer::singleShot(100, [this] { thread.reset(); });  // the communicator goes away
  EXPECT_EQ(getAndSend(link, got), TransferResult::Failed);
  EXPECT_FALSE(link.FConnected);
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(TcpClientTest, ConnectFailuresShowTheirBoxes) {
  const struct {
    const char* host;
    bool closePort;
    QString box;
  } cases[] = {
      {"no-such-host.invalid", false, str::AddressNotFound},
      {"127.0.0.1", true, str::TcpConnectFailed},
  };
  for (const auto& c : cases) {
    boxes.clear();
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    tcp.setTarget(QString::fromLatin1(c.host), c.closePort ? port : thread->tcpPort());
    link.Connect();
    EXPECT_FALSE(link.FConnected) << c.host;
    ASSERT_EQ(boxes.count(), 1) << c.host;
    EXPECT_EQ(boxes.shown()[0].text, c.box);
    EXPECT_FALSE(link.FBusy);
  }
}

// A communicator of our own, to split answers and leave stale input behind.
TEST_F(MediaTest, TcpAnswerSplitOverSegmentsIsTakenWholeAndStaleInputIsDropped) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  QTcpSocket* peer = nullptr;
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    peer = server.nextPendingConnection();
    QObject::connect(peer, &QTcpSocket::readyRead, [&] {
      const QByteArray request = peer->readAll();
      QByteArray answer;
      for (const Transmission& t : sim.receiveFrame(request.trimmed())) answer += t.bytes;
      answer += "\r\n";
      // The answer in two segments.
      peer->write(answer.left(5));
      peer->flush();
      QTimer::singleShot(150, peer, [peer, answer] { peer->write(answer.mid(5)); });
    });
    // Half a line left over from an earlier answer, before any request.
    peer->write("(DEAD");
  });
  TcpClientTransport tcp;
  tcp.setTarget(QStringLiteral("127.0.0.1"), server.serverPort());
  link.setTransport(&tcp);
  link.setMedium(Medium::Tcp);
  ASSERT_TRUE(tcp.open());
  ASSERT_TRUE(spinUntil([&] { return peer != nullptr; }));
  spinUntil([] { return false; }, 200);  // the stale bytes are in
  QByteArray got;
  TransferRunner run(link, nullptr);
  run.setFinalDelay(0);
  run.add(TransferStep::readMemory(0x1500, 70, 20, QStringLiteral("r"), [&got](const QByteArray& b) {
    got = b;
    return true;
  }));
  EXPECT_EQ(run.run(), TransferResult::Completed);
  EXPECT_EQ(got, ramp(0, 70));
  EXPECT_EQ(link.errorTotal(), 0);
  link.setTransport(nullptr);
}

// ---------------------------------------------------------------- dynamic IP

class ServerTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    link.setTransport(&server);
    link.setMedium(Medium::Tcp);
    link.hooks.startDynamicIP = [this] {
      if (!server.hasPeer() && !server.listen(0)) return false;
      if (!server.hasPeer()) callIn.callIn(QHostAddress::LocalHost, server.serverPort());
      return spinUntil([this] { return server.hasPeer(); });
    };
  }
  ServerTransport server;
  SimCallIn callIn{sim};
};

TEST_F(ServerTest, CommunicatorCallsInAndCarriesTheTransfers) {
  link.Connect();
  ASSERT_TRUE(link.FConnected) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  EXPECT_FALSE(server.isListening());  // one peer: listening stopped on accept
  QByteArray got;
  EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
  EXPECT_EQ(got, ramp(0, 140));
  link.DisconnectClick();
  EXPECT_FALSE(link.FConnected);
  EXPECT_FALSE(server.hasPeer());
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ServerTest, AnEarlyPeerIsNotLost) {
  ASSERT_TRUE(server.listen(0));
  callIn.callIn(QHostAddress::LocalHost, server.serverPort());
  ASSERT_TRUE(spinUntil([this] { return server.hasPeer(); }));
  link.hooks.startDynamicIP = [this] { return server.hasPeer(); };  // the waiting box finds it there
  link.Connect();
  EXPECT_TRUE(link.FConnected);
}

// The server's rules on the in-memory line with the manual clock: its
// twenty-second waits pass at once.
class ServerLineTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    link.setClock(std::make_unique<ManualClock>());
    medium.setRules(ServerTransport().rules());
    medium.setResponder(answersOf(sim));
    link.setTransport(&medium);
    link.setMedium(Medium::Tcp);
  }
  MemoryTransport medium;
};

TEST_F(ServerLineTest, SilenceReadsAgainWithoutWritingThenEndsTheLink) {
  link.Connect();
  ASSERT_TRUE(link.FConnected);
  Faults f;
  f.dropAll = true;
  sim.setFaults(f);
  const int before = int(sim.log().size());
  QByteArray got;
  EXPECT_EQ(getAndSend(link, got), TransferResult::Failed);
  // The command written once and read five times, then the goodbye.
  ASSERT_EQ(sim.log().size() - before, 2);
  EXPECT_EQ(sim.log().last().command, 0x5F);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::CommErrors);
  EXPECT_FALSE(link.FConnected);
}

TEST_F(ServerTest, CommunicatorHangingUpEndsQuietly) {
  link.Connect();
  ASSERT_TRUE(link.FConnected);
  Faults late;
  late.lateAll = true;
  late.lateMs = 5000;
  sim.setFaults(late);
  QTimer::singleShot(100, [this] { callIn.hangUp(); });
  QByteArray got;
  EXPECT_EQ(getAndSend(link, got), TransferResult::Failed);
  EXPECT_FALSE(link.FConnected);
  EXPECT_EQ(boxes.count(), 0);
}

// ---------------------------------------------------------------- cloud relay

class CloudTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    ASSERT_TRUE(relay.listen(0));
    CloudSettings s;
    s.port = relay.port();
    cloudLink.setSettings(s);
    cloudLink.setTiming(2000, 50, 10);
    cloudLink.setCloudId([this] { return cloudId; });
    link.setTransport(&cloudLink);
    link.setMedium(Medium::Cloud);
    link.hooks.showCustomersPage = [this] { ++customersShown; };
  }
  CloudRelaySim relay{sim};
  CloudTransport cloudLink;
  QString cloudId = QStringLiteral("00112233AABBCCDD");
  int customersShown = 0;
};

TEST_F(CloudTest, ConnectsThroughTheRelayAndCarriesTheTransfers) {
  link.Connect();
  ASSERT_TRUE(link.FConnected) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  // The ID typed in capitals goes out lower-cased; the login runs twice.
  EXPECT_TRUE(relay.jsonTexts().first().startsWith(R"j({"serial_number": "00112233aabbccdd","user": "dummy","data": "(50)j"));
  EXPECT_EQ(relay.requests().count(relay.requests().first()), 2);
  QByteArray got;
  EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
  EXPECT_EQ(got, ramp(0, 140));
  EXPECT_EQ(sim.memory(0x2000, 3), QByteArray::fromHex("A1A2A3"));
  link.DisconnectClick();
  EXPECT_FALSE(link.FConnected);
  EXPECT_TRUE(spinUntil([&] { return relay.jsonTexts().last().contains("(5F5F5F)"); }, 5000));
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CloudTest, RelayVerdictsEndTheExchangeAsTheyShould) {
  link.Connect();
  ASSERT_TRUE(link.FConnected);
  struct Case {
    const char* name;
    CloudRelaySim::Script script;
    QString id;
    QString box;
    bool staysConnected;
    int customersPage;
  };
  CloudRelaySim::Script must, refuse, silent, badChunk;
  must.mustDisconnect = true;
  refuse.refuse = true;
  silent.silent = true;
  badChunk.badChunkSize = true;
  const Case cases[] = {
      {"unknown ID", {}, QStringLiteral("FFFFFFFFFFFFFFFF"), str::CloudInvalidId, true, 1},
      {"malformed ID never sent", {}, QStringLiteral("0011\",\"x\":\"1"), str::CloudInvalidId, true, 1},
      {"silent panel", silent, QStringLiteral("00112233aabbccdd"), QString(), true, 0},
      {"unreadable reply", badChunk, QStringLiteral("00112233aabbccdd"), str::CommErrors, true, 0},
      {"MUST_DISCONNECT", must, QStringLiteral("00112233aabbccdd"), str::CloudDisconnected, false, 0},
      {"refused", refuse, QStringLiteral("00112233aabbccdd"), str::CloudRefused, false, 0},
  };
  for (const auto& c : cases) {
    if (!link.FConnected) {
      relay.setScript({});
      cloudId = QStringLiteral("00112233AABBCCDD");
      link.Connect();
      ASSERT_TRUE(link.FConnected) << c.name;
    }
    relay.setScript(c.script);
    cloudId = c.id;
    boxes.clear();
    customersShown = 0;
    const int requestsBefore = int(relay.requests().size());
    QByteArray got;
    EXPECT_EQ(getAndSend(link, got), TransferResult::Failed) << c.name;
    if (c.box.isEmpty()) {
      EXPECT_EQ(boxes.count(), 0) << c.name;
    } else {
      ASSERT_EQ(boxes.count(), 1) << c.name;
      EXPECT_EQ(boxes.shown()[0].text, c.box) << c.name;
    }
    EXPECT_EQ(link.FConnected, c.staysConnected) << c.name;
    EXPECT_EQ(customersShown, c.customersPage) << c.name;
    if (QByteArray(c.name).startsWith("malformed")) {
      EXPECT_EQ(relay.requests().size(), requestsBefore);
    }
  }
}

TEST_F(CloudTest, MustDisconnectIsIgnoredDuringTheLogin) {
  CloudRelaySim::Script s;
  s.mustDisconnect = true;
  relay.setScript(s);
  link.Connect();  // the login's polls see MUST_DISCONNECT and go on until they run out
  EXPECT_FALSE(link.FConnected);
  for (const auto& b : boxes.shown()) EXPECT_NE(b.text, str::CloudDisconnected);
}
