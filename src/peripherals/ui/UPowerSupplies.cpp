#include "peripherals/ui/UPowerSupplies.h"

namespace orvane {

TfrmPowerSupplies::TfrmPowerSupplies(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmPowerSupplies")); }

void TfrmPowerSupplies::InitFrame() {}

}  // namespace orvane
