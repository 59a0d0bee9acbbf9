#pragma once
#include <QWidget>
#include <QTabWidget>

namespace orvane {

// The page carries, for now, what the main window switches on it: its
// transfer buttons (marked for the transfer lock) and its data group boxes.
class TfrmEventsPhones : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmEventsPhones(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
  QTabWidget* tabEventsPhones = nullptr;
};

}  // namespace orvane
