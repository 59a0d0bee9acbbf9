#pragma once
// Brings database files written by older versions up to the current schema
// in place. What an older file may lack is declared with each table
// (TableDef::upgrade, from CustomerTable::upgrade for the tables of the
// pages); the upgrade walks those additions in their order. A step that
// transforms data already stored would live here, at its place in that
// order. Every step tests for its own table or column (never a stored
// version number), so a second run finds nothing to do and a file made by
// this build needs no step. Each step is one transaction: a new table and
// the rows every existing customer needs appear together or not at all.
#include <QString>
#include <QVariantList>

#include "database/Schema.h"

namespace orvane {

class SqlDatabase;

struct UpgradeResult {
  bool ok = true;
  bool changed = false;  // a table was created or a column added
  QString failedStep;    // the step that stopped the upgrade
  QString error;         // the engine's text
};

class SchemaUpgrader {
 public:
  explicit SchemaUpgrader(SqlDatabase& db) : m_db(db) {}
  virtual ~SchemaUpgrader() = default;
  SchemaUpgrader(const SchemaUpgrader&) = delete;
  SchemaUpgrader& operator=(const SchemaUpgrader&) = delete;

  // The customer database (Ostrale): missing tables with their rows for
  // existing customers and missing columns with their defaults.
  UpgradeResult upgradeCustomerDatabase();
  // The users database: the rights columns of Access that later versions
  // added, each defaulting to granted.
  UpgradeResult upgradeUsersDatabase();

 protected:
  // Every statement of the upgrade runs here.
  virtual bool exec(const QString& sql, const QVariantList& binds = {});
  SqlDatabase& db() { return m_db; }

 private:
  enum class Outcome { Nothing, Done, Failed };
  UpgradeResult upgrade(Db which);
  void apply(const TableDef& table, const UpgradeAddition& addition);
  template <class Body>
  bool step(const QString& name, Body body);
  bool hasTable(const QString& table);
  QStringList upperColumns(const QString& table);
  Outcome createTable(const TableDef& table, const UpgradeAddition& addition);
  // The rows each existing customer gets in a table just created.
  bool fillRows(const TableDef& table, const UpgradeAddition& addition);
  // Adds the columns when `test` is missing from the table.
  Outcome addColumns(const TableDef& table, const QString& test, const QStringList& columns);

  SqlDatabase& m_db;
  UpgradeResult m_result;
};

}  // namespace orvane
