#pragma once
#include <QWidget>

#include "platform/ui/PageFrame.h"

namespace orvane {

// The operators page. For now it holds what the main window calls: its
// set-up and the settling of pending changes when the page is left or the
// program ends.
class TfrmUsers : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmUsers(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame() override;
  // Settles the operator transaction when the page is left (and at close).
  void FrameExit();
};

}  // namespace orvane
