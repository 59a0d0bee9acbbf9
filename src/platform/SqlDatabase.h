#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace orvane {

// Quotes an SQL identifier ("CROSS", "DELETE", "FOLLOWING" are keywords).
QString quoteIdent(const QString& name);

// One database file, one connection (SQLite through Qt Sql). Every value
// goes in as a bound parameter; identifiers are quoted by the helpers here.
// Opening never creates a missing file. Errors are returned, not thrown: the
// last error text is kept for the caller's message box.
class SqlDatabase {
 public:
  explicit SqlDatabase(const QString& connectionName);
  ~SqlDatabase();
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;

  // Opens an existing file read-write and checks that it is a database.
  bool open(const QString& path);
  // Creates a new, empty file (owner-only permissions) and opens it. Used by
  // the generator of the shipped databases and by tests.
  bool create(const QString& path);
  void close();
  bool isOpen() const;
  QString path() const { return m_path; }
  QString connectionName() const { return m_name; }
  QSqlDatabase handle() const;
  QString lastError() const { return m_error; }

  // The transaction service: one transaction at a time. Whether one is open
  // is asked of the engine each time: SQLite ends a transaction by itself on
  // a full disk or an I/O error, and nothing here may go on as if it were
  // still open.
  bool inTransaction() const;
  bool begin();
  bool commit();
  bool rollback();

  // Runs one statement with bound values ('?' placeholders, in order).
  bool exec(const QString& sql, const QVariantList& binds = {});
  // Runs a query and returns every row; nullopt on error.
  std::optional<QList<QSqlRecord>> select(const QString& sql, const QVariantList& binds = {});
  // First column of the first row; an invalid QVariant when there is none.
  QVariant scalar(const QString& sql, const QVariantList& binds = {});
  // A prepared query for hot loops (bind, exec repeatedly).
  QSqlQuery prepare(const QString& sql);
  bool execPrepared(QSqlQuery& q);
  qint64 lastInsertId() const { return m_lastInsertId; }
  // Rows changed by the last INSERT/UPDATE/DELETE run through exec (-1 after
  // a failure).
  int rowsAffected() const { return m_rowsAffected; }

  QStringList tables() const;
  QStringList columns(const QString& table) const;

  // Rows of a table in key order, optionally only those of one customer.
  std::optional<QList<QSqlRecord>> rows(const QString& table, const QString& keyColumn,
                                        std::optional<qint64> customerId = std::nullopt);
  // Updates the named columns of the row with the given key.
  bool updateRow(const QString& table, const QString& keyColumn, const QVariant& key,
                 const QVariantMap& values);
  // Inserts a row; returns its key (lastInsertId) or -1.
  qint64 insertRow(const QString& table, const QVariantMap& values);
  qint64 count(const QString& table, std::optional<qint64> customerId = std::nullopt);

 private:
  bool fail(const QString& what);
  QString m_name;
  QString m_path;
  QString m_error;
  qint64 m_lastInsertId = -1;
  int m_rowsAffected = -1;
};

// A value as it is bound: a null QString becomes '' (empty texts are never
// stored as NULL), U+FEFF and U+FFFE are left out of a text (the engine
// would not give them back); an invalid QVariant binds NULL. exec/select/scalar and
// the row helpers apply it; callers of prepare() bind through it too.
QVariant bindable(const QVariant& v);

// Makes a file readable and writable by its owner only (a file the program
// has just created).
void restrictToOwner(const QString& path);
// Takes every right of group and others away from an existing file or
// folder and leaves the owner's own rights as they are: a file its owner
// made read-only (0400) or unreadable (000) stays so.
void removeGroupAndOtherAccess(const QString& path);
// The text without U+FEFF and U+FFFE.
QString withoutByteOrderMarks(const QString& text);

}  // namespace orvane
