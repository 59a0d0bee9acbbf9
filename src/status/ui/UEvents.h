#pragma once
#include <QWidget>

namespace orvane {

// The event-log page. For now it holds what the main window switches: the
// download and cancel buttons and the data group boxes.
class TfrmEvents : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmEvents(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
