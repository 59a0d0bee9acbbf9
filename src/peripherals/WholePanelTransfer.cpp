#include "peripherals/WholePanelTransfer.h"

#include <algorithm>

namespace orvane {

WholePanelOutcome runWholePanel(bool get, QList<WholePanelStep> steps, const WholePanelHooks& hooks) {
  std::stable_sort(steps.begin(), steps.end(),
                   [](const WholePanelStep& a, const WholePanelStep& b) { return a.getPercent < b.getPercent; });
  WholePanelOutcome outcome;
  for (const WholePanelStep& step : steps) {
    if (step.right && !hooks.hasRight(*step.right)) continue;
    if (step.needsNavItem && !hooks.navItemShown(step.frame)) continue;
    hooks.setProgress(get ? step.getPercent : step.sendPercent);
    for (const auto& call : hooks.callsOf(step)) {
      outcome.stopped = !call();
      ++outcome.callsMade;
      outcome.aborted = hooks.aborted();
      if (outcome.stopped || outcome.aborted) break;
    }
    if (outcome.stopped || outcome.aborted) break;
  }
  hooks.setProgress(100);
  hooks.pause(500);
  hooks.setProgress(0);
  return outcome;
}

}  // namespace orvane
