#pragma once

namespace orvane {
// Every modal window the program opens (message boxes, questions before an
// action, the program's own dialogs, Qt's file and print dialogs, however
// it is opened: exec(), open(), show()) gives, as it hides, the window it
// covered (the modal window on top, a box under it included, else the
// active one) back its activity and the focus to the control that had it,
// at once. The platform does so in its own time, or (offscreen, an X server
// without a window manager) not at all; a transfer that the answer starts
// would otherwise grey the control with no window taking the keys, and the
// person's next Space would reach nothing that refuses it. The rule watches
// the application's windows, so that no dialog has to remember it. With no
// window under it (the start-up login) a window gives nothing back. Call
// once the application object exists (a second call does nothing).
void installModalFocusReturn();

// Installs the widget message boxes as the program's message handler.
void installMessageBoxes();
}  // namespace orvane
