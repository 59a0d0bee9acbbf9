#pragma once
// The data module: owns the five database connections, the current customer
// and the save model. Pages never open a database themselves.
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "database/Schema.h"
#include "platform/CustomerHold.h"
#include "platform/SqlDatabase.h"

namespace orvane {

class TDataModule1 : public QObject {
  Q_OBJECT
 public:
  explicit TDataModule1(QObject* parent = nullptr);
  ~TDataModule1() override;

  // The start-up sequence (open the five files from paths::databasesDir(),
  // the upgrade step, restore the current customer). False when the program
  // must end; the Greek error box has then been shown and nothing stays open.
  bool DataModuleCreate();
  // The end sequence: writes "CustomerCurrentRecord", empties Event.
  // Runs once; the destructor runs it when nobody did.
  void DataModuleDestroy();
  // True between a successful DataModuleCreate and DataModuleDestroy.
  bool isOpen() const;
  // The last failure of editRow (engine text or the refused column).
  QString lastError() const;

  SqlDatabase& db(Db which);
  SqlDatabase& ostrale() { return db(Db::Ostrale); }
  SqlDatabase& users() { return db(Db::Users); }
  SqlDatabase& stations() { return db(Db::Stations); }
  SqlDatabase& modems() { return db(Db::Modems); }
  SqlDatabase& events() { return db(Db::Events); }

  // The current customer. Record numbers are 1-based positions in CUST_ID
  // order, always counted in SQL.
  qint64 currentCustomerId() const { return m_custId; }
  // Counts the changes of the current customer (currentCustomerChanged):
  // what was begun for one customer is known not to be for the one current
  // now, even when that one was current before.
  quint64 customerGeneration() const { return m_customerGeneration; }
  int customerCount();
  int recordNumber();
  // Moving asks the save question first (tblCustomersBeforeScroll).
  bool moveToRecord(int recordNumber);
  bool moveToCustomer(qint64 custId);
  // CUST_ID of a 1-based record number; -1 when there is none.
  qint64 customerIdAt(int recordNumber);
  bool first();
  bool prior();
  bool next();
  bool last();

  // While held (a panel transfer works on the current customer's rows) the
  // current customer does not change: no move, insert or deletion. The hold
  // is the link's (installDatabaseHooks hands it over); the data module asks
  // it and passes its changes on as customerHeldChanged.
  bool customerHeld() const { return m_customerHold && m_customerHold->held(); }
  void setCustomerHold(const CustomerHold* hold);
  bool hasCustomerHold() const { return !m_customerHold.isNull(); }

  // Rows of a per-customer table for the current customer, in key order.
  QList<QSqlRecord> customerRows(const QString& table);
  QSqlRecord currentCustomer();

  // Save model. Every edit of Customers or of a per-customer table goes
  // through editRow, which opens the customer transaction when none is open.
  void tblCustomersBeforeEdit();
  void tblStationBeforeEdit();
  void tblAccessBeforeEdit();
  bool editRow(const QString& table, const QVariant& key, const QVariantMap& values);
  // The save question before the current customer changes (Yes commits,
  // No rolls back, then the per-customer tables are reopened).
  void tblCustomersBeforeScroll();
  // The same, telling whether the move may go on: false only when Yes was
  // answered and the commit failed (the error box has been shown and the
  // edits are still pending).
  bool beforeScroll();
  // Navigator Insert: the save question, then in one transaction a new
  // Customers row stamped with CREATE_DATE and createCustomerPages for its
  // default rows; the new customer made current (it is the last), the label
  // updated. Returns the new CUST_ID, or -1 (nothing is left behind).
  qint64 insertCustomer();
  // Filled by the customers page: writes the default rows of every
  // per-customer table for a new customer inside the open transaction and
  // commits it; on failure rolls it back and tells the operator.
  std::function<bool(qint64 custId)> createCustomerPages;
  // Navigator Delete, once confirmed: the pending edits are saved without a
  // question, then the current customer goes with all its rows
  // (DeleteCustomer) and the next one becomes current. Refused while the
  // customer is held (nothing changes). False when nothing was deleted (a
  // failed save or deletion has shown its box; the pages re-read the rows).
  bool deleteCurrentCustomer();
  // After the deletion cascade removed the current customer: the next
  // customer (else the last) becomes current, pages re-read, label updated.
  void tblCustomersAfterDelete();
  // CREATE_DATE text: the system's short date and the time (no time part at
  // exactly midnight); at most 32 characters.
  static QString creationStamp(const QDateTime& when);
  // Save command: commits an open customer transaction.
  bool save();
  void ReopenCustomerTables(bool includeCustomers);
  void UpdateRecordLabel();
  void EmptyCustomerTables();

 Q_SIGNALS:
  // Pages re-read their rows.
  void customerTablesReopened(bool includeCustomers);
  void currentCustomerChanged(qint64 custId);
  // One row was changed through editRow.
  void rowEdited(const QString& table, const QVariant& key);
  // save() committed the pending customer edits.
  void customerEditsSaved();
  void customerHeldChanged(bool held);

 protected:
  // Schema upgrade steps, run between connecting and opening the tables.
  virtual bool UpgradeCustomerDatabase();
  virtual bool UpgradeUsersDatabase();

 private:
  void restoreCurrentCustomer();
  void ensureValidCurrent();
  bool moveTo(qint64 custId);
  // Makes custId current and says so (currentCustomerChanged).
  void makeCurrent(qint64 custId);
  // After a failed write inside a transaction: when the engine has ended
  // the transaction by itself, says so in lastError and re-shows the stored
  // rows.
  void pendingEditsLost(SqlDatabase& target);
  // The failed commit of the customer transaction: its text kept, the pages
  // shown the stored rows when the engine ended the transaction, one box.
  void commitFailed();
  void showWriteFailure(const QString& engineText);

  struct Impl;
  std::unique_ptr<Impl> d;
  qint64 m_custId = -1;
  quint64 m_customerGeneration = 0;
  QPointer<const CustomerHold> m_customerHold;
  QMetaObject::Connection m_customerHoldChanges;
};

// The one instance, created by the program's start-up.
extern TDataModule1* DataModule1;

}  // namespace orvane
