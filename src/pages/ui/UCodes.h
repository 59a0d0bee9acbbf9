#pragma once
#include <QWidget>

namespace orvane {

// The page carries, for now, what the main window switches on it: its
// transfer buttons (marked for the transfer lock) and its data group boxes.
class TfrmCodes : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmCodes(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
  // Sets the level-dependent rights of the focused code row from its level.
  // The grid of codes arrives with the page itself; until then there is no
  // focused row and nothing to set.
  void grdCodesBandedViewCODE_LEVELPropertiesChange(QObject* sender);
};

}  // namespace orvane
