#include "pages/ui/UEventsPhones.h"

#include "platform/Strings.h"
#include "shell/ui/FrameBuilder.h"

namespace orvane {

TfrmEventsPhones::TfrmEventsPhones(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmEventsPhones"));
  setAccessibleName(str::NavItemEventsPhones);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetEventsPhones", str::BtnGet);
  ui::addTransferButton(row, "btnSendEventsPhones", str::BtnSend);
  ui::addGroupBox(this, "grbEventsPhones", str::NavItemEventsPhones);
  ui::addGroupBox(this, "grbSMSLanguage", str::NavItemEventsPhones);
  tabEventsPhones = ui::named(new QTabWidget(this), "tabEventsPhones", str::NavItemEventsPhones);
  ui::frameLayout(this)->addWidget(tabEventsPhones);
  ui::frameLayout(this)->addStretch(1);
}

void TfrmEventsPhones::InitFrame() {}

}  // namespace orvane
