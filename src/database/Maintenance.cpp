/*
 * Runs the Database menu's compaction and repair, and the upgrade's compaction, on the customer
 * file. runMaintenance saves pending edits through the data module, closes its customer
 * connection, hands the file path to the installed MaintenanceEngine, shows the message for mode
 * and outcome, then reopens the connection and re-reads the customer tables. The engine pointer
 * and cursor hook are process-wide globals set by setMaintenanceEngine and
 * setMaintenanceCursorHook; each engine operation opens its own serially named connection.
 */
#include "database/Maintenance.h"

#include <QLoggingCategory>
#include <QSqlRecord>

#include "database/DataModule.h"
#include "platform/Messages.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsCommon.h"
#include "platform/strings/StringsMenus.h"

namespace orvane {

Q_LOGGING_CATEGORY(lcMaintenance, "orvane.database.maintenance")

namespace {

// Null selects the built-in SQLite engine; the cursor hook may be empty, and then no busy cursor
// is shown.
MaintenanceEngine* g_engine = nullptr;
std::function<void(bool)> g_cursor;

MaintenanceEngine& sqliteEngine() {
  static MaintenanceEngine engine;
  return engine;
}

// Calls the hook with true when built and false when destroyed, so every return from
// runMaintenance, the early one after a refused save included, restores the cursor.
class ScopedBusyCursor {
 public:
  ScopedBusyCursor() {
    if (g_cursor) g_cursor(true);
  }
  ~ScopedBusyCursor() {
    if (g_cursor) g_cursor(false);
  }
  ScopedBusyCursor(const ScopedBusyCursor&) = delete;
  ScopedBusyCursor& operator=(const ScopedBusyCursor&) = delete;
};

// Serial names (orvane-maintenance-0, then -1, and so on) give each operation a connection name no
// earlier call used.
QString connectionName() {
  static int serial = 0;
  return QStringLiteral("orvane-maintenance-%1").arg(serial++);
}

// The lines of PRAGMA integrity_check; empty when it could not run.
QStringList integrityCheck(SqlDatabase& db) {
  QStringList lines;
  const auto rows = db.select(QStringLiteral("PRAGMA integrity_check"));
  if (!rows) return lines;
  for (const QSqlRecord& r : *rows) lines << r.value(0).toString();
  return lines;
}

// Sound only for exactly one line reading ok; an empty list, from a check that could not run, is
// unsound.
bool sound(const QStringList& check) { return check.size() == 1 && check.front() == QLatin1String("ok"); }

}  // namespace

bool MaintenanceEngine::compact(const QString& path, QString* error) {
  SqlDatabase db(connectionName());
  if (!db.open(path) || !db.exec(QStringLiteral("VACUUM"))) {
    if (error) *error = db.lastError();
    return false;
  }
  return true;
}

bool MaintenanceEngine::repair(const QString& path, QString* error) {
  SqlDatabase db(connectionName());
  if (!db.open(path)) {
    if (error) *error = db.lastError();
    return false;
  }
  const QStringList before = integrityCheck(db);
  if (!sound(before)) qCWarning(lcMaintenance) << "integrity check before repair:" << before.mid(0, 5);
  // REINDEX rebuilds every index from its table; VACUUM rewrites the file.
  if (!db.exec(QStringLiteral("REINDEX")) || !db.exec(QStringLiteral("VACUUM"))) {
    if (error) *error = db.lastError();
    return false;
  }
  const QStringList after = integrityCheck(db);
  if (!sound(after)) {
    if (error) *error = after.isEmpty() ? db.lastError() : after.mid(0, 5).join(QLatin1Char('\n'));
    return false;
  }
  return true;
}

MaintenanceEngine& maintenanceEngine() { return g_engine ? *g_engine : sqliteEngine(); }

MaintenanceEngine* setMaintenanceEngine(MaintenanceEngine* engine) {
  MaintenanceEngine* old = g_engine;
  g_engine = engine;
  return old;
}

void setMaintenanceCursorHook(std::function<void(bool)> hook) { g_cursor = std::move(hook); }

MaintenanceResult runMaintenance(TDataModule1& dataModule, MaintenanceOp op, MaintenanceMode mode) {
  ScopedBusyCursor busy;
  MaintenanceResult result;
  SqlDatabase& db = dataModule.ostrale();
  const QString path = db.path();

  // Pending edits are committed first; when the commit is refused (its box
  // has been shown) the connection stays open so nothing is lost.
  if (db.isOpen() && db.inTransaction() && !dataModule.save()) {
    result.reopened = true;
    result.error = db.lastError();
    return result;
  }
  db.close();

  // Upgrade mode always compacts: Upgrade with Repair runs compact, yet only that pairing shows
  // the upgrade success box below.
  const bool compaction = mode == MaintenanceMode::Upgrade || op == MaintenanceOp::Compact;
  try {
    MaintenanceEngine& engine = maintenanceEngine();
    result.operationOk = compaction ? engine.compact(path, &result.error) : engine.repair(path, &result.error);
  } catch (const std::exception& e) {
    result.operationOk = false;
    result.error = QString::fromLocal8Bit(e.what());
  } catch (...) {
    // An exception of unknown type leaves the error text empty.
    result.operationOk = false;
  }
  if (!result.operationOk) qCWarning(lcMaintenance) << (compaction ? "compaction" : "repair") << "failed:" << result.error;

  if (mode == MaintenanceMode::Menu) {
    if (op == MaintenanceOp::Compact) {
      if (result.operationOk)
        messageBox(str::CompactSucceeded, str::MaintInfoCaption, mb::Information);
      else
        messageBox(str::CompactFailed, str::MaintErrorCaption, mb::Error);
    } else {
      if (result.operationOk)
        messageBox(str::RepairSucceeded, str::MaintInfoCaption, mb::Information);
      else
        messageBox(str::RepairFailed, str::MaintErrorCaption, mb::Error);
    }
  } else if (!result.operationOk) {
    messageBox(str::UpgradeFailed, str::MaintErrorCaption, mb::Error);
  } else if (op == MaintenanceOp::Repair) {
    messageBox(str::UpgradeSucceeded, str::MaintInfoCaption, mb::Information);
  }

  // Whatever happened: connected again and every customer table re-read.
  result.reopened = db.open(path);
  if (result.reopened) {
    dataModule.ReopenCustomerTables(true);
  } else {
    messageBox(str::DatabaseReopenFailed + QLatin1Char('\n') + str::DatabaseEngineDetail.arg(db.lastError()),
               str::DatabaseErrorCaption, mb::Error);
  }
  return result;
}

}  // namespace orvane
