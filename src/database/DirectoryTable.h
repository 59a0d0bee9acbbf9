#pragma once
// The directories kept beside the customers (receiving centres, modem
// templates) share one way of keeping edits: the first edit opens a
// transaction on the table's own database, and Save, Delete or the question
// asked on leaving settles it.
#include <QString>

namespace orvane {
class SqlDatabase;
}

namespace orvane::directory {

// Commits whatever is pending (a transaction is opened first when none is).
bool save(SqlDatabase& db);
// Deletes one row and commits with it every pending edit; a failed deletion
// leaves the pending edits as they were.
bool removeRow(SqlDatabase& db, const QString& table, const QString& keyColumn, qint64 id);
// Edits wait for Save.
bool pending(SqlDatabase& db);
// Keep (commit) or drop (roll back) the pending edits.
bool settle(SqlDatabase& db, bool keep);

}  // namespace orvane::directory
