#pragma once
#include <QWidget>
#include <QTabWidget>

namespace orvane {

// The page carries, for now, what the main window switches on it: its
// transfer buttons (marked for the transfer lock) and its data group boxes.
class TfrmTimes : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmTimes(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
  // Enables each schedule control by its check box.
  void FrameEnter(QObject* sender);

  QWidget* pnlAutoArmDisarmParts = nullptr;
  QTabWidget* pagTimes = nullptr;
};

}  // namespace orvane
