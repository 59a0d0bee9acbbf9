// The simulated panel over its pseudo-terminal and its TCP listener.
#include <gtest/gtest.h>

#include <QSerialPort>
#include <QTcpSocket>
#include <QTest>

#include "PanelSimulator.h"
#include "SimChannel.h"
#include "link/FrameCodec.h"
#include "link/Link.h"
#include "link/SerialTransport.h"
#include "platform/Messages.h"
#include "support/TestSupport.h"
#include "support/TestMedia.h"

using namespace orvane;
using namespace orvane::sim;

namespace {

using test::bytes;

// Collects what a device receives until `enough` says so (or 5 s pass).
template <typename Device, typename Pred>
QByteArray readUntil(Device& dev, Pred enough) {
  // readAll drains the device at each poll, so the bytes are gathered across polls.
  QByteArray got;
  // The caller checks what arrived; a time-out simply returns less.
  (void)QTest::qWaitFor(
      [&] {
        got += dev.readAll();
        return enough(got);
      },
      5000);
  return got;
}

// A reply frame is taken as whole once its closing parenthesis has arrived.
bool hasFrame(const QByteArray& b) { return b.contains(')'); }

}  // namespace

TEST(PanelSimPty, AnswersOverTheSerialPortAndSurvivesReopening) {
  PanelSimulator sim;
  SimServer server(sim);
  QString error;
  ASSERT_TRUE(server.startPty(0, &error)) << error.toStdString();
  ASSERT_TRUE(server.ptyPath().startsWith(QLatin1String("/dev/")));

  // The port is opened, used and closed twice; the server must answer after the reopening too,
  // giving one log entry per round.
  for (int round = 0; round < 2; ++round) {
    QSerialPort port(server.ptyPath());
    port.setBaudRate(9600);
    ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
    // The program writes the frame one line at a time.
    for (const QByteArray& line : BuildFrame(bytes({'f', 0x15, 0x00, 40}))) port.write(line);
    const QByteArray reply = readUntil(port, hasFrame);
    QByteArray data;
    ASSERT_TRUE(ParseReply(data, reply)) << reply.constData();
    EXPECT_EQ(data.left(40), sim.memory(0x1500, 40));
    port.close();
  }
  EXPECT_EQ(sim.log().size(), 2);
}

TEST(PanelSimPty, PacedEchoAndLateAnswerStillArriveWhole) {
  PanelSimulator sim;
  Faults f;
  f.echo = true;
  f.late = {1};
  f.lateMs = 50;
  sim.setFaults(f);
  SimServer server(sim);
  ASSERT_TRUE(server.startPty(115200, nullptr));
  QSerialPort port(server.ptyPath());
  ASSERT_TRUE(port.open(QIODevice::ReadWrite));
  const QByteArray request = FrameText(bytes({'V', 8}));
  port.write(request);
  // With echo on, the request comes back first, so the wait is for two closing parentheses: the
  // echo's and the reply's, which arrives 50 ms late.
  const QByteArray got = readUntil(port, [](const QByteArray& b) { return b.count(')') >= 2; });
  ASSERT_TRUE(got.startsWith(request)) << got.constData();
  QByteArray data;
  // The reply is parsed after skipping the echoed request bytes.
  ASSERT_TRUE(ParseReply(data, got.mid(request.size())));
  EXPECT_EQ(data.left(11), sim.page(page::Access));
}

TEST(PanelSimPty, RequestSplitAcrossWritesAndNoiseBeforeIt) {
  PanelSimulator sim;
  SimServer server(sim);
  ASSERT_TRUE(server.startPty(0, nullptr));
  QSerialPort port(server.ptyPath());
  ASSERT_TRUE(port.open(QIODevice::ReadWrite));
  const QByteArray request = FrameText(bytes({'V', 8}));
  // Four bytes of noise go ahead of the frame and must be skipped.
  port.write("\r\nAT");
  port.write(request.left(3));
  // The rest goes only once the first part is in: the request arrives split.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.ptyBytesReceived() == 4 + 3; }, 5000));
  port.write(request.mid(3));
  QByteArray data;
  EXPECT_TRUE(ParseReply(data, readUntil(port, hasFrame)));
}

TEST(PanelSimTcp, FramesEndWithCrLfAndANewClientTakesOver) {
  PanelSimulator sim;
  SimServer server(sim);
  QString error;
  // Port 0 lets the system choose a free port; tcpPort reports the one bound.
  ASSERT_TRUE(server.startTcp(0, 0, &error)) << error.toStdString();
  ASSERT_NE(server.tcpPort(), 0);

  QTcpSocket first;
  first.connectToHost(QHostAddress::LocalHost, server.tcpPort());
  ASSERT_TRUE(QTest::qWaitFor([&] { return first.state() == QAbstractSocket::ConnectedState; }, 5000));
  // Over TCP the request is sent with a trailing CR LF, and the reply ends with ")\r\n".
  first.write(FrameText(bytes({'P', 0x81, 0x52})) + "\r\n");
  QByteArray reply = readUntil(first, [](const QByteArray& b) { return b.endsWith("\r\n"); });
  ASSERT_TRUE(reply.endsWith(")\r\n")) << reply.constData();
  QByteArray data;
  ASSERT_TRUE(ParseReply(data, reply));
  EXPECT_EQ(data[0], 'R');

  QTcpSocket second;
  second.connectToHost(QHostAddress::LocalHost, server.tcpPort());
  ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QAbstractSocket::ConnectedState; }, 5000));
  // The simulator has taken the new client once it has dropped the first.
  ASSERT_TRUE(QTest::qWaitFor([&] { return first.state() == QAbstractSocket::UnconnectedState; }, 5000));
  second.write(FrameText(bytes({'V', 8})) + "\r\n");
  reply = readUntil(second, [](const QByteArray& b) { return b.endsWith("\r\n"); });
  ASSERT_TRUE(ParseReply(data, reply));
  // Page 8's 11 bytes plus 2 check bytes.
  EXPECT_EQ(data.size(), 11 + 2);
}

// The program's own link against the simulator on a pseudo-terminal, the
// simulator on a thread of its own: an echoing interface, a corrupted second
// part answered again through the repeat frame.
TEST(PanelSimEndToEnd, LinkReadsATwoPartPageThroughEchoAndARepeat) {
  PanelSimulator sim;
  QByteArray phones(117, '\0');
  for (int i = 0; i < phones.size(); ++i) phones[i] = static_cast<char>(0x10 + i);
  sim.setPage(page::Phones, phones);
  Faults f;
  f.echo = true;
  // The echo is on and reply 2, the second part, is corrupted, so the link asks for it again with
  // the repeat frame.
  f.corrupt = {2};
  sim.setFaults(f);
  SimThread server(sim);
  ASSERT_TRUE(server.startPty(0));

  ScriptedMessages boxes;
  SerialTransport port;
  port.setPortName(server.ptyPath());
  Link link;
  link.setTransport(&port);
  link.setMedium(test::mediumOf(Medium::Interface));
  ASSERT_TRUE(port.open()) << port.errorText().toStdString();
  ASSERT_TRUE(link.RequestFrame(10000, 10, true, 1, BuildFrame(bytes({'V', 6})), QStringLiteral("test"), 70));
  const QByteArray first = link.replyBody();
  ASSERT_TRUE(link.RequestFrame(10000, 20, true, 2, BuildFrame(bytes({'W'})), QStringLiteral("test"), 47));
  EXPECT_EQ(first + link.replyBody(), phones);
  // The one corrupted reply is the only error counted.
  EXPECT_EQ(link.errorTotal(), 1);
  // A repeat that succeeds shows no message box.
  EXPECT_EQ(boxes.count(), 0);
  QStringList asked;
  for (const auto& e : sim.log()) asked << e.text;
  EXPECT_EQ(asked, (QStringList{QStringLiteral("ReadPage 6"), QStringLiteral("ReadNextPart"), QStringLiteral("Repeat")}));
  port.close();
}
