#include "peripherals/WholePanelTransfer.h"

#include <QHash>
#include <algorithm>

#include "platform/strings/StringsShell.h"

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

// How much of a call that did not move whole the panel holds: some of it
// for sure when a write was acknowledged; all of it perhaps when its last
// write went out and the answer never came.
const QString& partMark(const WholePanelCall& call) {
  const bool some = call.writesAcknowledged > 0;
  if (call.writesUnanswered > 0 && call.lastWriteUnanswered)
    return some ? str::StoppedPartPerhapsWhole : str::StoppedPerhapsWhole;
  return some ? str::StoppedPartTaken : str::StoppedPartPerhaps;
}

}  // namespace

WholePanelOutcome runWholePanel(bool get, QList<WholePanelStep> steps, const WholePanelHooks& hooks) {
  std::stable_sort(steps.begin(), steps.end(),
                   [](const WholePanelStep& a, const WholePanelStep& b) { return a.getPercent < b.getPercent; });
  WholePanelOutcome outcome;
  // By page: the calls that moved, or gave the panel something, so far.
  QHash<QString, QList<WholePanelCall>> movedOf;
  for (qsizetype i = 0; i < steps.size(); ++i) {
    const WholePanelStep& step = steps[i];
    if (!takesStep(step, hooks)) continue;
    hooks.setProgress(get ? step.getPercent : step.sendPercent);
    const auto calls = hooks.callsOf(step);
    bool ended = false;
    for (qsizetype c = 0; c < calls.size() && !ended; ++c) {
      const WholePanelCall done = calls[c]();
      ++outcome.callsMade;
      if (done.moved || done.writesAcknowledged > 0 || done.writesUnanswered > 0) movedOf[step.frame] << done;
      outcome.stopped = done.endsRun;
      outcome.aborted = hooks.aborted();
      ended = outcome.stopped || outcome.aborted;
      // A step whose every call moved before the stop is done: the run
      // stopped at the next one it would have taken, if any.
      if (ended) outcome.stoppedAt = (!done.moved || c + 1 < calls.size()) ? step : nextTaken(steps, i + 1, hooks);
    }
    if (ended && outcome.stoppedAt) outcome.stoppedPageMoved = movedOf.value(outcome.stoppedAt->frame);
    if (ended) break;
  }
  hooks.setProgress(100);
  hooks.pause(500);
  hooks.setProgress(0);
  return outcome;
}

QString wholePanelStoppedText(bool get, const QString& page, const QList<WholePanelCall>& moved) {
  QStringList named;  // each share once, however many calls moved it
  QStringList lines;
  for (const WholePanelCall& call : moved) {
    if (call.moved) {
      for (const QString& share : call.what) {
        if (named.contains(share)) continue;
        named << share;
        lines << str::StoppedListItem.arg(share);
      }
      continue;
    }
    if (get || call.what.isEmpty()) continue;
    if (call.writesAcknowledged <= 0 && call.writesUnanswered <= 0) continue;
    // Part of the call went: which of its shares the writes were is not
    // known, so the part is of them all (those not named whole already).
    QStringList shares;
    for (const QString& share : call.what)
      if (!named.contains(share) || share == call.what.first()) shares << share;
    QString label = shares.first();
    for (qsizetype i = 1; i < shares.size(); ++i) {
      QString more = shares[i];
      more[0] = more[0].toLower();
      label += str::StoppedAnd + more;
    }
    lines << str::StoppedListItem.arg(partMark(call).arg(label));
  }
  if (lines.isEmpty()) return (get ? str::GetAllStopped : str::SendAllStopped).arg(page);
  return (get ? str::GetAllStoppedRead : str::SendAllStoppedTaken).arg(page, lines.join(QLatin1Char('\n')));
}

}  // namespace orvane
