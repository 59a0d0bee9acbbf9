#include "peripherals/ui/UGPRS.h"

namespace orvane {

TfrmGPRS::TfrmGPRS(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmGPRS")); }

void TfrmGPRS::InitFrame() {}

}  // namespace orvane
