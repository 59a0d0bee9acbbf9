#include <QApplication>

#include "platform/ui/MessageBoxes.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orvane"));
  orvane::installMessageBoxes();
  return 0;
}
