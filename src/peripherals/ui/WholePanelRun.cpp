#include "peripherals/ui/WholePanelRun.h"

#include <QProgressBar>

#include "link/Link.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/AccessibleWidgets.h"
#include "platform/ui/PageFrame.h"

namespace orvane {

QList<WholePanelStep> WholePanelRun::steps() const {
  QList<WholePanelStep> steps;
  const QList<PageFrame*> pages = m_host.directory() ? m_host.directory()->pages() : QList<PageFrame*>{&m_host};
  for (const PageFrame* page : pages) {
    const PagePlacement p = page->placement();
    for (const WholePanelPlace& w : p.wholePanel)
      steps.append({p.right.required(), p.frame, w.getPercent, w.sendPercent, w.part, p.wholePanelNeedsNavItem});
  }
  return steps;
}

void WholePanelRun::run(bool get, bool ask) {
  if (m_running) return;
  if (ask) {
    const int answer = get ? messageBox(str::GetAllQuestion, str::GetAllCaption, mb::WarningOkCancel)
                           : messageBox(str::SendAllQuestion, str::SendAllCaption, mb::WarningOkCancel);
    if (answer == mb::IdCancel) return;
  }
  // The line may have dropped while the question was open.
  if (m_link && !m_link->connected()) return;
  m_running = true;
  // The controls stay locked from the first page to the last: a page's own
  // end does not free them while the run goes on (Link::wholePanelRun), so
  // nothing starts in between. The button pressed keeps the focus, greyed,
  // from the first page to the last, and a press on it meanwhile is refused.
  if (m_link) {
    m_link->setWholePanelRun(true);
    shell().lockTransferControlsInPlace(&m_host, PressUnderLock::Refused);
  }
  const WholePanelOutcome outcome = runWholePanel(get, steps(), hooks(get));
  m_running = false;
  if (m_link) {
    m_link->setWholePanelRun(false);
    if (m_link->connected()) shell().setTransferControlsEnabled(&m_host, true, false);
    else shell().setTransferControlsEnabled(&m_host, false, true);
  }
  if (outcome.stoppedAt) tellStopped(get, outcome);
  if (m_link) m_link->restartPollTimer();
}

void WholePanelRun::tellStopped(bool get, const WholePanelOutcome& outcome) {
  const QString text = wholePanelStoppedText(get, pageName(outcome.stoppedAt->frame), outcome.stoppedPageMoved);
  messageBox(text, get ? str::GetAllStoppedCaption : str::SendAllStoppedCaption, mb::Error);
}

QString WholePanelRun::pageName(const QString& frame) const {
  const PageFrame* page = pageOf(frame);
  return page ? captionName(page->placement().navCaption) : frame;
}

PageFrame* WholePanelRun::pageOf(const QString& frame) const {
  if (frame == m_host.objectName()) return &m_host;
  return m_host.directory() ? m_host.directory()->page(frame) : nullptr;
}

WholePanelHooks WholePanelRun::hooks(bool get) {
  const TransferDirection direction = get ? TransferDirection::Get : TransferDirection::Send;
  PageDirectory* directory = m_host.directory();
  WholePanelHooks h;
  h.hasRight = [](Right r) { return shell().rights.isAdministrator() || shell().rights.has(r); };
  // The run reads the other pages and the wireless item as it goes.
  h.navItemShown = [directory](const QString& frame) { return !directory || directory->navigationShown(frame); };
  h.callsOf = [this, direction](const WholePanelStep& step) {
    QList<std::function<WholePanelCall()>> calls;
    PageFrame* page = pageOf(step.frame);
    if (!page) return calls;
    for (const TransferScope& scope : page->wholePanelCalls(direction)) {
      if (step.part >= 0 && scope.part != step.part) continue;
      // A page moved in one call is named as a whole.
      const QStringList what = scope.what.isEmpty() ? QStringList{pageName(step.frame)} : scope.what;
      calls.append([page, direction, scope, what] {
        const TransferDone done = page->transfer(direction, scope);
        return WholePanelCall{done.moved, done.endsRun, what, done.writesAcknowledged, done.writesUnanswered,
                              done.lastWriteUnanswered};
      });
    }
    return calls;
  };
  // A disconnection raises the abort flag too: a lost line ends the run.
  h.aborted = [this] { return m_link && m_link->aborted(); };
  h.setProgress = [this](int percent) { m_bar.setValue(percent); };
  h.pause = [this](int ms) { pause(ms); };
  return h;
}

void WholePanelRun::pause(int ms) {
  // The bar shows 100 for the whole pause, after an abort too. The window
  // stays responsive, but nothing starts meanwhile, not even a status poll:
  // the link is busy and the controls are still locked by the run.
  if (!m_link) return;
  const bool hold = m_link->connected() && !m_link->busy();
  if (hold) m_link->holdBusy();
  m_link->Pause(ms);
  if (hold) m_link->endBusy();
}

}  // namespace orvane
