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

bool holdsFocus(const QWidget* control, const QWidget* focus) {
  return control && focus && (control == focus || control->isAncestorOf(focus));
}

bool holdsFocus(const QObject* control, const QList<QPointer<QWidget>>& focus) {
  for (const QPointer<QWidget>& f : focus)
    if (holdsFocus(qobject_cast<const QWidget*>(control), f.data())) return true;
  return false;
}

bool takesFocus(const QWidget* w) {
  return w->isVisible() && w->isEnabled() && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Where the focus goes when `leaving` (the control with the focus, or a box
// around it) is greyed: the next control in Tab order that takes the focus,
// looked for first among the controls beside it, then further out, so that
// it stays on the page it was on while the page has one.
QWidget* nextPlace(QWidget* focus, const QWidget* leaving) {
  for (const QWidget* scope = leaving->parentWidget(); scope; scope = scope->parentWidget()) {
    for (QWidget* w = focus->nextInFocusChain(); w && w != focus; w = w->nextInFocusChain())
      if (scope->isAncestorOf(w) && w != leaving && !leaving->isAncestorOf(w) && takesFocus(w)) return w;
    if (scope->isWindow()) break;
  }
  return nullptr;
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
  const QList<QPointer<QWidget>> windowsFocus = usableFocus();
  QList<LockSwitch> ordered;
  QList<LockSwitch> holders;
  for (const LockSwitch& s : switches) {
    if (!s.control) continue;
    (holdsFocus(s.control, windowsFocus) ? holders : ordered) << s;
  }
  ordered << holders;
  changeUnderLock([&] {
    for (const LockSwitch& s : ordered) {
      auto* widget = qobject_cast<QWidget*>(s.control);
      QWidget* focus = widget ? widget->window()->focusWidget() : nullptr;
      // Greying the focus's holder: the focus goes where the rule says
      // before Qt moves it on by itself.
      if (!s.enabled && holdsFocus(widget, focus))
        if (QWidget* next = nextPlace(focus, widget)) next->setFocus(Qt::OtherFocusReason);
      s.control->setProperty("enabled", s.enabled);
    }
  });
}

}  // namespace orvane::ui
