#pragma once
// How a test presses the button that holds the focus, each way a person
// can: a key sent to the window (it reaches whatever holds the focus, a
// greyed control too), a click, or a screen reader's press action.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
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

// Counts the presses (a key, a mouse button) that reach `control` itself,
// greyed or not: a press the hold of a greyed control refuses reaches it,
// one that went to no window or another control does not.
// Seen before any filter of the control's own (the hold's) takes them.
class PressesReaching : public QObject {
 public:
  explicit PressesReaching(QWidget* control) : m_control(control) { qApp->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == m_control && (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress)) ++count;
    return false;
  }

 private:
  QWidget* m_control;
};

}  // namespace orvane::test
