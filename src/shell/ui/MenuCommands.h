#pragma once
// The main menu's commands that have more to them than a page switch:
// compact and repair, the manuals, the about box and the
// update dialog.
#include <QString>
#include <QUrl>
#include <functional>

#include "database/Maintenance.h"

class QWidget;

namespace orvane {

class TFMain;

namespace menu {

// The hourglass of compact and repair (also while the upgrade runs at
// start-up, before any window).
void installMaintenanceCursor();

// Compact or repair from the menu: the main window's Save first (a refused
// save stops here), then the maintenance service.
void databaseCommand(TFMain& main, MaintenanceOp op);

// Opens Help/<fileName> beside the program with the desktop's viewer. A
// missing file or a failed start gets a clear message. `opener` replaces
// the desktop (tests).
bool openManual(const QString& fileName, const std::function<bool(const QUrl&)>& opener = {});

void showAbout(QWidget* parent);
void showUpdate(TFMain& main);

}  // namespace menu
}  // namespace orvane
