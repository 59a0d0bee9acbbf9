#pragma once
// Get all and Send all over the registered pages: the steps they declare in
// their placements, each step's calls through the page's own transfer(),
// the lock held from the first page to the last, the run's own progress
// bar, and the word that a run ended before its last page. The
// order, the rights and the stops are the core's (peripherals/
// WholePanelTransfer.h); the access-settings page carries the buttons and
// the bar and hands its clicks here.
#include <QList>

#include "peripherals/WholePanelTransfer.h"

class QProgressBar;

namespace orvane {

class Link;
class PageFrame;

class WholePanelRun {
 public:
  // host: the page that carries the buttons and the bar; the other pages are
  // reached through its directory, and the locks name it as their sender.
  WholePanelRun(PageFrame& host, QProgressBar& bar) : m_host(host), m_bar(bar) {}
  void setLink(Link* link) { m_link = link; }

  // The steps of Get all and Send all the registered pages declare.
  QList<WholePanelStep> steps() const;
  // One run (true: Get all). ask: the question comes first (the page's own
  // buttons; any other caller has asked already). A run asked for while one
  // goes is ignored.
  void run(bool get, bool ask);

 private:
  WholePanelHooks hooks(bool get);
  // The run ended before its last page: says at which, and what of that
  // page had moved, in the run's words.
  void tellStopped(bool get, const WholePanelOutcome& outcome);
  // A page as the navigation names it.
  QString pageName(const QString& frame) const;
  // The page a step runs: this page, or one the directory holds.
  PageFrame* pageOf(const QString& frame) const;
  void pause(int ms);

  PageFrame& m_host;
  QProgressBar& m_bar;
  Link* m_link = nullptr;
  bool m_running = false;
};

}  // namespace orvane
