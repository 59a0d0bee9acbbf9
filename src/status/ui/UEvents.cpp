#include "status/ui/UEvents.h"

#include "platform/Strings.h"
#include "shell/ui/FrameBuilder.h"

namespace orvane {

TfrmEvents::TfrmEvents(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmEvents"));
  setAccessibleName(str::NavItemEvents);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetEvents", str::BtnGetEvents, TransferRole::EventsDownload);
  QPushButton* cancel = ui::addTransferButton(row, "btnCancelEvents", str::BtnCancelEvents, TransferRole::EventsCancel);
  cancel->setEnabled(false);
  ui::addGroupBox(this, "grbEventsOptions", str::NavItemEvents);
  ui::addGroupBox(this, "grbEvents", str::NavItemEvents);
  ui::frameLayout(this)->addStretch(1);
}

void TfrmEvents::InitFrame() {}

}  // namespace orvane
