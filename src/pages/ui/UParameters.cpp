#include "pages/ui/UParameters.h"

#include "platform/Strings.h"
#include "shell/ui/FrameBuilder.h"

namespace orvane {

TfrmParameters::TfrmParameters(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmParameters"));
  setAccessibleName(str::NavItemParameters);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetParameters", str::BtnGet);
  ui::addTransferButton(row, "btnSendParameters", str::BtnSend);
  ui::addTransferButton(row, "btnRestoreSettings", str::BtnRestoreSettings);
  ui::addTransferButton(row, "btnReset", str::BtnReset);
  ui::addGroupBox(this, "grbDiallerParameters", str::NavItemParameters);
  ui::addGroupBox(this, "grbLCDMessage", str::NavItemParameters);
  ui::addGroupBox(this, "grbPanelParameters", str::NavItemParameters);
  ui::addGroupBox(this, "grbPartitionsBells", str::NavItemParameters);
  ui::addGroupBox(this, "grbMainsCheck", str::NavItemParameters);
  ui::addGroupBox(this, "grbPartitionsSiren", str::NavItemParameters);
  ui::frameLayout(this)->addStretch(1);
}

void TfrmParameters::InitFrame() {}

void TfrmParameters::FrameEnter(QObject*) {}

void TfrmParameters::cmbDeviceTypeChange(QObject*) {}
}  // namespace orvane
