#include "pages/ui/UTimes.h"

#include "platform/Strings.h"
#include "shell/ui/FrameBuilder.h"

namespace orvane {

TfrmTimes::TfrmTimes(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmTimes"));
  setAccessibleName(str::NavItemTimes);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetTimes", str::BtnGet);
  ui::addTransferButton(row, "btnSendTimes", str::BtnSend);
  ui::addGroupBox(this, "grbExitTimes", str::NavItemTimes);
  ui::addGroupBox(this, "grbAlarmDuration", str::NavItemTimes);
  pnlAutoArmDisarmParts = ui::named(new QWidget(this), "pnlAutoArmDisarmParts", str::NavItemTimes);
  ui::frameLayout(this)->addWidget(pnlAutoArmDisarmParts);
  pagTimes = ui::named(new QTabWidget(this), "pagTimes", str::NavItemTimes);
  ui::frameLayout(this)->addWidget(pagTimes);
  ui::frameLayout(this)->addStretch(1);
}

void TfrmTimes::InitFrame() {}

void TfrmTimes::FrameEnter(QObject*) {}
}  // namespace orvane
