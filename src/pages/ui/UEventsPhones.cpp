#include "pages/ui/UEventsPhones.h"

#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

TfrmEventsPhones::TfrmEventsPhones(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmEventsPhones"));
  setAccessibleName(str::NavItemEventsPhones);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetEventsPhones", str::BtnGet);
  ui::addTransferButton(row, "btnSendEventsPhones", str::BtnSend);
  ui::addDataGroupBox(this, "grbEventsPhones", str::NavItemEventsPhones);
  ui::addDataGroupBox(this, "grbSMSLanguage", str::NavItemEventsPhones);
  tabEventsPhones = ui::named(new QTabWidget(this), "tabEventsPhones", str::NavItemEventsPhones);
  markCustomerControl(tabEventsPhones);
  ui::frameLayout(this)->addWidget(tabEventsPhones);
  ui::frameLayout(this)->addStretch(1);
}

// Filled by the event-routing page.
void TfrmEventsPhones::InitFrame() {}

QList<QWidget*> TfrmEventsPhones::tallBoxes() const {
  return {findChild<QWidget*>(QStringLiteral("grbEventsPhones"))};
}

PagePlacement TfrmEventsPhones::placement() const {
  return {QStringLiteral("frmEventsPhones"), QStringLiteral("tabEventsPhones"), QStringLiteral("nvbItemEventsPhones"), Right::EventsPhones, 16,
          QStringLiteral("mnuEventsPhones")};
}

}  // namespace orvane
