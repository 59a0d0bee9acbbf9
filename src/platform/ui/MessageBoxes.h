#pragma once

class QDialog;

namespace orvane {
// Runs a modal box and, as it closes, gives the window it covered (the
// modal window on top, a box under it included, else the active one) back
// its activity and the focus to the control that had it, at once. The
// platform does so in its own time, or (offscreen, an X server without a
// window manager) not at all; a transfer that the answer starts would
// otherwise grey the control with no window taking the keys, and the
// person's next Space would reach nothing that refuses it. Every modal
// box and dialog runs through it: message boxes, questions before an
// action, the program's own dialogs and Qt's file and print dialogs. With
// no window under it (the start-up login) it only runs the box.
int execBox(QDialog& box);

// Installs the widget message boxes as the program's message handler.
void installMessageBoxes();
}  // namespace orvane
