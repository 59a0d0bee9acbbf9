#pragma once
// A new customer's settings rows: the rows every per-customer table
// describes (CustomerTable.h), every value fixed (option columns hold the
// display text of the option). All rows of one customer are written with
// prepared statements inside one transaction; a failure anywhere rolls
// everything back and leaves no customer without its rows.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "database/Columns.h"
#include "database/CustomerTable.h"

namespace orvane {

class SqlDatabase;

// One step of the sequence: the progress and status text shown before the
// rows of its tables are written, in their order.
struct DefaultsStep {
  int percent;
  QString status;
  QList<const CustomerTable*> tables;
};
// The steps in order of their percent (the commit step at 100 % follows
// them).
const QList<DefaultsStep>& defaultsSteps();

// Master code of code 1, technician code, panel and access codes that a
// factory-new panel answers to.
inline const QString kDefaultMasterCode = QStringLiteral("3861");
inline const QString kDefaultTechnicianCode = QStringLiteral("6039");
inline const QString kDefaultDeviceCode = QStringLiteral("4730");
inline const QString kDefaultAccessCode = QStringLiteral("8152");
// SERVICE_DATE of a new customer: the zero of the date scale.
inline QDate zeroServiceDate() { return QDate(1899, 12, 30); }

// The default station encryption key of both receiving centres: the setting
// "DefaultStationKey" in section "Databases Settings" of the settings file,
// 32 hexadecimal digits. A missing or malformed setting gives the built-in
// value. Read each time a customer is created.
inline const QString kStationKeySection = QStringLiteral("Databases Settings");
inline const QString kStationKeyName = QStringLiteral("DefaultStationKey");
inline const QString kBuiltInStationKey = QString::fromLatin1(cols::gprs::DefaultStationKey);
QString defaultStationKey();

// Outcome of a customer operation. `error` carries the engine's text.
struct CustomerResult {
  bool ok = false;
  qint64 custId = -1;
  QString error;
};

// Writes every default row of customer `custId` (the Customers row exists).
// Starts a transaction when none is open (otherwise works inside the open
// one) and commits it at 100 %. Progress and status through shell(). On any
// failure the transaction is rolled back, a Customers row left without its
// rows is removed, and a Greek error box is shown; progress 0 and an empty
// status text in every case.
CustomerResult CreateCustomerPages(SqlDatabase& db, qint64 custId);

// A whole new customer: the Customers row (CREATE_DATE stamped with
// `createDate`) and all its rows, in one transaction. Nothing remains
// after a failure; the Greek error box has then been shown.
CustomerResult InsertNewCustomer(SqlDatabase& db, const QString& createDate);

// The CREATE_DATE stamp: date and time of `moment` in a fixed format that
// fits 32 characters; the time part is left out at exactly midnight.
QString createDateText(const QDateTime& moment);

}  // namespace orvane
