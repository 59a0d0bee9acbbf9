#pragma once
// The PGM outputs page: the 18 outputs in a grid whose edits run the type,
// time and minutes rules; Get and Send run in PgmPage.
#include <QWidget>

#include "platform/ui/PageFrame.h"

#include "pages/Pgm.h"

namespace orvane {

class RowsModel;
class SettingsGrid;

class TfrmPGM : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmPGM(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // The whole-panel transfer: one call of the page's Get or Send.
  QList<TransferScope> wholePanelCalls(TransferDirection direction) const override;
  bool transfer(TransferDirection direction, const TransferScope& scope) override;
  // One-time set-up: captions, option lists.
  void InitFrame() override;
  void setLink(Link* link) { m_core.setLink(link); }
  PgmPage& core() { return m_core; }
  // The model table of the login (0 = 80 zones, 1 = 64, 2 = 32): limits
  // and the colours of the output numbers follow it.
  void applyPanelModel(int modelRow) override;

  void btnGetPGMClick();
  void btnSendPGMClick();

 private:
  PgmPage m_core;
  RowsModel* m_model = nullptr;
  SettingsGrid* m_grid = nullptr;
};

}  // namespace orvane
