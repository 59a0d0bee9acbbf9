#pragma once
// The PGM outputs page: the 18 outputs in a grid whose edits run the type,
// time and minutes rules; Get and Send run in PgmPage.
#include <QWidget>

#include "pages/Pgm.h"
#include "pages/ui/SettingsFrame.h"

namespace orvane {

class SettingsGrid;

class TfrmPGM : public OneCallSettingsFrame<PgmPage> {
  Q_OBJECT
 public:
  explicit TfrmPGM(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option lists.
  void InitFrame() override;
  // The model table of the login (0 = 80 zones, 1 = 64, 2 = 32): limits
  // and the colours of the output numbers follow it.
  void applyPanelModel(int modelRow) override;

 private:
  RowsModel<PgmRow>* m_model = nullptr;
  SettingsGrid* m_grid = nullptr;
};

}  // namespace orvane
