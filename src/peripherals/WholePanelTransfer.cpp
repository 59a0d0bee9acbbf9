#include "peripherals/WholePanelTransfer.h"

#include <algorithm>

namespace orvane {

namespace {

// Whether the run takes the step: the operator's right and the page's
// navigation item, read when the step is reached.
bool takesStep(const WholePanelStep& step, const WholePanelHooks& hooks) {
  if (step.right && !hooks.hasRight(*step.right)) return false;
  return !step.needsNavItem || hooks.navItemShown(step.frame);
}

// The first step from `from` on that the run would take.
std::optional<WholePanelStep> nextTaken(const QList<WholePanelStep>& steps, qsizetype from,
                                        const WholePanelHooks& hooks) {
  for (qsizetype i = from; i < steps.size(); ++i)
    if (takesStep(steps[i], hooks)) return steps[i];
  return std::nullopt;
}

}  // namespace

WholePanelOutcome runWholePanel(bool get, QList<WholePanelStep> steps, const WholePanelHooks& hooks) {
  std::stable_sort(steps.begin(), steps.end(),
                   [](const WholePanelStep& a, const WholePanelStep& b) { return a.getPercent < b.getPercent; });
  WholePanelOutcome outcome;
  for (qsizetype i = 0; i < steps.size(); ++i) {
    const WholePanelStep& step = steps[i];
    if (!takesStep(step, hooks)) continue;
    hooks.setProgress(get ? step.getPercent : step.sendPercent);
    const auto calls = hooks.callsOf(step);
    bool ended = false;
    for (qsizetype c = 0; c < calls.size() && !ended; ++c) {
      const WholePanelCall done = calls[c]();
      ++outcome.callsMade;
      outcome.stopped = done.endsRun;
      outcome.aborted = hooks.aborted();
      ended = outcome.stopped || outcome.aborted;
      // A step whose every call moved before the stop is done: the run
      // stopped at the next one it would have taken, if any.
      if (ended) outcome.stoppedAt = (!done.moved || c + 1 < calls.size()) ? step : nextTaken(steps, i + 1, hooks);
    }
    if (ended) break;
  }
  hooks.setProgress(100);
  hooks.pause(500);
  hooks.setProgress(0);
  return outcome;
}

}  // namespace orvane
