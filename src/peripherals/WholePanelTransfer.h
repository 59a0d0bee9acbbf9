#pragma once
// Get all and Send all: every settings page the operator may use, in one
// run and in a fixed order, each through the page's own Get or Send. The run
// adds no frame of its own; it only chooses the calls, shows the step on the
// access page's progress bar and stops after a call when the link's abort
// flag is up or the call's error ends the run.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/ShellServices.h"

namespace orvane {

// One step of the run. `part` narrows the page's calls to one group (the
// zones page moves its boards' settings first, then their descriptions);
// -1 takes every call the page offers.
struct WholePanelStep {
  std::optional<Right> right;  // none: every operator's
  QString frame;               // "frmParameters"
  int getPercent = 0;
  int sendPercent = 0;
  int part = -1;
  bool needsNavItem = false;  // also skipped while the page's navigation item is hidden
};

// What one call of a step came to: whether every block of it moved, and
// whether it stopped with an error that ends the run. `what` names what the
// call moves: its own share of the page first, then what it moves along
// with other calls of the page (the page's own name when it is its only
// call). A call that did not move whole may have given the panel some of
// its writes: those acknowledged, and those that went out without an
// answer (which the panel may have taken); when that unanswered write was
// the call's last, the panel may hold the call whole.
struct WholePanelCall {
  bool moved = false;
  bool endsRun = false;
  QStringList what = {};
  int writesAcknowledged = 0;
  int writesUnanswered = 0;
  bool lastWriteUnanswered = false;
};

struct WholePanelHooks {
  // Read when the step is reached, never before.
  std::function<bool(Right)> hasRight;
  std::function<bool(const QString& frame)> navItemShown;
  // The calls of a step, in order (empty: nothing to move).
  std::function<QList<std::function<WholePanelCall()>>(const WholePanelStep&)> callsOf;
  std::function<bool()> aborted;
  std::function<void(int percent)> setProgress;
  // The closing pause (keeps the window responsive).
  std::function<void(int ms)> pause;
};

struct WholePanelOutcome {
  int callsMade = 0;
  bool aborted = false;
  bool stopped = false;  // a call's error ended it
  // The run ended before its last page: the first step it left unmoved or
  // moved only in part. None when every step the operator may run moved,
  // an abort seen only after the last of them included.
  std::optional<WholePanelStep> stoppedAt;
  // The calls of stoppedAt's page, in all its steps, that moved whole or
  // gave the panel something of theirs before the stop, in their order.
  QList<WholePanelCall> stoppedPageMoved;
};

// Runs the steps for one direction (true: Get all), in the order of their
// Get percent (the access settings come last in both directions). An abort
// seen after a call, or a call whose error ends the run, skips the rest.
// The progress bar ends at 100, then after the pause at 0, however the run
// ended.
WholePanelOutcome runWholePanel(bool get, QList<WholePanelStep> steps, const WholePanelHooks& hooks);

// The box of a run that ended before its last page: `page` as the
// navigation names it, and `moved`, what of it moved before the stop. A Get
// keeps a call whole or not at all, so it names the calls read whole; a Send
// names those the panel acknowledged whole and, marked so, those it took
// part of or may have taken a write of, and those it may hold whole (their
// last write went out unanswered). With nothing to name: the page and the
// later ones were not read (sent).
QString wholePanelStoppedText(bool get, const QString& page, const QList<WholePanelCall>& moved);

}  // namespace orvane
