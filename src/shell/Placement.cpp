/*
 * Reads, repairs and writes the main window's rectangle and state in the settings file. A read
 * value is clamped first, then keepOnScreen may move and shrink it.
 */
#include "shell/Placement.h"

#include <cmath>

#include "platform/IniFile.h"

namespace orvane {

namespace {
const QString kForm = QStringLiteral("Form");
// Rounds half away from zero. For example, a screen of 1921 and a window of 1000 give 960.5 - 500
// = 460.5, which becomes 461.
int centred(int screen, int window) { return int(std::lround(screen / 2.0 - window / 2.0)); }

// Far beyond any screen, yet small enough that sums of positions and sizes
// stay well inside int: an edited file may hold anything.
constexpr int kFarAway = 1 << 24;
}  // namespace

FormPlacement readFormPlacement(const IniFile& ini, QSize screen, QSize window) {
  FormPlacement p;
  p.left = ini.readInteger(kForm, QStringLiteral("Left"), centred(screen.width(), window.width()));
  p.top = ini.readInteger(kForm, QStringLiteral("Top"), centred(screen.height(), window.height()));
  p.width = ini.readInteger(kForm, QStringLiteral("Width"), window.width());
  p.height = ini.readInteger(kForm, QStringLiteral("Height"), window.height());
  p.state = ini.readInteger(kForm, QStringLiteral("State"), 0);
  // The width and height are clamped at 0 because a negative size from the file would make the
  // rectangle arithmetic meaningless.
  p.left = qBound(-kFarAway, p.left, kFarAway);
  p.top = qBound(-kFarAway, p.top, kFarAway);
  p.width = qBound(0, p.width, kFarAway);
  p.height = qBound(0, p.height, kFarAway);
  return p;
}

FormPlacement keepOnScreen(FormPlacement p, const QList<QRect>& screens) {
  if (screens.isEmpty()) return p;
  // Enough of the top edge to see the window and drag it back.
  const QRect top(p.left, p.top, qMax(p.width, 1), 30);
  for (const QRect& s : screens) {
    const QRect seen = s.intersected(top);
    // At least 100 pixels of the strip must be on one screen, or its whole width if narrower: a
    // window 50 wide needs all 50.
    if (seen.width() >= qMin(100, top.width()) && seen.height() > 0) return p;
  }
  // Only reached when no screen shows the strip. The window is shrunk to fit the first screen,
  // then centred there with that screen's offset added.
  const QRect& primary = screens.first();
  p.width = qMin(p.width, primary.width());
  p.height = qMin(p.height, primary.height());
  p.left = primary.left() + centred(primary.width(), p.width);
  p.top = primary.top() + centred(primary.height(), p.height);
  return p;
}

// Writes the restored rectangle rather than the current one, so a maximized window reopens at its
// normal size.
void writeFormPlacement(IniFile& ini, const QRect& normal, int state) {
  ini.writeInteger(kForm, QStringLiteral("Width"), normal.width());
  ini.writeInteger(kForm, QStringLiteral("Height"), normal.height());
  ini.writeInteger(kForm, QStringLiteral("Left"), normal.left());
  ini.writeInteger(kForm, QStringLiteral("Top"), normal.top());
  ini.writeInteger(kForm, QStringLiteral("State"), state);
}

}  // namespace orvane
