#include "pages/ui/UPhones.h"

#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

TfrmPhones::TfrmPhones(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmPhones"));
  setAccessibleName(str::NavItemPhones);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetPhones", str::BtnGet);
  ui::addTransferButton(row, "btnSendPhones", str::BtnSend);
  ui::addDataGroupBox(this, "grbCallbackPhone", str::NavItemPhones);
  ui::addDataGroupBox(this, "grbChannel1Phones", str::NavItemPhones);
  ui::addDataGroupBox(this, "grbChannel2Phones", str::NavItemPhones);
  ui::addDataGroupBox(this, "grbStationAPhones", str::NavItemPhones);
  ui::addDataGroupBox(this, "grbStationBPhones", str::NavItemPhones);
  ui::frameLayout(this)->addStretch(1);
}

// Filled by the phones page.
void TfrmPhones::InitFrame() {}

PagePlacement TfrmPhones::placement() const {
  return {QStringLiteral("frmPhones"), QStringLiteral("tabPhones"), QStringLiteral("nvbItemPhones"), Right::Phones, 8,
          QStringLiteral("mnuPhones")};
}

}  // namespace orvane
