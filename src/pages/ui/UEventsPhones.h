#pragma once
#include <QWidget>
#include <QTabWidget>

#include "platform/ui/PageFrame.h"

namespace orvane {

// The page carries, for now, what the main window switches on it: its
// transfer buttons (marked for the transfer lock) and its data group boxes.
class TfrmEventsPhones : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmEventsPhones(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame() override;
  QList<QWidget*> tallBoxes() const override;
  QTabWidget* tabEventsPhones = nullptr;
};

}  // namespace orvane
