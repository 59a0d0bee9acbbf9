// Reads memory blocks of 70 bytes from the simulated panel over the network
// media: the TCP/IP client straight to the simulator, and the cloud relay
// peer with the simulated panel behind it. Each figure stands beside the sum
// of the waits the media must keep (none for TCP/IP; the pause before every
// poll of the relay); the program should add nothing of its own.
//
//   bench_media_read [blocks=64]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include "CloudRelaySim.h"
#include "PanelSimulator.h"
#include "SimChannel.h"
#include "link/CloudTransport.h"
#include "link/FrameCodec.h"
#include "link/Link.h"
#include "link/NetworkMedia.h"
#include "link/TcpClientTransport.h"

using namespace orvane;

namespace {

constexpr int kBlockBytes = 70;

struct Figures {
  int bad = 0;
  double totalMs = 0;
};

// Connects, then reads the blocks; the login is not timed.
Figures readBlocks(Link& link, const QByteArray& pattern, int blocks) {
  Figures f;
  link.Connect();
  if (!link.connected()) {
    f.bad = blocks;
    return f;
  }
  QElapsedTimer timer;
  timer.start();
  for (int b = 0; b < blocks; ++b) {
    const int address = 0x0100 + b * kBlockBytes;
    QByteArray body;
    body.append(char(cmd::ReadMemory)).append(char(address >> 8)).append(char(address & 0xFF)).append(char(kBlockBytes));
    if (!link.RequestFrame(10000, b * 100 / blocks, false, 1, BuildFrame(body), QStringLiteral("bench"), kBlockBytes) ||
        link.replyBody().left(kBlockBytes) != pattern.mid(address, kBlockBytes))
      ++f.bad;
  }
  f.totalMs = timer.nsecsElapsed() / 1e6;
  link.Disconnect();
  return f;
}

void print(QTextStream& out, const char* medium, int blocks, const Figures& f, double mandatedMs) {
  out << medium << Qt::endl;
  out << "  blocks read            " << blocks << " x " << kBlockBytes << " bytes, " << f.bad << " bad or failed"
      << Qt::endl;
  out << QStringLiteral("  total time             %1 ms (%2 ms a block)").arg(f.totalMs, 0, 'f', 1).arg(f.totalMs / blocks, 0, 'f', 2)
      << Qt::endl;
  out << QStringLiteral("  mandated waits         %1 ms").arg(mandatedMs, 0, 'f', 1) << Qt::endl;
  if (mandatedMs > 0)
    out << QStringLiteral("  ratio                  %1 x").arg(f.totalMs / mandatedMs, 0, 'f', 3) << Qt::endl;
  out << QStringLiteral("  beyond the waits       %1 ms a block").arg((f.totalMs - mandatedMs) / blocks, 0, 'f', 2) << Qt::endl;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int blocks = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 64;
  QTextStream out(stdout);

  sim::PanelSimulator panel;
  panel.setAccessCode(0x1A2B);
  panel.setPanelCode(0x1234);
  panel.setCallbackCode(std::nullopt);
  QByteArray pattern(sim::PanelSimulator::MemorySize, '\0');
  for (int i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  panel.setMemory(0, pattern);

  const auto customer = [](Link& link) {
    link.hooks().hasCustomer = [] { return true; };
    link.hooks().accessCodes = [] { return AccessCodes{QStringLiteral("1A2B"), QString(), QStringLiteral("1234")}; };
  };

  // TCP/IP client to the simulator on its own thread.
  Figures tcpFigures;
  {
    sim::SimThread server(panel);
    QString error;
    if (!server.startTcp(0, 0, &error)) {
      out << "cannot listen: " << error << Qt::endl;
      return 1;
    }
    TcpClientTransport tcp;
    const TcpMedium tcpMedium;
    tcp.setTarget(QStringLiteral("127.0.0.1"), server.tcpPort());
    Link link;
    customer(link);
    link.setTransport(&tcp);
    link.setMedium(&tcpMedium);
    tcpFigures = readBlocks(link, pattern, blocks);
    link.setTransport(nullptr);
  }
  // No pause before a request and none between the rounds of the wait.
  print(out, "TCP/IP client", blocks, tcpFigures, 0.0);

  // The cloud relay peer, on this thread (the link's waits run its events).
  Figures cloudFigures;
  constexpr int pollPauseMs = 500;  // CloudTransport's pause before each poll
  {
    sim::CloudRelaySim relay(panel);
    if (!relay.listen(0)) {
      out << "cannot listen for the relay" << Qt::endl;
      return 1;
    }
    CloudTransport cloudLink;
    // Its record of owed answers (written before every request, as in use)
    // goes to a folder of its own.
    const QTemporaryDir records;
    cloudLink.setRecordFolder(records.path());
    const CloudMedium cloudMedium;
    CloudSettings settings;
    settings.port = relay.port();
    cloudLink.setSettings(settings);
    cloudLink.setCloudId([] { return QStringLiteral("00112233aabbccdd"); });
    Link link;
    customer(link);
    link.setTransport(&cloudLink);
    link.setMedium(&cloudMedium);
    cloudFigures = readBlocks(link, pattern, blocks);
    link.setTransport(nullptr);
  }
  // The relay answers on the first poll: one poll pause a block.
  print(out, "cloud relay", blocks, cloudFigures, double(blocks) * pollPauseMs);
  return tcpFigures.bad == 0 && cloudFigures.bad == 0 ? 0 : 1;
}
