#pragma once
#include <QWidget>

namespace orvane {

// The page carries, for now, what the main window switches on it: its
// transfer buttons (marked for the transfer lock) and its data group boxes.
class TfrmPGM : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmPGM(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
