#include <QApplication>

#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WheelGuard.h"
#include "shell/ProgramLanguage.h"
#include "shell/ui/MenuCommands.h"
#include "shell/ui/Startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orvane"));
  // Before any window: the formats every window uses, Qt's dialogs in Greek.
  orvane::useProgramLocale();
  orvane::installQtTranslations(&app);
  orvane::installMessageBoxes();
  orvane::installWheelGuard();
  orvane::menu::installMaintenanceCursor();
  return orvane::runProgram();
}
