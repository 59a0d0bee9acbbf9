#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ui/WindowRules.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  // What a screen reader gets and the focus a modal window gives back are
  // the program's, as it starts.
  orvane::installWindowRules();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
