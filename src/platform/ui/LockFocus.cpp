#include "platform/ui/LockFocus.h"

#include <QApplication>
#include <QPointer>
#include <QVariant>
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

// The control of each shown window that holds its focus (or gets it when
// the window becomes active), while it is usable.
QList<QPointer<QWidget>> usableFocus() {
  QList<QPointer<QWidget>> out;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    QWidget* focus = window->focusWidget();
    if (focus && focus->isEnabled()) out << focus;
  }
  return out;
}

bool holdsFocus(const QObject* control, const QList<QPointer<QWidget>>& focus) {
  const auto* widget = qobject_cast<const QWidget*>(control);
  if (!widget) return false;
  for (const QPointer<QWidget>& f : focus)
    if (f && (f == widget || widget->isAncestorOf(f))) return true;
  return false;
}

}  // namespace

void changeUnderLock(const std::function<void()>& change) {
  const QList<QPointer<QWidget>> before = usableFocus();
  change();
  TakenFocus& t = taken();
  for (const QPointer<QWidget>& control : before) {
    if (!control || control->isEnabled()) continue;
    // Greyed: the window has moved its focus on (or dropped it, when a
    // parent was greyed).
    const bool movedOnAgain = t.control && control == t.movedTo;
    if (!movedOnAgain) t.control = control;
    t.movedTo = control->window()->focusWidget();
    return;
  }
  if (!t.control || !t.control->isEnabled()) return;
  // In a window that is not active this only marks the control that gets
  // the focus when it is: a box that is up keeps it.
  if (t.control->window()->focusWidget() == t.movedTo.data() && t.control->isVisible())
    t.control->setFocus(Qt::OtherFocusReason);
  t = {};
}

void switchUnderLock(const QList<LockSwitch>& switches) {
  const QList<QPointer<QWidget>> focus = usableFocus();
  QList<LockSwitch> ordered;
  QList<LockSwitch> holders;
  for (const LockSwitch& s : switches) {
    if (!s.control) continue;
    (holdsFocus(s.control, focus) ? holders : ordered) << s;
  }
  ordered << holders;
  changeUnderLock([&] {
    for (const LockSwitch& s : ordered) s.control->setProperty("enabled", s.enabled);
  });
}

}  // namespace orvane::ui
