#include "pages/ui/UParameters.h"

#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

TfrmParameters::TfrmParameters(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmParameters"));
  setAccessibleName(str::NavItemParameters);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetParameters", str::BtnGet);
  ui::addTransferButton(row, "btnSendParameters", str::BtnSend);
  ui::addTransferButton(row, "btnRestoreSettings", str::BtnRestoreSettings);
  ui::addTransferButton(row, "btnReset", str::BtnReset);
  ui::addDataGroupBox(this, "grbDiallerParameters", str::NavItemParameters);
  ui::addDataGroupBox(this, "grbLCDMessage", str::NavItemParameters);
  ui::addDataGroupBox(this, "grbPanelParameters", str::NavItemParameters);
  ui::addDataGroupBox(this, "grbPartitionsBells", str::NavItemParameters);
  ui::addDataGroupBox(this, "grbMainsCheck", str::NavItemParameters);
  ui::addDataGroupBox(this, "grbPartitionsSiren", str::NavItemParameters);
  ui::frameLayout(this)->addStretch(1);
}

// Filled by the parameters page.
void TfrmParameters::InitFrame() {}

// Filled by the parameters page.
void TfrmParameters::FrameEnter(QObject*) {}

// Filled by the parameters page.
void TfrmParameters::cmbDeviceTypeChange(QObject*) {}

void TfrmParameters::tabShow() {
  if (auto* g = findChild<QWidget*>(QStringLiteral("grbPanelParameters")); g && g->isEnabled()) g->setFocus();
  FrameEnter(this);
  cmbDeviceTypeChange(this);
}
PagePlacement TfrmParameters::placement() const {
  return {QStringLiteral("frmParameters"), QStringLiteral("tabParameters"), QStringLiteral("nvbItemParameters"), Right::Parameters, 6,
          QStringLiteral("mnuParameters")};
}

}  // namespace orvane
