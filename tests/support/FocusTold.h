#pragma once
// What the application told of the focus while a test ran: the names of the
// widgets the focus went to, in order.
#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace orvane::test {

inline QString focusName(const QWidget* w) { return w ? w->objectName() : QStringLiteral("(none)"); }

class FocusTold {
 public:
  // With a window, only the focus that goes to its widgets; without one,
  // every change, the focus leaving every widget included.
  explicit FocusTold(QWidget* window = nullptr) {
    m_watch = QObject::connect(qApp, &QApplication::focusChanged, [this, window](QWidget*, QWidget* now) {
      if (!window || (now && now->window() == window)) told << focusName(now);
    });
  }
  ~FocusTold() { QObject::disconnect(m_watch); }
  FocusTold(const FocusTold&) = delete;
  FocusTold& operator=(const FocusTold&) = delete;
  QStringList told;

 private:
  QMetaObject::Connection m_watch;
};

}  // namespace orvane::test
