#pragma once

namespace orvane {
// Installs the widget message boxes as the program's message handler.
void installMessageBoxes();
}  // namespace orvane
