// The TCP client, the dynamic-IP server and the cloud relay against their
// peers: connect, log in, a multi-block Get and a Send, silence, a peer that
// goes away, abort.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <limits>
#include <random>
#include <utility>

#include "CloudRelaySim.h"
#include "MediaFixture.h"
#include "PanelSimulator.h"
#include "SimCallIn.h"
#include "SimChannel.h"
#include "SimFlood.h"
#include "link/PublicAddress.h"
#include "link/CloudTransport.h"
#include "link/MemoryTransport.h"
#include "link/NetworkMedia.h"
#include "link/ServerTransport.h"
#include "link/TcpClientTransport.h"
#include "link/TransferRunner.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsLink.h"
#include "platform/strings/StringsMedia.h"
#include "support/TestSupport.h"
#include "support/TestMedia.h"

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

// One step alone: the write of getAndSend, or its first read.
TransferResult writeOrRead(Link& link, bool write) {
  TransferRunner run(link, nullptr);
  run.setFinalDelay(0);
  if (write)
    run.add(TransferStep::writeMemory(0x2000, QByteArray::fromHex("A1A2A3"), 10, QStringLiteral("w")));
  else
    run.add(TransferStep::readMemory(0x1500, 70, 20, QStringLiteral("r"), [](const QByteArray&) { return true; }));
  return run.run();
}

// A panel that answers the login with "call back" hangs up; nothing calls
// back on a network, so the attempt ends off line like any that failed,
// without a box. With call-back off again the next attempt connects.
void expectCallBackLoginEndsTheAttempt(Link& link, PanelSimulator& sim, const Transport& medium,
                                       const ScriptedMessages& boxes) {
  Identity id = sim.identity();
  id.callbackEnabled = true;
  sim.setIdentity(id);
  QSignalSpy line(&link, &Link::lineStatusChanged);
  QSignalSpy balloon(&link, &Link::balloon);
  link.Connect();
  EXPECT_FALSE(link.connected());
  EXPECT_FALSE(medium.isOpen());
  EXPECT_FALSE(link.busy());
  ASSERT_FALSE(line.isEmpty());
  EXPECT_FALSE(line.last()[0].toBool());
  EXPECT_EQ(line.last()[1].toString(), str::PanelDisconnected);
  EXPECT_FALSE(balloon.isEmpty());  // the panel's own word: it will call back
  for (const auto& args : balloon) EXPECT_NE(args[1].toString(), str::GprsConnectedText);
  EXPECT_EQ(boxes.count(), 0);

  id.callbackEnabled = false;
  sim.setIdentity(id);
  link.Connect();
  EXPECT_TRUE(link.connected());
  EXPECT_EQ(link.replyMode(), rmFrame);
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
    link.setMedium(test::mediumOf(Medium::Tcp));
  }
  std::unique_ptr<SimThread> thread;
  TcpClientTransport tcp;
};

}  // namespace

TEST_F(TcpClientTest, ConnectsReadsWritesAndDisconnects) {
  link.Connect();
  ASSERT_TRUE(link.connected()) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  QByteArray got;
  EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
  EXPECT_EQ(got, ramp(0, 140));
  EXPECT_EQ(sim.memory(0x2000, 3), QByteArray::fromHex("A1A2A3"));
  EXPECT_EQ(link.errorTotal(), 0);
  link.DisconnectClick();
  EXPECT_FALSE(link.connected());
  EXPECT_FALSE(tcp.isOpen());
  EXPECT_TRUE(spinUntil([&] { return !sim.log().isEmpty() && sim.log().last().command == 0x5F; }, 5000));
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(TcpClientTest, SilenceGivesFiveTriesThenOneBox) {
  link.Connect();
  ASSERT_TRUE(link.connected());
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
  EXPECT_TRUE(link.connected());  // the connection stays
}

TEST_F(TcpClientTest, PeerGoneAndAbortEndTheLinkWithoutABox) {
  link.Connect();
  ASSERT_TRUE(link.connected());
  Faults late;
  late.lateAll = true;
  late.lateMs = 3000;
  sim.setFaults(late);
  // The operator aborts while an answer is awaited: the link ends.
  QByteArray got;
  {
    DoWhen abort([this] { return link.waiting(); }, [this] { link.Abort(); });
    EXPECT_EQ(getAndSend(link, got), TransferResult::Failed);
    EXPECT_TRUE(abort.done());
  }
  EXPECT_FALSE(link.connected());

  sim.setFaults({});
  link.Connect();
  ASSERT_TRUE(link.connected());
  sim.setFaults(late);
  {
    // The communicator goes away while an answer is awaited.
    DoWhen gone([this] { return link.waiting(); }, [this] { thread.reset(); });
    EXPECT_EQ(getAndSend(link, got), TransferResult::Failed);
    EXPECT_TRUE(gone.done());
  }
  EXPECT_FALSE(link.connected());
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(TcpClientTest, ALoginAnsweredWithACallBackEndsTheAttemptOffLine) {
  expectCallBackLoginEndsTheAttempt(link, sim, tcp, boxes);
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
    EXPECT_FALSE(link.connected()) << c.host;
    ASSERT_EQ(boxes.count(), 1) << c.host;
    EXPECT_EQ(boxes.shown()[0].text, c.box);
    EXPECT_FALSE(link.busy());
  }
}

// A communicator of our own, to split answers, leave stale input behind and
// answer with or without a line end. Each answer's second segment goes out
// only once the program has taken the first, so the answer always arrives
// in two pieces, whatever the machine's load.
TEST_F(MediaTest, TcpAnswerSplitOverSegmentsIsTakenWholeAndStaleInputIsDropped) {
  for (const bool lineEnd : {true, false}) {
    SCOPED_TRACE(lineEnd ? "answer ends with CR LF" : "answer without a line end");
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QTcpSocket* peer = nullptr;
    QByteArray rest;  // the answer's second segment, not yet sent
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
      peer = server.nextPendingConnection();
      QObject::connect(peer, &QTcpSocket::readyRead, [&, lineEnd] {
        const QByteArray request = peer->readAll();
        QByteArray answer;
        for (const Transmission& t : sim.receiveFrame(request.trimmed())) answer += t.bytes;
        if (lineEnd) answer += "\r\n";
        peer->write(answer.left(5));
        rest = answer.mid(5);
      });
      // Half a line left over from an earlier answer, before any request.
      peer->write("(DEAD");
    });
    TcpClientTransport tcp;
    qsizetype arrived = 0;
    QObject::connect(&tcp, &Transport::bytesArrived, [&](const QByteArray& bytes) {
      arrived += bytes.size();
      if (!rest.isEmpty()) peer->write(std::exchange(rest, {}));
    });
    tcp.setTarget(QStringLiteral("127.0.0.1"), server.serverPort());
    link.setTransport(&tcp);
    link.setMedium(test::mediumOf(Medium::Tcp));
    ASSERT_TRUE(tcp.open());
    ASSERT_TRUE(spinUntil([&] { return arrived >= 5; }));  // the stale bytes are in
    QByteArray got;
    TransferRunner run(link, nullptr);
    run.setFinalDelay(0);
    for (quint16 address : {quint16(0x1500), quint16(0x1546)})
      run.add(TransferStep::readMemory(address, 70, 20, QStringLiteral("r"), [&got](const QByteArray& b) {
        got += b;
        return true;
      }));
    EXPECT_EQ(run.run(), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 140));
    EXPECT_EQ(link.errorTotal(), 0);
    link.setTransport(nullptr);
  }
}

// ---------------------------------------------------------------- dynamic IP

class ServerTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    link.setTransport(&server);
    link.setMedium(&tcpMedium);
    // As the communication page does: every start listens afresh.
    tcpMedium.setOpening([this] {
      if (!server.listen(0)) return false;
      callIn.callIn(QHostAddress::LocalHost, server.serverPort());
      return spinUntil([this] { return server.hasPeer(); });
    });
  }
  TcpMedium tcpMedium;
  ServerTransport server;
  SimCallIn callIn{sim};
};

TEST_F(ServerTest, CommunicatorCallsInAndCarriesTheTransfers) {
  link.Connect();
  ASSERT_TRUE(link.connected()) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  EXPECT_FALSE(server.isListening());  // one peer: listening stopped on accept
  QByteArray got;
  EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
  EXPECT_EQ(got, ramp(0, 140));
  link.DisconnectClick();
  EXPECT_FALSE(link.connected());
  EXPECT_FALSE(server.hasPeer());
  EXPECT_EQ(boxes.count(), 0);
}

// Waking the communicator costs an SMS or a call: neither an abort nor a
// command the panel did not take ends its connection, and the next
// transfer runs on it.
TEST_F(ServerTest, AnAbortOrAnUntakenCommandKeepsTheCommunicatorConnected) {
  link.Connect();
  ASSERT_TRUE(link.connected());
  for (const bool write : {true, false}) {
    SCOPED_TRACE(write ? "abort during a write" : "abort during a read");
    Faults late;
    late.lateAll = true;
    late.lateMs = 3000;
    sim.setFaults(late);
    {
      DoWhen abort([this] { return link.waiting(); }, [this] { link.Abort(); });
      EXPECT_EQ(writeOrRead(link, write), TransferResult::Failed);
      EXPECT_TRUE(abort.done());
    }
    EXPECT_TRUE(link.connected());
    EXPECT_TRUE(server.hasPeer());
    sim.setFaults({});
    QByteArray got;
    EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 140));
  }
  {
    SCOPED_TRACE("a command answered without the acknowledge");
    Faults corrupt;
    corrupt.corruptAll = true;
    sim.setFaults(corrupt);
    const int logBefore = int(sim.log().size()), errorsBefore = link.errorTotal();
    EXPECT_EQ(writeOrRead(link, true), TransferResult::Failed);
    EXPECT_EQ(sim.log().size() - logBefore, 1);  // written once
    EXPECT_EQ(link.errorTotal(), errorsBefore + 1);
    EXPECT_TRUE(link.connected());
    sim.setFaults({});
    EXPECT_EQ(writeOrRead(link, true), TransferResult::Completed);
  }
  for (const auto& entry : sim.log()) EXPECT_NE(entry.command, 0x5F);  // never a goodbye
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ServerTest, ALoginAnsweredWithACallBackEndsTheAttemptOffLine) {
  expectCallBackLoginEndsTheAttempt(link, sim, server, boxes);
}

TEST_F(ServerTest, ListeningAgainOrClosingLetsAnEarlierCommunicatorGoCleanly) {
  // Closing aborts the peer, whose disconnection handler runs at once: the
  // server lets go of it first, reports no lost connection and never
  // touches a cleared peer (Qt warns of a null receiver otherwise).
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
    if (type != QtDebugMsg && type != QtInfoMsg) warnings << m;
  });
  int lost = 0;
  QObject::connect(&server, &Transport::connectionLost, [&lost] { ++lost; });
  for (const bool listenAgain : {true, false}) {
    SCOPED_TRACE(listenAgain ? "listen again" : "close");
    ASSERT_TRUE(server.listen(0));
    callIn.callIn(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(spinUntil([this] { return server.hasPeer(); }));
    if (listenAgain)
      ASSERT_TRUE(server.listen(0));  // a new wait for the communicator
    else
      server.close();
    EXPECT_FALSE(server.hasPeer());
    EXPECT_EQ(server.isListening(), listenAgain);
    EXPECT_TRUE(spinUntil([this] { return !callIn.isConnected(); }, 5000));
  }
  qInstallMessageHandler(previous);
  EXPECT_EQ(lost, 0);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QStringLiteral("; ")).toStdString();
}

TEST_F(ServerTest, ASilentCommunicatorEndsTheLoginAfterNinetyAndFourTimesTwentySeconds) {
  auto manual = std::make_unique<ManualClock>();
  ManualClock* clock = manual.get();
  link.setClock(std::move(manual));
  Faults f;
  f.dropAll = true;
  sim.setFaults(f);
  QList<qint64> boxAt;
  const MessageHandler previous = setMessageHandler([&](const MessageRequest& r) {
    boxAt << clock->nowMs();
    EXPECT_EQ(r.text, str::CommErrors);
    return int(mb::IdOk);
  });
  link.Connect();
  setMessageHandler(previous);
  EXPECT_FALSE(link.connected());
  // The login request written once and read again four times, then the goodbye.
  EXPECT_EQ(boxAt, QList<qint64>{90000 + 4 * 20000});
  EXPECT_TRUE(spinUntil([&] { return !sim.log().isEmpty() && sim.log().last().command == 0x5F; }, 5000));
  EXPECT_EQ(sim.log().size(), 2);
  EXPECT_FALSE(server.hasPeer());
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
    link.setMedium(test::mediumOf(Medium::Tcp));
  }
  MemoryTransport medium;
};

TEST_F(ServerLineTest, SilenceFailsACommandAtOnceAndAReadAfterFiveReadsThenEndsTheLink) {
  const struct {
    const char* name;
    bool write;
    int written;  // frames the communicator got, the goodbye included
    int errors;
    int boxes;
    bool staysConnected;
  } cases[] = {
      {"command: written once, one error, nothing more", true, 1, 1, 0, true},
      {"read: written once and read five times, then the box and the goodbye", false, 2, 5, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim.setFaults({});
    boxes.clear();
    link.Connect();
    ASSERT_TRUE(link.connected());
    Faults f;
    f.dropAll = true;
    sim.setFaults(f);
    const int before = int(sim.log().size());
    EXPECT_EQ(writeOrRead(link, c.write), TransferResult::Failed);
    EXPECT_EQ(sim.log().size() - before, c.written);
    EXPECT_EQ(link.errorTotal(), c.errors);
    ASSERT_EQ(boxes.count(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes.shown()[0].text, str::CommErrors);
      EXPECT_EQ(sim.log().last().command, 0x5F);
    }
    EXPECT_EQ(link.connected(), c.staysConnected);
    if (link.connected()) link.DisconnectClick();
  }
}

TEST_F(ServerTest, CommunicatorHangingUpEndsQuietly) {
  link.Connect();
  ASSERT_TRUE(link.connected());
  Faults late;
  late.lateAll = true;
  late.lateMs = 5000;
  sim.setFaults(late);
  // The communicator hangs up while an answer is awaited.
  DoWhen hangUp([this] { return link.waiting(); }, [this] { callIn.hangUp(); });
  QByteArray got;
  EXPECT_EQ(getAndSend(link, got), TransferResult::Failed);
  EXPECT_TRUE(hangUp.done());
  EXPECT_FALSE(link.connected());
  EXPECT_EQ(boxes.count(), 0);
}

// A peer that sends without ever ending its line: every medium cuts it off
// (the flood would otherwise be kept whole) and ends the connection as it
// ends it for its usual faults.
TEST_F(MediaTest, AFloodWithoutALineEndIsCutOff) {
  static constexpr qint64 kFlood = 256LL * 1024 * 1024;
  struct Flood {
    QPointer<QTcpSocket> socket;
    std::shared_ptr<const qint64> left;
  };
  QList<Flood> floods;
  QTcpServer flooder;
  QByteArray head;
  ASSERT_TRUE(flooder.listen(QHostAddress::LocalHost));
  QObject::connect(&flooder, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* s = flooder.nextPendingConnection()) {
      QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      // A web server answers once the request is in.
      if (head.isEmpty())
        floods << Flood{s, floodSocket(s, kFlood)};
      else
        QObject::connect(s, &QTcpSocket::readyRead, s, [&floods, &head, s] {
          if (s->property("flooding").toBool()) return;
          s->setProperty("flooding", true);
          floods << Flood{s, floodSocket(s, kFlood, head)};
        });
    }
  });
  // Every flood ended by the program's side, far from its end.
  const auto cutOff = [&floods] {
    if (floods.isEmpty()) return false;
    for (const Flood& f : floods)
      if (*f.left == 0 || (f.socket && f.socket->state() == QAbstractSocket::ConnectedState)) return false;
    return true;
  };

  {
    SCOPED_TRACE("TCP client: the link ends quietly, as when the communicator goes away");
    TcpClientTransport tcp;
    tcp.setTarget(QStringLiteral("127.0.0.1"), flooder.serverPort());
    link.setTransport(&tcp);
    link.setMedium(test::mediumOf(Medium::Tcp));
    link.Connect();
    EXPECT_FALSE(link.connected());
    EXPECT_FALSE(tcp.isOpen());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(spinUntil(cutOff, 5000));
    link.setTransport(nullptr);
  }
  {
    SCOPED_TRACE("dynamic IP: the communicator's connection ends quietly");
    floods.clear();
    ServerTransport server;
    QTcpSocket communicator;
    link.setTransport(&server);
    TcpMedium tcpMedium;
    link.setMedium(&tcpMedium);
    tcpMedium.setOpening([&] {
      if (!server.listen(0)) return false;
      QObject::connect(&communicator, &QTcpSocket::connected,
                       [&] { floods << Flood{&communicator, floodSocket(&communicator, kFlood)}; });
      communicator.connectToHost(QHostAddress::LocalHost, server.serverPort());
      // The flood may end the connection before anything is asked of it.
      spinUntil([&] { return server.hasPeer() || cutOff(); });
      return server.hasPeer();
    });
    link.Connect();
    EXPECT_FALSE(link.connected());
    EXPECT_FALSE(server.hasPeer());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(spinUntil(cutOff, 5000));
    link.setMedium(test::mediumOf(Medium::Tcp));
    link.setTransport(nullptr);
  }
  head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000000\r\n";
  {
    SCOPED_TRACE("cloud relay: a reply that never ends is an unreadable reply");
    floods.clear();
    CloudTransport cloud;
    CloudSettings s;
    s.port = flooder.serverPort();
    cloud.setSettings(s);
    cloud.setTiming(60000, 50, 2);
    cloud.setCloudId([] { return QStringLiteral("00112233aabbccdd"); });
    link.setTransport(&cloud);
    link.setMedium(test::mediumOf(Medium::Cloud));
    link.Connect();
    EXPECT_FALSE(link.connected());
    ASSERT_GE(boxes.count(), 1);
    for (const auto& b : boxes.shown()) EXPECT_EQ(b.text, str::CommErrors);
    EXPECT_TRUE(spinUntil(cutOff, 5000));
    link.setTransport(nullptr);
  }
  {
    SCOPED_TRACE("public address: the service's request failed");
    floods.clear();
    EXPECT_FALSE(HttpGet(QStringLiteral("http://127.0.0.1:%1/ip").arg(flooder.serverPort()), 60000));
    EXPECT_TRUE(spinUntil(cutOff, 5000));
  }
}

// A peer that sends short lines, each ended, and never a frame: what the
// link takes in while a reply is awaited is bounded as a whole, and the
// connection ends as it does when the peer goes away.
TEST_F(MediaTest, AFloodOfShortLinesEndsTheConnectionQuietly) {
  QList<QPointer<QTcpSocket>> floods;
  const auto flood = [&floods](QTcpSocket* s) {
    floods << s;
    floodSocket(s, kEndlessFlood, {}, '0', 1000);
  };
  // Every flood ended by the program's side.
  const auto cutOff = [&floods] {
    if (floods.isEmpty()) return false;
    for (const auto& s : floods)
      if (s && s->state() == QAbstractSocket::ConnectedState) return false;
    return true;
  };
  const auto endedQuietly = [&](const Transport& medium) {
    EXPECT_FALSE(link.connected());
    EXPECT_FALSE(medium.isOpen());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(shellRec.statusTexts.contains(str::PanelDisconnected));
    EXPECT_LE(link.reply().size(), MaxReplyBytes);
    EXPECT_TRUE(spinUntil(cutOff, 5000));
  };
  QTcpServer flooder;
  ASSERT_TRUE(flooder.listen(QHostAddress::LocalHost));
  QObject::connect(&flooder, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* s = flooder.nextPendingConnection()) {
      QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      flood(s);
    }
  });

  {
    SCOPED_TRACE("TCP client");
    TcpClientTransport tcp;
    tcp.setTarget(QStringLiteral("127.0.0.1"), flooder.serverPort());
    link.setTransport(&tcp);
    link.setMedium(test::mediumOf(Medium::Tcp));
    link.Connect();
    endedQuietly(tcp);
    link.setTransport(nullptr);
  }
  {
    SCOPED_TRACE("dynamic IP");
    floods.clear();
    shellRec.statusTexts.clear();
    ServerTransport server;
    QTcpSocket communicator;
    QObject::connect(&communicator, &QTcpSocket::connected, [&] { flood(&communicator); });
    link.setTransport(&server);
    TcpMedium tcpMedium;
    link.setMedium(&tcpMedium);
    tcpMedium.setOpening([&] {
      if (!server.listen(0)) return false;
      communicator.connectToHost(QHostAddress::LocalHost, server.serverPort());
      return spinUntil([&] { return server.hasPeer(); });
    });
    link.Connect();
    endedQuietly(server);
    link.setMedium(test::mediumOf(Medium::Tcp));
    link.setTransport(nullptr);
  }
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
    link.setMedium(test::mediumOf(Medium::Cloud));
  }
  CloudRelaySim relay{sim};
  CloudTransport cloudLink;
  QString cloudId = QStringLiteral("00112233AABBCCDD");
};

TEST_F(CloudTest, ConnectsThroughTheRelayAndCarriesTheTransfers) {
  link.Connect();
  ASSERT_TRUE(link.connected()) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  // The ID typed in capitals goes out lower-cased; the login runs twice.
  EXPECT_TRUE(relay.jsonTexts().first().startsWith(R"j({"serial_number": "00112233aabbccdd","user": "dummy","data": "(50)j"));
  EXPECT_EQ(relay.requests().count(relay.requests().first()), 2);
  QByteArray got;
  EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
  EXPECT_EQ(got, ramp(0, 140));
  EXPECT_EQ(sim.memory(0x2000, 3), QByteArray::fromHex("A1A2A3"));
  link.DisconnectClick();
  EXPECT_FALSE(link.connected());
  EXPECT_TRUE(spinUntil([&] { return relay.jsonTexts().last().contains("(5F5F5F)"); }, 5000));
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CloudTest, RelayVerdictsEndTheExchangeAsTheyShould) {
  link.Connect();
  ASSERT_TRUE(link.connected());
  struct Case {
    const char* name;
    CloudRelaySim::Script script;
    QString id;
    QString box;
    bool staysConnected;
    int customersPage;
  };
  CloudRelaySim::Script must, silent, badChunk;
  must.mustDisconnect = true;
  silent.silent = true;
  badChunk.badChunkSize = true;
  const Case cases[] = {
      {"unknown ID", {}, QStringLiteral("FFFFFFFFFFFFFFFF"), str::CloudInvalidId, true, 1},
      {"malformed ID never sent", {}, QStringLiteral("0011\",\"x\":\"1"), str::CloudInvalidId, true, 1},
      {"silent panel", silent, QStringLiteral("00112233aabbccdd"), QString(), true, 0},
      {"unreadable reply", badChunk, QStringLiteral("00112233aabbccdd"), str::CommErrors, true, 0},
      {"MUST_DISCONNECT", must, QStringLiteral("00112233aabbccdd"), str::CloudDisconnected, false, 0},
  };
  for (const auto& c : cases) {
    if (!link.connected()) {
      relay.setScript({});
      cloudId = QStringLiteral("00112233AABBCCDD");
      link.Connect();
      ASSERT_TRUE(link.connected()) << c.name;
    }
    relay.setScript(c.script);
    cloudId = c.id;
    boxes.clear();
    shellRec.customersPageShown = 0;
    const int requestsBefore = int(relay.requests().size());
    QByteArray got;
    EXPECT_EQ(getAndSend(link, got), TransferResult::Failed) << c.name;
    if (c.box.isEmpty()) {
      EXPECT_EQ(boxes.count(), 0) << c.name;
    } else {
      ASSERT_EQ(boxes.count(), 1) << c.name;
      EXPECT_EQ(boxes.shown()[0].text, c.box) << c.name;
    }
    EXPECT_EQ(link.connected(), c.staysConnected) << c.name;
    EXPECT_EQ(shellRec.customersPageShown, c.customersPage) << c.name;
    if (QByteArray(c.name).startsWith("malformed")) {
      EXPECT_EQ(relay.requests().size(), requestsBefore);
    }
  }
}

// The relay's refusal ends a read; a command's exchange polls on past it
// and takes the acknowledge when it comes.
TEST_F(CloudTest, TheRefusalEndsAReadButNotACommand) {
  struct Case {
    const char* name;
    bool everyReply;  // else only the frame request's reply, the frame still passed on
    bool write;
    TransferResult result;
    bool refusedBox;
    bool staysConnected;
  };
  const Case cases[] = {
      {"read, every reply refused", true, false, TransferResult::Failed, true, false},
      {"read, the request refused", false, false, TransferResult::Failed, true, false},
      {"command, every reply refused: the polls run out", true, true, TransferResult::Failed, false, true},
      {"command, the request refused: acknowledged", false, true, TransferResult::Completed, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    relay.setScript({});
    if (!link.connected()) link.Connect();
    ASSERT_TRUE(link.connected());
    sim.setMemory(0x2000, QByteArray(3, '\0'));
    CloudRelaySim::Script refuse;
    refuse.refuse = c.everyReply;
    refuse.refuseFrameRequests = !c.everyReply;
    relay.setScript(refuse);
    boxes.clear();
    EXPECT_EQ(writeOrRead(link, c.write), c.result);
    ASSERT_EQ(boxes.count(), c.refusedBox ? 1 : 0);
    if (c.refusedBox) {
      EXPECT_EQ(boxes.shown()[0].text, str::CloudRefused);
    }
    EXPECT_EQ(link.connected(), c.staysConnected);
    if (c.result == TransferResult::Completed) {
      EXPECT_EQ(sim.memory(0x2000, 3), QByteArray::fromHex("A1A2A3"));
    }
  }
}

// Every relay call is a connection of its own: after an answer that never
// came, the next request goes out after a few polls for it, with no read to
// bring the link back in step (which would cost a whole relay exchange).
TEST_F(CloudTest, AGivenUpAnswerNeedsNoResynchronisation) {
  link.Connect();
  ASSERT_TRUE(link.connected());
  const struct {
    const char* name;
    CloudRelaySim::Script script;
  } failures[] = {
      {"no answer", [] {
         CloudRelaySim::Script s;
         s.silent = true;
         return s;
       }()},
      {"an answer without a frame", [] {
         CloudRelaySim::Script s;
         s.dataWithoutFrame = true;
         return s;
       }()},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    relay.setScript(f.script);
    boxes.clear();
    EXPECT_EQ(writeOrRead(link, false), TransferResult::Failed);
    EXPECT_FALSE(link.outOfStep());
    relay.setScript({});
    const int jsonBefore = int(relay.jsonTexts().size());
    QByteArray got;
    EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 140));
    QList<QByteArray> frames;
    for (qsizetype i = jsonBefore; i < relay.jsonTexts().size(); ++i)
      if (relay.jsonTexts()[i].contains("\"data\"")) frames << relay.jsonTexts()[i];
    ASSERT_EQ(frames.size(), 3);  // the write and the two reads, nothing before them
    EXPECT_TRUE(frames[0].contains("(67"));
    EXPECT_EQ(boxes.count(), 0);
  }
}

namespace {

// One memory read of 70 bytes at address; its bytes in got.
TransferResult readBlock(Link& link, quint16 address, QByteArray& got) {
  got.clear();
  TransferRunner run(link, nullptr);
  run.setFinalDelay(0);
  run.add(TransferStep::readMemory(address, 70, 20, QStringLiteral("r"), [&got](const QByteArray& b) {
    got = b;
    return true;
  }));
  return run.run();
}

// The frame text of that read, as the relay sees it in a frame request.
QByteArray readFrameText(quint16 address) {
  QByteArray body;
  body.append(char(cmd::ReadMemory)).append(char(address >> 8)).append(char(address & 0xFF)).append(char(70));
  return JoinLines(BuildFrame(body));
}

}  // namespace

// A relay that keeps the panel's answer until it is polled for: the answer
// of a read given up would ride on the next read's poll, same length, and be
// taken for its block. What the relay still holds is taken and dropped
// before the next request, also when it comes only a few polls later.
TEST_F(CloudTest, AnAnswerTheRelayKeptAfterAGivenUpReadIsDroppedBeforeTheNextRequest) {
  link.Connect();
  ASSERT_TRUE(link.connected());
  struct Case {
    const char* name;
    int latePolls;  // the given-up read's answer is ready from this poll on
    bool abort;     // the operator aborts after the read's second poll
  };
  // The read polls ten times before it gives up.
  const Case cases[] = {
      {"given up, ready at the next poll", 11, false},
      {"given up, ready at the third poll after", 13, false},
      {"aborted while polling, ready at the next poll", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloudRelaySim::Script keep;
    keep.keepAnswers = true;
    keep.lateFrames = {readFrameText(0x1546)};
    keep.latePolls = c.latePolls;
    relay.setScript(keep);
    boxes.clear();
    const int errorsBefore = link.errorTotal();
    QTimer abortAt;
    const int pollsBefore = relay.polls();
    QObject::connect(&abortAt, &QTimer::timeout, [&] {
      if (relay.polls() >= pollsBefore + 2) {
        abortAt.stop();
        link.Abort();
      }
    });
    if (c.abort) abortAt.start(1);
    QByteArray got;
    EXPECT_EQ(readBlock(link, 0x1546, got), TransferResult::Failed);
    ASSERT_EQ(relay.heldAnswers(), 1);  // kept, ready or not
    EXPECT_TRUE(cloudLink.owesAnswers(cloudId));

    // The next read gets its own block, and so does everything after it.
    EXPECT_EQ(readBlock(link, 0x1500, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 70));
    sim.setMemory(0x2000, QByteArray(3, '\0'));
    EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 140));
    EXPECT_EQ(sim.memory(0x2000, 3), QByteArray::fromHex("A1A2A3"));
    EXPECT_EQ(relay.heldAnswers(), 0);
    EXPECT_FALSE(cloudLink.owesAnswers(cloudId));
    EXPECT_EQ(link.errorTotal(), errorsBefore);  // an answer given up counts nothing
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(link.connected());
  }
}

// The relay's first login answer comes only after the login gave it up
// (0.5, 3.5 or 10 s later), kept or dropped by the relay. The second login
// may take it (the same answer as its own, and it decides); its own answer,
// still owed, is then dropped by the first read, never taken for a block.
TEST_F(CloudTest, AGivenUpFirstLoginShiftsNothing) {
  constexpr int kPolls = 40;
  cloudLink.setTiming(2000, 5, kPolls);
  struct Case {
    const char* name;
    bool keep;
    int lateBy;  // polls after the login gave up
  };
  const Case cases[] = {{"kept, 0.5 s", true, 1},     {"kept, 3.5 s", true, 7},     {"kept, 10 s", true, 20},
                        {"dropped, 0.5 s", false, 1}, {"dropped, 3.5 s", false, 7}, {"dropped, 10 s", false, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloudRelaySim::Script script;
    script.keepAnswers = c.keep;
    script.lateFrames = {"(50"};
    script.latePolls = kPolls + c.lateBy;
    relay.setScript(script);
    boxes.clear();
    link.Connect();
    ASSERT_TRUE(link.connected());
    QByteArray got;
    EXPECT_EQ(readBlock(link, 0x1500, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 70));
    EXPECT_EQ(relay.heldAnswers(), 0);
    EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 140));
    EXPECT_EQ(link.errorTotal(), 0);
    EXPECT_EQ(boxes.count(), 0);
    link.DisconnectClick();
  }
}

// A relay that keeps nothing: after a read given up, the next read goes
// after one resync read (a length of its own), and nothing is owed after it.
TEST_F(CloudTest, AfterAGivenUpReadOneResyncReadGoesFirstAndNoMore) {
  link.Connect();
  ASSERT_TRUE(link.connected());
  CloudRelaySim::Script silent;
  silent.silent = true;
  relay.setScript(silent);
  QByteArray got;
  EXPECT_EQ(readBlock(link, 0x1546, got), TransferResult::Failed);
  relay.setScript({});
  const qsizetype from = relay.jsonTexts().size();
  EXPECT_EQ(readBlock(link, 0x1500, got), TransferResult::Completed);
  EXPECT_EQ(got, ramp(0, 70));
  QList<QByteArray> frames;
  for (qsizetype i = from; i < relay.jsonTexts().size(); ++i)
    if (relay.jsonTexts()[i].contains("\"data\"")) frames << relay.jsonTexts()[i];
  ASSERT_EQ(frames.size(), 2);
  EXPECT_TRUE(frames[0].contains(JoinLines(BuildFrame(QByteArray::fromHex("6600001D")))));  // 29 bytes at 0
  EXPECT_TRUE(frames[1].contains(readFrameText(0x1500)));
  EXPECT_FALSE(cloudLink.owesAnswers(cloudId));
  // Nothing is owed now: the next request goes straight out.
  const qsizetype next = relay.jsonTexts().size();
  EXPECT_EQ(readBlock(link, 0x1546, got), TransferResult::Completed);
  EXPECT_EQ(got, ramp(0x46, 70));
  EXPECT_TRUE(relay.jsonTexts()[next].contains(readFrameText(0x1546)));
  EXPECT_EQ(boxes.count(), 0);
}

// The answer of a read given up comes after the next request went out:
// 0.5, 2.9, 3.5 or 10 s later at the relay's 500-ms polls, from a relay that
// keeps it until polled for or one that drops it at the next request. It is
// never taken for another read's: every later read gets its own block.
TEST_F(CloudTest, AnAnswerGivenUpNeverShiftsALaterRead) {
  constexpr int kPolls = 40;
  cloudLink.setTiming(2000, 5, kPolls);
  link.Connect();
  ASSERT_TRUE(link.connected());
  struct Case {
    const char* name;
    bool keep;
    int lateBy;  // polls after the read gave up
  };
  const Case cases[] = {
      {"kept, 0.5 s", true, 1},    {"kept, 2.9 s", true, 6},    {"kept, 3.5 s", true, 7},
      {"kept, 10 s", true, 20},    {"dropped, 0.5 s", false, 1}, {"dropped, 2.9 s", false, 6},
      {"dropped, 3.5 s", false, 7}, {"dropped, 10 s", false, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloudRelaySim::Script script;
    script.keepAnswers = c.keep;
    script.lateFrames = {readFrameText(0x1546)};
    script.latePolls = kPolls + c.lateBy;
    relay.setScript(script);
    boxes.clear();
    QByteArray got;
    EXPECT_EQ(readBlock(link, 0x1546, got), TransferResult::Failed);
    EXPECT_TRUE(cloudLink.owesAnswers(cloudId));

    EXPECT_EQ(readBlock(link, 0x1500, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 70));
    sim.setMemory(0x2000, QByteArray(3, '\0'));
    EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 140));
    EXPECT_EQ(sim.memory(0x2000, 3), QByteArray::fromHex("A1A2A3"));
    EXPECT_EQ(readBlock(link, 0x1546, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0x46, 70));
    EXPECT_EQ(relay.heldAnswers(), 0);
    EXPECT_FALSE(cloudLink.owesAnswers(cloudId));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(link.connected());
  }
}

// What a panel owes stays with it: the first customer's kept answer is
// still dropped after a second customer gave one up, and an answer given up
// before a disconnect is dropped in the next connection (whose login is
// its own resync: no answer given up can be as short).
TEST_F(CloudTest, AnAnswerGivenUpStaysOwedAcrossCustomersAndConnections) {
  constexpr int kPolls = 40;
  cloudLink.setTiming(2000, 5, kPolls);
  const QString first = cloudId, second = QStringLiteral("8899AABBCCDDEEFF");
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept" : "dropped");
    CloudRelaySim::Script script;
    script.keepAnswers = keep;
    script.knownIds << "8899aabbccddeeff";
    script.lateFrames = {readFrameText(0x1546), readFrameText(0x1580)};
    script.latePolls = kPolls + 3;
    relay.setScript(script);
    boxes.clear();
    QByteArray got;
    cloudId = first;
    link.Connect();
    ASSERT_TRUE(link.connected());
    EXPECT_EQ(readBlock(link, 0x1546, got), TransferResult::Failed);
    link.DisconnectClick();

    cloudId = second;
    link.Connect();
    ASSERT_TRUE(link.connected());
    EXPECT_EQ(readBlock(link, 0x1580, got), TransferResult::Failed);
    EXPECT_EQ(readBlock(link, 0x1500, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 70));
    EXPECT_FALSE(cloudLink.owesAnswers(second));
    EXPECT_TRUE(cloudLink.owesAnswers(first));
    link.DisconnectClick();

    cloudId = first;
    link.Connect();
    ASSERT_TRUE(link.connected());
    EXPECT_FALSE(cloudLink.owesAnswers(first));
    EXPECT_EQ(readBlock(link, 0x1546, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0x46, 70));
    sim.setMemory(0x2000, QByteArray(3, '\0'));
    EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 140));
    EXPECT_EQ(sim.memory(0x2000, 3), QByteArray::fromHex("A1A2A3"));
    EXPECT_EQ(relay.heldAnswers(), 0);
    EXPECT_EQ(boxes.count(), 0);
    link.DisconnectClick();
  }
}

// A check read that gets no answer (here held behind an answer that never
// comes) leaves nothing to place later answers by: the link is lost, said
// as on the dynamic-IP server (the communication-errors box, then off line
// with the goodbye), and the next connection starts in step.
TEST_F(CloudTest, ACheckReadWithoutItsAnswerLosesTheLinkWithTheBox) {
  link.Connect();
  ASSERT_TRUE(link.connected());
  CloudRelaySim::Script stuck;
  stuck.keepAnswers = true;
  stuck.lateFrames = {readFrameText(0x1546)};
  stuck.latePolls = 1000000;
  relay.setScript(stuck);
  QByteArray got;
  EXPECT_EQ(readBlock(link, 0x1546, got), TransferResult::Failed);
  EXPECT_TRUE(link.connected());
  EXPECT_EQ(boxes.count(), 0);
  shellRec.statusTexts.clear();
  const int errorsBefore = link.errorTotal();
  EXPECT_EQ(readBlock(link, 0x1500, got), TransferResult::Failed);
  EXPECT_FALSE(link.connected());
  EXPECT_FALSE(cloudLink.isOpen());
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::CommErrors);
  EXPECT_EQ(boxes.shown()[0].caption, str::CommErrorsCaption);
  EXPECT_EQ(link.errorTotal(), errorsBefore + 1);
  ASSERT_FALSE(shellRec.statusTexts.isEmpty());
  EXPECT_EQ(shellRec.statusTexts.last(), str::PanelDisconnected);
  EXPECT_TRUE(relay.jsonTexts().last().contains("(5F5F5F)"));
  EXPECT_TRUE(cloudLink.owesAnswers(cloudId));

  relay.setScript({});  // a frame request now drops what the relay held
  boxes.clear();
  link.Connect();
  ASSERT_TRUE(link.connected());
  EXPECT_EQ(readBlock(link, 0x1500, got), TransferResult::Completed);
  EXPECT_EQ(got, ramp(0, 70));
  EXPECT_EQ(boxes.count(), 0);
}

namespace {

// `length` bytes read at address; its bytes in got.
TransferResult readBytes(Link& link, quint16 address, int length, QByteArray& got) {
  got.clear();
  TransferRunner run(link, nullptr);
  run.setFinalDelay(0);
  run.add(TransferStep::readMemory(address, length, 20, QStringLiteral("r"), [&got](const QByteArray& b) {
    got = b;
    return true;
  }));
  return run.run();
}

// The frame text of a read of `length` bytes at address.
QByteArray readFrameText(quint16 address, int length) {
  QByteArray body;
  body.append(char(cmd::ReadMemory)).append(char(address >> 8)).append(char(address & 0xFF)).append(char(length));
  return JoinLines(BuildFrame(body));
}

// Reads that every run of the program makes below: the number that did not
// get their own bytes (failed, or another request's). The panel holds
// ramp(0, 256) from 0x1500 on.
int wrongReads(Link& link) {
  const struct {
    quint16 address;
    int length;
  } reads[] = {{0x1510, 16}, {0x1500, 70}, {0x1520, 16}, {0x1546, 70}, {0x1530, 16}, {0x1540, 29}};
  int wrong = 0;
  for (const auto& r : reads) {
    QByteArray got;
    if (readBytes(link, r.address, r.length, got) != TransferResult::Completed || got != ramp(r.address - 0x1500, r.length))
      ++wrong;
  }
  return wrong;
}

// What a Connect asked of the panel since `logFrom`, as many requests as the
// relay was asked for frames since `requestsBefore`: its logins, two and at
// most one more whatever went before, and between them at most one read
// that puts what was owed in order (after the first login, which the panel
// must have before it answers anything else).
void expectOnlyLogins(const PanelSimulator& sim, qsizetype logFrom, const CloudRelaySim& relay, int requestsBefore) {
  const int asked = relay.frameRequests() - requestsBefore;
  QList<std::uint8_t> commands;
  const QList<LogEntry> log = sim.log();
  for (qsizetype i = logFrom; i < log.size(); ++i)
    if (log[i].command != cmd::Disconnect) commands << log[i].command;
  ASSERT_GE(commands.size(), asked);
  ASSERT_GE(asked, 2);
  EXPECT_EQ(commands[0], cmd::Login);
  const auto first = commands.begin();
  const qsizetype logins = std::count(first, first + asked, cmd::Login);
  const qsizetype checks =
      std::count_if(first, first + asked, [](std::uint8_t c) { return c == cmd::ReadMemory || c == cmd::ReadPage; });
  EXPECT_GE(logins, 2);
  EXPECT_LE(logins, 3);
  EXPECT_LE(checks, 1);
  EXPECT_EQ(logins + checks, asked);
  EXPECT_EQ(commands[asked - 1], cmd::Login);
}

// One run of the program against the relay: a transport and a link of its
// own, nothing known of what an earlier run left at the relay.
struct ProgramRun {
  ProgramRun(quint16 port, int polls) {
    CloudSettings s;
    s.port = port;
    cloud.setSettings(s);
    cloud.setTiming(2000, 5, polls);
    cloud.setCloudId([] { return QStringLiteral("00112233AABBCCDD"); });
    useTestCustomer(link);
    useScaledClock(link);
    link.setTransport(&cloud);
    link.setMedium(test::mediumOf(Medium::Cloud));
  }
  ~ProgramRun() { link.setTransport(nullptr); }
  CloudTransport cloud;
  Link link;
};

}  // namespace

// Nothing owed and nothing stale: two logins, ten reads and the goodbye are
// thirteen frame requests at the relay, each answered at its first poll.
TEST_F(CloudTest, TheNormalPathSendsOnlyItsOwnRequests) {
  link.Connect();
  ASSERT_TRUE(link.connected());
  QByteArray got;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(readBytes(link, quint16(0x1500 + 16 * i), 16, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(16 * i, 16));
  }
  link.DisconnectClick();
  EXPECT_TRUE(spinUntil([&] { return relay.frameRequests() == 13; }, 5000));
  EXPECT_EQ(relay.frameRequests(), 13);
  EXPECT_EQ(relay.polls(), 12);
  EXPECT_TRUE(relay.jsonTexts().last().contains("(5F5F5F)"));
  EXPECT_EQ(boxes.count(), 0);
}

// The program closed after a request was given up, whose answer reached
// the relay a moment later, and started again: the relay hands the new run
// the stale answer at its first polls. No
// login takes it and no read after them is one behind; nothing extra is
// sent.
TEST_F(CloudTest, AnAnswerLeftAtTheRelayByAnEarlierRunIsNeverTaken) {
  constexpr int kPolls = 40;
  struct Case {
    const char* name;
    int readBytes;  // 0: the command of writeOrRead
  };
  const Case cases[] = {
      {"a read of 16 bytes", 16},
      {"a read of 70 bytes", 70},
      // As long as a refusal, but no login's letter: no login takes it.
      {"a command's acknowledge", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloudRelaySim::Script keep;
    keep.keepAnswers = true;
    keep.lateFrames = {c.readBytes ? readFrameText(0x1500, c.readBytes) : QByteArray("(67200003A1A2A3")};
    keep.latePolls = kPolls + 2;
    relay.setScript(keep);
    boxes.clear();
    {
      ProgramRun first(relay.port(), kPolls);
      first.link.Connect();
      ASSERT_TRUE(first.link.connected());
      QByteArray got;
      if (c.readBytes)
        EXPECT_EQ(readBytes(first.link, 0x1500, c.readBytes, got), TransferResult::Failed);
      else
        EXPECT_EQ(writeOrRead(first.link, true), TransferResult::Failed);
      first.link.DisconnectClick();
    }
    ASSERT_EQ(relay.heldAnswers(), 1);

    ProgramRun second(relay.port(), kPolls);
    const int requestsBefore = relay.frameRequests();
    second.link.Connect();
    ASSERT_TRUE(second.link.connected());
    EXPECT_EQ(wrongReads(second.link), 0);
    EXPECT_EQ(relay.frameRequests() - requestsBefore, 2 + 6);
    EXPECT_EQ(relay.heldAnswers(), 0);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(second.link.errorTotal(), 0);
    second.link.DisconnectClick();
  }
}

// A relay that hands an answer out twice: the check read's after a read
// given up, or a login's. The second one is not the next exchange's and is
// dropped by its length.
TEST_F(CloudTest, AnAnswerHandedOutTwiceIsTakenOnce) {
  constexpr int kPolls = 40;
  cloudLink.setTiming(2000, 5, kPolls);
  struct Case {
    const char* name;
    QList<QByteArray> twice;
    bool readGivenUp;  // a read of 70 bytes given up first: the check read goes
  };
  const Case cases[] = {
      {"the check read's", {"6600001D"}, true},
      {"the first login's", {"(50"}, false},
      {"both logins'", {"(50", "(50"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloudRelaySim::Script keep;
    keep.keepAnswers = true;
    keep.repeatFrames = c.twice;
    if (c.readGivenUp) {
      keep.lateFrames = {readFrameText(0x1546)};
      keep.latePolls = kPolls + 1;
    }
    relay.setScript(keep);
    boxes.clear();
    link.Connect();
    ASSERT_TRUE(link.connected());
    QByteArray got;
    if (c.readGivenUp) {
      EXPECT_EQ(readBlock(link, 0x1546, got), TransferResult::Failed);
    }
    const int errorsBefore = link.errorTotal();
    // As long as the read given up: the check read goes first.
    EXPECT_EQ(readBlock(link, 0x1500, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 70));
    EXPECT_EQ(wrongReads(link), 0);
    sim.setMemory(0x2000, QByteArray(3, '\0'));
    EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 140));
    EXPECT_EQ(sim.memory(0x2000, 3), QByteArray::fromHex("A1A2A3"));
    EXPECT_EQ(relay.heldAnswers(), 0);
    EXPECT_TRUE(relay.script().repeatFrames.isEmpty());
    EXPECT_EQ(link.errorTotal(), errorsBefore);
    EXPECT_EQ(boxes.count(), 0);
    link.DisconnectClick();
  }
}

namespace {

// A bus power supply on its own whose every answer carries the number of
// the frames it has answered, so that an answer to another request shows.
class StampedPowerSupply {
 public:
  explicit StampedPowerSupply(PanelSimulator& sim) {
    Identity id = sim.identity();
    id.forcedLetter = login::PowerSupply;
    sim.setIdentity(id);
    stamp(sim, cmd::ReadPowerSupplyStatus, 71, 1);
    stamp(sim, cmd::ReadPage, 70, 0);
    stamp(sim, cmd::ReadNextPart, 30, 0);
  }
  // One status poll of a power supply: the two parts of the status page and
  // its own status. False when a part failed or was not its own.
  bool poll(Link& link) {
    bool own = true;
    const auto check = [this, &own](int at) {
      return [this, &own, at](const QByteArray& b) {
        own = own && quint8(b.at(at)) == quint8(m_answered);
        return true;
      };
    };
    TransferRunner run(link, nullptr);
    run.setFinalDelay(0);
    run.add(TransferStep::readPage(page::Status, 70, 45, QStringLiteral("s"), check(0)));
    run.add(TransferStep::request(QByteArray(1, char(cmd::ReadNextPart)), 30, 90, QStringLiteral("s"), check(0),
                                  false, 2));
    run.add(TransferStep::request(QByteArray(1, char(cmd::ReadPowerSupplyStatus)), 71, 98, QStringLiteral("s"),
                                  check(1)));
    return run.run() == TransferResult::Completed && own;
  }

 private:
  void stamp(PanelSimulator& sim, std::uint8_t command, int length, int at) {
    sim.setHandler(command, [this, command, length, at](PanelSimulator&, const QByteArray&) {
      QByteArray answer(length, char(0x11));
      if (command == cmd::ReadPowerSupplyStatus) answer[0] = char(command);
      answer[at] = char(++m_answered);
      return std::optional<QByteArray>(answer);
    });
  }
  int m_answered = 0;
};

}  // namespace

// A bus power supply answers two check reads' lengths only. Its status read
// given up (the answer comes later) and the next page read aborted: both
// lengths are owed. Every later status poll still gets its own answers,
// without a box, from a relay that keeps them or drops them.
TEST_F(CloudTest, APowerSupplyWithBothLengthsOwedGetsItsOwnAnswers) {
  constexpr int kPolls = 40;
  cloudLink.setTiming(2000, 5, kPolls);
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept" : "dropped");
    PanelSimulator ps;
    useTestCodes(ps);
    StampedPowerSupply stamped(ps);
    CloudRelaySim psRelay(ps);
    ASSERT_TRUE(psRelay.listen(0));
    CloudSettings s;
    s.port = psRelay.port();
    cloudLink.setSettings(s);
    CloudRelaySim::Script script;
    script.keepAnswers = keep;
    script.lateFrames = {JoinLines(BuildFrame(QByteArray(1, char(cmd::ReadPowerSupplyStatus))))};
    script.latePolls = kPolls + 3;
    psRelay.setScript(script);
    boxes.clear();
    link.Connect();
    ASSERT_TRUE(link.connected());
    ASSERT_TRUE(link.powerSupplyOnly());

    EXPECT_FALSE(stamped.poll(link));  // its status read given up
    {
      // The next page read aborted as soon as it reached the relay.
      const QByteArray pageRead = JoinLines(BuildFrame(QByteArray::fromHex("5600")));
      psRelay.setLogSink([&](const QString& text) {
        if (text.contains(QString::fromLatin1(pageRead))) link.Abort();
      });
      EXPECT_FALSE(stamped.poll(link));
      psRelay.setLogSink({});
    }
    EXPECT_TRUE(cloudLink.owesAnswers(cloudId));

    const int errorsBefore = link.errorTotal();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(stamped.poll(link)) << "poll " << i;
    EXPECT_FALSE(cloudLink.owesAnswers(cloudId));
    EXPECT_EQ(link.errorTotal(), errorsBefore);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(link.connected());
    link.DisconnectClick();
  }
}

TEST_F(CloudTest, ALoginAnsweredWithACallBackEndsTheAttemptOffLineUnlessBypassed) {
  expectCallBackLoginEndsTheAttempt(link, sim, cloudLink, boxes);
  link.DisconnectClick();
  // With the bypass code the panel answers at once.
  Identity id = sim.identity();
  id.callbackEnabled = true;
  sim.setIdentity(id);
  sim.setCallbackCode(0x00C3);
  link.hooks().accessCodes = [] { return AccessCodes{QStringLiteral("1A2B"), QStringLiteral("C3"), QStringLiteral("1234")}; };
  link.Connect();
  EXPECT_TRUE(link.connected());
}

TEST_F(CloudTest, AnIdTheRelayCannotUseIsToldOnceAtConnect) {
  for (const QString& id : {QStringLiteral("FFFFFFFFFFFFFFFF"), QString()}) {
    cloudId = id;
    boxes.clear();
    shellRec.customersPageShown = 0;
    link.Connect();
    EXPECT_FALSE(link.connected()) << id.toStdString();
    ASSERT_EQ(boxes.count(), 1) << id.toStdString();
    EXPECT_EQ(boxes.shown()[0].text, str::CloudInvalidId);
    EXPECT_EQ(shellRec.customersPageShown, 1);
  }
}

TEST_F(CloudTest, MustDisconnectIsIgnoredDuringTheLogin) {
  CloudRelaySim::Script s;
  s.mustDisconnect = true;
  relay.setScript(s);
  link.Connect();  // the login's polls see MUST_DISCONNECT and go on until they run out
  EXPECT_FALSE(link.connected());
  for (const auto& b : boxes.shown()) EXPECT_NE(b.text, str::CloudDisconnected);
}

TEST_F(CloudTest, AnAnswerWithoutAFrameFailsAReadQuietlyAndAWriteWithTheBox) {
  struct Case {
    const char* name;
    bool write;
    int boxes;
  };
  const Case cases[] = {{"read", false, 0}, {"write", true, 1}};
  for (const Case& c : cases) {
    relay.setScript({});
    link.Connect();
    ASSERT_TRUE(link.connected()) << c.name;
    CloudRelaySim::Script noFrame;
    noFrame.dataWithoutFrame = true;
    relay.setScript(noFrame);
    boxes.clear();
    const int errorsBefore = link.errorTotal();
    TransferRunner run(link, nullptr);
    run.setFinalDelay(0);
    if (c.write)
      run.add(TransferStep::writeMemory(0x2000, QByteArray::fromHex("A1"), 10, QStringLiteral("w")));
    else
      run.add(TransferStep::readMemory(0x1500, 16, 20, QStringLiteral("r"), [](const QByteArray&) { return true; }));
    EXPECT_EQ(run.run(), TransferResult::Failed) << c.name;
    EXPECT_EQ(link.errorTotal(), errorsBefore + 1) << c.name;
    ASSERT_EQ(boxes.count(), c.boxes) << c.name;
    if (c.boxes) {
      EXPECT_EQ(boxes.shown()[0].text, str::CommErrors);
    }
    EXPECT_TRUE(link.connected()) << c.name;
    link.DisconnectClick();
  }
}

// ---------------------------------------------------------------- cloud relay: what a login may meet

namespace {

// The panel hears a disconnect: it is no longer logged in.
void logOut(PanelSimulator& sim) { sim.receiveFrame(JoinLines(BuildFrame(QByteArray(1, char(cmd::Disconnect))))); }

// A relay that keeps or drops answers, that far from the panel, its clock
// moved on 500 ms by every poll, listening on a port of its own.
// The trace of a case against such a relay.
std::string pacedRelay(int distanceMs, bool keepAnswers) {
  return "the relay " + std::to_string(distanceMs) + " ms from the panel" +
         (keepAnswers ? ", answers kept" : ", answers dropped");
}

bool listenPaced(CloudRelaySim& relay, bool keepAnswers, int distanceMs) {
  if (!relay.listen(0)) return false;
  relay.pacePolls(500);
  CloudRelaySim::Script script;
  script.keepAnswers = keepAnswers;
  script.distanceMs = distanceMs;
  relay.setScript(script);
  return true;
}

// What happened before the Connect under test.
enum class Before { ConnectFailed, WriteGivenUp, Read8GivenUp };

}  // namespace

// An answer given up before a Connect (the logins sent while the panel was
// not on line at the relay, a login aborted while it was slow, a write's
// acknowledge that came late or was aborted, a read of 8 bytes that came
// late), in this run of the program or an earlier one, from a relay that
// keeps answers or drops them: the next Connect logs in at once, with no
// box, and every read after it gets its own bytes. A panel that answers
// nothing before a login is never sent anything before its first login;
// a Connect makes two logins and at most one more, with at most one read
// between them that puts what was owed in order.
TEST_F(CloudTest, AnAnswerGivenUpNeverLocksAPanelOut) {
  constexpr int kPolls = 40;
  const QByteArray write = "(67200003A1A2A3";
  struct Case {
    const char* name;
    Before before;
    int offlineFrames;     // frame requests that never reach the panel
    QByteArray lateFrame;  // its answer comes late...
    int lateBy;            // ...this many polls after it was asked for
    QByteArray abortOn;    // the operator aborts as it reaches the relay
    bool restart;          // the program is closed and started again
  };
  const Case cases[] = {
      {"the panel not on line at the first Connect", Before::ConnectFailed, 2, {}, 0, {}, false},
      {"the panel not on line, then a restart", Before::ConnectFailed, 2, {}, 0, {}, true},
      {"an Abort during a slow Connect", Before::ConnectFailed, 0, "(50", 5, "(50", false},
      {"an Abort during a slow Connect, then a restart", Before::ConnectFailed, 0, "(50", 5, "(50", true},
      {"a write's acknowledge late", Before::WriteGivenUp, 0, write, kPolls + 2, {}, false},
      {"a write's acknowledge late, then a restart", Before::WriteGivenUp, 0, write, kPolls + 2, {}, true},
      {"a write aborted", Before::WriteGivenUp, 0, {}, 0, write, false},
      {"a read of 8 bytes late", Before::Read8GivenUp, 0, readFrameText(0x1500, 8), kPolls + 2, {}, false},
      {"a read of 8 bytes late, then a restart", Before::Read8GivenUp, 0, readFrameText(0x1500, 8), kPolls + 2, {},
       true},
  };
  for (const bool requireLogin : {true, false}) {
    for (const bool keep : {true, false}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (requireLogin ? ", a panel that answers only a login first" : "") +
                     (keep ? ", answers kept" : ", answers dropped"));
        logOut(sim);
        sim.setRequireLogin(requireLogin);
        sim.clearLog();
        CloudRelaySim caseRelay(sim);
        ASSERT_TRUE(caseRelay.listen(0));
        CloudRelaySim::Script script;
        script.keepAnswers = keep;
        script.offlineFrames = c.offlineFrames;
        if (!c.lateFrame.isEmpty()) script.lateFrames = {c.lateFrame};
        script.latePolls = c.lateBy;
        caseRelay.setScript(script);
        auto run = std::make_unique<ProgramRun>(caseRelay.port(), kPolls);
        if (!c.abortOn.isEmpty())
          caseRelay.setLogSink([&](const QString& text) {
            if (text.contains(QString::fromLatin1(c.abortOn))) run->link.Abort();
          });
        boxes.clear();
        QByteArray got;
        switch (c.before) {
          case Before::ConnectFailed:
            run->link.Connect();
            ASSERT_FALSE(run->link.connected());
            break;
          case Before::WriteGivenUp:
            run->link.Connect();
            ASSERT_TRUE(run->link.connected());
            EXPECT_EQ(writeOrRead(run->link, true), TransferResult::Failed);
            run->link.DisconnectClick();
            break;
          case Before::Read8GivenUp:
            run->link.Connect();
            ASSERT_TRUE(run->link.connected());
            EXPECT_EQ(readBytes(run->link, 0x1500, 8, got), TransferResult::Failed);
            run->link.DisconnectClick();
            break;
        }
        caseRelay.setLogSink({});
        EXPECT_EQ(boxes.count(), 0);
        // The goodbye of the attempt or the connection reaches the panel first.
        spinUntil([&] { return !caseRelay.jsonTexts().isEmpty() && caseRelay.jsonTexts().last().contains("(5F5F5F)"); },
                  5000);
        if (c.restart) {
          run.reset();
          run = std::make_unique<ProgramRun>(caseRelay.port(), kPolls);
        }

        const int requestsBefore = caseRelay.frameRequests();
        const qsizetype logFrom = sim.log().size();
        run->link.Connect();
        ASSERT_TRUE(run->link.connected());
        ASSERT_NO_FATAL_FAILURE(expectOnlyLogins(sim, logFrom, caseRelay, requestsBefore));
        EXPECT_EQ(wrongReads(run->link), 0);
        sim.setMemory(0x2000, QByteArray(3, '\0'));
        EXPECT_EQ(getAndSend(run->link, got), TransferResult::Completed);
        EXPECT_EQ(got, ramp(0, 140));
        EXPECT_EQ(sim.memory(0x2000, 3), QByteArray::fromHex("A1A2A3"));
        EXPECT_EQ(run->link.errorTotal(), 0);
        EXPECT_EQ(boxes.count(), 0);
        run->link.DisconnectClick();
      }
    }
  }
  sim.setRequireLogin(false);
}

// The older 80-zone panel answers a granted login without the model byte
// (9 body bytes, or 11 as some send it): the relay's answer of that length
// is the login's, and the panel is taken as the older one.
TEST_F(CloudTest, TheOlderPanelsLoginWithoutAModelByteConnects) {
  Identity id = sim.identity();
  id.model.reset();
  sim.setIdentity(id);
  const PanelSimulator::Handler login = sim.handler(cmd::Login);
  for (const int extra : {0, 2}) {
    SCOPED_TRACE(9 + extra);
    sim.setHandler(cmd::Login, [login, extra](PanelSimulator& panel, const QByteArray& body) {
      std::optional<QByteArray> answer = login(panel, body);
      if (answer && answer->startsWith(char(login::Granted))) answer->append(QByteArray(extra, '\0'));
      return answer;
    });
    boxes.clear();
    QSignalSpy models(&link, &Link::panelModelApplied);
    link.Connect();
    ASSERT_TRUE(link.connected());
    ASSERT_FALSE(models.isEmpty());
    EXPECT_EQ(models.last()[0].value<PanelModelRow>(), PanelModelRow::Old80);
    EXPECT_EQ(shell().panel.model, 0);
    QByteArray got;
    EXPECT_EQ(getAndSend(link, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 140));
    EXPECT_EQ(boxes.count(), 0);
    link.DisconnectClick();
  }
}

// An answer of the awaited length whose check bytes are wrong is this
// exchange's, and bad: one error, the poll timer stopped, the box, at the
// poll that brought it; nothing is owed afterwards. A short answer (that no
// answer given up can be) is the exchange's own, cut: told the same way, at
// the same poll.
TEST_F(CloudTest, ABadAnswerGivesTheBoxAndTheCount) {
  link.Connect();
  ASSERT_TRUE(link.connected());
  struct Case {
    const char* name;
    bool write;
    bool shortAnswer;  // else its check bytes are wrong
  };
  const Case cases[] = {
      {"a read's answer with wrong check bytes", false, false},
      {"a write's acknowledge with wrong check bytes", true, false},
      {"a read's answer short", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Faults faults;
    if (c.shortAnswer)
      faults.shortReply = {1};
    else
      faults.corrupt = {1};
    sim.setFaults(faults);
    boxes.clear();
    QSignalSpy stops(&link, &Link::pollTimerStop);
    const int errorsBefore = link.errorTotal();
    const int pollsBefore = relay.polls();
    EXPECT_EQ(writeOrRead(link, c.write), TransferResult::Failed);
    EXPECT_EQ(link.errorTotal(), errorsBefore + 1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text, str::CommErrors);
    EXPECT_EQ(boxes.shown()[0].caption, str::CommErrorsCaption);
    EXPECT_FALSE(stops.isEmpty());
    EXPECT_EQ(relay.polls() - pollsBefore, 1);  // the first poll brought it
    EXPECT_FALSE(cloudLink.owesAnswers(cloudId));
    EXPECT_TRUE(link.connected());
    sim.setFaults({});
    // The next exchange gets its own answer.
    QByteArray got;
    EXPECT_EQ(readBlock(link, 0x1500, got), TransferResult::Completed);
    EXPECT_EQ(got, ramp(0, 70));
  }
}

// ---------------------------------------------------------------- cloud relay: answers a login must not act on

namespace {

// The request given up before the Connect under test, and what the panel
// answered it: a login, answered with a letter or with a granted identity,
// or a read whose bytes look like a login's answer.
struct StaleAnswer {
  const char* name;
  std::optional<std::uint8_t> letter = std::nullopt;  // the login answered with this letter
  std::uint16_t panelCode = 0x1234;                  // else granted, with this panel code
  std::optional<std::uint8_t> model = 0x50;          // and this model byte
  QByteArray read = {};                              // else a read of these bytes
};

// Where the reads of login-like bytes read from.
constexpr quint16 kLoginLikeBytes = 0x3000;

}  // namespace

// An answer given up earlier in the program's run (a login aborted while the
// panel's answer was on its way, a read as long as a login's answer aborted
// so) is handed to a later Connect's first login, by a relay beside the
// panel or 1.5 s from it (its answer there before the login's own), one
// that keeps answers or drops them, to a panel that answers reads before a
// login or one silent until then. The Connect goes on line and nothing is
// done on that answer: no box, no call-back balloon, no power-supply
// layout, no other panel's model; nothing but the logins goes first.
TEST_F(CloudTest, ALoginNeverActsOnAnAnswerGivenUpEarlier) {
  constexpr int kPolls = 40;
  const StaleAnswer stale[] = {
      {"a login refused", login::WrongCode},
      {"a login with downloading off", login::DownloadDisabled},
      {"a login without the GPRS module", login::NoCommunicator},
      {"a login to be called back", login::Callback},
      {"a login of a bus power supply", login::PowerSupply},
      {"a login granted by another panel", std::nullopt, 0x4321},
      {"a login granted as 32 zones", std::nullopt, 0x1234, 0x20},
      {"a read of 10 bytes beginning 'T'", std::nullopt, 0x1234, 0x50, QByteArray("T") + QByteArray(9, '\x01')},
      {"a read of 10 bytes beginning 'R'", std::nullopt, 0x1234, 0x50, QByteArray::fromHex("52123400000311179520")},
      {"a read of 3 bytes beginning 'n'", std::nullopt, 0x1234, 0x50, QByteArray::fromHex("6E0102")},
  };
  const Identity own = sim.identity();
  for (const int distanceMs : {0, 1500}) {
    for (const bool requireLogin : {true, false}) {
      for (const bool keep : {true, false}) {
        for (const StaleAnswer& a : stale) {
          SCOPED_TRACE(std::string(a.name) + ", the relay " + std::to_string(distanceMs) + " ms from the panel" +
                       (requireLogin ? ", a panel silent before a login" : "") +
                       (keep ? ", answers kept" : ", answers dropped"));
          logOut(sim);
          sim.setRequireLogin(requireLogin);
          CloudRelaySim caseRelay(sim);
          ASSERT_TRUE(listenPaced(caseRelay, keep, distanceMs));
          ProgramRun run(caseRelay.port(), kPolls);

          // The request is given up as it reaches the relay.
          const QByteArray abortOn = a.read.isEmpty() ? QByteArray("(50") : readFrameText(kLoginLikeBytes, int(a.read.size()));
          if (a.read.isEmpty()) {
            Identity then = own;
            then.forcedLetter = a.letter;
            then.model = a.model;
            sim.setIdentity(then);
            sim.setPanelCode(a.panelCode);
          } else {
            sim.setMemory(kLoginLikeBytes, a.read);
            run.link.Connect();
            ASSERT_TRUE(run.link.connected());
          }
          caseRelay.setLogSink([&](const QString& text) {
            if (text.contains(QString::fromLatin1(abortOn))) run.link.Abort();
          });
          if (a.read.isEmpty()) {
            run.link.Connect();
            ASSERT_FALSE(run.link.connected());
          } else {
            QByteArray got;
            EXPECT_EQ(readBytes(run.link, kLoginLikeBytes, int(a.read.size()), got), TransferResult::Failed);
            run.link.DisconnectClick();
          }
          caseRelay.setLogSink({});
          sim.setIdentity(own);
          sim.setPanelCode(0x1234);
          spinUntil([&] { return !caseRelay.jsonTexts().isEmpty() && caseRelay.jsonTexts().last().contains("(5F5F5F)"); },
                    5000);
          // The operator connects again a second later: an answer on its way
          // reaches the relay half a second after the first login's request,
          // a second before that login's own (too late for a frame request
          // to drop it).
          caseRelay.passTime(std::max(0, distanceMs - 500));

          boxes.clear();
          QSignalSpy balloons(&run.link, &Link::balloon);
          QSignalSpy powerSupply(&run.link, &Link::powerSupplyDetected);
          QSignalSpy models(&run.link, &Link::panelModelApplied);
          const int requestsBefore = caseRelay.frameRequests();
          const qsizetype logFrom = sim.log().size();
          run.link.Connect();
          ASSERT_TRUE(run.link.connected());
          for (const auto& box : boxes.shown()) ADD_FAILURE() << "box: " << box.text.toStdString();
          for (const auto& args : balloons) EXPECT_NE(args[0].toString(), str::CallbackTitle);
          EXPECT_TRUE(powerSupply.isEmpty());
          EXPECT_FALSE(run.link.powerSupplyOnly());
          ASSERT_FALSE(models.isEmpty());
          for (const auto& args : models) EXPECT_EQ(args[0].value<PanelModelRow>(), PanelModelRow::Zones80);
          EXPECT_EQ(shell().panel.firmware, own.firmware);
          ASSERT_NO_FATAL_FAILURE(expectOnlyLogins(sim, logFrom, caseRelay, requestsBefore));
          EXPECT_EQ(wrongReads(run.link), 0);
          EXPECT_EQ(run.link.errorTotal(), 0);
          EXPECT_EQ(boxes.count(), 0);
          run.link.DisconnectClick();
        }
      }
    }
  }
  sim.setRequireLogin(false);
}

// A short answer to a login (the panel's answer cut, nothing given up
// before it) is that login's own, damaged: one error, the poll timer
// stopped and the communication-errors box at the poll that brought it, as
// for wrong check bytes. The first login's fault leaves the second to
// decide; the second's ends the Connect.
TEST_F(CloudTest, AShortAnswerToEitherLoginIsBoxedAtOnce) {
  struct Case {
    const char* name;
    int reply;  // the panel's reply cut short, counted from 1
    std::optional<std::uint8_t> letter;
    bool connects;
  };
  const Case cases[] = {
      {"the first login's granted answer", 1, std::nullopt, true},
      {"the second login's granted answer", 2, std::nullopt, false},
      {"the second login's answer of a bus power supply", 2, login::PowerSupply, false},
  };
  const Identity own = sim.identity();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Identity id = own;
    id.forcedLetter = c.letter;
    sim.setIdentity(id);
    Faults faults;
    faults.shortReply = {c.reply};
    faults.shortBy = 2;
    sim.setFaults(faults);
    boxes.clear();
    QSignalSpy stops(&link, &Link::pollTimerStop);
    const int pollsBefore = relay.polls();
    link.Connect();
    EXPECT_EQ(link.connected(), c.connects);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text, str::CommErrors);
    EXPECT_EQ(boxes.shown()[0].caption, str::CommErrorsCaption);
    EXPECT_EQ(link.errorTotal(), 1);
    EXPECT_FALSE(stops.isEmpty());
    EXPECT_EQ(relay.polls() - pollsBefore, 2);  // one for each login: nothing waited past the cut answer
    sim.setFaults({});
    sim.setIdentity(own);
    if (link.connected()) link.DisconnectClick();
  }
}

// A login's answer of every form the login reads (login::AnswerForms) up to
// 11 body bytes is taken through the relay as on the other media: a refusal
// of 2 or 4 bytes refuses, a call-back of 2 ends the attempt with its
// balloon, a bus power supply's of 4 or 5 connects it.
TEST_F(CloudTest, ALoginAnswerOfEveryFormUpToElevenBytesIsTaken) {
  struct Case {
    const char* name;
    std::uint8_t letter;
    int extra;  // bytes after the letter's own
    bool connects;
    QString box;
  };
  const Case cases[] = {
      {"a refusal of 2 bytes", login::WrongCode, 1, false, str::WrongAccessCode},
      {"a refusal of 4 bytes", login::WrongCode, 3, false, str::WrongAccessCode},
      {"a call-back of 2 bytes", login::Callback, 1, false, QString()},
      {"a power supply's answer of 4 bytes", login::PowerSupply, 1, true, QString()},
      {"a power supply's answer of 5 bytes", login::PowerSupply, 2, true, QString()},
  };
  const Identity own = sim.identity();
  const PanelSimulator::Handler login = sim.handler(cmd::Login);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Identity id = own;
    id.forcedLetter = c.letter;
    sim.setIdentity(id);
    sim.setHandler(cmd::Login, [login, c](PanelSimulator& panel, const QByteArray& body) {
      std::optional<QByteArray> answer = login(panel, body);
      if (answer) answer->append(QByteArray(c.extra, '\x07'));
      return answer;
    });
    boxes.clear();
    QSignalSpy balloons(&link, &Link::balloon);
    link.Connect();
    EXPECT_EQ(link.connected(), c.connects);
    EXPECT_EQ(link.powerSupplyOnly(), c.letter == login::PowerSupply);
    for (const auto& box : boxes.shown()) EXPECT_EQ(box.text, c.box);
    EXPECT_EQ(boxes.count() > 0, !c.box.isEmpty());
    if (c.letter == login::Callback) {
      ASSERT_FALSE(balloons.isEmpty());
      EXPECT_EQ(balloons.first()[0].toString(), str::CallbackTitle);
    }
    EXPECT_EQ(link.errorTotal(), 0);
    if (link.connected()) link.DisconnectClick();
  }
  sim.setHandler(cmd::Login, login);
  sim.setIdentity(own);
}

// ---------------------------------------------------------------- cloud relay: the login that decides

namespace {

// The body of a login with that access code (no call-back code).
QByteArray loginWith(std::uint16_t access) {
  return QByteArray(1, char(cmd::Login)).append(char(access >> 8)).append(char(access & 0xFF));
}

// A run of the program killed while a request of it waited at the relay:
// the panel's answer stays there for whoever polls for that panel next.
void runKilledDuring(const CloudRelaySim& relay, const QByteArray& body, int answerBytes) {
  CloudTransport killed;
  CloudSettings s;
  s.port = relay.port();
  killed.setSettings(s);
  killed.setTiming(2000, 3600 * 1000, 1);  // it never gets to poll
  killed.setCloudId([] { return QStringLiteral("00112233AABBCCDD"); });
  ASSERT_TRUE(killed.open());
  killed.setAnswerBytes(answerBytes);
  const int before = relay.frameRequests();
  ASSERT_TRUE(killed.writeFrame(BuildFrame(body)));
  ASSERT_TRUE(spinUntil([&] { return relay.frameRequests() > before; }));
}

// What a Connect must show of the panel that answers it: on line as the
// 80-zone panel it is, with nothing of any other answer (no box, no
// call-back balloon, no power supply's layout, no other model).
struct Reactions {
  explicit Reactions(Link& link)
      : balloons(&link, &Link::balloon), powerSupply(&link, &Link::powerSupplyDetected),
        models(&link, &Link::panelModelApplied) {}
  void expectOwnPanelOnly(const Link& link, const ScriptedMessages& boxes, const Identity& own) const {
    EXPECT_TRUE(link.connected());
    for (const auto& box : boxes.shown()) ADD_FAILURE() << "box: " << box.text.toStdString();
    for (const auto& args : balloons) EXPECT_NE(args[0].toString(), str::CallbackTitle);
    EXPECT_TRUE(powerSupply.isEmpty());
    EXPECT_FALSE(link.powerSupplyOnly());
    ASSERT_FALSE(models.isEmpty());
    for (const auto& args : models) EXPECT_EQ(args[0].value<PanelModelRow>(), PanelModelRow::Zones80);
    EXPECT_EQ(shell().panel.firmware, own.firmware);
  }
  QSignalSpy balloons;
  QSignalSpy powerSupply;
  QSignalSpy models;
};

// A Connect that must go on line with its own panel and nothing of any
// other answer, with its logins as expectOnlyLogins says; the reads after
// it get their own bytes.
void expectConnectsAsOwnPanel(Link& link, ScriptedMessages& boxes, const PanelSimulator& sim,
                              const CloudRelaySim& relay, const Identity& own) {
  boxes.clear();
  const Reactions reactions(link);
  const int requestsBefore = relay.frameRequests();
  const qsizetype logFrom = sim.log().size();
  link.Connect();
  ASSERT_TRUE(link.connected());
  reactions.expectOwnPanelOnly(link, boxes, own);
  ASSERT_NO_FATAL_FAILURE(expectOnlyLogins(sim, logFrom, relay, requestsBefore));
  EXPECT_EQ(wrongReads(link), 0);
  EXPECT_EQ(link.errorTotal(), 0);
  link.DisconnectClick();
}

// What answered the requests given up before the Connect under test.
struct EarlierAnswer {
  const char* name;
  std::uint16_t access = 0x1A2B;                     // the code the login carried
  std::optional<std::uint8_t> letter = std::nullopt;  // the panel then answered with this letter
  std::optional<std::uint8_t> model = 0x50;          // or as the panel of this model
  QByteArray read = {};                              // or a read of these bytes
};

const EarlierAnswer kEarlierAnswers[] = {
    {"a login refused (a code mended since)", 0x0BAD},
    {"a bus power supply's login", 0x1A2B, login::PowerSupply},
    {"a 64-zone panel's login", 0x1A2B, std::nullopt, 0x40},
    {"a read of 10 bytes beginning 'R' (a 64-zone panel's identity)", 0x1A2B, std::nullopt, 0x50,
     QByteArray::fromHex("52123400000311179540")},
};

// The panel answers as it did then; back as it is with the Identity given.
void answerAsThen(PanelSimulator& sim, const EarlierAnswer& a, const Identity& own) {
  Identity then = own;
  then.forcedLetter = a.letter;
  then.model = a.model;
  sim.setIdentity(then);
  if (!a.read.isEmpty()) sim.setMemory(kLoginLikeBytes, a.read);
}

}  // namespace

// A run of the program killed while its login or a read of a login's
// length waited at the relay (answered by a refusal, a power supply, a
// 64-zone panel) leaves that answer there, and owed in its record; the next
// run's first login may take it, as close to the panel as 5 s away, from a
// relay that keeps answers or drops them. No login acts on it: the Connect
// goes on line with its own panel, and the reads after it get their own
// bytes.
TEST_F(CloudTest, AnAnswerAKilledRunLeftIsNotActedOnByTheNextRun) {
  constexpr int kPolls = 40;
  const Identity own = sim.identity();
  for (const int distanceMs : {0, 5000}) {
    for (const bool keep : {true, false}) {
      for (const EarlierAnswer& a : kEarlierAnswers) {
        SCOPED_TRACE(std::string(a.name) + ", " + pacedRelay(distanceMs, keep));
        logOut(sim);
        CloudRelaySim caseRelay(sim);
        ASSERT_TRUE(listenPaced(caseRelay, keep, distanceMs));
        answerAsThen(sim, a, own);
        if (a.read.isEmpty())
          runKilledDuring(caseRelay, loginWith(a.access), 0);
        else
          runKilledDuring(caseRelay, QByteArray::fromHex("6630000A"), int(a.read.size()));
        sim.setIdentity(own);

        ProgramRun next(caseRelay.port(), kPolls);
        boxes.clear();
        const Reactions reactions(next.link);
        next.link.Connect();
        ASSERT_TRUE(next.link.connected());
        reactions.expectOwnPanelOnly(next.link, boxes, own);
        EXPECT_EQ(wrongReads(next.link), 0);
        EXPECT_EQ(next.link.errorTotal(), 0);
        next.link.DisconnectClick();
      }
    }
  }
}

// Two Connects aborted during their logins, 3 s apart, with the relay 5 s
// from the panel, and a third at once: the answers of the first two (a
// refusal of a code mended since, a power supply's, a 64-zone panel's)
// reach the relay while the third logs in, the later ones while its second
// login waits for its own. A read before the deciding login puts them in
// order, no login acts on one of them, and the Connect goes on line with
// its own panel, from a relay that keeps answers or drops them.
TEST_F(CloudTest, AbortedConnectsAnswersNeverDecideALogin) {
  constexpr int kPolls = 40;
  const Identity own = sim.identity();
  for (const bool keep : {true, false}) {
    for (const EarlierAnswer& a : kEarlierAnswers) {
      if (!a.read.isEmpty()) continue;
      SCOPED_TRACE(std::string(a.name) + (keep ? ", answers kept" : ", answers dropped"));
      logOut(sim);
      CloudRelaySim caseRelay(sim);
      ASSERT_TRUE(listenPaced(caseRelay, keep, 5000));
      ProgramRun run(caseRelay.port(), kPolls);
      answerAsThen(sim, a, own);
      const QString access = QStringLiteral("%1").arg(a.access, 4, 16, QLatin1Char('0')).toUpper();
      run.link.hooks().accessCodes = [access] { return AccessCodes{access, QString(), QStringLiteral("1234")}; };
      // Every login is aborted as it reaches the relay: two a Connect.
      caseRelay.setLogSink([&](const QString& text) {
        if (text.contains(QLatin1String("(50"))) run.link.Abort();
      });
      run.link.Connect();
      ASSERT_FALSE(run.link.connected());
      caseRelay.passTime(3000);
      run.link.Connect();
      ASSERT_FALSE(run.link.connected());
      caseRelay.setLogSink({});
      sim.setIdentity(own);
      useTestCustomer(run.link);

      expectConnectsAsOwnPanel(run.link, boxes, sim, caseRelay, own);
    }
  }
}

// A Connect aborted during its second login leaves that login's answer
// owed. The next Connect's first login takes it; its own answer then comes
// cut short, to the second login, which can take it for any login's owed:
// it drops it, takes its own whole answer and connects, without a box; so
// does a first login that meets the cut answer while the aborted one's is
// still owed (a relay that dropped it). The relay beside the panel or 5 s
// from it.
TEST_F(CloudTest, ACutLoginAnswerWhileOneIsOwedIsDroppedAndTheConnectConnects) {
  constexpr int kPolls = 40;
  for (const int distanceMs : {0, 5000}) {
    for (const bool keep : {true, false}) {
      SCOPED_TRACE(pacedRelay(distanceMs, keep));
      logOut(sim);
      CloudRelaySim caseRelay(sim);
      ASSERT_TRUE(listenPaced(caseRelay, keep, distanceMs));
      ProgramRun run(caseRelay.port(), kPolls);
      int logins = 0;
      caseRelay.setLogSink([&](const QString& text) {
        if (text.contains(QLatin1String("(50")) && ++logins == 2) run.link.Abort();
      });
      run.link.Connect();
      ASSERT_FALSE(run.link.connected());
      caseRelay.setLogSink({});
      ASSERT_TRUE(run.cloud.owesAnswers(QStringLiteral("00112233AABBCCDD")));

      Faults faults;
      faults.shortReply = {1};  // the next Connect's first login's answer
      faults.shortBy = 2;
      sim.setFaults(faults);
      boxes.clear();
      run.link.Connect();
      EXPECT_TRUE(run.link.connected());
      EXPECT_EQ(boxes.count(), 0);
      EXPECT_EQ(run.link.errorTotal(), 0);
      sim.setFaults({});
      EXPECT_EQ(wrongReads(run.link), 0);
      run.link.DisconnectClick();
    }
  }
}

// A login answered with a letter no login has (1 byte, or 10 as long as a
// granted one) that nothing owed can be is the login's own: each login
// takes it at the poll that brought it, and the Connect ends off line
// without a box, as on the other media.
TEST_F(CloudTest, ALoginAnsweredWithNoLoginsLetterFailsAtOnce) {
  const PanelSimulator::Handler login = sim.handler(cmd::Login);
  for (const QByteArray& answer : {QByteArray("X"), QByteArray("X") + QByteArray(9, '\x01')}) {
    SCOPED_TRACE(answer.size());
    sim.setHandler(cmd::Login, [answer](PanelSimulator&, const QByteArray&) { return std::optional<QByteArray>(answer); });
    boxes.clear();
    QSignalSpy line(&link, &Link::lineStatusChanged);
    const int pollsBefore = relay.polls();
    const int requestsBefore = relay.frameRequests();
    link.Connect();
    EXPECT_FALSE(link.connected());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(relay.polls() - pollsBefore, 2);  // one for each login
    EXPECT_TRUE(spinUntil([&] { return relay.jsonTexts().last().contains("(5F5F5F)"); }, 5000));
    EXPECT_EQ(relay.frameRequests() - requestsBefore, 3);  // the two logins and the goodbye
    ASSERT_FALSE(line.isEmpty());
    EXPECT_FALSE(line.last()[0].toBool());
    EXPECT_EQ(line.last()[1].toString(), str::PanelDisconnected);
  }
  sim.setHandler(cmd::Login, login);
}

// A 10-byte read given up as it reaches the relay, whose answer the relay
// then hands out cut after 5 bytes (what stands as its check bytes is its
// own data): it is placed against that read, wherever it comes, and the
// next Connect's logins and the reads after it each get their own answer,
// with no box, the relay 0.3 to 3 s from the panel, keeping answers or
// dropping them.
TEST_F(CloudTest, AGivenUpReadsCutAnswerShiftsNoLaterRead) {
  constexpr int kPolls = 40;
  const QByteArray own = QByteArray::fromHex("52A1B2C3D4E5F6071829");
  sim.setMemory(0x1000, own);
  const QByteArray ten = readFrameText(0x1000, 10);
  for (const int distanceMs : {300, 1500, 3000}) {
    for (const bool keep : {true, false}) {
      SCOPED_TRACE(pacedRelay(distanceMs, keep));
      logOut(sim);
      CloudRelaySim caseRelay(sim);
      ASSERT_TRUE(listenPaced(caseRelay, keep, distanceMs));
      CloudRelaySim::Script script = caseRelay.script();
      script.cutFrames = {ten};
      caseRelay.setScript(script);
      ProgramRun run(caseRelay.port(), kPolls);
      run.link.Connect();
      ASSERT_TRUE(run.link.connected());
      caseRelay.setLogSink([&](const QString& text) {
        if (text.contains(QString::fromLatin1(ten))) run.link.Abort();
      });
      QByteArray got;
      EXPECT_NE(readBytes(run.link, 0x1000, 10, got), TransferResult::Completed);
      caseRelay.setLogSink({});
      run.link.DisconnectClick();

      boxes.clear();
      run.link.Connect();
      ASSERT_TRUE(run.link.connected());
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(readBytes(run.link, 0x1000, 10, got), TransferResult::Completed) << "read " << i;
        EXPECT_EQ(got, own) << "read " << i;
      }
      EXPECT_EQ(readBytes(run.link, 0x1500, 16, got), TransferResult::Completed);
      EXPECT_EQ(got, ramp(0, 16));
      EXPECT_EQ(boxes.count(), 0);
      EXPECT_EQ(run.link.errorTotal(), 0);
      run.link.DisconnectClick();
    }
  }
}

// However many Connects went before without their answers (given up during
// their logins, or whose logins the panel never got), the next one makes at
// most three logins and one read between them, and goes on line with its own
// panel and its own bytes, from a relay that keeps answers or drops them.
TEST_F(CloudTest, AConnectMakesAtMostThreeLoginsWhateverWentBefore) {
  constexpr int kPolls = 40;
  struct Case {
    const char* name;
    int connects;
    int distanceMs;
    bool unanswered;  // the panel not yet at the relay: its logins never reach it
  };
  const Case cases[] = {
      {"5 Connects given up in their logins, 1.5 s from the panel", 5, 1500, false},
      {"10 Connects given up in their logins, 5 s from the panel", 10, 5000, false},
      {"3 Connects unanswered, 5 s from the panel", 3, 5000, true},
  };
  for (const Case& c : cases) {
    for (const bool keep : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (keep ? ", answers kept" : ", answers dropped"));
      logOut(sim);
      CloudRelaySim caseRelay(sim);
      ASSERT_TRUE(listenPaced(caseRelay, keep, c.distanceMs));
      ProgramRun run(caseRelay.port(), kPolls);
      if (c.unanswered) {
        CloudRelaySim::Script script = caseRelay.script();
        script.offlineFrames = std::numeric_limits<int>::max();
        caseRelay.setScript(script);
      } else {
        caseRelay.setLogSink([&](const QString& text) {
          if (text.contains(QLatin1String("(50"))) run.link.Abort();
        });
      }
      for (int i = 0; i < c.connects; ++i) {
        run.link.Connect();
        ASSERT_FALSE(run.link.connected());
        caseRelay.passTime(1000);
      }
      caseRelay.setLogSink({});
      CloudRelaySim::Script onLine = caseRelay.script();
      onLine.offlineFrames = 0;
      caseRelay.setScript(onLine);
      expectConnectsAsOwnPanel(run.link, boxes, sim, caseRelay, sim.identity());
    }
  }
}

// Two answers a killed run left at a relay that keeps them, 1.5 s from the
// panel (a refusal of a code mended since and a 64-zone panel's identity):
// the record of what is owed outlives the run, kept for the owner alone,
// and the next run's Connect owes them from before its connection: it goes
// on line with its own panel, no box, and its reads get their own bytes.
TEST_F(CloudTest, WhatAKilledRunLeftOwedIsOwedByTheNextRun) {
  constexpr int kPolls = 40;
  const Identity own = sim.identity();
  logOut(sim);
  CloudRelaySim caseRelay(sim);
  ASSERT_TRUE(listenPaced(caseRelay, true, 1500));
  answerAsThen(sim, kEarlierAnswers[0], own);
  runKilledDuring(caseRelay, loginWith(kEarlierAnswers[0].access), 0);
  answerAsThen(sim, kEarlierAnswers[2], own);
  runKilledDuring(caseRelay, loginWith(kEarlierAnswers[2].access), 0);
  sim.setIdentity(own);

  const QDir records(home.file(QStringLiteral("Relay")));
  const QStringList files = records.entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1);
  const QFileDevice::Permissions rights = QFile::permissions(records.filePath(files.first()));
  EXPECT_TRUE(rights.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_FALSE(rights & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                         QFileDevice::WriteOther));
  for (int connect = 0; connect < 3; ++connect) {
    SCOPED_TRACE(connect);
    ProgramRun next(caseRelay.port(), kPolls);
    EXPECT_EQ(next.cloud.owesAnswers(QStringLiteral("00112233AABBCCDD")), connect == 0);
    expectConnectsAsOwnPanel(next.link, boxes, sim, caseRelay, own);
  }
}

// Seeded random sequences of Connects, reads, writes, Aborts, Disconnects
// and program runs closed or killed, against a relay that keeps or drops
// answers, 0 to 5 s from the panel, and cuts, delays or hands out twice
// what it is told to. Some reads bring login-shaped bytes (a 64-zone
// panel's identity, a refusal's letter, a power supply's answer). Whatever
// the sequence: a read that completes has its own bytes, a write that
// completes is in the panel, no login reacts to any answer but its own, a
// Connect makes at most three logins, and every step ends.
TEST_F(CloudTest, RandomSequencesKeepEveryAnswerWithItsRequest) {
  constexpr int kPolls = 40;
  constexpr int kSteps = 36;
  struct Read {
    quint16 address;
    int length;
  };
  sim.setMemory(0x3000, QByteArray::fromHex("52123400000311179540"));
  sim.setMemory(0x3100, QByteArray(1, char(login::WrongCode)));
  sim.setMemory(0x3200, QByteArray::fromHex("6E0102"));
  const Read reads[] = {{0x3000, 10}, {0x3100, 1},  {0x3200, 3},  {0x1500, 16}, {0x1510, 16},
                        {0x1500, 70}, {0x1520, 29}, {0x1540, 8},  {0x1530, 12}};
  const QStringList loginReactions = {str::WrongAccessCode, str::DownloadDisabled, str::NoCommunicator,
                                      str::WrongPanelCode};
  const int distances[] = {0, 300, 1500, 5000};
  for (const unsigned seed : {11u, 23u, 37u, 41u, 53u, 67u}) {
    std::mt19937 rng(seed);
    const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    const bool keep = pick(2) == 1;
    const int distanceMs = distances[pick(4)];
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + pacedRelay(distanceMs, keep));
    logOut(sim);
    CloudRelaySim caseRelay(sim);
    ASSERT_TRUE(listenPaced(caseRelay, keep, distanceMs));
    auto run = std::make_unique<ProgramRun>(caseRelay.port(), kPolls);
    // The next frame request carrying this is given up as it reaches the relay.
    QByteArray abortOn;
    caseRelay.setLogSink([&](const QString& text) {
      if (!abortOn.isEmpty() && text.contains(QString::fromLatin1(abortOn))) {
        abortOn.clear();
        run->link.Abort();
      }
    });
    const auto logins = [&caseRelay] {
      const QList<QByteArray> texts = caseRelay.jsonTexts();
      return std::count_if(texts.begin(), texts.end(),
                           [](const QByteArray& t) { return t.contains("\"data\": \"(50"); });
    };
    // Something the relay does to the next request's answer.
    const auto mischief = [&](const QByteArray& frame, bool mayRepeat) {
      CloudRelaySim::Script script = caseRelay.script();
      switch (pick(7)) {
        case 0: abortOn = frame; break;
        case 1: script.cutFrames = {frame}; break;
        case 2:
          script.lateFrames = {frame};
          script.latePolls = 2 + pick(2 * kPolls);
          break;
        case 3:
          if (mayRepeat) script.repeatFrames = {frame};
          break;
        default: break;
      }
      caseRelay.setScript(script);
    };
    const auto readOne = [&](const Read& r) {
      QByteArray got;
      if (readBytes(run->link, r.address, r.length, got) == TransferResult::Completed) {
        EXPECT_EQ(got, sim.memory(r.address, r.length)) << "a read of " << r.length << " at " << r.address;
      }
    };

    for (int step = 0; step < kSteps; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      Link& current = run->link;
      if (!current.connected()) {
        switch (pick(6)) {
          case 0:
            run.reset();
            run = std::make_unique<ProgramRun>(caseRelay.port(), kPolls);
            break;
          case 1: {
            // A run killed while a read waited at the relay.
            run.reset();
            const Read& r = reads[pick(int(std::size(reads)))];
            QByteArray body;
            body.append(char(cmd::ReadMemory)).append(char(r.address >> 8)).append(char(r.address & 0xFF));
            runKilledDuring(caseRelay, body.append(char(r.length)), r.length);
            run = std::make_unique<ProgramRun>(caseRelay.port(), kPolls);
            break;
          }
          default: {
            if (pick(4) == 0) abortOn = "(50";
            boxes.clear();
            QSignalSpy balloons(&current, &Link::balloon);
            QSignalSpy powerSupply(&current, &Link::powerSupplyDetected);
            QSignalSpy models(&current, &Link::panelModelApplied);
            const auto before = logins();
            current.Connect();
            abortOn.clear();
            EXPECT_LE(logins() - before, 3);
            for (const auto& box : boxes.shown()) EXPECT_FALSE(loginReactions.contains(box.text)) << box.text.toStdString();
            for (const auto& args : balloons) EXPECT_NE(args[0].toString(), str::CallbackTitle);
            EXPECT_TRUE(powerSupply.isEmpty());
            for (const auto& args : models) EXPECT_EQ(args[0].value<PanelModelRow>(), PanelModelRow::Zones80);
            break;
          }
        }
        continue;
      }
      const int what = pick(10);
      if (what == 0) {
        current.DisconnectClick();
      } else if (what == 1) {
        run.reset();  // the program killed while connected
        run = std::make_unique<ProgramRun>(caseRelay.port(), kPolls);
      } else if (what < 7) {
        const Read& r = reads[pick(int(std::size(reads)))];
        // A repeated answer is told from the next request's by its length
        // alone: the read after it asks for another length.
        const bool repeatable = r.length >= 12;
        mischief(readFrameText(r.address, r.length), repeatable);
        const bool repeated = !caseRelay.script().repeatFrames.isEmpty();
        readOne(r);
        if (repeated && current.connected()) readOne(r.length == 16 ? Read{0x1520, 29} : Read{0x1510, 16});
      } else {
        const quint16 address = quint16(0x2000 + 4 * pick(8));
        QByteArray data;
        for (int i = 0; i < 3; ++i) data.append(char(pick(256)));
        QByteArray body;
        body.append(char(cmd::WriteMemory)).append(char(address >> 8)).append(char(address & 0xFF));
        body.append(char(data.size())).append(data);
        mischief(JoinLines(BuildFrame(body)), false);
        TransferRunner write(current, nullptr);
        write.setFinalDelay(0);
        write.add(TransferStep::writeMemory(address, data, 10, QStringLiteral("w")));
        if (write.run() == TransferResult::Completed) {
          EXPECT_EQ(sim.memory(address, 3), data);
        }
      }
      CloudRelaySim::Script plain = caseRelay.script();
      plain.cutFrames.clear();
      plain.lateFrames.clear();
      plain.repeatFrames.clear();
      caseRelay.setScript(plain);
      abortOn.clear();
    }
    caseRelay.setLogSink({});
    if (run->link.connected()) run->link.DisconnectClick();
  }
}

// A bus power supply on its own, with logins of Connects given up before
// still owed, from a relay that keeps answers or drops them: the read that
// goes before a later login is one it answers too, so nothing of the
// Connect waits for an answer that cannot come, and it connects as the
// power supply with at most three logins.
TEST_F(CloudTest, APowerSupplyWithLoginsOwedFromBeforeConnectsWithoutAWaitInVain) {
  constexpr int kPolls = 40;
  const Identity own = sim.identity();
  Identity powerSupply = own;
  powerSupply.forcedLetter = login::PowerSupply;
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "answers kept" : "answers dropped");
    logOut(sim);
    sim.setIdentity(powerSupply);
    CloudRelaySim caseRelay(sim);
    ASSERT_TRUE(listenPaced(caseRelay, keep, 1500));
    ProgramRun run(caseRelay.port(), kPolls);
    caseRelay.setLogSink([&](const QString& text) {
      if (text.contains(QLatin1String("(50"))) run.link.Abort();
    });
    for (int i = 0; i < 3; ++i) {
      run.link.Connect();
      ASSERT_FALSE(run.link.connected());
      caseRelay.passTime(1000);
    }
    caseRelay.setLogSink({});
    const qsizetype logFrom = sim.log().size();
    const int requestsBefore = caseRelay.frameRequests();
    boxes.clear();
    run.link.Connect();
    ASSERT_TRUE(run.link.connected());
    EXPECT_TRUE(run.link.powerSupplyOnly());
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_NO_FATAL_FAILURE(expectOnlyLogins(sim, logFrom, caseRelay, requestsBefore));
    const QList<LogEntry> log = sim.log();
    for (qsizetype i = logFrom; i < log.size(); ++i)
      EXPECT_TRUE(log[i].answered || log[i].command == cmd::Disconnect) << log[i].text.toStdString();
    run.link.DisconnectClick();
  }
  sim.setIdentity(own);
}

// A 70-byte read given up, then a 16-byte read whose own answer comes with a
// wrong check byte: the relay dropped the given-up answer, so the damaged
// one is placed against that read, the only place it can also belong; its
// own never comes, and the read ends as with a bad answer (the box and the
// count), not in silence. The read after it gets its own bytes.
TEST_F(CloudTest, ADamagedAnswerAnEarlierReadCouldHaveGivenIsStillABadAnswer) {
  constexpr int kPolls = 40;
  logOut(sim);
  CloudRelaySim caseRelay(sim);
  ASSERT_TRUE(listenPaced(caseRelay, false, 0));
  ProgramRun run(caseRelay.port(), kPolls);
  run.link.Connect();
  ASSERT_TRUE(run.link.connected());
  const QByteArray seventy = readFrameText(0x1500, 70);
  caseRelay.setLogSink([&](const QString& text) {
    if (text.contains(QString::fromLatin1(seventy))) run.link.Abort();
  });
  QByteArray got;
  EXPECT_NE(readBytes(run.link, 0x1500, 70, got), TransferResult::Completed);
  caseRelay.setLogSink({});

  Faults faults;
  faults.corruptAll = true;
  sim.setFaults(faults);
  boxes.clear();
  const int errorsBefore = run.link.errorTotal();
  EXPECT_EQ(readBytes(run.link, 0x1510, 16, got), TransferResult::Failed);
  sim.setFaults({});
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::CommErrors);
  EXPECT_EQ(run.link.errorTotal(), errorsBefore + 1);
  EXPECT_EQ(readBytes(run.link, 0x1520, 16, got), TransferResult::Completed);
  EXPECT_EQ(got, ramp(0x20, 16));
  run.link.DisconnectClick();
}
