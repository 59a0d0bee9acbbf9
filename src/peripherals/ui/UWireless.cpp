#include "peripherals/ui/UWireless.h"

namespace orvane {

TfrmWireless::TfrmWireless(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmWireless")); }

void TfrmWireless::InitFrame() {}

}  // namespace orvane
