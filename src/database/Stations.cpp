/*
 * Thin functions over the data module's station database: reads and inserts go straight to it,
 * single edits go through the module's row editing, and saving, deleting and settling hand the
 * open transaction to the shared directory helpers.
 */
#include "database/Stations.h"

#include "database/Columns.h"
#include "database/DataModule.h"
#include "database/DirectoryTable.h"
#include "platform/SqlDatabase.h"

namespace orvane::stations {

const QStringList& columns() {
  // Built once on the first call; the static keeps the returned reference valid for every caller.
  static const QStringList c = names(cols::station::Texts) + QStringList{cols::station::Notes.text()};
  return c;
}

QList<QSqlRecord> all(TDataModule1& dm) {
  using cols::station::Table;
  return dm.stations()
      .select(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(quoteIdent(Table.text()), quoteIdent(Table.keyText())))
      .value_or(QList<QSqlRecord>());
}

qint64 add(TDataModule1& dm, const QString& name) {
  using namespace cols::station;
  if (!dm.stations().exec(
          QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(quoteIdent(Table.text()), quoteIdent(Name.text())),
          {name.left(Name.width)}))
    return -1;
  return dm.stations().lastInsertId();
}

bool edit(TDataModule1& dm, qint64 id, const QString& column, const QString& value) {
  return dm.editRow(cols::station::Table.text(), id, {{column, value}});
}

bool save(TDataModule1& dm) { return directory::save(dm.stations()); }

bool remove(TDataModule1& dm, qint64 id) {
  return directory::removeRow(dm.stations(), cols::station::Table.text(), cols::station::Table.keyText(), id);
}

bool pending(TDataModule1& dm) { return dm.stations().inTransaction(); }

bool settle(TDataModule1& dm, bool keep) { return directory::settle(dm.stations(), keep); }

}  // namespace orvane::stations
