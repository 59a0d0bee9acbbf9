#pragma once
#include <QWidget>
#include <QTabWidget>

#include "platform/ui/PageFrame.h"

namespace orvane {

// The page carries, for now, what the main window switches on it: its
// transfer buttons (marked for the transfer lock) and its data group boxes.
class TfrmTimes : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmTimes(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame() override;
  // Enables each schedule control by its check box.
  void FrameEnter(QObject* sender);
  void tabShow() override;

  QWidget* pnlAutoArmDisarmParts = nullptr;
  QTabWidget* pagTimes = nullptr;
};

}  // namespace orvane
