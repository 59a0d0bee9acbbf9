#include "pages/ui/UEncoder.h"

#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

TfrmEncoder::TfrmEncoder(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmEncoder"));
  setAccessibleName(str::NavItemEncoder);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetEncoder", str::BtnGet);
  ui::addTransferButton(row, "btnSendEncoder", str::BtnSend);
  ui::addDataGroupBox(this, "grbCustomerCodesStationA", str::NavItemEncoder);
  ui::addDataGroupBox(this, "grbCustomerCodesStationB", str::NavItemEncoder);
  ui::addDataGroupBox(this, "grbDaysHoursTest", str::NavItemEncoder);
  ui::addDataGroupBox(this, "grbEncoderParametersA", str::NavItemEncoder);
  ui::addDataGroupBox(this, "grbEncoderParametersB", str::NavItemEncoder);
  ui::addDataGroupBox(this, "grbReportCodes", str::NavItemEncoder);
  ui::frameLayout(this)->addStretch(1);
}

// Filled by the reporting page.
void TfrmEncoder::InitFrame() {}

// Filled by the reporting page.
void TfrmEncoder::FrameEnter(QObject*) {}

QList<QWidget*> TfrmEncoder::tallBoxes() const { return {findChild<QWidget*>(QStringLiteral("grbReportCodes"))}; }
PagePlacement TfrmEncoder::placement() const {
  return {QStringLiteral("frmEncoder"), QStringLiteral("tabEncoder"), QStringLiteral("nvbItemEncoder"), Right::Encoder, 9,
          QStringLiteral("mnuEncoder")};
}

}  // namespace orvane
