// Reads memory blocks of 70 bytes from the simulated panel over a
// pseudo-terminal, with the simulator pacing its bytes at a baud rate, and
// compares the time taken with the floor that the wire and the link's own
// stated pauses set.
//
//   bench_link_read [blocks=64] [baud=9600]
//
// Floor per block: (request + reply characters) x 10 bits / baud, plus the
// 300 ms pause before every try. The program should add nothing of its own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>

#include "PtyLink.h"
#include "link/FrameCodec.h"

using namespace orvane;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int blocks = argc > 1 ? QByteArray(argv[1]).toInt() : 64;
  const int baud = argc > 2 ? QByteArray(argv[2]).toInt() : 9600;
  constexpr int blockBytes = 70;
  QTextStream out(stdout);

  sim::PanelSimulator panel;
  QByteArray pattern(sim::PanelSimulator::MemorySize, '\0');
  for (int i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  panel.setMemory(0, pattern);
  bench::PtyLink pty(panel);
  SerialTransport& port = pty.port;
  Link link;
  if (!pty.start(link, baud, out)) return 1;

  const ExchangeRules rules = port.rules();
  qint64 wireChars = 0;
  int bad = 0;
  QElapsedTimer timer;
  timer.start();
  for (int b = 0; b < blocks; ++b) {
    const int address = 0x0100 + b * blockBytes;
    QByteArray body;
    body.append(char(cmd::ReadMemory)).append(char(address >> 8)).append(char(address & 0xFF)).append(char(blockBytes));
    const FrameLines lines = BuildFrame(body);
    wireChars += JoinLines(lines).size() + 2 + 2 * (blockBytes + 2);
    if (!link.RequestFrame(10000, b * 100 / blocks, false, 1, lines, QStringLiteral("bench"), blockBytes) ||
        link.replyBody().left(blockBytes) != pattern.mid(address, blockBytes))
      ++bad;
  }
  const double totalMs = timer.nsecsElapsed() / 1e6;
  port.close();

  const double wireMs = wireChars * 10.0 * 1000.0 / baud;
  const double pausesMs = double(blocks) * rules.preSendDelayMs;
  const double floorMs = wireMs + pausesMs;
  out << "blocks read            " << blocks << " x " << blockBytes << " bytes at " << baud << " baud" << Qt::endl;
  out << "bad or failed blocks   " << bad << Qt::endl;
  out << "link errors / packets  " << link.errorTotal() << " / " << link.packetTotal() << Qt::endl;
  out << QStringLiteral("total time             %1 ms").arg(totalMs, 0, 'f', 1) << Qt::endl;
  out << QStringLiteral("wire floor             %1 ms (%2 characters)").arg(wireMs, 0, 'f', 1).arg(wireChars) << Qt::endl;
  out << QStringLiteral("stated pauses          %1 ms (%2 ms before each try)").arg(pausesMs, 0, 'f', 1).arg(rules.preSendDelayMs) << Qt::endl;
  out << QStringLiteral("floor                  %1 ms").arg(floorMs, 0, 'f', 1) << Qt::endl;
  out << QStringLiteral("over the floor         %1 ms (%2 %, %3 ms a block)")
             .arg(totalMs - floorMs, 0, 'f', 1)
             .arg((totalMs / floorMs - 1.0) * 100.0, 0, 'f', 2)
             .arg((totalMs - floorMs) / qMax(1, blocks), 0, 'f', 2)
      << Qt::endl;
  return bad == 0 ? 0 : 1;
}
