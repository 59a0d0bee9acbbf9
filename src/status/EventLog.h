#pragma once
// The panel's event log: record decoding (7-byte records, newest first, ten
// to a block), storing the rows of a download into table Event, and the
// text export. Pure functions and a small store over SqlDatabase; no widgets.
//
// EventRecord (7 bytes): Source (partition or receiver, 0 none, 0xFF end of
// the log), Code (0-82 known), Param, Hour, Minute, Day, WeekdayMonth (high
// nibble weekday 1-7 Monday first, low nibble month 1-12).
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane {
class SqlDatabase;
}

namespace orvane::events {

inline constexpr int kRecordSize = 7;
inline constexpr int kRecordsPerBlock = 10;
inline constexpr int kBlockSize = kRecordSize * kRecordsPerBlock;  // 70
// One download stores at most 29 whole blocks and two records of the 30th.
inline constexpr int kBlockCap = 30;
inline constexpr int kRecordCap = 292;
inline constexpr int kEndOfLog = 0xFF;

struct EventRow {
  int serial = 0;
  QString date;
  QString time;
  QString source;
  QString description;
  bool operator==(const EventRow&) const = default;
};

// DATE, TIME, SOURCE and DESCRIPTION of one record (serial left 0). The
// record must hold 7 bytes; nullopt otherwise.
std::optional<EventRow> decodeRecord(const QByteArray& record, int firmware);
QString describe(int code, int param, int source, int firmware);

// Alarm-class codes whose event name marks a row (14-36, 55, 58-72, 75, 76,
// 78-82); true when a description contains the name of one of them.
bool isAlarmClass(const QString& description);

// The "Between dates" filter: a record whose month and day lie before the
// From date (no year) ends the download.
struct DateRange {
  int fromDay = 0;
  int fromMonth = 0;
};

// Why a block ended the download (Continue: the next block may be asked for).
enum class BlockEnd { Continue, EndOfLog, BeforeRange, Cap, StoreFailed, Short };

// Stores the records of a download: SERIAL numbering from 1, the block cap,
// the end mark and the date range, with one prepared insert per block.
// Rows already stored stay when a later block fails.
//
// Inside beginDownload / endDownload the clear and every block share one
// transaction, each block a savepoint of its own (a block that cannot be
// stored takes back only its own rows), and endDownload commits whatever was
// stored however the download ended: one synced write per download instead
// of one per block. A crash before that leaves the log of the download
// before. Without it each block is a transaction of its own.
class EventStore {
 public:
  explicit EventStore(SqlDatabase& db) : m_db(db) {}
  ~EventStore();
  bool beginDownload();
  // Commits; false (with lastError) when the rows could not be kept.
  bool endDownload();
  // Empties table Event ("DELETE FROM Event").
  bool clear();
  // One block of the reply (70 bytes). first: the first block of a download.
  BlockEnd storeBlock(const QByteArray& block, bool first, int firmware,
                      const std::optional<DateRange>& range = std::nullopt);
  int stored() const { return m_serial - 1; }
  QString lastError() const { return m_error; }

 private:
  bool beginBlock();
  bool endBlock(bool keep);

  SqlDatabase& m_db;
  bool m_inDownload = false;
  int m_serial = 1;
  int m_blockCount = 0;
  QString m_error;
};

// Rows of table Event in the order they were stored.
QList<EventRow> readRows(SqlDatabase& db);

// The lines of the export file (without line ends). model: 0 = 80 zones,
// 1 = 64, other = 32.
QStringList buildEventsText(const QList<EventRow>& rows, int model, const QString& customer, const QDate& today);
// Writes the lines in code page 1253, each ended by CR LF, atomically. false
// with the reason in error.
bool writeEventsFile(const QString& path, const QStringList& lines, QString* error);

}  // namespace orvane::events
