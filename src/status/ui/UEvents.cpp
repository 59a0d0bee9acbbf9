#include "status/ui/UEvents.h"

#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

TfrmEvents::TfrmEvents(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmEvents"));
  setAccessibleName(str::NavItemEvents);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetEvents", str::BtnGetEvents, TransferRole::EventsDownload);
  QPushButton* cancel = ui::addTransferButton(row, "btnCancelEvents", str::BtnCancelEvents, TransferRole::EventsCancel);
  cancel->setEnabled(false);
  ui::addDataGroupBox(this, "grbEventsOptions", str::NavItemEvents);
  ui::addDataGroupBox(this, "grbEvents", str::NavItemEvents);
  ui::frameLayout(this)->addStretch(1);
}

// Filled by the event-log page.
void TfrmEvents::InitFrame() {}

PagePlacement TfrmEvents::placement() const {
  return {QStringLiteral("frmEvents"), QStringLiteral("tabEvents"), QStringLiteral("nvbItemEvents"), Right::Events, 5, QString()};
}

}  // namespace orvane
