/*
 * Deletes one customer. Pending edits are committed first. Then, in one transaction, each step of
 * deleteSteps() sets its progress and deletes the customer's rows from its tables, the Customers
 * row goes after them, and the commit follows at 100 %. Every failure after the first commit goes
 * through fail(), which rolls back, resets status and progress, and shows the error box.
 */
#include "database/CustomerDelete.h"

#include "database/Columns.h"
#include "database/CustomerTable.h"

#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsCommon.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

void finish() {
  shell().showStatusText(QString());
  shell().setProgress(0);
}

// An empty `error` means the engine's text, read before the rollback; the result always carries
// custId -1.
CustomerResult fail(SqlDatabase& db, QString error) {
  if (error.isEmpty()) error = db.lastError();
  db.rollback();
  finish();
  QString text = str::CustDeleteCustomerFailed;
  if (!error.isEmpty()) text += QStringLiteral("\n\n") + error;
  messageBox(text, str::DatabaseErrorCaption, mb::Error);
  return {false, -1, error};
}

}  // namespace

const QList<DeleteStep>& deleteSteps() {
  // Built once, on the first call, from tableSteps() grouped by deletionPercent; only the table
  // names are kept, in place order.
  static const QList<DeleteStep> steps = [] {
    QList<DeleteStep> out;
    for (const TableStep& step : tableSteps([](const CustomerTable& t) { return t.deletionPercent; })) {
      out.append(DeleteStep{step.percent, {}});
      for (const CustomerTable* t : step.tables) out.last().tables << t->name;
    }
    return out;
  }();
  return steps;
}

CustomerResult DeleteCustomer(SqlDatabase& db, qint64 custId) {
  shell().showStatusText(str::CustDeletingRecords);
  // Pending edits are saved first, without a question.
  if (db.inTransaction() && !db.commit()) {
    // The pending edits stay pending: nothing is deleted, nothing is lost.
    const QString error = db.lastError();
    finish();
    messageBox(str::CustDeleteCustomerFailed + QStringLiteral("\n\n") + error, str::DatabaseErrorCaption, mb::Error);
    return {false, -1, error};
  }
  if (!db.begin()) return fail(db, {});
  for (const DeleteStep& step : deleteSteps()) {
    shell().setProgress(step.percent);
    for (const QString& table : step.tables) {
      // A table without rows of this customer is no failure.
      if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdent(table), quoteIdent(cols::CustomerId.text())), {custId}))
        return fail(db, {});
    }
  }
  // The Customers row goes only after every per-customer table has been emptied of this customer's
  // rows.
  const auto& customers = cols::customers::Table;
  const QString erase =
      QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdent(customers.text()), quoteIdent(customers.keyText()));
  if (!db.exec(erase, {custId}))
    return fail(db, {});
  shell().setProgress(100);
  shell().showStatusText(str::CustRefreshDatabase);
  // A failed commit is rolled back too, so the customer stays whole.
  if (!db.commit()) return fail(db, {});
  finish();
  return {true, custId, {}};
}

}  // namespace orvane
