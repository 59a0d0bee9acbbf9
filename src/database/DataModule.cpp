#include "database/DataModule.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <array>
#include <atomic>

#include "database/Columns.h"
#include "database/CustomerDelete.h"
#include "database/DatabaseLog.h"
#include "database/Maintenance.h"
#include "database/SchemaUpgrade.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsCommon.h"
#include "platform/strings/StringsDatabase.h"
#include "platform/strings/StringsMenus.h"

namespace orvane {

TDataModule1* DataModule1 = nullptr;

namespace {

const QString kSettingsSection = QStringLiteral("Databases Settings");
const QString kCurrentRecordKey = QStringLiteral("CustomerCurrentRecord");

int dbIndex(Db db) { return static_cast<int>(db); }

// A start-up failure: which file and the engine's (or our) text.
struct OpenFailure {
  QString file;
  QString text;
};

}  // namespace

struct TDataModule1::Impl {
  std::array<std::unique_ptr<SqlDatabase>, 5> dbs;
  bool opened = false;
  QString lastError;
  QString upgradeError;

  explicit Impl(int serial) {
    for (Db which : allDatabases())
      dbs[dbIndex(which)] = std::make_unique<SqlDatabase>(
          QStringLiteral("orvane-%1-%2").arg(databaseFileName(which)).arg(serial));
  }
  void closeAll() {
    for (auto& db : dbs) db->close();
    opened = false;
  }
};

TDataModule1::TDataModule1(QObject* parent) : QObject(parent) {
  static std::atomic<int> serial{0};
  d = std::make_unique<Impl>(serial++);
  if (!DataModule1) DataModule1 = this;
}

TDataModule1::~TDataModule1() {
  if (d->opened) DataModuleDestroy();
  d->closeAll();
  if (DataModule1 == this) DataModule1 = nullptr;
}

SqlDatabase& TDataModule1::db(Db which) { return *d->dbs[dbIndex(which)]; }

bool TDataModule1::isOpen() const { return d->opened; }

QString TDataModule1::lastError() const { return d->lastError; }

// ---- start-up -------------------------------------------------------------------

namespace {

bool openOne(SqlDatabase& db, Db which, OpenFailure* failure, bool checkTables = true) {
  const QString name = databaseFileName(which);
  const QString path = QDir(paths::databasesDir()).filePath(name);
  // Never let the engine create a file that is not there.
  if (!QFileInfo(path).isFile()) {
    *failure = {name, str::DatabaseFileMissing.arg(QDir::toNativeSeparators(path))};
    return false;
  }
  // Tightened, never widened: a file its owner made read-only stays so.
  removeGroupAndOtherAccess(path);
  if (!db.open(path)) {
    *failure = {name, str::DatabaseEngineText.arg(db.lastError())};
    return false;
  }
  if (!checkTables) return true;
  // Every table of this database must be there before anything reads it.
  QStringList present;
  for (const QString& t : db.tables()) present << t.toUpper();
  for (const TableDef& t : schemaTables()) {
    if (t.db != which) continue;
    if (!present.contains(t.name.toUpper())) {
      *failure = {name, str::DatabaseSchemaMismatch.arg(t.name)};
      db.close();
      return false;
    }
  }
  return true;
}

// What an upgrade step that failed says: the step, then the engine's text.
QString stepFailure(const UpgradeResult& result) {
  return str::SchemaUpgradeStepFailed.arg(result.failedStep) + QLatin1Char('\n') + str::DatabaseEngineText.arg(result.error);
}

// An upgrade of `which` that failed: its own reason, or the engine's.
OpenFailure upgradeFailure(Db which, const QString& upgradeError, const SqlDatabase& db) {
  return {databaseFileName(which), upgradeError.isEmpty() ? str::DatabaseEngineText.arg(db.lastError()) : upgradeError};
}

}  // namespace

bool TDataModule1::UpgradeCustomerDatabase() {
  SchemaUpgrader upgrader(ostrale());
  const UpgradeResult result = upgrader.upgradeCustomerDatabase();
  if (!result.ok) {
    d->upgradeError = stepFailure(result);
    return false;
  }
  // A changed file is compacted twice: the first speaks only of a failure,
  // the second reports the upgrade's outcome.
  if (result.changed) {
    runMaintenance(*this, MaintenanceOp::Compact, MaintenanceMode::Upgrade);
    const MaintenanceResult last = runMaintenance(*this, MaintenanceOp::Repair, MaintenanceMode::Upgrade);
    if (!last.reopened) {
      d->upgradeError = str::DatabaseReopenFailed;
      return false;
    }
  }
  return true;
}

bool TDataModule1::UpgradeUsersDatabase() {
  SchemaUpgrader upgrader(users());
  const UpgradeResult result = upgrader.upgradeUsersDatabase();
  if (!result.ok) {
    d->upgradeError = stepFailure(result);
    return false;
  }
  return true;
}

bool TDataModule1::DataModuleCreate() {
  if (d->opened) return true;
  OpenFailure failure;
  try {
    QStringList shipped;
    for (Db which : allDatabases()) shipped << databaseFileName(which);
    paths::ensureDatabases(shipped);

    // The customer database is the one whose absence ends the program quietly.
    const QString ostralePath = QDir(paths::databasesDir()).filePath(databaseFileName(Db::Ostrale));
    if (!QFileInfo(ostralePath).isFile()) {
      messageBox(str::CustomerDatabaseMissing, str::DatabaseErrorCaption, mb::Error);
      return false;
    }

    // The upgrade runs on the connected file before its tables are checked.
    bool ok = openOne(ostrale(), Db::Ostrale, &failure, false);
    d->upgradeError.clear();
    if (ok && !UpgradeCustomerDatabase()) {
      failure = upgradeFailure(Db::Ostrale, d->upgradeError, ostrale());
      ok = false;
    }
    if (ok) {
      // Reconnect after the upgrade, then the other four in their order.
      ostrale().close();
      ok = openOne(ostrale(), Db::Ostrale, &failure) && openOne(modems(), Db::Modems, &failure) &&
           openOne(stations(), Db::Stations, &failure) && openOne(users(), Db::Users, &failure, false);
    }
    if (ok && !UpgradeUsersDatabase()) {
      failure = upgradeFailure(Db::Users, d->upgradeError, users());
      ok = false;
    }
    if (ok) {
      users().close();
      ok = openOne(users(), Db::Users, &failure) && openOne(events(), Db::Events, &failure);
    }
    if (ok) {
      const QVariant probe = ostrale().scalar(QStringLiteral("SELECT count(*) FROM \"Customers\""));
      if (!probe.isValid()) {
        failure = {databaseFileName(Db::Ostrale), str::DatabaseEngineText.arg(ostrale().lastError())};
        ok = false;
      }
    }
    if (!ok) {
      d->closeAll();
      messageBox(str::DatabaseOpenFailed.arg(failure.file) + QLatin1Char('\n') + failure.text + QLatin1Char('\n') +
                     str::ProgramWillEnd,
                 str::DatabaseErrorCaption, mb::Error);
      return false;
    }
    d->opened = true;
    restoreCurrentCustomer();
    return true;
  } catch (const std::exception& e) {
    d->closeAll();
    messageBox(str::DatabaseEngineText.arg(QString::fromLocal8Bit(e.what())) + QLatin1Char('\n') + str::ProgramWillEnd,
               str::DatabaseErrorCaption, mb::Error);
    return false;
  } catch (...) {
    d->closeAll();
    messageBox(str::ProgramWillEnd, str::DatabaseErrorCaption, mb::Error);
    return false;
  }
}

void TDataModule1::restoreCurrentCustomer() {
  m_custId = -1;
  const IniFile ini(paths::iniPath());
  const int record = ini.readInteger(kSettingsSection, kCurrentRecordKey, -1);
  const int count = customerCount();
  qint64 id = -1;
  if (record >= 1 && record <= count) id = customerIdAt(record);
  if (id < 0 && count > 0) id = customerIdAt(1);
  m_custId = id;
}

void TDataModule1::DataModuleDestroy() {
  if (!d->opened) return;
  try {
    IniFile ini(paths::iniPath());
    const int record = customerCount() > 0 ? recordNumber() : -1;
    ini.writeInteger(kSettingsSection, kCurrentRecordKey, record);
    ini.save();
    events().exec(QStringLiteral("DELETE FROM \"Event\""));
  } catch (const std::exception& e) {
    // The program ends anyway; the record number or the event store may be stale next time.
    qCWarning(lcDatabase) << "closing the databases failed:" << e.what();
  } catch (...) {
    qCWarning(lcDatabase) << "closing the databases failed with an unknown exception";
  }
  d->closeAll();
}

// ---- the current customer ----------------------------------------------------------

qint64 TDataModule1::customerIdAt(int recordNumber) {
  if (recordNumber < 1) return -1;
  const QVariant v = ostrale().scalar(
      QStringLiteral("SELECT \"CUST_ID\" FROM \"Customers\" ORDER BY \"CUST_ID\" LIMIT 1 OFFSET ?"),
      {recordNumber - 1});
  return v.isValid() && !v.isNull() ? v.toLongLong() : -1;
}

int TDataModule1::customerCount() {
  if (!ostrale().isOpen()) return 0;
  return static_cast<int>(ostrale().count(QStringLiteral("Customers")));
}

void TDataModule1::ensureValidCurrent() {
  if (!ostrale().isOpen()) return;
  if (m_custId >= 0 &&
      ostrale().scalar(QStringLiteral("SELECT 1 FROM \"Customers\" WHERE \"CUST_ID\" = ?"), {m_custId}).isValid())
    return;
  // The current row is gone: the next one takes its place, else the last.
  QVariant v;
  if (m_custId >= 0)
    v = ostrale().scalar(
        QStringLiteral("SELECT min(\"CUST_ID\") FROM \"Customers\" WHERE \"CUST_ID\" > ?"), {m_custId});
  if (!v.isValid() || v.isNull()) v = ostrale().scalar(QStringLiteral("SELECT max(\"CUST_ID\") FROM \"Customers\""));
  const qint64 id = v.isValid() && !v.isNull() ? v.toLongLong() : -1;
  if (id != m_custId) makeCurrent(id);
}

int TDataModule1::recordNumber() {
  ensureValidCurrent();
  if (m_custId < 0) return 0;
  const QVariant v =
      ostrale().scalar(QStringLiteral("SELECT count(*) FROM \"Customers\" WHERE \"CUST_ID\" <= ?"), {m_custId});
  return v.isValid() ? v.toInt() : 0;
}

void TDataModule1::setCustomerHold(const CustomerHold* hold) {
  const bool before = customerHeld();
  disconnect(m_customerHoldChanges);
  m_customerHold = hold;
  if (hold) m_customerHoldChanges = connect(hold, &CustomerHold::heldChanged, this, &TDataModule1::customerHeldChanged);
  if (customerHeld() != before) Q_EMIT customerHeldChanged(customerHeld());
}

bool TDataModule1::moveTo(qint64 custId) {
  if (custId < 0) return false;
  if (custId == m_custId) return true;
  if (customerHeld()) return false;
  if (!beforeScroll()) return false;
  makeCurrent(custId);
  UpdateRecordLabel();
  return true;
}

void TDataModule1::makeCurrent(qint64 custId) {
  m_custId = custId;
  ++m_customerGeneration;
  Q_EMIT currentCustomerChanged(m_custId);
}

bool TDataModule1::moveToRecord(int record) {
  if (!d->opened) return false;
  const int count = customerCount();
  if (record < 1 || record > count) return false;
  return moveTo(customerIdAt(record));
}

bool TDataModule1::moveToCustomer(qint64 custId) {
  if (!d->opened) return false;
  if (!ostrale().scalar(QStringLiteral("SELECT 1 FROM \"Customers\" WHERE \"CUST_ID\" = ?"), {custId}).isValid())
    return false;
  return moveTo(custId);
}

bool TDataModule1::first() { return moveToRecord(1); }
bool TDataModule1::prior() { return moveToRecord(recordNumber() - 1); }
bool TDataModule1::next() { return moveToRecord(recordNumber() + 1); }
bool TDataModule1::last() { return moveToRecord(customerCount()); }

QList<QSqlRecord> TDataModule1::customerRows(const QString& table) {
  const TableDef* t = findTable(table);
  if (!t || !t->perCustomer || m_custId < 0 || !ostrale().isOpen()) return {};
  return ostrale().rows(t->name, t->key, m_custId).value_or(QList<QSqlRecord>());
}

QSqlRecord TDataModule1::currentCustomer() {
  if (m_custId < 0 || !ostrale().isOpen()) return {};
  auto rows = ostrale().select(QStringLiteral("SELECT * FROM \"Customers\" WHERE \"CUST_ID\" = ?"), {m_custId});
  return rows && !rows->isEmpty() ? rows->front() : QSqlRecord();
}

// ---- save model -------------------------------------------------------------------

void TDataModule1::tblCustomersBeforeEdit() {
  if (!ostrale().inTransaction()) ostrale().begin();
}

void TDataModule1::tblStationBeforeEdit() {
  if (!stations().inTransaction()) stations().begin();
}

void TDataModule1::tblAccessBeforeEdit() {
  if (!users().inTransaction()) users().begin();
}

bool TDataModule1::editRow(const QString& table, const QVariant& key, const QVariantMap& values) {
  const TableDef* t = findTable(table);
  if (!t || !d->opened) {
    d->lastError = QStringLiteral("Unknown table %1").arg(table);
    return false;
  }
  // Only columns of the table, texts within their width, Booleans as 0/1.
  QVariantMap checked;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    const ColumnDef* c = t->column(it.key());
    if (!c || c->type == ColType::AutoInc || c->name == cols::CustomerId.text()) {
      d->lastError = QStringLiteral("Column %1.%2 cannot be edited").arg(t->name, it.key());
      return false;
    }
    QVariant v = it.value();
    if (c->type == ColType::Logical && !v.isNull()) v = v.toBool() ? 1 : 0;
    if (c->type == ColType::VarChar && !v.isNull() && v.toString().size() > c->width) {
      d->lastError = QStringLiteral("%1.%2 holds at most %3 characters").arg(t->name, c->name).arg(c->width);
      return false;
    }
    checked.insert(c->name, v);
  }

  if (checked.isEmpty()) return true;

  SqlDatabase& target = db(t->db);
  // Only an existing row is edited (and only then is a transaction opened).
  if (!target.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(quoteIdent(t->name), quoteIdent(t->key)), {key})
           .isValid()) {
    d->lastError = QStringLiteral("No row %1 = %2 in %3").arg(t->key, key.toString(), t->name);
    return false;
  }
  if (t->perCustomer || t->name == QLatin1String("Customers"))
    tblCustomersBeforeEdit();
  else if (t->name == QLatin1String("Station"))
    tblStationBeforeEdit();
  else if (t->name == QLatin1String("Access"))
    tblAccessBeforeEdit();
  else if (t->name == QLatin1String("Modem") && !target.inTransaction())
    target.begin();
  const bool wasOpen = target.inTransaction();
  if (!target.updateRow(t->name, t->key, key, checked)) {
    d->lastError = target.lastError();
    if (wasOpen) pendingEditsLost(target);
    return false;
  }
  if (target.rowsAffected() != 1) {
    d->lastError = QStringLiteral("No row %1 = %2 in %3").arg(t->key, key.toString(), t->name);
    return false;
  }
  Q_EMIT rowEdited(t->name, key);
  if (t->name == QLatin1String("Customers")) UpdateRecordLabel();
  return true;
}

void TDataModule1::pendingEditsLost(SqlDatabase& target) {
  // A statement or commit that failed inside a transaction may have made the engine
  // end it (a full disk, an I/O error): its earlier edits are gone from the
  // file, and the pages must show the stored rows again rather than edits
  // that a later No would not undo.
  if (target.inTransaction()) return;
  d->lastError += QLatin1Char('\n') + str::PendingEditsDiscarded;
  qCWarning(lcDatabase) << "the engine ended the open transaction of" << target.connectionName();
  if (&target == &ostrale()) ReopenCustomerTables(false);
}

void TDataModule1::showWriteFailure(const QString& engineText) {
  messageBox(str::DatabaseWriteFailed + QLatin1Char('\n') + str::DatabaseEngineText.arg(engineText),
             str::DatabaseErrorCaption, mb::Error);
}

void TDataModule1::commitFailed() {
  d->lastError = ostrale().lastError();
  pendingEditsLost(ostrale());
  showWriteFailure(d->lastError);
}

bool TDataModule1::beforeScroll() {
  if (!ostrale().isOpen() || !ostrale().inTransaction()) return true;
  const int answer = messageBox(str::SaveChangesQuestion, str::SaveChangesCaption, mb::WarningYesNo);
  if (answer == mb::IdYes) {
    if (!ostrale().commit()) {
      // The customer stays current; its edits stay pending unless the
      // engine has ended the transaction.
      commitFailed();
      return false;
    }
  } else {
    ostrale().rollback();
  }
  ReopenCustomerTables(false);
  return true;
}

void TDataModule1::tblCustomersBeforeScroll() { beforeScroll(); }

bool TDataModule1::save() {
  if (!ostrale().isOpen() || !ostrale().inTransaction()) return true;
  if (!ostrale().commit()) {
    commitFailed();
    return false;
  }
  Q_EMIT customerEditsSaved();
  return true;
}

void TDataModule1::ReopenCustomerTables(bool includeCustomers) {
  if (includeCustomers) {
    const qint64 first = customerIdAt(1);
    if (first != m_custId) makeCurrent(first);
  }
  Q_EMIT customerTablesReopened(includeCustomers);
  // Reopened on its first row, the record label follows (an empty table
  // has no row to move to, and the no-customer state is set elsewhere).
  if (includeCustomers && m_custId >= 0) UpdateRecordLabel();
}

void TDataModule1::UpdateRecordLabel() {
  if (!shell().mainWindowExists() || !d->opened) return;
  const qint64 count = ostrale().count(QStringLiteral("Customers"));
  if (count < 0) return;  // the engine could not count: decide nothing
  if (count < 1) {
    EmptyCustomerTables();
    shell().setRecordLabel(str::RecordLabelRecord + QLatin1Char('0') + str::RecordLabelOf + QLatin1Char('0'));
    shell().setCustomerControlsEnabled(false);
    return;
  }
  const QLocale locale;
  shell().setRecordLabel(str::RecordLabelRecord + locale.toString(recordNumber()) + str::RecordLabelOf +
                         locale.toString(count));
  shell().setCustomerControlsEnabled(true);
}

void TDataModule1::EmptyCustomerTables() {
  if (!d->opened) return;
  // Decided on the stored rows, never on what a page happens to show.
  if (ostrale().count(QStringLiteral("Customers")) != 0) return;
  const bool own = !ostrale().inTransaction();
  if (own && !ostrale().begin()) return;
  bool ok = ostrale().exec(QStringLiteral("DELETE FROM \"Customers\""));
  for (const QString& t : perCustomerTables()) {
    if (!ok) break;
    ok = ostrale().exec(QStringLiteral("DELETE FROM %1").arg(quoteIdent(t)));
  }
  if (own) {
    if (ok)
      ok = ostrale().commit();
    else
      ostrale().rollback();
  }
  if (!ok) showWriteFailure(ostrale().lastError());
  ReopenCustomerTables(true);
}

QString TDataModule1::creationStamp(const QDateTime& when) {
  // The program's formats (the operator's regional settings, Greek ones on
  // a system without); the time always with seconds, in 24 hours.
  const QLocale locale;
  QString text = locale.toString(when.date(), QLocale::ShortFormat);
  if (when.time() != QTime(0, 0)) text += QLatin1Char(' ') + locale.toString(when.time(), QStringLiteral("HH:mm:ss"));
  if (text.size() > 32) {
    text = when.date().toString(Qt::ISODate);
    if (when.time() != QTime(0, 0)) text += QLatin1Char(' ') + when.time().toString(QStringLiteral("HH:mm:ss"));
  }
  return text;
}

qint64 TDataModule1::insertCustomer() {
  if (!d->opened) return -1;
  if (customerHeld()) return -1;
  if (!beforeScroll()) return -1;
  auto engineError = [this] { showWriteFailure(ostrale().lastError()); };
  // The Customers row and all its default rows are written in one
  // transaction: a failure anywhere leaves no customer without its rows.
  // The save question above settled any pending edits, so none is open.
  if (!ostrale().inTransaction() && !ostrale().begin()) {
    engineError();
    return -1;
  }
  // A new row with empty texts and its creation moment.
  QVariantMap values;
  const TableDef* t = findTable(QStringLiteral("Customers"));
  for (const ColumnDef& c : t->columns)
    if ((c.type == ColType::VarChar || c.type == ColType::Memo) && c.defaultSql.isEmpty())
      values.insert(c.name, QStringLiteral(""));
  values.insert(cols::customers::CreateDate.text(), creationStamp(QDateTime::currentDateTime()));
  const qint64 id = ostrale().insertRow(QStringLiteral("Customers"), values);
  if (id < 0) {
    engineError();
    ostrale().rollback();
    return -1;
  }
  // createCustomerPages works inside the open transaction and commits it,
  // or rolls it back (with the Customers row) and tells the operator.
  bool ok = createCustomerPages ? createCustomerPages(id) : true;
  if (ok && ostrale().inTransaction() && !ostrale().commit()) {
    engineError();
    ok = false;
  }
  if (!ok) {
    if (ostrale().inTransaction()) ostrale().rollback();
    // Whatever a hook left behind outside the transaction goes too.
    if (ostrale().scalar(QStringLiteral("SELECT 1 FROM \"Customers\" WHERE \"CUST_ID\" = ?"), {id}).isValid()) {
      ostrale().exec(QStringLiteral("DELETE FROM \"Customers\" WHERE \"CUST_ID\" = ?"), {id});
      for (const QString& table : perCustomerTables())
        ostrale().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdent(table), quoteIdent(cols::CustomerId.text())), {id});
    }
    ensureValidCurrent();
    Q_EMIT customerTablesReopened(false);
    UpdateRecordLabel();
    return -1;
  }
  const qint64 lastId = customerIdAt(customerCount());
  if (lastId != m_custId) makeCurrent(lastId);
  Q_EMIT customerTablesReopened(false);
  UpdateRecordLabel();
  return id;
}

bool TDataModule1::deleteCurrentCustomer() {
  if (!d->opened || m_custId < 0) return false;
  if (customerHeld()) return false;
  // Pending edits are saved first, without a question.
  const bool deleted = save() && DeleteCustomer(ostrale(), m_custId).ok;
  if (deleted)
    tblCustomersAfterDelete();
  else
    ReopenCustomerTables(false);
  return deleted;
}

void TDataModule1::tblCustomersAfterDelete() {
  ensureValidCurrent();
  Q_EMIT customerTablesReopened(false);
  UpdateRecordLabel();
}

}  // namespace orvane
