#include <QApplication>
#include <clocale>

#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WheelGuard.h"
#include "platform/ui/WindowRules.h"
#include "shell/ProgramLanguage.h"
#include "shell/ui/MenuCommands.h"
#include "shell/ui/Startup.h"

int main(int argc, char** argv) {
  orvane::greekFormatsWhereNone();
  QApplication app(argc, argv);
  // Qt formats and reads numbers itself; the C library's number functions,
  // which the libraries beneath use, keep the C notation whatever the
  // regional settings say.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("orvane"));
  orvane::installWindowRules();
  // Before any window: the formats every window uses, Qt's dialogs in Greek.
  orvane::useProgramLocale();
  orvane::installQtTranslations(&app);
  orvane::installMessageBoxes();
  orvane::installWheelGuard();
  orvane::menu::installMaintenanceCursor();
  return orvane::runProgram();
}
