#pragma once
// The bus power supplies page: four group boxes with the outputs, maximum
// currents, power-loss check, tamper input and charge current of each
// supply, shown from and stored into the customer's PowerSupplies row at
// once (the customer transaction holds the edits until Save).
#include <QCheckBox>
#include <QSpinBox>
#include <QWidget>
#include <array>

#include "peripherals/PowerSupplies.h"

class QComboBox;
class QLabel;
class QPushButton;

#include "peripherals/ui/OneRowFrame.h"

namespace orvane {

// A current edit: thousands separators; a blank edit counts as its blank value.
class CurrentSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  CurrentSpinBox(int blankValue, QWidget* parent = nullptr);
  void fixup(QString& input) const override;

 private:
  int m_blank;
};

class TfrmPowerSupplies : public OneRowFrame<power::PowerSupplyRow> {
  Q_OBJECT
 public:
  explicit TfrmPowerSupplies(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, charge-current lists, the current row.
  void InitFrame() override;
  // Enables each current by its output and each delay by its check box.
  void FrameEnter(QObject* sender);
  // Centres the outputs and parameters panels inside each supply's box.
  void FrameResize(QObject* sender);
  // A bus power supply answered the login alone: its tamper boxes are
  // disabled; a later login to a panel enables them again.
  void applyPowerSupplyOnly() override;
  // A panel login (any model) gives the tamper boxes back.
  void applyPanelModel(int) override { applyPanelLogin(); }
  void tabShow() override;
  void applyPanelLogin();

  std::array<QCheckBox*, 4> chkPSTamper{};
  std::array<QCheckBox*, 4> chkPSPowerLoss{};
  std::array<QSpinBox*, 4> spnPSPowerLossInterval{};
  std::array<QComboBox*, 4> cmbPSChargeCurrent{};
  // Outputs 1 to 4 (the fifth output is moved unchanged and has no controls).
  std::array<std::array<QCheckBox*, 4>, 4> chkPSOutput{};
  std::array<std::array<CurrentSpinBox*, 4>, 4> edtPSCurrent{};
  std::array<std::array<QLabel*, 4>, 4> lblPSCurrent{};
  std::array<QLabel*, 4> lblPSPowerLossInterval{};
  QPushButton* btnGetPowerSupplies = nullptr;
  QPushButton* btnSendPowerSupplies = nullptr;

 protected:
  void showRow(const power::PowerSupplyRow& row) override;
  TransferResult transferRow(Link& link, TransferDirection direction) override;

 private:
  // Stores the current edit that has the focus.
  void commitPendingEdit();
  // The current of supply p's output o as its edit shows it.
  void storeCurrent(int p, int o);
};

}  // namespace orvane
