#pragma once
#include <QWidget>

#include "platform/ui/PageFrame.h"

namespace orvane {

// The page carries, for now, what the main window switches on it: its
// transfer buttons (marked for the transfer lock) and its data group boxes.
class TfrmParameters : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmParameters(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame() override;
  // Enables each dependent control with its check box.
  void FrameEnter(QObject* sender);
  // Enables the events-medium choice for the device types that report.
  void cmbDeviceTypeChange(QObject* sender);
  void tabShow() override;
};

}  // namespace orvane
