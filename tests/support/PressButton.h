#pragma once
// How a test presses the button that holds the focus, each way a person
// can: a key sent to the window (it reaches whatever holds the focus, a
// greyed control too), a click, or a screen reader's press action.
#include <QAbstractButton>
#include <QAccessible>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace orvane::test {

enum class Press { Space, Enter, Click, Reader };

inline void press(QWidget* window, QAbstractButton* button, Press how) {
  switch (how) {
    case Press::Space: QTest::keyClick(window->windowHandle(), Qt::Key_Space); break;
    case Press::Enter: QTest::keyClick(window->windowHandle(), Qt::Key_Return); break;
    case Press::Click: QTest::mouseClick(button, Qt::LeftButton); break;
    case Press::Reader: {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
      ASSERT_TRUE(iface && iface->actionInterface());
      iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      break;
    }
  }
}

}  // namespace orvane::test
