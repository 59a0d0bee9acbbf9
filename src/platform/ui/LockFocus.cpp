#include "platform/ui/LockFocus.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace orvane::ui {

namespace {

// The control a lock took the focus from, and where the focus went. There
// is one focus in the program, and so one such pair.
struct TakenFocus {
  QPointer<QWidget> control;
  QPointer<QWidget> movedTo;
};

TakenFocus& taken() {
  static TakenFocus focus;
  return focus;
}

}  // namespace

void changeUnderLock(const std::function<void()>& change) {
  QWidget* before = QApplication::focusWidget();
  const bool usableBefore = before && before->isEnabled();
  change();
  TakenFocus& t = taken();
  QWidget* now = QApplication::focusWidget();
  if (usableBefore && !before->isEnabled()) {
    const bool movedOnAgain = t.control && before == t.movedTo.data();
    if (!movedOnAgain) t.control = before;
    t.movedTo = now;
    return;
  }
  if (!t.control || !t.control->isEnabled()) return;
  // The operator is in another window (a box): decided when a later change
  // finds them back.
  if (now && now->window() != t.control->window()) return;
  if (now == t.movedTo.data() && t.control->isVisible()) t.control->setFocus(Qt::OtherFocusReason);
  t = {};
}

}  // namespace orvane::ui
