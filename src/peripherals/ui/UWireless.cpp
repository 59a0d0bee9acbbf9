#include "peripherals/ui/UWireless.h"

#include "database/DataModule.h"
#include "platform/SqlDatabase.h"
#include "platform/Strings.h"
#include "shell/ui/FrameBuilder.h"

namespace orvane {

TfrmWireless::TfrmWireless(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmWireless"));
  setAccessibleName(str::NavItemWireless);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnDeletePeripherals", str::BtnDeletePeripherals);
  ui::addTransferButton(row, "btnGetWireless", str::BtnGet);
  ui::addTransferButton(row, "btnSendWireless", str::BtnSend);
  ui::addTransferButton(row, "btnRestoreWireless", str::BtnRestoreWireless);
  for (const char* name : {"grbRemotes", "grbWirelessSirens", "grbSmartSockets", "grbPanicButtons",
                           "grbVariousDetectors", "grbWirelessReceiver"})
    ui::addGroupBox(this, name, str::NavItemWireless);
  ui::frameLayout(this)->addStretch(1);
}

void TfrmWireless::InitFrame() { FPeripheralCount = MaxPeripherals(); }

void TfrmWireless::FrameEnter(QObject*) {}

void TfrmWireless::applyPanelModel(int modelRow) {
  if (modelRow >= 0 && modelRow <= 2) FPeripheralCount = MaxPeripherals();
}

bool TfrmWireless::mnuDeselectAllClick(QObject*) {
  if (!DataModule1) return false;
  SqlDatabase& db = DataModule1->ostrale();
  if (!db.isOpen() || DataModule1->currentCustomerId() < 0) return false;
  // The customer's key is bound, never spliced; DELETE is a keyword.
  return db.exec(QStringLiteral("UPDATE WirelessPeripherals1 SET %1 = ? WHERE CUSTOMER_ID = ?")
                     .arg(quoteIdent(QStringLiteral("DELETE"))),
                 {0, DataModule1->currentCustomerId()});
}

}  // namespace orvane
