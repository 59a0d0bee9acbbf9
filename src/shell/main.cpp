#include <QApplication>

#include "platform/ui/AccessibleWidgets.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WheelGuard.h"
#include "shell/ui/MenuCommands.h"
#include "shell/ui/Startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orvane"));
  orvane::installAccessibleWidgets();
  orvane::installMessageBoxes();
  orvane::installWheelGuard();
  orvane::menu::installMaintenanceCursor();
  return orvane::runProgram();
}
