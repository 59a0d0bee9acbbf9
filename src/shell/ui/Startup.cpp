#include "shell/ui/Startup.h"

#include <QApplication>
#include <QTimer>
#include <memory>

#include "database/DataModule.h"
#include "database/ui/UFind.h"
#include "platform/ShellServices.h"
#include "shell/InstanceLock.h"
#include "shell/Login.h"
#include "shell/ui/UFirstAdmin.h"
#include "shell/ui/ULogin.h"
#include "shell/ui/UMain.h"

namespace orvane {

namespace {
template <class W>
void whenUp(W* window, const std::function<void(W*)>& step) {
  if (step) QTimer::singleShot(0, window, [window, step] { step(window); });
}

// Ends the data module as every program end does.
void endDataModule() {
  if (!DataModule1) return;
  DataModule1->DataModuleDestroy();
  delete DataModule1;
  DataModule1 = nullptr;
}
}  // namespace

int runProgram(const StartupScript& script) {
  // One copy per program file name; a second start ends silently.
  InstanceLock lock(InstanceLock::nameForProgram(QCoreApplication::applicationFilePath()), script.lockFolder);
  if (!lock.acquire()) return 0;

  // The data module opens and upgrades the databases before any window.
  DataModule1 = new TDataModule1;
  if (!DataModule1->DataModuleCreate()) {
    delete DataModule1;
    DataModule1 = nullptr;
    return 1;
  }
  SqlDatabase& users = DataModule1->users();

  // The first start asks for the administrator's account.
  if (needsFirstAdministrator(users)) {
    TFFirstAdmin first(users);
    whenUp(&first, script.firstAdmin);
    if (first.exec() != QDialog::Accepted || needsFirstAdministrator(users)) {
      endDataModule();
      return 0;
    }
  }

  // The login window; it stays allocated (hidden) while the program runs.
  auto login = std::make_unique<TFLogin>(users);
  whenUp(login.get(), script.login);
  login->exec();
  if (!login->FAccepted) {
    login.reset();
    endDataModule();
    return 0;
  }
  OperatorRights rights;
  loadOperatorRights(users, login->acceptedId(), rights);
  shell().rights = rights;

  // The splash while the main window and its pages are built.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto splash = std::make_unique<TFSplash>();
  splash->show();
  splash->raise();
  splash->repaint();
  auto* mainWindow = new TFMain;
  // The shared dialogs that exist, owned with the main window. (The modem
  // settings, name, preview, about, update and card-deletion dialogs join
  // here as their pages bring them.)
  if (!FFind) {
    FFind = new TFFind(mainWindow);
    QObject::connect(FFind, &QObject::destroyed, [] { FFind = nullptr; });
  }
  splash.reset();
  QApplication::restoreOverrideCursor();

  mainWindow->show();
  whenUp(mainWindow, script.mainShown);
  const int code = QApplication::exec();

  // The main window first (its placement is written), then the login window,
  // last the data module.
  delete mainWindow;
  login.reset();
  endDataModule();
  return code;
}

}  // namespace orvane
