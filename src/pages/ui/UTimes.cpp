#include "pages/ui/UTimes.h"

#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

TfrmTimes::TfrmTimes(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmTimes"));
  setAccessibleName(str::NavItemTimes);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetTimes", str::BtnGet);
  ui::addTransferButton(row, "btnSendTimes", str::BtnSend);
  ui::addDataGroupBox(this, "grbExitTimes", str::NavItemTimes);
  ui::addDataGroupBox(this, "grbAlarmDuration", str::NavItemTimes);
  pnlAutoArmDisarmParts = ui::named(new QWidget(this), "pnlAutoArmDisarmParts", str::NavItemTimes);
  markCustomerControl(pnlAutoArmDisarmParts);
  ui::frameLayout(this)->addWidget(pnlAutoArmDisarmParts);
  pagTimes = ui::named(new QTabWidget(this), "pagTimes", str::NavItemTimes);
  markCustomerControl(pagTimes);
  ui::frameLayout(this)->addWidget(pagTimes);
  ui::frameLayout(this)->addStretch(1);
}

// Filled by the times and schedule page.
void TfrmTimes::InitFrame() {}

// Filled by the times and schedule page.
void TfrmTimes::FrameEnter(QObject*) {}

void TfrmTimes::tabShow() { FrameEnter(this); }
PagePlacement TfrmTimes::placement() const {
  return {QStringLiteral("frmTimes"), QStringLiteral("tabTimes"), QStringLiteral("nvbItemTimes"), Right::Times, 14,
          QStringLiteral("mnuTimes")};
}

}  // namespace orvane
