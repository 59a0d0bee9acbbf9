/*
 * Describes every table of the five databases once and turns those descriptions into SQLite
 * statements. buildSchema gathers the fixed tables and one table for each CustomerTable
 * description, and schemaTables caches the list in a function-local static. findTable,
 * perCustomerTables and columnWidth search that list. createTableSql turns one TableDef into its
 * statements, createSchema runs them for one database in a transaction, and createDatabases makes
 * all five files in a folder.
 */
#include "database/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <atomic>

#include "platform/ShellServices.h"
#include "platform/SqlDatabase.h"

namespace orvane {

namespace {

// ---- column builders ------------------------------------------------------

QString textLiteral(const QString& s) {
  QString q = s;
  // Single quotes are doubled and the text is then wrapped in quotes: a'b becomes 'a''b'.
  q.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + q + QLatin1Char('\'');
}

ColumnDef autoinc(const QString& n) { return {n, ColType::AutoInc, 0, {}}; }
ColumnDef integer(const QString& n) { return {n, ColType::Integer, 0, {}}; }
ColumnDef logical(const QString& n) { return {n, ColType::Logical, 0, {}}; }
// The default is stored as an SQL literal, 1 or 0.
ColumnDef logical(const QString& n, bool def) { return {n, ColType::Logical, 0, def ? QStringLiteral("1") : QStringLiteral("0")}; }

using Cols = std::vector<ColumnDef>;

void add(Cols& c, std::initializer_list<Column> more) {
  for (const Column& d : more) c.push_back(columnDef(d));
}
template <std::size_t N>
void add(Cols& c, const ColumnSet<N>& more) {
  for (const Column& d : more) c.push_back(columnDef(d));
}
Cols defs(std::initializer_list<Column> list) {
  Cols c;
  add(c, list);
  return c;
}

// ---- the tables -------------------------------------------------------------

TableDef customers() {
  using namespace cols::customers;
  // The key column comes first and is also TableDef::key; the table is not per customer.
  TableDef t{Table.text(), Db::Ostrale, Table.keyText(), false, 0, {autoinc(Table.keyText())}, {}};
  add(t.columns, {LastName, FirstName, Address, Town, ZipCode, Occupation, Email, Code, Fax, Phone1, Phone2, Mobile,
                  PanelPhone, Notes, PanelVersion, CreateDate});
  add(t.columns, Ip);
  add(t.columns, {DynDns, Port, CloudId});
  // Order 14 is the number the upgrade sorts these additions by, among the other additions of this
  // database.
  t.upgrade = {UpgradeAddition::each(14, columnList(PanelVersion, CreateDate, Ip, DynDns, Port, CloudId))};
  return t;
}

TableDef version() {
  using namespace cols::version;
  // An addition of order 1 lets the upgrade create Version in a file that lacks it.
  return {Table.text(), Db::Ostrale, Table.keyText(), false, 0, defs({Number}), {UpgradeAddition::table(1)}};
}

// A table of its own database, keyed by an AUTOINC column.
TableDef keyed(const cols::TableName& name, Db db, Cols body) {
  TableDef t{name.text(), db, name.keyText(), false, 0, {autoinc(name.keyText())}, {}};
  // The body columns follow the AUTOINC key, in the order given.
  t.columns.insert(t.columns.end(), body.begin(), body.end());
  return t;
}

TableDef access() {
  using namespace cols::access;
  Cols c = defs({UserName, Password});
  // The rights added later are granted to the operators already there, and
  // an older file gets their columns.
  QStringList later;
  for (Right right : allRights()) {
    // The order of the Right values decides this: every right at or after GPRS counts as added
    // later and defaults to 1.
    c.push_back(right >= Right::GPRS ? logical(rightColumn(right), true) : logical(rightColumn(right)));
    if (right >= Right::GPRS) later << rightColumn(right);
  }
  TableDef t = keyed(Table, Db::Users, c);
  // Order 1 with EachColumn: each later right column gets its own upgrade step, which tests for
  // that very column.
  t.upgrade = {{1, UpgradeAddition::Kind::EachColumn, later, {}}};
  return t;
}

TableDef station() {
  using namespace cols::station;
  Cols c;
  add(c, Texts);
  add(c, {Notes});
  return keyed(Table, Db::Stations, c);
}

TableDef modem() {
  using namespace cols::modem;
  return keyed(Table, Db::Modems, defs({Name, InitString, Registers}));
}

TableDef event() {
  using namespace cols::event;
  return keyed(Table, Db::Events, defs({Serial, Description, Date, Time, Source}));
}

// A table a page describes.
TableDef perCustomer(const CustomerTable& d) {
  // Each per-customer table starts with its key and then the integer CUSTOMER_ID column, before
  // the page's own columns.
  TableDef t{d.name, Db::Ostrale, d.key, true, d.rowsPerCustomer, {autoinc(d.key), integer(cols::CustomerId.text())}, {}};
  for (const Column& c : d.columns) t.columns.push_back(columnDef(c));
  t.upgrade = d.upgrade;
  return t;
}

std::vector<TableDef> buildSchema() {
  std::vector<TableDef> t;
  t.push_back(customers());
  t.push_back(version());
  // This order of appends is the order perCustomerTables lists the tables in and the order the
  // upgrade keeps within one addition order.
  for (const CustomerTable& d : customerTables()) t.push_back(perCustomer(d));
  t.push_back(modem());
  t.push_back(station());
  t.push_back(access());
  t.push_back(event());
  return t;
}

}  // namespace

ColumnDef columnDef(const Column& c) {
  ColumnDef d{c.text(), c.type, c.width, {}, c.required};
  // A VarChar default is read as UTF-8 and quoted with textLiteral; a default of any other type
  // goes into the SQL as written.
  if (c.defaultValue)
    d.defaultSql = c.type == ColType::VarChar ? textLiteral(QString::fromUtf8(c.defaultValue))
                                              : QString::fromLatin1(c.defaultValue);
  return d;
}

// ---- public -------------------------------------------------------------------

const ColumnDef* TableDef::column(const QString& columnName) const {
  // Names match ignoring case; the first match wins and nullptr means no such column.
  for (const ColumnDef& c : columns)
    if (c.name.compare(columnName, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

const std::vector<TableDef>& schemaTables() {
  // The list is built on first use, and the references and pointers handed out stay valid for the
  // life of the program.
  static const std::vector<TableDef> tables = buildSchema();
  return tables;
}

const TableDef* findTable(const QString& name) {
  for (const TableDef& t : schemaTables())
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

const QStringList& perCustomerTables() {
  static const QStringList list = [] {
    QStringList l;
    for (const TableDef& t : schemaTables())
      if (t.perCustomer) l << t.name;
    return l;
  }();
  return list;
}

int columnWidth(const QString& table, const QString& column) {
  const TableDef* t = findTable(table);
  const ColumnDef* c = t ? t->column(column) : nullptr;
  // Gives 0 for an unknown table, an unknown column or a column that is not VarChar.
  return c && c->type == ColType::VarChar ? c->width : 0;
}

QString databaseFileName(Db db) {
  switch (db) {
    case Db::Ostrale: return QStringLiteral("Ostrale.ABS");
    case Db::Modems: return QStringLiteral("Modems.ABS");
    case Db::Stations: return QStringLiteral("Stations.ABS");
    case Db::Users: return QStringLiteral("Users.ABS");
    case Db::Events: return QStringLiteral("Events.ABS");
  }
  // Reached only by a value outside the enum, which gets an empty name.
  return {};
}

const std::vector<Db>& allDatabases() {
  static const std::vector<Db> all = {Db::Ostrale, Db::Modems, Db::Stations, Db::Users, Db::Events};
  return all;
}

QString sqlType(const ColumnDef& c) {
  switch (c.type) {
    case ColType::AutoInc: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColType::Integer:
    case ColType::Word:
    case ColType::LargeInt:
    case ColType::Logical: return QStringLiteral("INTEGER");
    case ColType::Float: return QStringLiteral("REAL");
    case ColType::VarChar: return QStringLiteral("VARCHAR(%1)").arg(c.width);
    case ColType::Date: return QStringLiteral("DATE");
    case ColType::Memo: return QStringLiteral("TEXT");
  }
  // Reached only by a type outside the enum, which is declared as TEXT.
  return QStringLiteral("TEXT");
}

QString columnSql(const ColumnDef& c) {
  QString s = quoteIdent(c.name) + QLatin1Char(' ') + sqlType(c);
  if (c.required) s += QStringLiteral(" NOT NULL");
  if (!c.defaultSql.isEmpty()) s += QStringLiteral(" DEFAULT ") + c.defaultSql;
  return s;
}

QString indexName(const TableDef& t) { return QStringLiteral("IDX_%1_CUSTOMER_ID").arg(t.name); }

QStringList createTableSql(const TableDef& t) {
  QStringList cols;
  for (const ColumnDef& c : t.columns) cols << columnSql(c);
  QStringList out;
  out << QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdent(t.name), cols.join(QStringLiteral(", ")));
  // Only per-customer tables get the CUSTOMER_ID index.
  if (t.perCustomer)
    out << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                  .arg(quoteIdent(indexName(t)), quoteIdent(t.name), quoteIdent(cols::CustomerId.text()));
  // A new Version table receives its single row, with Number '1'.
  if (t.name == cols::version::Table.text())
    out << QStringLiteral("INSERT INTO %1 (%2) VALUES ('1')")
               .arg(quoteIdent(t.name), quoteIdent(cols::version::Number.text()));
  return out;
}

bool createSchema(SqlDatabase& db, Db which, QString* error) {
  // Stores the error when asked to, rolls back and reports failure, so every exit below leaves no
  // partial transaction.
  auto failed = [&](const QString& e) {
    if (error) *error = e;
    db.rollback();
    return false;
  };
  // All the tables of one database are created in one transaction, so a failure leaves none of
  // them behind.
  if (!db.begin()) return failed(db.lastError());
  for (const TableDef& t : schemaTables()) {
    if (t.db != which) continue;
    for (const QString& sql : createTableSql(t))
      if (!db.exec(sql)) return failed(db.lastError());
  }
  if (!db.commit()) return failed(db.lastError());
  return true;
}

bool createDatabases(const QString& folder, QString* error) {
  // Each connection takes its name from this counter, so the names stay distinct across calls.
  static std::atomic<int> serial{0};
  if (!QDir().mkpath(folder)) {
    if (error) *error = QStringLiteral("Cannot create folder %1").arg(folder);
    return false;
  }
  // The folder is limited to its owner before any file is made in it.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // Never overwrite a database that may hold data.
  for (Db which : allDatabases()) {
    const QString path = QDir(folder).filePath(databaseFileName(which));
    if (QFileInfo::exists(path)) {
      if (error) *error = QStringLiteral("%1 already exists").arg(path);
      return false;
    }
  }
  // Files are made one at a time; a failure removes the file being made and returns, and the files
  // made before it in this call stay.
  for (Db which : allDatabases()) {
    const QString path = QDir(folder).filePath(databaseFileName(which));
    SqlDatabase db(QStringLiteral("orvane-create-%1").arg(serial++));
    QString err;
    if (!db.create(path) || !createSchema(db, which, &err)) {
      // The error from createSchema is preferred; otherwise the connection's own error is used.
      if (error) *error = err.isEmpty() ? db.lastError() : err;
      db.close();
      QFile::remove(path);
      return false;
    }
    db.close();
    // Once closed, each finished file is limited to its owner, as the folder was.
    restrictToOwner(path);
  }
  return true;
}

}  // namespace orvane
