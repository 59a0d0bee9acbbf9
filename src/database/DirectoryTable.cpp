/*
 * Directory edits use the database's own transaction: any write leaves one open, pending reports
 * it, and save, removeRow or settle end it by commit or rollback.
 */
#include "database/DirectoryTable.h"

#include "platform/SqlDatabase.h"

namespace orvane::directory {

bool save(SqlDatabase& db) {
  if (!db.inTransaction() && !db.begin()) return false;
  return db.commit();
}

bool removeRow(SqlDatabase& db, const QString& table, const QString& keyColumn, qint64 id) {
  if (!db.inTransaction() && !db.begin()) return false;
  if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdent(table), quoteIdent(keyColumn)), {id}))
    return false;
  return db.commit();
}

bool pending(SqlDatabase& db) { return db.inTransaction(); }

bool settle(SqlDatabase& db, bool keep) {
  // Nothing pending counts as settled.
  if (!db.inTransaction()) return true;
  return keep ? db.commit() : db.rollback();
}

}  // namespace orvane::directory
