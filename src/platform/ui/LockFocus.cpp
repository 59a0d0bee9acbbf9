#include "platform/ui/LockFocus.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVariant>
#include <QWidget>
#include <optional>
#include <utility>

#include "platform/PlatformLog.h"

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

// What a press on a control would act on now: the customer current, and
// what the control's switch says (the share its page shows), one value.
QVariant aimNow(const std::function<QVariant()>& aim) {
  return QVariantList{shell().customerGeneration(), aim ? aim() : QVariant()};
}

// What a press that waits was made for: its aim then, how to ask it again,
// and its page, left once its control has been hidden since.
struct WaitingPress {
  QVariant aimed;
  std::function<QVariant()> aim;
  bool pageLeft = false;
};

// The control a lock greyed with the focus left on it, the filter that keeps
// the presses reaching it, what a press does meanwhile, what a press on it
// would act on and the press that waits.
struct HeldInPlace {
  QPointer<QWidget> control;
  QPointer<QObject> watch;
  PressUnderLock press = PressUnderLock::Refused;
  std::function<QVariant()> aim;
  std::optional<WaitingPress> waiting;
};

HeldInPlace& held() {
  static HeldInPlace h;
  return h;
}

// The one way a press on a control greyed in place is turned down.
void refuse(const QWidget* control, const char* why) {
  qCInfo(lcPlatform) << "press on" << (control ? control->objectName() : QString()) << "refused:" << why;
  QApplication::beep();
}

// A press on the control greyed in place, however it came. One that waits
// is the person's last: it acts once, for what it would have acted on then.
void pressHeld() {
  HeldInPlace& h = held();
  if (h.press == PressUnderLock::Refused) {
    refuse(h.control, "its own run goes on");
    return;
  }
  h.waiting = WaitingPress{aimNow(h.aim), h.aim};
}

// Why a press that waited is not carried out now, or null when it is: it
// acts only where and for what it was made, on its page still shown, aimed
// at what it was then, in a program not closing.
const char* notTheirs(const WaitingPress& press, const QWidget* control) {
  if (press.pageLeft || !control->isVisible()) return "its page was left";
  if (shell().closing()) return "the program closes";
  if (aimNow(press.aim) != press.aimed) return "what it would act on has changed";
  return nullptr;
}

bool g_greyingInPlace = false;

// The keys that press `button` when it is usable: Space and Select press
// every button, Enter and Return a push button that takes them (in a box).
bool pressesWith(const QObject* control, const QKeyEvent* key) {
  if (!qobject_cast<const QAbstractButton*>(control)) return false;
  switch (key->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select: return true;
    case Qt::Key_Enter:
    case Qt::Key_Return: {
      auto* push = qobject_cast<const QPushButton*>(control);
      return push && (push->autoDefault() || push->isDefault());
    }
    default: return false;
  }
}

// Takes the presses that reach a control greyed in place to the hold; a
// greyed control would pass its keys on to its parent. Tab and every other
// key go on. Its page hidden (another page shown), a press that waits is no
// longer its page's.
class PressWatch : public QObject {
 public:
  explicit PressWatch(QWidget* control) : QObject(control) { control->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(e);
        if (!pressesWith(watched, key)) return false;
        if (e->type() == QEvent::KeyPress && !key->isAutoRepeat()) pressHeld();
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease: {
        if (!qobject_cast<QAbstractButton*>(watched)) return false;
        if (static_cast<const QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
        if (e->type() != QEvent::MouseButtonRelease) pressHeld();
        return true;
      }
      case QEvent::Hide:
        // A window minimised hides its controls too, spontaneously: that
        // leaves no page.
        if (!e->spontaneous() && held().waiting) held().waiting->pageLeft = true;
        return false;
      default: return false;
    }
  }
};

// A press that waited acts once the run that locked has returned (the lock
// lifts inside its last step, while the link is still busy), if it is still
// the person's then.
void pressLater(QWidget* control, const WaitingPress& press) {
  QPointer<QAbstractButton> button = qobject_cast<QAbstractButton*>(control);
  if (!button) return;
  QMetaObject::invokeMethod(
      button,
      [button, press] {
        if (!button->isEnabled()) refuse(button, "its control is greyed");
        else if (const char* why = notTheirs(press, button)) refuse(button, why);
        else button->click();
      },
      Qt::QueuedConnection);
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

// A switch names the control greyed in place again: its hold ends. Usable,
// it keeps the focus and a press that waited acts; still greyed (the lock
// lasts now), the focus moves on under the lock's rule and comes back with
// the control, and a press that waited is refused.
void endHold() {
  HeldInPlace h = std::exchange(held(), {});
  delete h.watch;
  QWidget* control = h.control;
  if (!control) return;
  QWidget* window = control->window();
  // The menu bar takes the window's focus for the keys (Alt) and gives it
  // back as the menus close, which a greyed control cannot take: one left
  // with it, no menu open, still holds it for the control.
  const auto* bar = qobject_cast<const QMenuBar*>(window->focusWidget());
  const bool focusHere = window->focusWidget() == control || (bar && !bar->activeAction());
  if (control->isEnabled()) {
    // The window became active again meanwhile and could not give the
    // greyed control the focus.
    if (focusHere && window->isActiveWindow() && QApplication::focusWidget() != control)
      control->setFocus(Qt::ActiveWindowFocusReason);
    if (!h.waiting) return;
    if (const char* why = notTheirs(*h.waiting, control)) refuse(control, why);
    else pressLater(control, *h.waiting);
    return;
  }
  if (focusHere)
    if (QWidget* next = nextPlace(control, control)) {
      next->setFocus(Qt::OtherFocusReason);
      taken() = {control, next};
    }
  if (h.waiting) refuse(control, "its control stays greyed");
}

// Greys `control`, which holds its window's focus, with the focus left on
// it. The window declines to move the focus while greyingInPlace() holds;
// a scroll area on the way would still bring the control into view, and
// keeps its place.
void greyInPlace(QWidget* control, PressUnderLock press, const std::function<QVariant()>& aim) {
  endHold();
  auto* button = qobject_cast<QAbstractButton*>(control);
  // A press under way (Space held down) would end with its release, which
  // greying cancels: it is the hold's press instead.
  const bool down = button && button->isDown();
  QList<std::pair<QPointer<QScrollBar>, int>> scrolled;
  for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
      for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) scrolled.append({bar, bar->value()});
  g_greyingInPlace = true;
  control->setEnabled(false);
  g_greyingInPlace = false;
  for (const auto& [bar, value] : scrolled)
    if (bar) bar->setValue(value);
  // A window that moved the focus all the same: it comes back as from any
  // lock (changeUnderLock).
  if (control->window()->focusWidget() != control) return;
  held() = {control, new PressWatch(control), press, aim, std::nullopt};
  if (down) pressHeld();
}

}  // namespace

bool greyingInPlace() { return g_greyingInPlace; }

bool greyedInPlace(const QWidget* control) { return control && held().control == control; }

bool pressGreyedInPlace(QWidget* control) {
  if (!greyedInPlace(control)) return false;
  pressHeld();
  return true;
}

void changeUnderLock(const std::function<void()>& change) {
  const QList<QPointer<QWidget>> before = usableFocus();
  change();
  TakenFocus& t = taken();
  for (const QPointer<QWidget>& control : before) {
    if (!control || control->isEnabled() || greyedInPlace(control)) continue;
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

void switchUnderLock(const QList<LockSwitch>& switches, FocusUnderLock focusRule, PressUnderLock press) {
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
      if (widget && greyedInPlace(widget)) {
        // Greyed in place again (each page of a whole-panel run locks for
        // itself): the hold goes on.
        if (!s.enabled && focusRule == FocusUnderLock::StaysPut) continue;
        widget->setEnabled(s.enabled);
        endHold();
        continue;
      }
      QWidget* focus = widget ? widget->window()->focusWidget() : nullptr;
      if (widget && !s.enabled && focus == widget && widget->isEnabled() && focusRule == FocusUnderLock::StaysPut) {
        greyInPlace(widget, press, s.aim);
        continue;
      }
      // Greying the focus's holder: the focus goes where the rule says
      // before Qt moves it on by itself.
      if (!s.enabled && holdsFocus(widget, focus))
        if (QWidget* next = nextPlace(focus, widget)) next->setFocus(Qt::OtherFocusReason);
      s.control->setProperty("enabled", s.enabled);
    }
  });
}

}  // namespace orvane::ui
