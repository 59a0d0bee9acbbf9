#pragma once
// The frame of a page with Get and Send (TransferFrame), and of a settings
// page over its core (a SettingsPageCore): the core runs Get and Send against
// the current customer's rows, the frame shows those rows through binders and
// grid models.
#include <QAbstractButton>
#include <QList>
#include <QPushButton>
#include <functional>
#include <utility>

#include "link/Link.h"
#include "link/TransferRunner.h"
#include "pages/ui/SettingsBinding.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FrameBuilder.h"
#include "link/PanelSession.h"
#include "platform/ui/PageFrame.h"

namespace orvane {

class Link;

// A page whose Get and Send buttons and whose whole-panel calls all go
// through one function, run(): the buttons pass the scope the page shows
// (its sender is the page), the whole-panel transfer names the scope (no
// sender). By default the whole-panel transfer moves the page in one call.
class TransferFrame : public PageFrame {
 public:
  // The link the page's blocks move on: the session's, or a test's own.
  void setLink(Link* link) {
    m_link = link;
    linkSet(link);
  }
  void setSession(PanelSession* session) override { setLink(&session->link()); }
  Link* link() const { return m_link; }

  QList<TransferScope> wholePanelCalls(TransferDirection) const override { return {TransferScope{}}; }
  TransferDone transfer(TransferDirection direction, const TransferScope& scope) override {
    const Link::WriteTally before = m_link ? m_link->writeTally() : Link::WriteTally{};
    const TransferResult result = run(direction, scope);
    TransferDone done{result == TransferResult::Completed, result == TransferResult::Stopped};
    if (m_link && !done.moved) {
      // What of the call the panel may hold although the call did not end.
      const Link::WriteTally after = m_link->writeTally();
      done.writesAcknowledged = after.acknowledged - before.acknowledged;
      done.writesUnanswered = (after.written - before.written) - done.writesAcknowledged;
      done.lastWriteUnanswered = after.lastUnanswered > before.lastUnanswered;
    }
    return done;
  }
  // What the page's Get and Send buttons do; `part` names the blocks group
  // of a page with more than one pair of buttons.
  TransferResult getClicked(int part = -1) { return clicked(TransferDirection::Get, part); }
  TransferResult sendClicked(int part = -1) { return clicked(TransferDirection::Send, part); }

 protected:
  using PageFrame::PageFrame;

  // A page whose core moves its blocks hands the core the link here.
  virtual void linkSet(Link*) {}
  // One Get or Send of the page.
  virtual TransferResult run(TransferDirection direction, const TransferScope& scope) = 0;

  // The Get and Send buttons, appended to a button row.
  std::pair<QPushButton*, QPushButton*> addGetSendButtons(QWidget* row, const char* getName, const char* sendName) {
    const std::pair buttons{ui::addTransferButton(row, getName, str::BtnGet), ui::addTransferButton(row, sendName, str::BtnSend)};
    connectGetSend(buttons.first, buttons.second);
    return buttons;
  }
  void connectGetSend(QAbstractButton* get, QAbstractButton* send, int part = -1) {
    connect(get, &QAbstractButton::clicked, this, [this, part] { getClicked(part); });
    connect(send, &QAbstractButton::clicked, this, [this, part] { sendClicked(part); });
  }

 private:
  TransferResult clicked(TransferDirection direction, int part) {
    TransferScope scope = shownScope();
    scope.sender = this;
    if (part >= 0) scope.part = part;
    return run(direction, scope);
  }

  Link* m_link = nullptr;
};

template <class Core>
class SettingsFrame : public TransferFrame {
 public:
  Core& core() { return m_core; }

 protected:
  explicit SettingsFrame(QWidget* parent) : TransferFrame(parent), m_core(this) {}
  void linkSet(Link* link) override { m_core.setLink(link); }

  // Wires the core to the frame's rows: `commitPending` stores the value
  // being typed before a transfer reads the rows, `reload` re-reads them
  // after a Get wrote them and when the customer changes.
  void connectRows(std::function<void()> commitPending, const std::function<void()>& reload) {
    m_core.commitPendingEdit = std::move(commitPending);
    m_core.rowsChanged = [reload](qint64) {
      const ui::ShowingValues showing;
      reload();
    };
    reloadOnCustomerChange(this, reload);
  }

  Core m_core;
};

// A settings frame whose Get and Send each move the whole page in one call of
// the core.
template <class Core>
class OneCallSettingsFrame : public SettingsFrame<Core> {
 protected:
  using SettingsFrame<Core>::SettingsFrame;
  TransferResult run(TransferDirection direction, const TransferScope&) override {
    return direction == TransferDirection::Get ? this->m_core.get() : this->m_core.send();
  }
};

}  // namespace orvane
