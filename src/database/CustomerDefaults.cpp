/*
 * Writes a new customer's default rows into every per-customer table inside one transaction and
 * reports progress through the shell. defaultsSteps groups the tables into progress steps.
 * writeAllDefaults walks those steps, taking either cached rows or fresh rows for tables whose
 * rows read settings, and appendRows inserts them. InsertNewCustomer first adds the Customers row
 * itself, while CreateCustomerPages fills the tables for a key that is already stored. On failure
 * the work is rolled back, the progress is cleared and an error box is shown.
 */
#include "database/CustomerDefaults.h"

#include "database/Columns.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <QSqlError>
#include <QSqlQuery>

#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/NumericText.h"
#include "platform/ShellServices.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsCommon.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

QString defaultStationKey() {
  IniFile ini(paths::iniPath());
  ini.load();
  const QString v = ini.readString(kStationKeySection, kStationKeyName).trimmed();
  // A configured key is used only when it is exactly 32 characters accepted by IsNumericText, and
  // it is upper-cased; an empty, missing or malformed entry falls back to the built-in key.
  if (v.size() == 32 && IsNumericText(v, true)) return v.toUpper();
  return kBuiltInStationKey;
}

QString createDateText(const QDateTime& moment) {
  const QString date = moment.date().toString(QStringLiteral("dd/MM/yyyy"));
  // A moment at exactly 00:00 gives the date alone; one at 14:30:05 gets " 14:30:05" appended.
  if (moment.time() == QTime(0, 0)) return date;
  return date + QLatin1Char(' ') + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

const QList<DefaultsStep>& defaultsSteps() {
  // Built once on first use; each step's status text is taken from the first table in that step.
  static const QList<DefaultsStep> steps = [] {
    QList<DefaultsStep> out;
    for (const TableStep& step : tableSteps([](const CustomerTable& t) { return t.newCustomer.percent; }))
      out.append({step.percent, step.tables.first()->newCustomer.status, step.tables});
    return out;
  }();
  return steps;
}

// ---- writing -------------------------------------------------------------------

namespace {

// Appends the rows of one table for one customer: one prepared statement per
// set of assigned columns (a table has at most two), executed once per row
// (single-row statements are much faster through Qt Sql than multi-row ones).
// Returns the engine's error text, empty on success.
QString appendRows(SqlDatabase& db, qint64 custId, const DefaultTable& t) {
  std::vector<std::pair<QByteArray, std::unique_ptr<QSqlQuery>>> statements;
  for (const QVariantList& row : t.rows) {
    // Marks the cells holding a valid QVariant, so a row with an unset middle cell gives "101".
    // Rows with the same mask share one prepared statement, and the unset columns are left out of
    // the INSERT, so they take their declared defaults.
    QByteArray mask(row.size(), '0');
    for (int i = 0; i < row.size(); ++i)
      if (row.at(i).isValid()) mask[i] = '1';
    auto it = std::find_if(statements.begin(), statements.end(), [&](const auto& e) { return e.first == mask; });
    if (it == statements.end()) {
      // The customer key always comes first, so bound positions start with custId and then follow
      // the assigned cells in row order.
      QStringList cols{quoteIdent(cols::CustomerId.text())};
      for (int i = 0; i < row.size(); ++i)
        if (row.at(i).isValid()) cols << quoteIdent(t.columns.at(i));
      const QString marks = QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(','));
      auto q = std::make_unique<QSqlQuery>(db.handle());
      q->setForwardOnly(true);
      if (!q->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quoteIdent(t.table), cols.join(QLatin1Char(',')), marks)))
        return q->lastError().text();
      statements.emplace_back(mask, std::move(q));
      // Taken anew because emplace_back may reallocate the vector and invalidate the earlier
      // iterator.
      it = statements.end() - 1;
    }
    QSqlQuery& q = *it->second;
    int pos = 0;
    q.bindValue(pos++, custId);
    for (const QVariant& v : row)
      if (v.isValid()) q.bindValue(pos++, v);
    // The first failing row stops the table; rows already inserted stay until the caller rolls
    // back.
    if (!q.exec()) return q.lastError().text();
  }
  return {};
}

void finish() {
  shell().setProgress(0);
  shell().showStatusText(QString());
}

void reportFailure(const QString& error) {
  QString text = str::CustNewCustomerFailed;
  if (!error.isEmpty()) text += QStringLiteral("\n\n") + error;
  messageBox(text, str::DatabaseErrorCaption, mb::Error);
}

// Runs the steps and the commit. The transaction must be open. Returns the
// error text, empty on success.
QString writeAllDefaults(SqlDatabase& db, qint64 custId) {
  // The rows are the same for every customer: made once, except those that
  // read a setting, made each time.
  static const QList<DefaultTable> fixed = [] {
    QList<DefaultTable> rows;
    // Tables whose rows read settings get an empty placeholder, so that positions in this list
    // match those in customerTables().
    for (const CustomerTable& t : customerTables()) rows << (t.rowsReadSettings ? DefaultTable() : t.newRows());
    return rows;
  }();
  const QList<CustomerTable>& tables = customerTables();
  for (const DefaultsStep& step : defaultsSteps()) {
    shell().setProgress(step.percent);
    shell().showStatusText(step.status);
    for (const CustomerTable* t : step.tables) {
      // The index comes from pointer difference, so the step's table pointers must point into
      // customerTables() itself.
      const DefaultTable rows = t->rowsReadSettings ? t->newRows() : fixed.at(int(t - tables.constData()));
      if (QString e = appendRows(db, custId, rows); !e.isEmpty()) return e;
    }
  }
  shell().setProgress(100);
  shell().showStatusText(str::CustRefreshDatabase);
  // When the engine gives no error text, a fixed message is returned so the caller still sees the
  // failure.
  if (!db.commit()) return db.lastError().isEmpty() ? QStringLiteral("Commit failed") : db.lastError();
  return {};
}

CustomerResult failAndRollBack(SqlDatabase& db, qint64 custId, bool removeCustomerRow, QString error) {
  CustomerResult r;
  // An empty error means the failing call was on the database, so its last error is reported
  // instead.
  r.error = error.isEmpty() ? db.lastError() : error;
  db.rollback();
  // A Customers row stored before the transaction must not stay without its rows.
  if (removeCustomerRow && custId >= 0)
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                .arg(quoteIdent(cols::customers::Table.text()), quoteIdent(cols::customers::Table.keyText())),
            {custId});
  finish();
  reportFailure(r.error);
  return r;
}

}  // namespace

CustomerResult CreateCustomerPages(SqlDatabase& db, qint64 custId) {
  // A transaction the caller has already opened is joined. On failure the Customers row, stored
  // before this call, is deleted so that no customer is left without its rows.
  if (!db.inTransaction() && !db.begin()) return failAndRollBack(db, custId, true, {});
  if (QString e = writeAllDefaults(db, custId); !e.isEmpty()) return failAndRollBack(db, custId, true, e);
  finish();
  return {true, custId, {}};
}

CustomerResult InsertNewCustomer(SqlDatabase& db, const QString& createDate) {
  if (!db.inTransaction() && !db.begin()) return failAndRollBack(db, -1, false, {});
  using namespace cols::customers;
  const QString insert =
      QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(quoteIdent(Table.text()), quoteIdent(CreateDate.text()));
  // The Customers row is inserted inside the transaction, so the rollback undoes it and it needs
  // no separate delete.
  if (!db.exec(insert, {createDate}))
    return failAndRollBack(db, -1, false, {});
  const qint64 custId = db.lastInsertId();
  // A negative key means the engine reported no key, and the rows could not be linked to the
  // customer, so the call fails before anything else is written.
  if (custId < 0) return failAndRollBack(db, -1, false, QStringLiteral("No key for the new customer"));
  if (QString e = writeAllDefaults(db, custId); !e.isEmpty()) return failAndRollBack(db, custId, false, e);
  finish();
  return {true, custId, {}};
}

}  // namespace orvane
