#pragma once
// The one way a lock greys and frees controls (the transfer lock, the
// customer hold), so that one rule covers the focus whatever greyed it:
//
//   ui::changeUnderLock([&] { for (QWidget* w : controls) w->setEnabled(free); });
//
// Greying the control that holds the focus moves the focus on (to the next
// control that takes it). The control is remembered with the place the
// focus went; when a later change under a lock makes it usable again and
// the focus is still where the lock put it, the focus goes back. Once the
// operator has moved the focus, it stays where they put it. A lock that
// moves the focus on again (its new place greyed by the other lock) keeps
// the first control: that one comes back.
#include <functional>

namespace orvane::ui {

void changeUnderLock(const std::function<void()>& change);

}  // namespace orvane::ui
