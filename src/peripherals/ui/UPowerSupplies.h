#pragma once
// The bus power supplies page: four group boxes with the outputs, maximum
// currents, power-loss check, tamper input and charge current of each
// supply, shown from and stored into the customer's PowerSupplies row at
// once (the customer transaction holds the edits until Save).
#include <QCheckBox>
#include <QSpinBox>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "peripherals/PowerSupplies.h"

class QComboBox;
class QLabel;
class QPushButton;

#include "link/PanelSession.h"
#include "pages/ui/SettingsFrame.h"

namespace orvane {

class Link;
enum class TransferResult;

// A current edit: thousands separators; a blank edit counts as its blank value.
class CurrentSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  CurrentSpinBox(int blankValue, QWidget* parent = nullptr);
  void fixup(QString& input) const override;

 private:
  int m_blank;
};

class TfrmPowerSupplies : public TransferFrame {
  Q_OBJECT
 public:
  explicit TfrmPowerSupplies(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, charge-current lists, the current row.
  void InitFrame() override;
  void setLink(Link* link);
  void setSession(PanelSession* session) override { setLink(&session->link()); }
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

  // Shows the current customer's row (empty controls without one).
  void loadRow();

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
  // The one block, read or written.
  TransferResult run(TransferDirection direction, const TransferScope& scope) override;

 private:
  void edit(const std::function<void(power::PowerSupplyRow&)>& change);
  // Stores the current edit that has the focus.
  void commitPendingEdit();
  Link* m_link = nullptr;
  std::optional<power::PowerSupplyRow> m_row;
  bool m_loading = false;
};

}  // namespace orvane
