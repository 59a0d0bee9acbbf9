/*
 * Reads and changes the modem templates of the Modems database. all loads every row in key order
 * into ModemTemplate values, and atRecord picks one of them by a clamped position. add inserts a
 * row and commits inside the Modems transaction, while edit and remove pass their work to the data
 * module and to the directory helpers.
 */
#include "database/ModemTemplates.h"

#include <QSqlRecord>

#include "database/Columns.h"
#include "database/DataModule.h"
#include "database/DirectoryTable.h"
#include "platform/SqlDatabase.h"

namespace orvane::modemtemplates {

namespace {
const QString kTable = cols::modem::Table.text();
const QString kKey = cols::modem::Table.keyText();
}  // namespace

QList<ModemTemplate> all(TDataModule1& dm) {
  QList<ModemTemplate> out;
  const auto rows =
      dm.modems().select(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(quoteIdent(kTable), quoteIdent(kKey)));
  if (!rows) return out;
  for (const QSqlRecord& r : *rows)
    out.append({r.value(kKey).toLongLong(), r.value(cols::modem::Name.text()).toString(), r.value(kInitString).toString(),
                r.value(kRegisters).toString()});
  return out;
}

std::optional<ModemTemplate> atRecord(TDataModule1& dm, int recordNumber) {
  const QList<ModemTemplate> rows = all(dm);
  if (rows.isEmpty()) return std::nullopt;
  // qBound keeps the 1-based number within 1..size before it becomes an index: with three
  // templates, 0 gives the first and 7 gives the third.
  return rows[qBound(1, recordNumber, int(rows.size())) - 1];
}

qint64 add(TDataModule1& dm, const QString& name) {
  SqlDatabase& db = dm.modems();
  // An open transaction is joined, so the commit below also commits earlier pending edits; a
  // failed begin returns -1 and writes nothing.
  if (!db.inTransaction() && !db.begin()) return -1;
  using cols::modem::Name;
  if (!db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(quoteIdent(kTable), quoteIdent(Name.text())),
               {name.left(Name.width)})) {
    db.rollback();
    return -1;
  }
  const qint64 id = db.lastInsertId();
  return db.commit() ? id : -1;
}

bool edit(TDataModule1& dm, qint64 id, const QString& column, const QString& value) {
  return dm.editRow(kTable, id, {{column, value}});
}

bool remove(TDataModule1& dm, qint64 id) { return directory::removeRow(dm.modems(), kTable, kKey, id); }

}  // namespace orvane::modemtemplates
