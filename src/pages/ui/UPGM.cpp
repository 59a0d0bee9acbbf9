#include "pages/ui/UPGM.h"

#include "platform/Strings.h"
#include "shell/ui/FrameBuilder.h"

namespace orvane {

TfrmPGM::TfrmPGM(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmPGM"));
  setAccessibleName(str::NavItemPGM);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetPGM", str::BtnGet);
  ui::addTransferButton(row, "btnSendPGM", str::BtnSend);
  ui::addGroupBox(this, "grbPGM", str::NavItemPGM);
  ui::frameLayout(this)->addStretch(1);
}

void TfrmPGM::InitFrame() {}

}  // namespace orvane
