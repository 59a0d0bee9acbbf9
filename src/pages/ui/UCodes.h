#pragma once
#include <QWidget>

#include "platform/ui/PageFrame.h"

namespace orvane {

// The page carries, for now, what the main window switches on it: its
// transfer buttons (marked for the transfer lock) and its data group boxes.
class TfrmCodes : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmCodes(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame() override;
  // Sets the level-dependent rights of the focused code row from its level.
  // The grid of codes arrives with the page itself; until then there is no
  // focused row and nothing to set.
  void grdCodesBandedViewCODE_LEVELPropertiesChange(QObject* sender);
  void tabShow() override { grdCodesBandedViewCODE_LEVELPropertiesChange(nullptr); }
};

}  // namespace orvane
