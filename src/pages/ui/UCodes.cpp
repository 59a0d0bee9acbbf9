#include "pages/ui/UCodes.h"

#include "platform/Strings.h"
#include "shell/ui/FrameBuilder.h"

namespace orvane {

TfrmCodes::TfrmCodes(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmCodes"));
  setAccessibleName(str::NavItemCodes);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetCodes", str::BtnGet);
  ui::addTransferButton(row, "btnSendCodes", str::BtnSend);
  ui::addTransferButton(row, "btnDeleteCard", str::BtnDeleteCard);
  ui::addGroupBox(this, "grbCodes", str::NavItemCodes);
  ui::addGroupBox(this, "grbQuickArmDigit", str::NavItemCodes);
  ui::addGroupBox(this, "grbTechnicianCode", str::NavItemCodes);
  ui::frameLayout(this)->addStretch(1);
}

void TfrmCodes::InitFrame() {}

void TfrmCodes::grdCodesBandedViewCODE_LEVELPropertiesChange(QObject*) {}
}  // namespace orvane
