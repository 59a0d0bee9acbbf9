#pragma once
// The parameters page: the panel's general options bound to the current
// customer's Parameters row; Get, Send, factory restore and the resets run
// in ParametersPage.
#include <QWidget>

#include "pages/Parameters.h"
#include "pages/ui/SettingsFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace orvane {

class TfrmParameters : public OneCallSettingsFrame<ParametersPage> {
  Q_OBJECT
 public:
  explicit TfrmParameters(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option lists.
  void InitFrame() override;
  // Enables each dependent control with its check box.
  void FrameEnter(QObject* sender);
  // Enables the events-medium choice for the device types that report.
  void cmbDeviceTypeChange(QObject* sender);
  void tabShow() override;
  void btnRestoreSettingsClick();

 private:
  RowBinder<ParametersRow>* m_binder = nullptr;
  QComboBox* cmbDeviceType = nullptr;
  QWidget* rdbEventsSendMedium = nullptr;
  QLabel* lblEventsMedium = nullptr;
  QCheckBox *chkAutoHome = nullptr, *chkStayArm = nullptr, *chkEnableMainPowerCheck = nullptr,
            *chkEnablePhoneLineCheck = nullptr, *chkStayArmDisarm = nullptr, *chkAutoHomeDelay = nullptr;
  QSpinBox *spnMainPowerFailInterval = nullptr, *spnPhoneLineFailInterval = nullptr;
};

}  // namespace orvane
