#include "peripherals/ui/UGPRS.h"

#include <QRadioButton>

#include "platform/NumericText.h"
#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

TfrmGPRS::TfrmGPRS(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmGPRS"));
  setAccessibleName(str::NavItemGPRS);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetGPRS", str::BtnGet);
  ui::addTransferButton(row, "btnSendGPRS", str::BtnSend);
  auto* sms = ui::named(new QPushButton(str::BtnGPRSbySMS, row), "btnGPRSbySMS", str::BtnGPRSbySMS);
  markCustomerControl(sms);
  row->layout()->addWidget(sms);
  for (const char* name : {"grbStation1Parameters", "grbStation2Parameters", "grbStationsCodes",
                           "grbStation1MainIPProtocol", "grbStation1SecondaryIPProtocol", "grbStation2MainIPProtocol",
                           "grbStation2SecondaryIPProtocol", "grbCallbackIP1", "grbCallbackIP2"})
    ui::addDataGroupBox(this, name, str::NavItemGPRS);
  for (int i = 1; i <= 6; ++i) {
    QGroupBox* box = ui::addDataGroupBox(this, "grbPhone", str::NavItemGPRS);
    box->setObjectName(QStringLiteral("grbPhone%1").arg(i));
    auto* confirm = new QRadioButton(str::PhoneConfirmLabel, this);
    confirm->setObjectName(QStringLiteral("rdbPhoneConfirm%1").arg(i));
    confirm->setAccessibleName(str::PhoneConfirmLabel);
    confirm->setAutoExclusive(false);
    markCustomerControl(confirm);
    ui::frameLayout(this)->addWidget(confirm);
  }
  ui::addDataGroupBox(this, "grbActivateByAnyPhone", str::NavItemGPRS);
  ui::frameLayout(this)->addStretch(1);
}

// Filled by the communicator page.
void TfrmGPRS::InitFrame() {}

void TfrmGPRS::tabShow() { ui::relayout(this); }

bool TfrmGPRS::IsNumericText(const QString& text, bool allowHex) { return orvane::IsNumericText(text, allowHex); }

PagePlacement TfrmGPRS::placement() const {
  return {QStringLiteral("frmGPRS"), QStringLiteral("tabGPRS"), QStringLiteral("nvbItemGPRS"), Right::GPRS, 15,
          QStringLiteral("mnuGPRS")};
}

}  // namespace orvane
