// Event log: record texts, the alarm-class highlight, storing blocks (end
// mark, date range, the 292 cap, numbering), and the export file.
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <functional>

#include "PanelSimulator.h"
#include "SimStatus.h"
#include "database/Schema.h"
#include "link/Link.h"
#include "link/LinkClock.h"
#include "link/MemoryTransport.h"
#include "status/EventTransfer.h"
#include "platform/SqlDatabase.h"
#include "status/EventLog.h"
#include "support/StandInMedium.h"

using namespace orvane;
using namespace orvane::events;

namespace {

// Builds one 7-byte record: source, code, param, hour, minute and day take a byte each, and the
// last byte packs the weekday into the high nibble and the month into the low one. The defaults
// read back as 10:05 on day 5, weekday 1, month 2.
QByteArray record(int source, int code, int param, int hour = 10, int minute = 5, int day = 5, int wd = 1,
                  int month = 2) {
  QByteArray r(7, '\0');
  r[0] = char(source);
  r[1] = char(code);
  r[2] = char(param);
  r[3] = char(hour);
  r[4] = char(minute);
  r[5] = char(day);
  // Both values must fit in four bits; for example wd 1 and month 2 give 0x12. The weekday 15 and
  // month 13 cases below still fit a nibble, so they reach the decoder unchanged.
  r[6] = char((wd << 4) | month);
  return r;
}

// Joins the parts with single spaces, so an empty middle part leaves two spaces: {"A", "", "7"}
// gives "A  7", the spacing describe() produces when there is no origin text.
QString sp(std::initializer_list<const char*> parts) {
  QStringList l;
  for (const char* p : parts) l << QString::fromUtf8(p);
  return l.join(QLatin1Char(' '));
}

// An events database with table Event.
struct EventsDb {
  // Declared before db, so the folder exists when the database file is created and is removed only
  // after db is destroyed.
  QTemporaryDir dir;
  // The connection name includes the object's address, so each EventsDb has its own connection.
  SqlDatabase db{QStringLiteral("events-test-%1").arg(quintptr(this))};
  EventsDb() {
    EXPECT_TRUE(db.create(dir.filePath(QStringLiteral("Events.ABS"))));
    EXPECT_TRUE(createSchema(db, Db::Events));
  }
  // Counts through the writing connection, so it also sees rows that are not yet committed; the
  // savepoint test relies on this to tell stored rows from committed ones.
  int count() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Event\"")).toInt(); }
};

// Pads with records whose source is 0xFF up to kBlockSize, then cuts to kBlockSize. In these
// tests, a block that reaches such padding returns EndOfLog.
QByteArray block(const QList<QByteArray>& records) {
  QByteArray b;
  for (const QByteArray& r : records) b += r;
  while (b.size() < kBlockSize) b += record(0xFF, 0, 0);
  return b.left(kBlockSize);
}

}  // namespace

// The same code can give different texts depending on param and firmware. Code 31 with param 152
// gets its origin suffix with firmware 0xA9 but not with 0xA8, and codes 90 and 255 give an empty
// string.
TEST(EventRecord, Descriptions) {
  const struct {
    int code, param, source, firmware;
    QString text;
  } cases[] = {
      {15, 7, 1, 0x95, sp({"ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ ΖΩΝΗ", "", "7"})},
      {5, 3, 1, 0x95, sp({"ΑΦΟΠΛΙΣΗ", "ΑΠΟ ΚΩΔΙΚΟ", "3"})},
      {5, 0, 1, 0x95, QStringLiteral("ΑΦΟΠΛΙΣΗ ")},
      {5, 102, 1, 0x95, sp({"ΑΦΟΠΛΙΣΗ", "ΑΠΟ ΧΕΙΡΙΣΤΗΡΙΟ", "2"})},
      {1, 100, 1, 0x95, QStringLiteral("ΠΕΡΙΜΕΤΡΙΚΗ ΟΠΛΙΣΗ ")},
      {1, 101, 1, 0x95, sp({"ΠΕΡΙΜΕΤΡΙΚΗ ΟΠΛΙΣΗ", "ΑΠΟ ΧΕΙΡΙΣΤΗΡΙΟ", "1"})},
      {2, 105, 1, 0x95, sp({"ΟΠΛΙΣΗ ΑΠΟ ΧΕΙΡΙΣΤΗΡΙΟ", "5"})},
      {6, 255, 1, 0x95, sp({"ΑΦΟΠΛΙΣΗ ΑΠΟ ΖΩΝΗ ΚΛΕΙΔΙ", "", "255"})},
      {31, 152, 1, 0xA9, sp({"ΔΙΑΚΟΠΗ 220V", "ΑΠΟ ΠΕΡΙΦΕΡΕΙΑΚΟ", "2"})},
      {31, 152, 1, 0xA8, QStringLiteral("ΔΙΑΚΟΠΗ 220V ")},
      {31, 255, 1, 0xA9, QStringLiteral("ΔΙΑΚΟΠΗ 220V ")},
      {3, 9, 1, 0x95, QStringLiteral("QUICK ARM ")},
      {20, 120, 2, 0x95, sp({"ΠΑΝΙΚΟΣ ΑΠΟ ΧΕΙΡΙΣΤΗΡΙΟ", "2"})},
      {20, 50, 2, 0x95, QStringLiteral("ΛΗΣΤΕΙΑ [4 - 6] ")},
      {44, 104, 1, 0x95, sp({"ΑΚΥΡΩΣΗ ΣΥΝΑΓΕΡΜΟΥ", "ΑΠΟ ΧΕΙΡΙΣΤΗΡΙΟ", "4"})},
      {33, 160, 1, 0xA8, QStringLiteral("ΧΑΜΗΛΗ ΜΠΑΤΑΡΙΑ [L.B.] ")},
      {33, 160, 1, 0xA9, sp({"ΧΑΜΗΛΗ ΜΠΑΤΑΡΙΑ [L.B.]", "10"})},
      {35, 40, 1, 0xA8, sp({"ΥΠΕΡΒΑΣΗ ΡΕΥΜΑΤΟΣ", "40"})},
      {35, 160, 1, 0xA9, sp({"ΥΠΕΡΒΑΣΗ ΡΕΥΜΑΤΟΣ", "10"})},
      {30, 2, 1, 0x95, sp({"ΑΠΟΤΥΧΙΑ ΕΠΙΚΟΙΝΩΝΙΑΣ ΚΩΔΙΚΟΠΟΙΗΤΗ", "2"})},
      {30, 3, 1, 0x95, QStringLiteral("ΑΠΟΤΥΧΙΑ ΕΠΙΚΟΙΝΩΝΙΑΣ ΚΩΔΙΚΟΠΟΙΗΤΗ ")},
      {63, 120, 1, 0x95, sp({"TAMPER ΠΕΡΙΦΕΡΕΙΑΚΟΥ", "20"})},
      {63, 151, 1, 0x95, sp({"TAMPER ΠΕΡΙΦΕΡΕΙΑΚΟΥ", "1"})},
      {69, 149, 1, 0x95, sp({"ΠΑΡΕΜΒΟΛΗ ΑΣΥΡΜΑΤΟΥ ΔΕΚΤΗ", "149"})},
      {69, 150, 1, 0x95, sp({"ΠΑΡΕΜΒΟΛΗ ΑΣΥΡΜΑΤΟΥ ΔΕΚΤΗ", "0"})},
      {73, 20, 1, 0x95, sp({"ΟΠΛΙΣΗ ΑΠΟ ΧΕΙΡΙΣΤΗΡΙΟ", "-80"})},
      {78, 20, 1, 0x95, sp({"ΔΙΑΚΟΠΗ ΡΕΥΜΑΤΟΣ ΠΕΡΙΦΕΡΕΙΑΚΟΥ", "-130"})},
      {82, 9, 1, 0x95, QStringLiteral("ΥΠΕΡΧΕΙΛΙΣΗ ΜΝΗΜΗΣ ΣΥΜΒΑΝΤΩΝ ")},
      {90, 9, 1, 0x95, QString()},
      {255, 9, 1, 0x95, QString()},
  };
  // Many cases share a code, so the trace names both code and param of the failing case.
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("code %1 param %2").arg(c.code).arg(c.param).toStdString());
    EXPECT_EQ(describe(c.code, c.param, c.source, c.firmware), c.text);
  }
}

TEST(EventRecord, DateTimeAndSource) {
  const struct {
    QByteArray rec;
    QString date, time, source;
  } cases[] = {
      {record(1, 5, 3, 9, 7, 5, 1, 2), QStringLiteral("ΔΕΥ 05 ΦΕΒ"), QStringLiteral("09:07"), QStringLiteral("ΤΜΗΜΑ 1")},
      {record(0, 5, 3, 23, 59, 5, 0, 2), QStringLiteral("05 ΦΕΒ"), QStringLiteral("23:59"), QString()},
      {record(2, 20, 120, 0, 0, 31, 7, 12), QStringLiteral("ΚΥΡ 31 ΔΕΚ"), QStringLiteral("00:00"),
       QStringLiteral("ΤΜΗΜΑ 2")},
      {record(1, 44, 104), QStringLiteral("ΔΕΥ 05 ΦΕΒ"), QStringLiteral("10:05"), QStringLiteral("ΔΕΚΤΗΣ 1")},
      {record(1, 44, 99), QStringLiteral("ΔΕΥ 05 ΦΕΒ"), QStringLiteral("10:05"), QStringLiteral("ΤΜΗΜΑ 1")},
      {record(3, 72, 0), QStringLiteral("ΔΕΥ 05 ΦΕΒ"), QStringLiteral("10:05"), QStringLiteral("ΔΕΚΤΗΣ 3")},
      // Out-of-range weekday and month have no names.
      {record(1, 90, 0, 1, 2, 3, 9, 13), QStringLiteral("03 "), QStringLiteral("01:02"), QStringLiteral("ΤΜΗΜΑ 1")},
      {record(1, 90, 0, 1, 2, 3, 15, 0), QStringLiteral("03 "), QStringLiteral("01:02"), QStringLiteral("ΤΜΗΜΑ 1")},
  };
  // Every record is decoded with firmware 0x95. Source byte 0 gives an empty source, and code 44
  // gives a different source label for param 104 than for param 99.
  for (const auto& c : cases) {
    const auto r = decodeRecord(c.rec, 0x95);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->date, c.date);
    EXPECT_EQ(r->time, c.time);
    EXPECT_EQ(r->source, c.source);
  }
  // A record shorter than 7 bytes is rejected rather than read.
  EXPECT_FALSE(decodeRecord(QByteArray(6, '\0'), 0x95));
}

TEST(EventRecord, AlarmClassHighlight) {
  const struct {
    int code, param;
    bool alarm;
  } cases[] = {
      {43, 1, true},    // contains the name of code 19
      {57, 0, false},
      {20, 120, false}, // remote panic: its own text
      {20, 5, true},
      {15, 3, true},
      {5, 3, false},
      {55, 0, true},
      {82, 0, true},
      {37, 0, false},
  };
  // isAlarmClass is given only the description text, so the result follows the wording. Code 20 is
  // not an alarm with param 120, whose text differs, but is one with param 5.
  for (const auto& c : cases) EXPECT_EQ(isAlarmClass(describe(c.code, c.param, 1, 0x95)), c.alarm) << c.code;
}

// Three blocks of 10, 10 and 5 records. Only the first call passes true. The padding after the
// 25th record ends the log.
TEST(EventStore, EndMarkNumbersRowsNewestFirst) {
  EventsDb e;
  EventStore store(e.db);
  QList<QByteArray> recs;
  for (int i = 0; i < 25; ++i) recs << record(1, 15, i + 1);
  EXPECT_EQ(store.storeBlock(block(recs.mid(0, 10)), true, 0x95), BlockEnd::Continue);
  EXPECT_EQ(store.storeBlock(block(recs.mid(10, 10)), false, 0x95), BlockEnd::Continue);
  EXPECT_EQ(store.storeBlock(block(recs.mid(20, 5)), false, 0x95), BlockEnd::EndOfLog);
  const QList<EventRow> rows = readRows(e.db);
  ASSERT_EQ(rows.size(), 25);
  // Serials run 1..25 in storage order, and each description ends with the record's param, so row
  // i must come from the i-th record sent.
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(rows[i].serial, i + 1);
    EXPECT_TRUE(rows[i].description.endsWith(QString::number(i + 1)));
  }
  // A new download starts at 1 again and the end mark first stores nothing.
  ASSERT_TRUE(store.clear());
  EXPECT_EQ(store.storeBlock(block({}), true, 0x95), BlockEnd::EndOfLog);
  EXPECT_EQ(e.count(), 0);
  // 69 bytes is less than a full block, so it is reported as Short and nothing is stored.
  EXPECT_EQ(store.storeBlock(QByteArray(69, '\0'), true, 0x95), BlockEnd::Short);
}

// With 10 records per block, 29 blocks store 290 rows and the 30th stores only 2 more before
// hitting kRecordCap (292). Running the download twice checks that clear() also resets the stored
// counter.
TEST(EventStore, CapsAt292RecordsTwiceInARow) {
  EventsDb e;
  EventStore store(e.db);
  QList<QByteArray> ten;
  for (int i = 0; i < 10; ++i) ten << record(1, 5, 3);
  for (int download = 0; download < 2; ++download) {
    ASSERT_TRUE(store.clear());
    BlockEnd end = BlockEnd::Continue;
    int blocks = 0;
    // The limit of 40 blocks stops the loop if the cap is never reported.
    for (bool first = true; end == BlockEnd::Continue && blocks < 40; first = false, ++blocks)
      end = store.storeBlock(block(ten), first, 0x95);
    EXPECT_EQ(end, BlockEnd::Cap);
    EXPECT_EQ(blocks, 30);
    EXPECT_EQ(store.stored(), kRecordCap);
    EXPECT_EQ(e.count(), kRecordCap);
    EXPECT_EQ(readRows(e.db).last().serial, kRecordCap);
  }
}

TEST(EventStore, ABlockThatCannotBeStoredTakesBackOnlyItsOwnRows) {
  // Alone each block is a transaction; in a download the blocks are
  // savepoints of one transaction that only the end of the download commits.
  for (const bool download : {false, true}) {
    SCOPED_TRACE(download ? "in a download" : "block by block");
    EventsDb e;
    // The trigger refuses serial 15, so the second block fails on its fifth row after four of its
    // rows were inserted.
    ASSERT_TRUE(e.db.exec(QStringLiteral("CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"Event\" WHEN NEW.\"SERIAL\" = 15 "
                                         "BEGIN SELECT RAISE(ABORT, 'full'); END")));
    // A second connection sees only committed rows, unlike e.count().
    SqlDatabase reader(QStringLiteral("events-reader-%1").arg(download));
    ASSERT_TRUE(reader.open(e.dir.filePath(QStringLiteral("Events.ABS"))));
    auto committed = [&] { return reader.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Event\"")).toInt(); };
    EventStore store(e.db);
    if (download) {
      ASSERT_TRUE(store.beginDownload());
    }
    ASSERT_TRUE(store.clear());
    QList<QByteArray> ten;
    for (int i = 0; i < 10; ++i) ten << record(1, 5, 3);
    EXPECT_EQ(store.storeBlock(block(ten), true, 0x95), BlockEnd::Continue);
    EXPECT_EQ(store.storeBlock(block(ten), false, 0x95), BlockEnd::StoreFailed);
    EXPECT_TRUE(store.lastError().contains(QStringLiteral("full")));
    // The count stays at 10, so the four rows (11–14) the failed block had already inserted were
    // rolled back with it, and the first block's rows were kept.
    EXPECT_EQ(store.stored(), 10);
    EXPECT_EQ(e.count(), 10);
    // In a download nothing is committed until endDownload(). Block by block, the first block was
    // already committed on its own.
    EXPECT_EQ(committed(), download ? 0 : 10);
    if (download) {
      EXPECT_TRUE(store.endDownload());
    }
    EXPECT_EQ(committed(), 10);
    EXPECT_FALSE(e.db.inTransaction());
  }
}

// In both cases the download fails but keeps what it had stored: 20 rows, after two data frames.
TEST(EventDownload, AnAbortOrALostLineKeepsTheBlocksAlreadyStored) {
  struct Case {
    const char* name;
    std::function<void(Link&, MemoryTransport&)> stop;
  };
  const Case cases[] = {
      {"abort", [](Link& link, MemoryTransport&) { link.Abort(); }},
      // The medium still looks open: only the link's flag stops the next block.
      {"line lost", [](Link&, MemoryTransport& medium) { Q_EMIT medium.connectionLost(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventsDb e;
    sim::PanelSimulator panel;
    sim::SimStatusState state = sim::SimStatusState::sample(100);
    sim::installStatus(panel, state);
    MemoryTransport medium;
    // Each frame the link sends is fed to the simulated panel, and all of its replies are returned
    // as one response.
    medium.setResponder([&panel](const QByteArray& frame) {
      QByteArray out;
      for (const auto& t : panel.receiveFrame(frame)) out += t.bytes;
      return out;
    });
    medium.open();
    Link link;
    // A manually driven clock, so no step of the transfer waits on real time.
    link.setClock(std::make_unique<ManualClock>());
    link.setTransport(&medium);
    test::StandInMedium::markConnected(link, true);
    int blocks = 0;
    // The callback runs once after the clear and once after each block. Stopping on its third call
    // leaves two blocks (20 records) stored and two frames sent.
    const DownloadResult r = downloadEvents(link, nullptr, e.db, 0x95, std::nullopt, [&] {
      if (++blocks == 3) c.stop(link, medium);  // after the clear and two blocks
    });
    EXPECT_EQ(r.transfer, TransferResult::Failed);
    EXPECT_EQ(r.stored, 20);
    EXPECT_EQ(medium.frames().size(), 2);
    // The stop must not leave a transaction open, and a separate reader must see the 20 rows
    // committed.
    EXPECT_FALSE(e.db.inTransaction());
    SqlDatabase reader(QStringLiteral("events-after-%1").arg(QString::fromLatin1(c.name)));
    ASSERT_TRUE(reader.open(e.dir.filePath(QStringLiteral("Events.ABS"))));
    EXPECT_EQ(reader.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Event\"")).toInt(), 20);
    link.setTransport(nullptr);
  }
}

// Records arrive newest first, and storing stops at the first record dated before the range start,
// even if newer-looking records follow.
TEST(EventStore, DateRangeEndsAtTheFirstOlderRecord) {
  const struct {
    int fromDay, fromMonth;
    QList<std::pair<int, int>> dates;  // (day, month), newest first
    int stored;
  } cases[] = {
      {10, 3, {{20, 3}, {15, 3}, {10, 3}, {9, 3}, {8, 3}}, 3},
      {10, 3, {{20, 3}, {28, 2}, {25, 3}}, 1},
      {1, 12, {{5, 12}, {3, 1}}, 1},  // January is before December (no year)
  };
  for (const auto& c : cases) {
    EventsDb e;
    EventStore store(e.db);
    QList<QByteArray> recs;
    for (const auto& [d, m] : c.dates) recs << record(1, 5, 3, 10, 0, d, 1, m);
    // Each case ends inside its first block, so the result is BeforeRange rather than EndOfLog.
    EXPECT_EQ(store.storeBlock(block(recs), true, 0x95, DateRange{c.fromDay, c.fromMonth}), BlockEnd::BeforeRange);
    EXPECT_EQ(e.count(), c.stored);
  }
}

TEST(EventExport, GoldenFile) {
  // Makes the export's formatting independent of the machine's locale.
  QLocale::setDefault(QLocale::c());
  const QList<EventRow> rows = {
      {1, QStringLiteral("ΔΕΥ 05 ΦΕΒ"), QStringLiteral("10:05"), QStringLiteral("ΤΜΗΜΑ 1"),
       QStringLiteral("ΑΦΟΠΛΙΣΗ ΑΠΟ ΚΩΔΙΚΟ 3")},
      {2, QStringLiteral("05 ΦΕΒ"), QStringLiteral("09:00"), QString(), QStringLiteral("ΔΙΑΚΟΠΗ 220V ")},
      {3, QStringLiteral("ΚΥΡ 04 ΦΕΒ"), QStringLiteral("23:59"), QStringLiteral("ΔΕΚΤΗΣ 2"),
       QString(60, QLatin1Char('X'))},
  };
  // Three rows produce 15 lines.
  const QStringList lines = buildEventsText(rows, 1, QStringLiteral("Παπαδόπουλος Γιώργος"), QDate(2026, 12, 13));
  ASSERT_EQ(lines.size(), 15);
  EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" V-KOR 64 Zones")));
  EXPECT_EQ(buildEventsText({}, 2, {}, QDate(2026, 1, 1))[2], QStringLiteral("ΟΛΟΚΛΗΡΩΜΕΝΟ ΣΥΣΤΗΜΑ ΑΣΦΑΛΕΙΑΣ V-KOR 32 Zones"));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("events.txt"));
  QString error;
  ASSERT_TRUE(writeEventsFile(path, lines, &error)) << error.toStdString();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const QByteArray golden = QByteArray::fromHex(
      // "ΣΥΜΒΑΝΤΑ ΣΥΣΤΗΜΑΤΟΣ" CR LF, CR LF
      "d3d5ccc2c1cdd4c120d3d5d3d4c7ccc1d4cfd30d0a0d0a");
  EXPECT_TRUE(bytes.startsWith(golden));
  // Every line ends in CR LF, so splitting on LF leaves an empty piece after the last line: 16
  // pieces.
  const QList<QByteArray> fileLines = bytes.split('\n');
  ASSERT_EQ(fileLines.size(), 16);  // 15 lines, each ended by CR LF
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(fileLines[i].endsWith('\r')) << i;
  EXPECT_EQ(fileLines[6], QByteArray::fromHex("d0e5ebdcf4e7f23a20d0e1f0e1e4fcf0eff5ebeff220c3e9fef1e3eff20d"));
  // Fixed-width columns; a long description pushes the source on.
  EXPECT_EQ(fileLines[12].left(26), QByteArray("1").leftJustified(25) + ' ');
  // A 60-character description is written in full from column 78, followed by one space, and the
  // source comes after it instead of being cut off.
  EXPECT_EQ(fileLines[14].mid(78, 61), QByteArray(60, 'X') + ' ');
  EXPECT_TRUE(fileLines[14].endsWith(QByteArray::fromHex("c4c5cad4c7d320320d")));
  EXPECT_TRUE(fileLines[7].startsWith(QByteArray::fromHex("c7ece5f1efece7eddfe1")));
}

TEST(EventExport, WriteErrorGivesTheReason) {
  QString error;
  // The folder does not exist, so the write fails and the error text must be filled in.
  EXPECT_FALSE(writeEventsFile(QStringLiteral("/nonexistent-folder/x/events.txt"), {QStringLiteral("a")}, &error));
  EXPECT_FALSE(error.isEmpty());
}
