// One full status poll (system information, communicator, cloud, the two
// status-page parts, wireless status and states, power-supplies) from the
// simulated panel over a pseudo-terminal paced at a baud rate, beside the
// floor the wire and the stated pauses set; then decoding and storing 292
// event records into a temporary events database as a download does (and,
// for comparison, with a commit per block).
//
//   bench_status_poll [baud=9600] [polls=3]
//
// Floor of a poll: every request and reply character x 10 bits / baud, the
// link's pause before every request, and the final 500 ms pause of the
// transfer.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include "PtyLink.h"
#include "SimStatus.h"
#include "database/Schema.h"
#include "link/FrameCodec.h"
#include "platform/ShellServices.h"
#include "platform/SqlDatabase.h"
#include "status/EventLog.h"
#include "status/StatusPoll.h"

using namespace orvane;

namespace {

// Characters of one exchange: the request frame, the reply frame (two hex
// digits a byte, brackets, check bytes).
qint64 exchangeChars(const QByteArray& body, int replyBytes) { return FrameText(body).size() + 2 + 2 * (replyBytes + 2); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int baud = argc > 1 ? QByteArray(argv[1]).toInt() : 9600;
  const int polls = argc > 2 ? QByteArray(argv[2]).toInt() : 3;
  QTextStream out(stdout);

  sim::PanelSimulator panel;
  sim::installStatus(panel, sim::SimStatusState::sample(300));
  bench::PtyLink pty(panel);
  SerialTransport& port = pty.port;
  Link link;
  if (!pty.start(link, baud, out)) return 1;
  bench::StandInMedium::markConnected(link);
  shell().panel.firmware = 0xB2;

  status::StatusPoll poll(link);
  poll.wirelessTabVisible = [] { return true; };
  poll.powerTabVisible = [] { return true; };
  int shown = 0;
  poll.onStatus = [&](const status::StatusView&) { ++shown; };

  // The first poll reads the system information and communicator too.
  const qint64 firstChars = exchangeChars(QByteArray(1, char(cmd::ReadSystemInfo)), 34) +
                            exchangeChars(QByteArray::fromHex("66600040"), 64);
  const qint64 everyChars = exchangeChars(QByteArray::fromHex("66004010"), 16) + exchangeChars(QByteArray::fromHex("5600"), 70) +
                            exchangeChars(QByteArray::fromHex("57"), 30) + exchangeChars(QByteArray::fromHex("66340130"), 48) +
                            exchangeChars(QByteArray::fromHex("6c"), 49) + exchangeChars(QByteArray::fromHex("6d"), 71);
  const ExchangeRules rules = port.rules();
  for (int i = 0; i < polls; ++i) {
    const int requests = i == 0 ? 8 : 6;
    const qint64 chars = everyChars + (i == 0 ? firstChars : 0);
    QElapsedTimer t;
    t.start();
    const TransferResult r = poll.run(nullptr);
    const double ms = t.nsecsElapsed() / 1e6;
    const double wireMs = chars * 10.0 * 1000.0 / baud;
    const double floorMs = wireMs + requests * rules.preSendDelayMs + 500;
    out << QStringLiteral("poll %1: %2 ms, floor %3 ms (wire %4 ms, %5 requests), ratio %6 %7")
               .arg(i + 1)
               .arg(ms, 0, 'f', 1)
               .arg(floorMs, 0, 'f', 1)
               .arg(wireMs, 0, 'f', 1)
               .arg(requests)
               .arg(ms / floorMs, 0, 'f', 3)
               .arg(r == TransferResult::Completed ? QString() : QStringLiteral("(FAILED)"))
        << Qt::endl;
  }
  port.close();

  // Decoding and storing 292 records: 30 blocks as the panel sends them.
  QTemporaryDir dir;
  SqlDatabase db(QStringLiteral("bench-events"));
  if (!db.create(dir.filePath(QStringLiteral("Events.ABS"))) || !createSchema(db, Db::Events)) {
    out << "cannot create the events database" << Qt::endl;
    return 1;
  }
  const QList<QByteArray> records = sim::SimStatusState::sampleEvents(300, QDateTime::currentDateTime());
  QList<QByteArray> blocks;
  for (int b = 0; b < 30; ++b) {
    QByteArray block;
    for (int r = 0; r < 10; ++r) block += records.at(b * 10 + r);
    blocks << block;
  }
  // As a download stores them: one transaction, a savepoint per block, one
  // synced commit at the end.
  for (int run = 0; run < 3; ++run) {
    events::EventStore store(db);
    QElapsedTimer t;
    t.start();
    store.beginDownload();
    store.clear();
    for (int b = 0; b < blocks.size(); ++b)
      if (store.storeBlock(blocks.at(b), b == 0, 0xB2) != events::BlockEnd::Continue) break;
    const bool kept = store.endDownload();
    out << QStringLiteral("292 events decoded and stored: %1 ms (%2 rows)%3")
               .arg(t.nsecsElapsed() / 1e6, 0, 'f', 2)
               .arg(store.stored())
               .arg(kept ? QString() : QStringLiteral(" (NOT KEPT: %1)").arg(store.lastError()))
        << Qt::endl;
  }
  // The same block by block, each block a synced transaction of its own.
  {
    events::EventStore store(db);
    store.clear();
    QElapsedTimer t;
    t.start();
    for (int b = 0; b < blocks.size(); ++b)
      if (store.storeBlock(blocks.at(b), b == 0, 0xB2) != events::BlockEnd::Continue) break;
    out << QStringLiteral("(block by block, a commit each: %1 ms)").arg(t.nsecsElapsed() / 1e6, 0, 'f', 2) << Qt::endl;
  }
  return shown == polls ? 0 : 1;
}
