#pragma once
// The one way a lock greys and frees controls (the transfer lock, the
// customer hold, a customer's deletion), so that one rule covers the focus
// whatever greyed it:
//
//   ui::switchUnderLock({{button, free}, {action, free}});
//   ui::changeUnderLock([&] { navigator->setEnabled(free); });
//
// Greying the control that holds the focus moves the focus on (to the next
// control that takes it, or to none when its parent was greyed; through
// switchUnderLock, to the next one on the same page while it has one). The
// control is remembered with the place the focus went; when a later change
// under a lock makes it usable again and the focus is still where the lock
// put it, the focus goes back. Once the operator has moved the focus, it
// stays where they put it. A lock that moves the focus on again (its new
// place greyed by the other lock) keeps the first control: that one comes
// back.
//
// "The focus" is a window's own: the control that holds it while the window
// is active, and the one that gets it when the window becomes active again.
// A lock that greys or frees while a box is up, or in the moment between a
// box closing and its window becoming active again, follows the same rule;
// the box keeps the focus it has.
//
// A lock of a moment that comes by itself (the status poll, every few
// seconds) greys in place instead: the control that holds the focus is
// greyed with the focus left on it, so the focus never moves and nothing is
// told of it. A press on that control meanwhile (Space, Enter where the
// button takes it, a click, a screen reader's press) waits and acts once
// the lock lifts; it never reaches another control. Tab and Shift+Tab still
// move the focus on. When the lock ends with the control still greyed (the
// line was lost), the rule above applies from then on: the focus moves to
// the next usable control, and a press that waited is refused with a beep.
#include <QList>
#include <functional>

class QObject;
class QWidget;

namespace orvane::ui {

void changeUnderLock(const std::function<void()>& change);

// One control (a widget or an action) and whether the lock leaves it usable.
struct LockSwitch {
  QObject* control = nullptr;
  bool enabled = false;
};

// Sets each control's "enabled" under the rule above. The control that
// holds the focus is switched last, so that greying it moves the focus once,
// past every control greyed with it, and a screen reader is not told of
// each control on the way. The focus goes to the next control in Tab order
// beside the greyed one, else further out: it stays on the page (a run's
// button greyed on the access page leaves it in the page's first field, not
// in the navigation).
//
// With FocusUnderLock::StaysPut the control that holds the focus is greyed
// in place (above). Any later switch of that control ends its hold.
enum class FocusUnderLock { MovesOn, StaysPut };
void switchUnderLock(const QList<LockSwitch>& switches, FocusUnderLock focus = FocusUnderLock::MovesOn);

// True while a lock greys in place the control that holds the focus. Qt
// asks the window to move its focus off a control being greyed; a window
// whose controls may be greyed in place answers that it has done so while
// this holds (the main window's focusNextPrevChild).
bool greyingInPlace();

// A press that reached `control` by another way than its own events (a
// screen reader's action). True when the control is greyed in place: the
// press waits for the lock to lift. False otherwise (it does nothing).
bool pressWhenLockLifts(QWidget* control);
bool greyedInPlace(const QWidget* control);

}  // namespace orvane::ui
