#include "pages/ui/UCodes.h"

#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

TfrmCodes::TfrmCodes(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmCodes"));
  setAccessibleName(str::NavItemCodes);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetCodes", str::BtnGet);
  ui::addTransferButton(row, "btnSendCodes", str::BtnSend);
  ui::addTransferButton(row, "btnDeleteCard", str::BtnDeleteCard);
  ui::addDataGroupBox(this, "grbCodes", str::NavItemCodes);
  ui::addDataGroupBox(this, "grbQuickArmDigit", str::NavItemCodes);
  ui::addDataGroupBox(this, "grbTechnicianCode", str::NavItemCodes);
  ui::frameLayout(this)->addStretch(1);
}

// Filled by the user-codes page.
void TfrmCodes::InitFrame() {}

// Filled by the user-codes page.
void TfrmCodes::grdCodesBandedViewCODE_LEVELPropertiesChange(QObject*) {}
PagePlacement TfrmCodes::placement() const {
  return {QStringLiteral("frmCodes"), QStringLiteral("tabCodes"), QStringLiteral("nvbItemCodes"), Right::Codes, 11,
          QStringLiteral("mnuCodes")};
}

}  // namespace orvane
