#pragma once
// The frame of a settings page over its core (a SettingsPageCore): the core
// runs Get and Send against the current customer's rows, the frame shows
// those rows through binders and grid models.
#include <QList>
#include <QPushButton>
#include <functional>

#include "link/TransferRunner.h"
#include "pages/ui/SettingsBinding.h"
#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"
#include "link/PanelSession.h"
#include "platform/ui/PageFrame.h"

namespace orvane {

class Link;

template <class Core>
class SettingsFrame : public PageFrame {
 public:
  void setLink(Link* link) { m_core.setLink(link); }
  void setSession(PanelSession* session) override { setLink(&session->link()); }
  Core& core() { return m_core; }
  bool transfer(TransferDirection direction, const TransferScope& scope) override {
    return run(direction, scope) == TransferResult::Completed;
  }

 protected:
  explicit SettingsFrame(QWidget* parent) : PageFrame(parent), m_core(this) {}

  // One Get or Send of the core: the whole-panel transfer names the scope,
  // the page's buttons pass shownScope().
  virtual TransferResult run(TransferDirection direction, const TransferScope& scope) = 0;
  // What the page shows (a tab's partition), for its buttons.
  virtual TransferScope shownScope() const { return {}; }

  // The Get and Send buttons, appended to a button row.
  void addGetSendButtons(QWidget* row, const char* getName, const char* sendName) {
    auto* get = ui::addTransferButton(row, getName, str::BtnGet);
    auto* send = ui::addTransferButton(row, sendName, str::BtnSend);
    connect(get, &QPushButton::clicked, this, [this] { run(TransferDirection::Get, shownScope()); });
    connect(send, &QPushButton::clicked, this, [this] { run(TransferDirection::Send, shownScope()); });
  }
  // Wires the core to the frame's rows: `commitPending` stores the value
  // being typed before a transfer reads the rows, `reload` re-reads them
  // after a Get wrote them and when the customer changes.
  void connectRows(std::function<void()> commitPending, const std::function<void()>& reload) {
    m_core.commitPendingEdit = std::move(commitPending);
    m_core.rowsChanged = [reload](qint64) { reload(); };
    reloadOnCustomerChange(this, reload);
  }

  Core m_core;
};

// A settings frame whose Get and Send each move the whole page in one call of
// the core.
template <class Core>
class OneCallSettingsFrame : public SettingsFrame<Core> {
 public:
  QList<TransferScope> wholePanelCalls(TransferDirection) const override { return {TransferScope{}}; }

 protected:
  using SettingsFrame<Core>::SettingsFrame;
  TransferResult run(TransferDirection direction, const TransferScope&) override {
    return direction == TransferDirection::Get ? this->m_core.get() : this->m_core.send();
  }
};

}  // namespace orvane
