#include "pages/ui/UPhones.h"

#include "platform/Strings.h"
#include "shell/ui/FrameBuilder.h"

namespace orvane {

TfrmPhones::TfrmPhones(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmPhones"));
  setAccessibleName(str::NavItemPhones);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetPhones", str::BtnGet);
  ui::addTransferButton(row, "btnSendPhones", str::BtnSend);
  ui::addGroupBox(this, "grbCallbackPhone", str::NavItemPhones);
  ui::addGroupBox(this, "grbChannel1Phones", str::NavItemPhones);
  ui::addGroupBox(this, "grbChannel2Phones", str::NavItemPhones);
  ui::addGroupBox(this, "grbStationAPhones", str::NavItemPhones);
  ui::addGroupBox(this, "grbStationBPhones", str::NavItemPhones);
  ui::frameLayout(this)->addStretch(1);
}

void TfrmPhones::InitFrame() {}

}  // namespace orvane
