/*
 * Carries out the heavier menu commands, each as a free function called from a menu handler.
 * Database maintenance runs behind the main window's Save. The manuals open through the desktop,
 * and the about and update dialogs are built and run modally on demand.
 */
#include "shell/ui/MenuCommands.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "database/DataModule.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/strings/StringsMenus.h"
#include "shell/ui/UAbout.h"
#include "shell/ui/UMain.h"
#include "shell/ui/UUpdate.h"

namespace orvane::menu {

void installMaintenanceCursor() {
  // Qt stacks override cursors, so every busy true must be followed by a false for the normal
  // cursor to come back.
  setMaintenanceCursorHook([](bool busy) {
    if (busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  });
}

void databaseCommand(TFMain& main, MaintenanceOp op) {
  if (!DataModule1 || !DataModule1->isOpen()) return;
  // The edit being typed and the customers page's checks go through Save;
  // edits it refused stay pending and nothing is closed.
  main.mnuSaveClick();
  // Save's outcome is read from the database, not from a return value. A transaction still open
  // means edits are pending, and maintenance does not run on top of them.
  if (DataModule1->ostrale().inTransaction()) return;
  runMaintenance(*DataModule1, op, MaintenanceMode::Menu);
}

bool openManual(const QString& fileName, const std::function<bool(const QUrl&)>& opener) {
  // The help folder is tried first, then Help/ beside the program. When neither holds the file,
  // the message names the help-folder path.
  QString path = QDir(paths::helpDir()).filePath(fileName);
  if (!QFileInfo(path).isFile()) {
    const QString beside = QDir(paths::programDir()).filePath(QStringLiteral("Help/") + fileName);
    if (QFileInfo(beside).isFile()) path = beside;
  }
  if (!QFileInfo(path).isFile()) {
    messageBox(str::ManualMissing.arg(QDir::toNativeSeparators(path)), str::MaintErrorCaption, mb::Error);
    return false;
  }
  const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  const bool started = opener ? opener(url) : QDesktopServices::openUrl(url);
  if (!started) messageBox(str::ManualOpenFailed.arg(QDir::toNativeSeparators(path)), str::MaintErrorCaption, mb::Error);
  return started;
}

void showAbout(QWidget* parent) {
  TFAbout about(parent);
  about.exec();
}

void showUpdate(TFMain& main) {
  TFUpdate dialog(&main);
  IniFile ini(paths::iniPath());
  ini.load();
  // The settings are read fresh from the ini file each time the dialog opens, so changes written
  // meanwhile are seen.
  dialog.settings = UpdateSettings::read(ini);
  dialog.currentVersion = TFMain::GetFileVersionString();
  dialog.downloadFolder = QDir(paths::home()).filePath(QStringLiteral("Updates"));
  dialog.saveHook = [&main] { main.mnuSaveClick(); };
  dialog.exec();
}

}  // namespace orvane::menu
