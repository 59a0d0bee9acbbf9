/*
 * Turns the panel's raw event log into text rows and stores them in the Event table. decodeRecord
 * reads one fixed-size record into a date, time, description and source. describe builds the
 * description from the code's name and a parameter text whose meaning depends on the code and the
 * firmware. EventStore writes a download block by block: the whole download can run in one
 * transaction, with each block in a savepoint inside it or in a transaction of its own outside it.
 * m_serial numbers the rows across blocks and steps back whenever rows are rolled back. readRows,
 * buildEventsText and writeEventsFile then list the stored rows as a text file with fixed-width
 * columns.
 */
#include "status/EventLog.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/Keypad.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsStatus.h"
#include "domain/EventNames.h"
#include "status/StatusDecode.h"

Q_LOGGING_CATEGORY(lcEvents, "orvane.status.events")

namespace orvane::events {

namespace {

// Reads byte i as unsigned, 0..255; i must lie within the array.
int u8(const QByteArray& b, int i) { return quint8(b.at(i)); }
QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
QString num(int v) { return QString::number(v); }
bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The parameter text D of a code (the panic and remote-arming remaps are
// handled by describe()).
QString parameterText(int c, int p, int firmware) {
  // From the PeripheralMark firmware on, any parameter except 0 and 255 counts as a peripheral.
  // The cases that use this flag then show p - 150, so parameter 153 reads 3.
  const bool peripheral = firmware >= status::fw::PeripheralMark && p != 0 && p != 255;
  switch (c) {
    case 0: case 5: case 7: case 44: case 45:
      // Parameter 0 gives no text, 1..99 give a code number, and 100 and up give a remote counted
      // from 100: 105 reads as remote 5.
      if (p == 0) return {};
      if (p < 100) return str::EventFromCode + QLatin1Char(' ') + num(p);
      return str::EventFromRemote + QLatin1Char(' ') + num(p - 100);
    case 1:
      // Only 101..254 name a remote; 100 and 255 give no text.
      return in(p, 101, 254) ? str::EventFromRemote + QLatin1Char(' ') + num(p - 100) : QString();
    case 2: case 6:
    case 13: case 14: case 15: case 16: case 17: case 18: case 19:
    case 42: case 43: case 53: case 56: case 77:
      // These texts start with a space, so with describe's own space two spaces come before the
      // number.
      return QLatin1Char(' ') + num(p);
    case 23: case 26: case 27: case 49: case 50: case 51: case 52:
    case 65: case 66: case 67: case 68: case 71: case 72: case 80: case 81:
      return num(p);
    case 30:
      return p == 1 || p == 2 ? num(p) : QString();
    case 31: case 32:
      return peripheral ? str::EventFromPeripheral + QLatin1Char(' ') + num(p - 150) : QString();
    case 33: case 34: case 75: case 76:
      return peripheral ? num(p - 150) : QString();
    case 35: case 36:
      return peripheral ? num(p - 150) : num(p);
    case 63: case 64:
      // Up to 150 the offset is 100, and above it 150: 120 gives 20, and 151 gives 1.
      return p <= 150 ? num(p - 100) : num(p - 150);
    case 69: case 70:
      // From 150 on the offset is 150, and below it there is none: 150 gives 0, and 149 stays 149.
      return p >= 150 ? num(p - 150) : num(p);
    case 73: case 74:
      return num(p - 100);
    case 78: case 79:
      return num(p - 150);
    default:
      return {};
  }
}

// Codes whose event names mark an alarm-class row.
const QList<int>& alarmCodes() {
  // The list is built once, on the first call, and every later call shares it.
  static const QList<int> codes = [] {
    QList<int> c;
    for (int i = 14; i <= 36; ++i) c << i;
    c << 55;
    for (int i = 58; i <= 72; ++i) c << i;
    c << 75 << 76;
    for (int i = 78; i <= 82; ++i) c << i;
    return c;
  }();
  return codes;
}

}  // namespace

QString describe(int code, int param, int source, int firmware) {
  // A panic code with a remote parameter (101..254) names the record's source byte, not its
  // parameter.
  if (code == 20 && in(param, 101, 254)) return str::EventRemotePanic + QLatin1Char(' ') + num(source);
  // Codes 2 and 6 from a remote become 73 and 74, whose parameter text subtracts 100. Code 2 with
  // parameter 105 is described as code 73 with 5.
  if ((code == 2 || code == 6) && in(param, 101, 254)) code = code == 2 ? 73 : 74;
  const QString d = parameterText(code, param, firmware);
  // Codes past the name table give the parameter text alone.
  if (code >= kEventCodes) return d;
  return eventName(code) + QLatin1Char(' ') + d;
}

std::optional<EventRow> decodeRecord(const QByteArray& record, int firmware) {
  // A short record yields nothing; bytes 0 to 6 are read.
  if (record.size() < kRecordSize) return std::nullopt;
  const int source = u8(record, 0), code = u8(record, 1), param = u8(record, 2);
  // Byte 6 packs the weekday in its high nibble and the month in its low one: 0x3A gives weekday 3
  // and month 10.
  const int weekday = u8(record, 6) >> 4, month = u8(record, 6) & 0x0F;
  EventRow row;
  const QString dayName = status::nameAt(status::dayNames(), weekday);
  // When nameAt gives no day name, the weekday and its space are dropped, leaving the day and the
  // month.
  row.date = (dayName.isEmpty() ? QString() : dayName + QLatin1Char(' ')) + two(u8(record, 5)) + QLatin1Char(' ') +
             status::nameAt(status::monthNames(), month);
  row.time = two(u8(record, 3)) + QLatin1Char(':') + two(u8(record, 4));
  row.description = describe(code, param, source, firmware);
  // Source 0 leaves the source column empty. Otherwise the source is a receiver for code 44 with a
  // parameter of 100 or more and for codes 63..72, and a partition for every other code.
  if (source != 0) {
    const bool receiver = (code == 44 && param >= 100) || in(code, 63, 72);
    row.source = (receiver ? str::EventReceiver : str::EventPartition) + QLatin1Char(' ') + num(source);
  }
  return row;
}

bool isAlarmClass(const QString& description) {
  // Matching looks for each event name as a substring, so any description that contains one of
  // those names counts as alarm-class.
  for (int code : alarmCodes())
    if (description.contains(eventName(code))) return true;
  return false;
}

EventStore::~EventStore() { endDownload(); }

bool EventStore::beginDownload() {
  // A second begin during an open download keeps the one transaction.
  if (m_inDownload) return true;
  if (!m_db.begin()) {
    m_error = m_db.lastError();
    return false;
  }
  m_inDownload = true;
  return true;
}

bool EventStore::endDownload() {
  if (!m_inDownload) return true;
  m_inDownload = false;
  // On a failed commit the whole download is rolled back, so serials start again at 1.
  if (m_db.commit()) return true;
  m_error = m_db.lastError();
  m_db.rollback();
  m_serial = 1;  // nothing of this download was kept
  return false;
}

bool EventStore::beginBlock() {
  // Inside a download a block is a savepoint; outside one, it is a transaction of its own.
  const bool ok = m_inDownload ? m_db.exec(QStringLiteral("SAVEPOINT \"block\"")) : m_db.begin();
  if (!ok) m_error = m_db.lastError();
  return ok;
}

bool EventStore::endBlock(bool keep) {
  if (!m_inDownload) {
    if (keep) {
      if (m_db.commit()) return true;
      m_error = m_db.lastError();
    }
    m_db.rollback();
    return false;
  }
  // Discarding undoes the block's rows back to the savepoint. The release then ends the savepoint
  // in either case, and a kept block reports true only if the release succeeds.
  if (!keep) m_db.exec(QStringLiteral("ROLLBACK TO \"block\""));
  if (m_db.exec(QStringLiteral("RELEASE \"block\""))) return keep;
  m_error = m_db.lastError();
  return false;
}

bool EventStore::clear() {
  if (m_db.exec(QStringLiteral("DELETE FROM %1").arg(quoteIdent(QStringLiteral("Event"))))) return true;
  m_error = m_db.lastError();
  return false;
}

BlockEnd EventStore::storeBlock(const QByteArray& block, bool first, int firmware,
                                const std::optional<DateRange>& range) {
  // The first block of a download restarts serials at 1 and the block count at 0.
  if (first) {
    m_serial = 1;
    m_blockCount = 0;
  }
  // A short block is refused before it is counted or anything is written.
  if (block.size() < kBlockSize) return BlockEnd::Short;
  ++m_blockCount;
  if (!beginBlock()) return BlockEnd::StoreFailed;
  // The count taken before the block lets a failed commit step the serial back by what the block
  // added.
  const int storedBefore = stored();
  QSqlQuery insert = m_db.prepare(
      QStringLiteral("INSERT INTO \"Event\" (\"SERIAL\", \"DESCRIPTION\", \"DATE\", \"TIME\", \"SOURCE\") "
                     "VALUES (?, ?, ?, ?, ?)"));
  BlockEnd end = BlockEnd::Continue;
  for (int r = 0; r < kRecordsPerBlock; ++r) {
    const QByteArray rec = block.mid(r * kRecordSize, kRecordSize);
    const int month = u8(rec, 6) & 0x0F, day = u8(rec, 5);
    // Per record, the checks run in this order: the cap, which applies from the third record once
    // kBlockCap blocks are reached; then the end-of-log mark in the source byte; then a date
    // before the range start. Any of them stops the block, and the records before it are kept.
    // With fromMonth 3 and fromDay 10, a record of 9 March or of any February day ends the
    // download.
    if (r >= 2 && m_blockCount >= kBlockCap) end = BlockEnd::Cap;
    else if (u8(rec, 0) == kEndOfLog) end = BlockEnd::EndOfLog;
    else if (range && (range->fromMonth > month || (range->fromMonth == month && range->fromDay > day)))
      end = BlockEnd::BeforeRange;
    if (end != BlockEnd::Continue) break;
    const EventRow row = *decodeRecord(rec, firmware);
    insert.addBindValue(m_serial);
    insert.addBindValue(bindable(row.description));
    insert.addBindValue(bindable(row.date));
    insert.addBindValue(bindable(row.time));
    insert.addBindValue(bindable(row.source));
    if (!m_db.execPrepared(insert)) {
      m_error = m_db.lastError();
      insert.finish();
      endBlock(false);
      // r rows of this block were inserted before the failing one, so the serial steps back by r.
      // Failing at r = 3 from a starting serial of 10 leaves the serial at 10 again.
      m_serial -= r;  // the block's rows are gone with the rollback
      return BlockEnd::StoreFailed;
    }
    ++m_serial;
  }
  insert.finish();
  if (!endBlock(true)) {
    // After a failed commit the serial steps back by the difference stored() now reports against
    // the count taken before the block.
    m_serial -= stored() - storedBefore;
    return BlockEnd::StoreFailed;
  }
  if (end != BlockEnd::Continue) {
    qCDebug(lcEvents) << "event download ended after" << stored() << "records, reason" << int(end);
    // Any stop resets the block count, so the next download starts from zero blocks.
    m_blockCount = 0;
  }
  return end;
}

QList<EventRow> readRows(SqlDatabase& db) {
  QList<EventRow> out;
  const auto rows = db.select(QStringLiteral("SELECT \"SERIAL\", \"DESCRIPTION\", \"DATE\", \"TIME\", \"SOURCE\" "
                                             "FROM \"Event\" ORDER BY \"EVENT_ID\""));
  // A failed select gives an empty list.
  if (!rows) return out;
  for (const QSqlRecord& r : *rows)
    out.append({r.value(0).toInt(), r.value(2).toString(), r.value(3).toString(), r.value(4).toString(),
                r.value(1).toString()});
  return out;
}

QStringList buildEventsText(const QList<EventRow>& rows, int model, const QString& customer, const QDate& today) {
  // Models 0 and 1 have their own text, and any other value gets the third.
  const QString modelText = model == 0   ? QStringLiteral(" V-KOR 80 Zones")
                            : model == 1 ? QStringLiteral(" V-KOR 64 Zones")
                                         : QStringLiteral(" V-KOR 32 Zones");
  auto line = [](const QString& a, const QString& b, const QString& c, const QString& d, const QString& e) {
    // Every column except the last is padded to its width. leftJustified does not truncate here,
    // so a longer value pushes the later columns to the right.
    return a.leftJustified(25) + QLatin1Char(' ') + b.leftJustified(25) + QLatin1Char(' ') + c.leftJustified(25) +
           QLatin1Char(' ') + d.leftJustified(55) + QLatin1Char(' ') + e;
  };
  QStringList out{str::EventsFileTitle,
                  QString(),
                  str::EventsFileSystem + modelText,
                  str::EventsFileSupplier,
                  str::EventsFileWeb,
                  QString(),
                  str::EventsFileCustomer + QLatin1Char(' ') + customer,
                  str::EventsFileSaved + QLatin1Char(' ') + QLocale().toString(today, QLocale::ShortFormat),
                  QString(),
                  QString(),
                  line(str::EventsColSerial, str::EventsColDate, str::EventsColTime, str::EventsColDescription,
                       str::EventsColSource),
                  QString()};
  for (const EventRow& r : rows) out << line(QString::number(r.serial), r.date, r.time, r.description, r.source);
  return out;
}

bool writeEventsFile(const QString& path, const QStringList& lines, QString* error) {
  // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
  // leaves any earlier file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  QByteArray bytes;
  // Each line is converted with cp1253::fromUnicode and ends with CR LF.
  for (const QString& l : lines) bytes += cp1253::fromUnicode(l) + QByteArrayLiteral("\r\n");
  // A short write or a failed commit discards the temporary file and reports the save file's error
  // text.
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    if (error) *error = file.errorString();
    file.cancelWriting();
    return false;
  }
  return true;
}

}  // namespace orvane::events
