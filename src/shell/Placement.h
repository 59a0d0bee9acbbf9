#pragma once
// The main window's placement in section "Form" of the settings file.
#include <QList>
#include <QRect>
#include <QSize>

namespace orvane {

class IniFile;

struct FormPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // 0 normal, 1 minimized, 2 maximized.
  int state = 0;
};

// Reads section "Form". Missing keys give: the window centred on the screen
// (halves rounded to the nearest integer), the window's current size and
// state 0.
FormPlacement readFormPlacement(const IniFile& ini, QSize screen, QSize window);
// A stored rectangle whose top edge no longer lies on any screen (a monitor
// since unplugged, a hand-edited file) would open the window out of sight: it
// is then centred on the first screen (the primary one) and made no larger
// than it. The state is kept. `screens` are the screens' available areas.
FormPlacement keepOnScreen(FormPlacement placement, const QList<QRect>& screens);
// Writes the normal (restored) rectangle and the state. The caller passes 1
// when the program is minimized, otherwise the window's state.
void writeFormPlacement(IniFile& ini, const QRect& normal, int state);

}  // namespace orvane
