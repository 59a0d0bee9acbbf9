#pragma once
// A table of the customer database that holds rows of every customer,
// described once, by the page that owns it: its columns, the rows each
// customer has, a new customer's rows, its step in the new-customer
// sequence and in the deletion, and what the upgrade of an older file adds
// to it. The schema (Schema.h), the new-customer defaults
// (CustomerDefaults.h), the deletion (CustomerDelete.h) and the upgrade
// (SchemaUpgrade.h) walk these descriptions and name no table.
//
// A page's core declares its tables in a file of its own and registers them
// there, once:
//
//   const CustomerTableRegistration registered([] {
//     return QList<CustomerTable>{{...}};
//   });
//
// The page cores are linked whole into every program (CMakeLists.txt), so a
// registration that nothing else refers to still takes part.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "database/Columns.h"

namespace orvane {

// An empty text that SQLite stores as '' (a null QString would bind NULL).
inline const QString kEmptyText = QStringLiteral("");

// The rows a customer gets in one table. Values follow `columns`; an
// invalid QVariant leaves that column unassigned for that row (it keeps what
// the database gives a new row). CUSTOMER_ID is not listed: the writer adds
// it.
struct DefaultTable {
  QString table;
  QStringList columns;
  QList<QVariantList> rows;
};

// Builds the rows of one table column by column; every row of a table sets
// the same columns in the same order.
class TableBuilder {
 public:
  explicit TableBuilder(const QString& table) { m_t.table = table; }
  TableBuilder& set(const QString& column, const QVariant& value) {
    if (m_t.rows.size() == 1) m_t.columns << column;  // the first row fixes the order
    m_t.rows.last() << value;
    return *this;
  }
  TableBuilder& set(const Column& column, const QVariant& value) { return set(column.text(), value); }
  template <std::size_t N>
  TableBuilder& setAll(const ColumnSet<N>& columns, const QVariant& value) {
    for (const Column& c : columns) set(c, value);
    return *this;
  }
  TableBuilder& row() {
    m_t.rows.append(QVariantList());
    return *this;
  }
  DefaultTable take() { return std::move(m_t); }

 private:
  DefaultTable m_t;
};

namespace columnparts {
inline void append(std::vector<Column>& out, const Column& column) { out.push_back(column); }
template <std::size_t N>
void append(std::vector<Column>& out, const std::array<Column, N>& family) {
  out.insert(out.end(), family.begin(), family.end());
}
// The octets, then the port.
inline void append(std::vector<Column>& out, const cols::EndpointColumns& endpoint) {
  append(out, endpoint.octet);
  append(out, endpoint.port);
}
}  // namespace columnparts

// A table's columns in table order, from single columns, families and
// endpoints: columnList(Number, Code, Rights, BelongPart).
template <class... Parts>
void addColumns(std::vector<Column>& out, const Parts&... parts) {
  (columnparts::append(out, parts), ...);
}
template <class... Parts>
std::vector<Column> columnList(const Parts&... parts) {
  std::vector<Column> out;
  addColumns(out, parts...);
  return out;
}

// What the upgrade of an older file adds to a table when the file lacks it.
// Additions run in `order` (lower first); additions of one order run in the
// order of their tables in the file, and those of one table in the order
// they are listed. The orders number the versions' additions: a new one
// takes a number above every one in use.
struct UpgradeAddition {
  enum class Kind {
    Table,       // the whole table; each existing customer gets `rows`
    Columns,     // `columns` together, when the first of them is missing
    EachColumn,  // each of `columns` on its own, when it is missing
  };
  int order = 0;
  Kind kind = Kind::Table;
  QStringList columns = {};
  // A table's rows for each existing customer, every value given; none: one
  // row that takes every column's default.
  std::function<DefaultTable()> rows = {};

  static UpgradeAddition table(int order, std::function<DefaultTable()> rows = {}) {
    return {order, Kind::Table, {}, std::move(rows)};
  }
  static UpgradeAddition together(int order, const std::vector<Column>& columns);
  static UpgradeAddition each(int order, const std::vector<Column>& columns);
};

// Where the rows of a table stand in the new-customer sequence: the
// progress and the status text shown before they are written. The tables
// of one percent make one step.
struct NewCustomerStep {
  int percent = 0;
  QString status = {};
};

struct CustomerTable {
  QString name;  // "CardReaders"
  QString key;   // "CARD_READERS_ID", the AUTOINC first column; CUSTOMER_ID follows it
  // Its place among the tables of the customer file: they are created in
  // this order, and within a step of the new-customer sequence or of the
  // deletion their rows are written and deleted in it.
  int place = 0;
  std::vector<Column> columns = {};  // after the key and CUSTOMER_ID, in table order
  int rowsPerCustomer = 1;
  NewCustomerStep newCustomer = {};
  // A new customer's rows, in the order the page reads them.
  std::function<DefaultTable()> newRows = {};
  // The rows depend on a setting: made for every new customer, not once.
  bool rowsReadSettings = false;
  // The progress set before the step of the deletion that empties it; the
  // tables of one percent make one step.
  int deletionPercent = 0;
  QList<UpgradeAddition> upgrade = {};
};

// Registers the tables `describe` gives (called when the descriptions are
// first needed, after the program has started).
class CustomerTableRegistration {
 public:
  using Describe = QList<CustomerTable> (*)();
  explicit CustomerTableRegistration(Describe describe);
};

// Every registered table, in place order.
const QList<CustomerTable>& customerTables();
// The tables of one step of a sequence over the tables (the new-customer
// rows, the deletion): those that give the same percent.
struct TableStep {
  int percent = 0;
  QList<const CustomerTable*> tables;  // in place order
};
// Every registered table in the step of the percent it gives, the steps in
// the order of their percent.
QList<TableStep> tableSteps(int (*percent)(const CustomerTable&));

}  // namespace orvane
