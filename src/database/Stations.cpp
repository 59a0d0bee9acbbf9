#include "database/Stations.h"

#include "database/DataModule.h"
#include "database/DirectoryTable.h"

namespace orvane::stations {

const QStringList& columns() {
  static const QStringList c = {
      QStringLiteral("CODE"),     QStringLiteral("STATION_NAME"),  QStringLiteral("LASTNAME"), QStringLiteral("FIRSTNAME"),
      QStringLiteral("ADDRESS"),  QStringLiteral("TOWN"),          QStringLiteral("ZIPCODE"),  QStringLiteral("CONTACT_PHONE"),
      QStringLiteral("FAX"),      QStringLiteral("PHONE1"),        QStringLiteral("PHONE2"),   QStringLiteral("PHONE3"),
      QStringLiteral("NOTES")};
  return c;
}

QList<QSqlRecord> all(TDataModule1& dm) {
  return dm.stations().select(QStringLiteral("SELECT * FROM \"Station\" ORDER BY \"STATION_ID\"")).value_or(QList<QSqlRecord>());
}

qint64 add(TDataModule1& dm, const QString& name) {
  if (!dm.stations().exec(QStringLiteral("INSERT INTO \"Station\" (\"STATION_NAME\") VALUES (?)"), {name.left(64)}))
    return -1;
  return dm.stations().lastInsertId();
}

bool edit(TDataModule1& dm, qint64 id, const QString& column, const QString& value) {
  return dm.editRow(QStringLiteral("Station"), id, {{column, value}});
}

bool save(TDataModule1& dm) { return directory::save(dm.stations()); }

bool remove(TDataModule1& dm, qint64 id) {
  return directory::removeRow(dm.stations(), QStringLiteral("Station"), QStringLiteral("STATION_ID"), id);
}

bool pending(TDataModule1& dm) { return dm.stations().inTransaction(); }

bool settle(TDataModule1& dm, bool keep) { return directory::settle(dm.stations(), keep); }

}  // namespace orvane::stations
