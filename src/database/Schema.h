#pragma once
// The table-driven description of every table of the five databases: column
// names, types, widths (for the editors), defaults and what the upgrade adds.
// The shipped database files, the upgrade, the tests and the editors all read
// it. The tables of the customer database that hold rows of each customer
// come from their pages' descriptions (CustomerTable.h); this library keeps
// only the tables no page owns.
#include <QString>
#include <QStringList>
#include <vector>

#include "database/Columns.h"
#include "database/CustomerTable.h"

namespace orvane {

class SqlDatabase;

enum class Db { Ostrale, Modems, Stations, Users, Events };

struct ColumnDef {
  QString name;
  ColType type;
  int width = 0;        // VarChar: at most this many characters
  QString defaultSql;   // SQL literal of the declared default, empty when none
  bool required = false;  // must hold a value (NOT NULL)
};

struct TableDef {
  QString name;               // "Zones"
  Db db;
  QString key;                // "ZONES_ID" ("rowid" for Version, which has no key)
  bool perCustomer = false;   // has CUSTOMER_ID and belongs to a customer
  int rowsPerCustomer = 0;    // rows each customer owns (per-customer tables)
  std::vector<ColumnDef> columns;
  QList<UpgradeAddition> upgrade;  // what an older file lacks
  const ColumnDef* column(const QString& columnName) const;
};

// The schema's entry of a declared column (a text default becomes its SQL
// literal).
ColumnDef columnDef(const Column& c);

// Every table of every database.
const std::vector<TableDef>& schemaTables();
const TableDef* findTable(const QString& name);
// The per-customer tables in the fixed order every walk uses (their places).
const QStringList& perCustomerTables();
// Width of a text column (0 when not a text column or unknown).
int columnWidth(const QString& table, const QString& column);
// The file name of a database inside the Databases folder ("Ostrale.ABS").
QString databaseFileName(Db db);

// The five databases in opening order.
const std::vector<Db>& allDatabases();
// SQLite declaration of a column: type (AUTOINC is the INTEGER PRIMARY KEY
// AUTOINCREMENT, LOGICAL/WORD/LARGEINT are INTEGER, FLOAT is REAL, MEMO is
// TEXT), NOT NULL when required, and its declared default.
QString sqlType(const ColumnDef& c);
QString columnSql(const ColumnDef& c);
// "IDX_<Table>_CUSTOMER_ID" (index names are global in SQLite).
QString indexName(const TableDef& t);
// CREATE TABLE, the CUSTOMER_ID index and, for Version, its one row.
QStringList createTableSql(const TableDef& t);

// Creates the tables (and their indexes, named after the table) of one
// database in an empty, open file, with the Version row where it belongs.
bool createSchema(SqlDatabase& db, Db which, QString* error = nullptr);
// Creates all five database files in a folder (the shipped set). Refuses,
// touching nothing, when any of the five files already exists there.
bool createDatabases(const QString& folder, QString* error = nullptr);

}  // namespace orvane
