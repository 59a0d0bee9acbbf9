/*
 * Brings an older database file up to the schema by applying the UpgradeAddition entries of its
 * tables. upgrade collects the additions of one database, orders them, and hands each to apply.
 * apply wraps createTable or addColumns in step, which runs each one in its own transaction. The
 * first failure is kept in m_result, and from then on every later step does nothing. Each body
 * first tests whether its addition is already there, so a file that is already upgraded is left
 * unchanged.
 */
#include "database/SchemaUpgrade.h"

#include <QLoggingCategory>
#include <algorithm>

#include "platform/SqlDatabase.h"

namespace orvane {

Q_LOGGING_CATEGORY(lcUpgrade, "orvane.database.upgrade")

namespace {

QString q(const QString& identifier) { return quoteIdent(identifier); }

}  // namespace

bool SchemaUpgrader::exec(const QString& sql, const QVariantList& binds) { return m_db.exec(sql, binds); }

bool SchemaUpgrader::hasTable(const QString& table) {
  // Table names are compared in upper case, so the match ignores case.
  const QString wanted = table.toUpper();
  for (const QString& t : m_db.tables())
    if (t.toUpper() == wanted) return true;
  return false;
}

QStringList SchemaUpgrader::upperColumns(const QString& table) {
  QStringList out;
  for (const QString& c : m_db.columns(table)) out << c.toUpper();
  return out;
}

template <class Body>
bool SchemaUpgrader::step(const QString& name, Body body) {
  // After a failure, later steps return false without touching the file, and m_result keeps the
  // name and error of the first failure.
  if (!m_result.ok) return false;
  if (!m_db.begin()) {
    m_result = {false, m_result.changed, name, m_db.lastError()};
    return false;
  }
  const Outcome outcome = body();
  if (outcome == Outcome::Failed) {
    const QString error = m_db.lastError();
    m_db.rollback();
    m_result = {false, m_result.changed, name, error};
    qCWarning(lcUpgrade) << "step" << name << "failed:" << error;
    return false;
  }
  // There was nothing to add: the empty transaction is rolled back and the step counts as a
  // success without setting changed.
  if (outcome == Outcome::Nothing) {
    m_db.rollback();
    return true;
  }
  if (!m_db.commit()) {
    const QString error = m_db.lastError();
    m_db.rollback();
    m_result = {false, m_result.changed, name, error};
    return false;
  }
  qCInfo(lcUpgrade) << "step" << name << "applied";
  // changed is set only once a step has actually committed something.
  m_result.changed = true;
  return true;
}

SchemaUpgrader::Outcome SchemaUpgrader::createTable(const TableDef& table, const UpgradeAddition& addition) {
  if (hasTable(table.name)) return Outcome::Nothing;
  for (const QString& sql : createTableSql(table))
    if (!exec(sql)) return Outcome::Failed;
  // The rows go in within the same transaction, so a failed fill also removes the new table.
  if (table.perCustomer && !fillRows(table, addition)) return Outcome::Failed;
  return Outcome::Done;
}

bool SchemaUpgrader::fillRows(const TableDef& table, const UpgradeAddition& addition) {
  const QString customers = q(cols::customers::Table.text());
  const QString custId = q(cols::customers::Table.keyText());
  const QString owner = q(cols::CustomerId.text());
  // With no rows source, each customer gets exactly one row, which holds only its id.
  if (!addition.rows) {
    // Every column but the owner takes its default.
    return exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY %3")
                    .arg(q(table.name), owner, custId, customers));
  }
  // The same rows for every customer, in customer order, then in the rows'
  // order: r(n, v1, v2, ...) holds row n's values.
  const DefaultTable rows = addition.rows();
  // An empty list of default rows leaves the new table empty.
  if (rows.rows.isEmpty()) return true;
  QStringList values;
  QVariantList binds;
  // Builds one VALUES tuple per default row, numbered from 1, with a ? for each value: two rows of
  // two values give (1, ?, ?), (2, ?, ?) and four binds.
  for (int n = 0; n < rows.rows.size(); ++n) {
    QStringList cells{QString::number(n + 1)};
    for (const QVariant& v : rows.rows.at(n)) {
      cells << QStringLiteral("?");
      binds << v;
    }
    values << QLatin1Char('(') + cells.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  QStringList names{QStringLiteral("n")}, targets{owner}, picked{QStringLiteral("c.") + custId};
  for (int i = 0; i < rows.columns.size(); ++i) {
    names << QStringLiteral("v%1").arg(i + 1);
    targets << q(rows.columns.at(i));
    picked << QStringLiteral("r.v%1").arg(i + 1);
  }
  // The cross join gives every customer every default row, inserted customer by customer and then
  // in the rows' own order.
  const QString sql = QStringLiteral("WITH r(%1) AS (VALUES %2) INSERT INTO %3 (%4) SELECT %5 FROM %6 c, r "
                                     "ORDER BY c.%7, r.n")
                          .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), q(table.name),
                               targets.join(QStringLiteral(", ")), picked.join(QStringLiteral(", ")), customers, custId);
  return exec(sql, binds);
}

SchemaUpgrader::Outcome SchemaUpgrader::addColumns(const TableDef& table, const QString& test,
                                                   const QStringList& columns) {
  // Only the test column is checked: if it is present, the whole group counts as already added.
  if (upperColumns(table.name).contains(test.toUpper())) return Outcome::Nothing;
  // One column per statement.
  for (const QString& name : columns) {
    const ColumnDef* c = table.column(name);
    // A name with no schema entry, or an ALTER that fails, fails the step, and step then rolls
    // back the columns already added in it.
    if (!c || !exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(table.name), columnSql(*c))))
      return Outcome::Failed;
  }
  return Outcome::Done;
}

void SchemaUpgrader::apply(const TableDef& table, const UpgradeAddition& addition) {
  const QString dot = table.name + QLatin1Char('.');
  switch (addition.kind) {
    case UpgradeAddition::Kind::Table:
      step(table.name, [&] { return createTable(table, addition); });
      return;
    case UpgradeAddition::Kind::Columns:
      if (!addition.columns.isEmpty()) {
        // A Columns addition is tested by its first column and adds the whole list in a single
        // step.
        const QString test = addition.columns.first();
        step(dot + test, [&] { return addColumns(table, test, addition.columns); });
      }
      return;
    case UpgradeAddition::Kind::EachColumn:
      for (const QString& c : addition.columns)
        if (!step(dot + c, [&] { return addColumns(table, c, {c}); })) return;
      return;
  }
}

UpgradeResult SchemaUpgrader::upgrade(Db which) {
  // The result is reset, so each call reports only its own run.
  m_result = {};
  // The tables in file order, each with its additions in the order listed:
  // sorting by the additions' order alone keeps both within one order.
  std::vector<std::pair<const TableDef*, const UpgradeAddition*>> additions;
  for (const TableDef& t : schemaTables())
    if (t.db == which)
      for (const UpgradeAddition& a : t.upgrade) additions.emplace_back(&t, &a);
  std::stable_sort(additions.begin(), additions.end(),
                   [](const auto& a, const auto& b) { return a.second->order < b.second->order; });
  for (const auto& [table, addition] : additions) apply(*table, *addition);
  return m_result;
}

UpgradeResult SchemaUpgrader::upgradeCustomerDatabase() { return upgrade(Db::Ostrale); }

UpgradeResult SchemaUpgrader::upgradeUsersDatabase() { return upgrade(Db::Users); }

}  // namespace orvane
