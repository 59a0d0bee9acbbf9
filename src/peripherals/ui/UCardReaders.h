#pragma once
#include <QWidget>
#include <QSpinBox>
#include <array>

namespace orvane {

// The page carries, for now, what the main window switches on it: its
// transfer buttons (marked for the transfer lock) and its data group boxes.
class TfrmCardReaders : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmCardReaders(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
  // The panel login's model (0 = 80 zones, 1 = 64, 2 = 32, 3 = the older
  // 80-zone panel): the readers' zones go up to the model's zone count. Not
  // reset at disconnection.
  void applyPanelModel(int modelRow);
  // Each reader's zone; the panel login sets their largest value by model.
  std::array<QSpinBox*, 4> spnCardReaderZone{};
};

}  // namespace orvane
