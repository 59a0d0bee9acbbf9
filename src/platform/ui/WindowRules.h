#pragma once

namespace orvane {

// The rules every window of the program keeps, whoever opens it: what a
// screen reader gets of its controls, and the focus a modal window gives
// back as it closes. Installed once, before any window, by the program and
// by the widget tests alike, so that no test runs windows the program
// would not.
void installWindowRules();

}  // namespace orvane
