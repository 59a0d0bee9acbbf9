#pragma once
// Deleting a customer: its rows in every per-customer table and its
// Customers row go in one transaction, or nothing goes.
#include <QList>
#include <QString>
#include <QStringList>

#include "database/CustomerDefaults.h"

namespace orvane {

class SqlDatabase;

// One step of the deletion: the progress set before it and its tables.
struct DeleteStep {
  int percent;
  QStringList tables;
};
// The steps in order of their percent, each with its tables in place order.
const QList<DeleteStep>& deleteSteps();

// Deletes customer `custId` with all its rows. A pending customer
// transaction is committed first (the Save command). Status texts and
// progress through shell(); progress 0 and an empty status text in every
// case. On failure everything is rolled back, the customer stays whole, and a
// Greek error box is shown.
CustomerResult DeleteCustomer(SqlDatabase& db, qint64 custId);

}  // namespace orvane
