#pragma once
// Scrolling a long page with the mouse wheel must never change the setting
// that happens to pass under the pointer. A spin box, combo box or slider
// takes the wheel only once the operator has given it the focus (click or
// Tab); otherwise the wheel scrolls the page around it.
class QObject;

namespace orvane {

// Installs the guard on the application; call once after QApplication exists.
void installWheelGuard();

// The guard itself, for tests that build their own widgets.
QObject* wheelGuard();

}  // namespace orvane
