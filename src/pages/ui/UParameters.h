#pragma once
#include <QWidget>

namespace orvane {

// The page carries, for now, what the main window switches on it: its
// transfer buttons (marked for the transfer lock) and its data group boxes.
class TfrmParameters : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmParameters(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
  // Enables each dependent control with its check box.
  void FrameEnter(QObject* sender);
  // Enables the events-medium choice for the device types that report.
  void cmbDeviceTypeChange(QObject* sender);
};

}  // namespace orvane
