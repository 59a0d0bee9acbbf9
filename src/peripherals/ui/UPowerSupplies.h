#pragma once
#include <QWidget>
#include <QCheckBox>
#include <array>

namespace orvane {

// The page carries, for now, what the main window switches on it: its
// transfer buttons (marked for the transfer lock) and its data group boxes.
class TfrmPowerSupplies : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmPowerSupplies(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
  // Enables each current and delay by its check box.
  void FrameEnter(QObject* sender);
  // Centres the outputs and parameters panels inside each supply's box.
  void FrameResize(QObject* sender);

  // The supplies' tamper boxes; a login to a bus power supply alone
  // disables them.
  std::array<QCheckBox*, 4> chkPSTamper{};
};

}  // namespace orvane
