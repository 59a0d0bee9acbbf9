#pragma once
// Compaction and repair of the customer database file: the Database menu's
// commands and the last step of the schema upgrade. The service works on
// the data module's customer connection, which it closes around the
// operation and always opens again afterwards.
#include <QString>
#include <functional>

namespace orvane {

class TDataModule1;

enum class MaintenanceOp { Compact, Repair };
// Menu: the Database menu's wording and operations. Upgrade: called by the
// schema upgrade at start-up, both commands compact and speak of the upgrade.
enum class MaintenanceMode { Menu, Upgrade };

// The engine's operations on a closed file, through a connection of their
// own. Errors are returned with the engine's text.
class MaintenanceEngine {
 public:
  virtual ~MaintenanceEngine() = default;
  // VACUUM.
  virtual bool compact(const QString& path, QString* error);
  // PRAGMA integrity_check, REINDEX, VACUUM and the check once more: true
  // only when the last check answers "ok".
  virtual bool repair(const QString& path, QString* error);
};

// The engine in use (SQLite unless a test installed another). Returns the
// previous one; nullptr restores the SQLite engine.
MaintenanceEngine& maintenanceEngine();
MaintenanceEngine* setMaintenanceEngine(MaintenanceEngine* engine);

// The widgets install the hourglass; without it nothing is shown.
void setMaintenanceCursorHook(std::function<void(bool busy)> hook);

struct MaintenanceResult {
  bool operationOk = false;  // the compaction or repair reported success
  bool reopened = false;     // the customer database is connected again
  QString error;             // the engine's text when something failed
};

// The command in the order the program runs it: hourglass; pending customer
// edits committed as Save does (a refused commit stops here, nothing closed);
// the customer connection closed; the operation by mode; its message; then,
// whatever happened, the connection opened again and every customer table
// re-read (current customer back to the first), normal cursor.
MaintenanceResult runMaintenance(TDataModule1& dataModule, MaintenanceOp op, MaintenanceMode mode);

}  // namespace orvane
