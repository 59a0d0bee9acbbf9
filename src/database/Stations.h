#pragma once
// The directory of receiving centres (table Station of the Stations
// database). Edits go through the data module, whose first edit opens the
// station transaction; Save and Delete commit it, leaving the page settles it.
#include <QList>
#include <QSqlRecord>
#include <QStringList>

namespace orvane {
class TDataModule1;
}

namespace orvane::stations {

// The edited columns, in the page's order (NOTES last).
const QStringList& columns();

// Every centre in key order.
QList<QSqlRecord> all(TDataModule1& dm);
// Appends a centre with this name; it joins an open station transaction,
// otherwise it is stored at once. Returns its STATION_ID, or -1.
qint64 add(TDataModule1& dm, const QString& name);
// Changes one column of one centre (opens the transaction).
bool edit(TDataModule1& dm, qint64 id, const QString& column, const QString& value);
// Commits whatever is pending (a transaction is opened first when none is).
bool save(TDataModule1& dm);
// Deletes the centre and commits with it every pending edit.
bool remove(TDataModule1& dm, qint64 id);
// Edits wait for Save.
bool pending(TDataModule1& dm);
// Leaving the page: keep (commit) or drop (roll back) the pending edits.
bool settle(TDataModule1& dm, bool keep);

}  // namespace orvane::stations
