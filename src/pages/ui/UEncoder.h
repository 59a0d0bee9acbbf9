#pragma once
#include <QWidget>

#include "platform/ui/PageFrame.h"

namespace orvane {

// The page carries, for now, what the main window switches on it: its
// transfer buttons (marked for the transfer lock) and its data group boxes.
class TfrmEncoder : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmEncoder(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame() override;
  // Switches between the test time and the test interval in hours.
  void FrameEnter(QObject* sender);
  void tabShow() override { FrameEnter(this); }
  QList<QWidget*> tallBoxes() const override;
};

}  // namespace orvane
