#include "pages/ui/UEncoder.h"

#include "platform/Strings.h"
#include "shell/ui/FrameBuilder.h"

namespace orvane {

TfrmEncoder::TfrmEncoder(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmEncoder"));
  setAccessibleName(str::NavItemEncoder);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetEncoder", str::BtnGet);
  ui::addTransferButton(row, "btnSendEncoder", str::BtnSend);
  ui::addGroupBox(this, "grbCustomerCodesStationA", str::NavItemEncoder);
  ui::addGroupBox(this, "grbCustomerCodesStationB", str::NavItemEncoder);
  ui::addGroupBox(this, "grbDaysHoursTest", str::NavItemEncoder);
  ui::addGroupBox(this, "grbEncoderParametersA", str::NavItemEncoder);
  ui::addGroupBox(this, "grbEncoderParametersB", str::NavItemEncoder);
  ui::addGroupBox(this, "grbReportCodes", str::NavItemEncoder);
  ui::frameLayout(this)->addStretch(1);
}

void TfrmEncoder::InitFrame() {}

void TfrmEncoder::FrameEnter(QObject*) {}
}  // namespace orvane
