#include "peripherals/ui/UPowerSupplies.h"

#include <QGroupBox>
#include <QLayout>
#include "platform/Strings.h"
#include "shell/ui/FrameBuilder.h"

namespace orvane {

TfrmPowerSupplies::TfrmPowerSupplies(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmPowerSupplies"));
  setAccessibleName(str::NavItemPowerSupply);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetPowerSupplies", str::BtnGet);
  ui::addTransferButton(row, "btnSendPowerSupplies", str::BtnSend);
  ui::addGroupBox(this, "grbPowerSupply1", str::NavItemPowerSupply);
  ui::addGroupBox(this, "grbPowerSupply2", str::NavItemPowerSupply);
  ui::addGroupBox(this, "grbPowerSupply3", str::NavItemPowerSupply);
  ui::addGroupBox(this, "grbPowerSupply4", str::NavItemPowerSupply);
  for (int i = 0; i < 4; ++i) {
    auto* box = findChild<QGroupBox*>(QStringLiteral("grbPowerSupply%1").arg(i + 1));
    auto* chk = new QCheckBox(str::TamperLabel, box);
    chk->setObjectName(QStringLiteral("chkPS%1Tamper").arg(i + 1));
    chk->setAccessibleName(str::TamperLabel);
    box->layout()->addWidget(chk);
    chkPSTamper[i] = chk;
  }
  ui::frameLayout(this)->addStretch(1);
}

void TfrmPowerSupplies::InitFrame() {}

void TfrmPowerSupplies::FrameEnter(QObject*) {}

void TfrmPowerSupplies::FrameResize(QObject*) {}
}  // namespace orvane
