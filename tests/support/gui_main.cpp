#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ui/AccessibleWidgets.h"
#include "platform/ui/MessageBoxes.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  // What a screen reader gets is the program's, as it starts.
  orvane::installAccessibleWidgets();
  // Every modal window gives the focus back as it closes, as in the program.
  orvane::installModalFocusReturn();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
