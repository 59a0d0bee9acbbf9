#pragma once
// The one way a lock greys and frees controls (the transfer lock, the
// customer hold, a customer's deletion), so that one rule covers the focus
// whatever greyed it:
//
//   ui::switchUnderLock({{button, free}, {action, free}});
//   ui::changeUnderLock([&] { navigator->setEnabled(free); });
//
// Under a lock that lasts (no connection) or greys a box round the focus (a
// customer's deletion), greying the control that holds the focus moves the
// focus on (to the next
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
// A lock of a run that ends by itself (a page's Get or Send, an action, Get
// all, the status poll, the customer hold of a transfer) greys in place
// instead: the control that holds the focus is greyed with the focus left
// on it, so the focus never moves and nothing is told of it. Tab and
// Shift+Tab still move the focus on. A press on that control meanwhile
// (Space, Enter where the button takes it, a click, a screen reader's
// press) never reaches another control: a run the person started refuses
// it with a beep (they see their run going on); the status poll, which
// comes by itself, keeps it and it acts once the lock lifts. A press that
// waits belongs to what it would have acted on when it was made (its
// switch's aim: the board, block or partition its page shows, and the
// customer then current), to its page and to its window: when that aim
// is another by the time it would act (however it changed), the page was
// left or the program began to close, it is refused with the same beep.
// An aim that changed and came back is the press's own again: it acts on
// what it was made for. When the lock ends with the control still greyed
// (the line was lost), the rule above applies from then on: the focus moves
// to the next usable control, and a press that waited is refused with a
// beep.
#include <QList>
#include <QVariant>
#include <functional>

#include "platform/ShellServices.h"

class QObject;
class QWidget;

namespace orvane::ui {

void changeUnderLock(const std::function<void()>& change);

// One control (a widget or an action) and whether the lock leaves it usable.
// `aim` says what a press on it would act on if it acted now, as a value
// compared whole; none: always the same thing.
struct LockSwitch {
  QObject* control = nullptr;
  bool enabled = false;
  std::function<QVariant()> aim = {};
};

// Sets each control's "enabled" under the rule above. The control that
// holds the focus is switched last, so that greying it moves the focus once,
// past every control greyed with it, and a screen reader is not told of
// each control on the way. The focus goes to the next control in Tab order
// beside the greyed one, else further out: it stays on the page (the access
// page's buttons greyed by a lost line leave it in the page's first field,
// not in the navigation).
//
// With FocusUnderLock::StaysPut the control that holds the focus is greyed
// in place (above), and `press` says what a press on it does meanwhile. A
// later switch that greys it in place again keeps its hold; any other
// switch of that control ends it.
enum class FocusUnderLock { MovesOn, StaysPut };
void switchUnderLock(const QList<LockSwitch>& switches, FocusUnderLock focus = FocusUnderLock::MovesOn,
                     PressUnderLock press = PressUnderLock::Refused);

// True while a lock greys in place the control that holds the focus. Qt
// asks the window to move its focus off a control being greyed; a window
// whose controls may be greyed in place answers that it has done so while
// this holds (the main window's focusNextPrevChild).
bool greyingInPlace();

// A press that reached `control` by another way than its own events (a
// screen reader's action). True when the control is greyed in place: the
// press is the hold's to refuse or keep. False otherwise (it does nothing).
bool pressGreyedInPlace(QWidget* control);
bool greyedInPlace(const QWidget* control);

}  // namespace orvane::ui
