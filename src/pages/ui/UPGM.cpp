#include "pages/ui/UPGM.h"

#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

TfrmPGM::TfrmPGM(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmPGM"));
  setAccessibleName(str::NavItemPGM);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetPGM", str::BtnGet);
  ui::addTransferButton(row, "btnSendPGM", str::BtnSend);
  ui::addDataGroupBox(this, "grbPGM", str::NavItemPGM);
  ui::frameLayout(this)->addStretch(1);
}

// Filled by the PGM page.
void TfrmPGM::InitFrame() {}

PagePlacement TfrmPGM::placement() const {
  return {QStringLiteral("frmPGM"), QStringLiteral("tabPGM"), QStringLiteral("nvbItemPGM"), Right::PGM, 12,
          QStringLiteral("mnuPGM")};
}

}  // namespace orvane
