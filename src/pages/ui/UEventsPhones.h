#pragma once
// The event routing page: per partition (tab) which events go to which of
// the dialler's six phones, and the SMS language of each phone. Get and
// Send move the partition shown (or the one the caller names) and the
// languages through EventRoutingPage.
#include <QTabBar>
#include <QWidget>

#include "platform/ui/PageFrame.h"
#include <array>

#include "pages/EventRouting.h"

class QMenu;

namespace orvane {

class RowBinder;
class RowsModel;
class SettingsGrid;

class TfrmEventsPhones : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmEventsPhones(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // The whole-panel transfer: one call of the page's Get or Send.
  QList<TransferScope> wholePanelCalls(TransferDirection direction) const override;
  bool transfer(TransferDirection direction, const TransferScope& scope) override;
  // One-time set-up: captions, language lists.
  void InitFrame() override;
  QList<QWidget*> tallBoxes() const override;
  void setLink(Link* link) { m_core.setLink(link); }
  EventRoutingPage& core() { return m_core; }
  // The partition shown (0 to 3).
  int partition() const { return tabEventsPhones->currentIndex(); }

  void btnGetEventsPhonesClick();
  void btnSendEventsPhonesClick();
  void mnuCopyColumnClick();
  void mnuPasteColumnClick();
  void mnuClearColumnClick();
  void mnuSelectColumnClick();
  void mnuClearColumnsClick();

  QTabBar* tabEventsPhones = nullptr;

 private:
  void tabEventsPhonesChanging(int index);
  void setColumn(const QString& column, const std::function<bool(int row)>& value);
  void commitPendingEdit();

  EventRoutingPage m_core;
  RowsModel* m_model = nullptr;
  SettingsGrid* m_grid = nullptr;
  RowBinder* m_languages = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QString FPopupColumn;
  std::array<bool, routing::Rows> FColumnClipboard{};
};

}  // namespace orvane
