#pragma once
#include <QWidget>

#include "platform/ui/PageFrame.h"

namespace orvane {

// The event-log page. For now it holds what the main window switches: the
// download and cancel buttons and the data group boxes.
class TfrmEvents : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmEvents(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame() override;
};

}  // namespace orvane
