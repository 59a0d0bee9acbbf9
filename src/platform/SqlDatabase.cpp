/*
 * Wraps one named Qt SQLite connection. open() and create() register it through openConnection,
 * which also reads the schema table to prove the file really is a database; close() rolls back any
 * open transaction, closes the connection and unregisters it. Every query helper builds a
 * forward-only QSqlQuery on handle() and binds values by position through bindable(). Failures go
 * into m_error through fail(), while execPrepared keeps the last insert id and the affected-row
 * count. Transaction state is never cached: inTransaction() asks the native engine each time.
 */
#include "platform/SqlDatabase.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QUrl>

#include "platform/PlatformLog.h"

namespace orvane {

// Doubles each embedded double quote and wraps the result in quotes, so a"b becomes "a""b" and a
// keyword such as DELETE can serve as a name.
QString quoteIdent(const QString& name) {
  QString q = name;
  q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

// Leaves read and write for the owner alone, mode 0600; every other permission bit is cleared.
void restrictToOwner(const QString& path) {
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void removeGroupAndOtherAccess(const QString& path) {
  const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  // QFile reports the current user's rights as well; only the owner's are kept.
  const QFileDevice::Permissions now = QFile::permissions(path);
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  // A file that already grants nothing to group or others is not written to at all. Otherwise 0644
  // becomes 0600 and 0404 becomes 0400.
  if (!(now & others)) return;
  QFile::setPermissions(path, now & owner);
}

QString withoutByteOrderMarks(const QString& text) {
  // When neither character occurs, the input is returned unchanged and nothing is logged; the log
  // line is written once per text that was changed.
  if (!text.contains(QChar(0xFEFF)) && !text.contains(QChar(0xFFFE))) return text;
  QString out = text;
  out.remove(QChar(0xFEFF));
  out.remove(QChar(0xFFFE));
  qCInfo(lcPlatform) << "U+FEFF/U+FFFE left out of a text before it was stored";
  return out;
}

QVariant bindable(const QVariant& v) {
  // Only strings are rewritten; numbers, byte arrays and an invalid QVariant pass through as
  // given.
  if (v.typeId() != QMetaType::QString) return v;
  // The driver binds a null QString as NULL; an empty text is stored as ''.
  // A deliberate NULL is an invalid QVariant.
  if (v.toString().isNull()) return QVariant(QStringLiteral(""));
  // The driver binds text as UTF-16, and SQLite takes a leading U+FEFF or
  // U+FFFE for a byte-order mark (dropped, or the rest read byte-swapped)
  // and turns U+FFFE elsewhere into U+FFFD: neither is ever stored, so
  // that every text reads back as it was written.
  return QVariant(withoutByteOrderMarks(v.toString()));
}

SqlDatabase::SqlDatabase(const QString& connectionName) : m_name(connectionName) {}

SqlDatabase::~SqlDatabase() { close(); }

// Passing false looks up the registered connection without opening it; after close() the name is
// gone and an invalid handle comes back.
QSqlDatabase SqlDatabase::handle() const { return QSqlDatabase::database(m_name, false); }

bool SqlDatabase::isOpen() const {
  return QSqlDatabase::contains(m_name) && handle().isOpen();
}

// Always returns false, so a failing path can store its text and return in one statement.
bool SqlDatabase::fail(const QString& what) {
  m_error = what;
  return false;
}

static bool openConnection(const QString& name, const QString& path, bool mustExist, QString* error) {
  // A connection left under the same name is dropped first, so addDatabase never meets a duplicate
  // name.
  if (QSqlDatabase::contains(name)) QSqlDatabase::removeDatabase(name);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
  // An existing file is opened as a URI: the path is made absolute and fully percent-encoded, so
  // characters such as '?', '#' or spaces stay part of the file name. A busy database is retried
  // for up to 2000 ms.
  if (mustExist) {
    // mode=rw: SQLite refuses to create a missing file.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
    db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?mode=rw"));
  } else {
    // The plain path is used here, and create() has already made the file, so the connection opens
    // a zero-length file, which SQLite treats as an empty database.
    db.setDatabaseName(path);
  }
  if (!db.open()) {
    *error = db.lastError().text();
    return false;
  }
  // A file of random bytes opens lazily; the first read tells.
  QSqlQuery probe(db);
  // sqlite_master exists in every database, so this fails only when the file is not one; an empty
  // database gives 0 and passes.
  if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
    *error = probe.lastError().text();
    // The statement is finished before close(), so no active query holds the connection.
    probe.finish();
    db.close();
    return false;
  }
  return true;
}

bool SqlDatabase::open(const QString& path) {
  // m_path is set even when opening fails, so path() reports the file that was tried.
  close();
  m_path = path;
  if (!QFileInfo(path).isFile()) return fail(QStringLiteral("File not found: %1").arg(path));
  QString err;
  if (!openConnection(m_name, path, true, &err)) {
    // The failed registration is removed, so isOpen() is false and the next open starts from
    // nothing.
    QSqlDatabase::removeDatabase(m_name);
    return fail(err);
  }
  return true;
}

bool SqlDatabase::create(const QString& path) {
  close();
  m_path = path;
  // Any file already at the path is deleted, so create() always starts from an empty database.
  QFile::remove(path);
  {
    // The QFile closes at the end of this block, before SQLite opens the same file.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return fail(f.errorString());
  }
  // Permissions are narrowed while the file is still empty, before any data reaches it.
  restrictToOwner(path);
  QString err;
  if (!openConnection(m_name, path, false, &err)) {
    QSqlDatabase::removeDatabase(m_name);
    return fail(err);
  }
  return true;
}

void SqlDatabase::close() {
  if (!QSqlDatabase::contains(m_name)) return;
  {
    // The handle copy lives only inside this block, because removeDatabase expects no QSqlDatabase
    // copies of the connection to remain.
    QSqlDatabase db = handle();
    if (db.isOpen()) {
      if (inTransaction()) db.rollback();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(m_name);
}

bool SqlDatabase::inTransaction() const {
  if (!isOpen()) return false;
  // The driver handle is a QVariant holding the native pointer. Its type name is checked before
  // the cast, so a driver other than SQLite yields false.
  const QVariant h = handle().driver()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return false;
  sqlite3* engine = *static_cast<sqlite3* const*>(h.constData());
  // sqlite3_get_autocommit returns 0 only while a transaction is open; once the engine has rolled
  // one back by itself, it returns nonzero again.
  return engine && sqlite3_get_autocommit(engine) == 0;
}

bool SqlDatabase::begin() {
  // Transactions do not nest: a second begin() fails and the open transaction carries on.
  if (inTransaction()) return fail(QStringLiteral("Database is already within a transaction"));
  if (!handle().transaction()) return fail(handle().lastError().text());
  return true;
}

bool SqlDatabase::commit() {
  // When the engine reports no open transaction, this returns true without a driver call and
  // leaves m_error as it was. A caller that needs to know whether the engine ended the transaction
  // itself must ask inTransaction() first.
  if (!inTransaction()) return true;
  if (!handle().commit()) return fail(handle().lastError().text());
  return true;
}

bool SqlDatabase::rollback() {
  if (!inTransaction()) return true;
  if (!handle().rollback()) return fail(handle().lastError().text());
  return true;
}

QSqlQuery SqlDatabase::prepare(const QString& sql) {
  QSqlQuery q(handle());
  q.setForwardOnly(true);
  // The query is returned even when preparing fails, with the reason in m_error.
  if (!q.prepare(sql)) m_error = q.lastError().text();
  return q;
}

bool SqlDatabase::execPrepared(QSqlQuery& q) {
  // The count is reset first, so rowsAffected() reads -1 after a failed exec; lastInsertId keeps
  // its previous value in that case.
  m_rowsAffected = -1;
  if (!q.exec()) return fail(q.lastError().text());
  m_lastInsertId = q.lastInsertId().isValid() ? q.lastInsertId().toLongLong() : -1;
  m_rowsAffected = q.numRowsAffected();
  return true;
}

bool SqlDatabase::exec(const QString& sql, const QVariantList& binds) {
  QSqlQuery q(handle());
  q.setForwardOnly(true);
  if (!q.prepare(sql)) return fail(q.lastError().text());
  // Values fill the '?' markers in list order.
  for (const QVariant& v : binds) q.addBindValue(bindable(v));
  return execPrepared(q);
}

std::optional<QList<QSqlRecord>> SqlDatabase::select(const QString& sql, const QVariantList& binds) {
  QSqlQuery q(handle());
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    fail(q.lastError().text());
    return std::nullopt;
  }
  for (const QVariant& v : binds) q.addBindValue(bindable(v));
  if (!q.exec()) {
    fail(q.lastError().text());
    return std::nullopt;
  }
  // A query with no rows gives an empty list, which callers can tell apart from nullopt on error.
  QList<QSqlRecord> out;
  while (q.next()) out << q.record();
  return out;
}

QVariant SqlDatabase::scalar(const QString& sql, const QVariantList& binds) {
  QSqlQuery q(handle());
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    fail(q.lastError().text());
    return {};
  }
  for (const QVariant& v : binds) q.addBindValue(bindable(v));
  if (!q.exec()) {
    fail(q.lastError().text());
    return {};
  }
  // A query that returns no rows also gives an invalid QVariant, and m_error is left unchanged.
  return q.next() ? q.value(0) : QVariant();
}

QStringList SqlDatabase::tables() const {
  // The engine's own bookkeeping (sqlite_sequence) is not one of ours.
  QStringList out = handle().tables(QSql::Tables);
  // The match is case-insensitive, so a name starting with SQLITE_ is dropped as well.
  out.removeIf([](const QString& t) { return t.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive); });
  return out;
}

QStringList SqlDatabase::columns(const QString& table) const {
  QStringList out;
  // An unknown table gives an empty record and therefore an empty list.
  const QSqlRecord r = handle().record(table);
  for (int i = 0; i < r.count(); ++i) out << r.fieldName(i);
  return out;
}

std::optional<QList<QSqlRecord>> SqlDatabase::rows(const QString& table, const QString& keyColumn,
                                                   std::optional<qint64> customerId) {
  // Example: rows("T", "ID", 7) runs SELECT * FROM "T" WHERE "CUSTOMER_ID" = ? ORDER BY "ID" with
  // 7 bound. Without a customer, the WHERE clause is left out.
  QString sql = QStringLiteral("SELECT * FROM %1").arg(quoteIdent(table));
  QVariantList binds;
  if (customerId) {
    sql += QStringLiteral(" WHERE \"CUSTOMER_ID\" = ?");
    binds << QVariant::fromValue(*customerId);
  }
  sql += QStringLiteral(" ORDER BY %1").arg(quoteIdent(keyColumn));
  return select(sql, binds);
}

bool SqlDatabase::updateRow(const QString& table, const QString& keyColumn, const QVariant& key,
                            const QVariantMap& values) {
  // An empty map succeeds without touching the database.
  if (values.isEmpty()) return true;
  QStringList sets;
  QVariantList binds;
  // SET clauses and their values are built in the same loop, so they pair up in the map's sorted
  // key order. For example, {B:2, A:1} gives SET "A" = ?, "B" = ? with 1 and 2 bound.
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    sets << quoteIdent(it.key()) + QStringLiteral(" = ?");
    binds << it.value();
  }
  // The key is bound last to match the WHERE marker. A key that matches no row still returns true,
  // with rowsAffected() at 0.
  binds << key;
  return exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(quoteIdent(table), sets.join(QStringLiteral(", ")), quoteIdent(keyColumn)),
              binds);
}

qint64 SqlDatabase::insertRow(const QString& table, const QVariantMap& values) {
  QStringList cols, marks;
  QVariantList binds;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    cols << quoteIdent(it.key());
    marks << QStringLiteral("?");
    binds << it.value();
  }
  // An empty map inserts a row made entirely of column defaults.
  const QString sql = cols.isEmpty()
                          ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table))
                          : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quoteIdent(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
  if (!exec(sql, binds)) return -1;
  // The id comes from execPrepared and is -1 when the driver reports none.
  return m_lastInsertId;
}

qint64 SqlDatabase::count(const QString& table, std::optional<qint64> customerId) {
  QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(table));
  QVariantList binds;
  if (customerId) {
    sql += QStringLiteral(" WHERE \"CUSTOMER_ID\" = ?");
    binds << QVariant::fromValue(*customerId);
  }
  const QVariant v = scalar(sql, binds);
  // count(*) always yields one row, so an invalid result can only mean the query failed, and -1 is
  // returned.
  return v.isValid() ? v.toLongLong() : -1;
}

}  // namespace orvane
