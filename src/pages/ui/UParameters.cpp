#include "pages/ui/UParameters.h"

namespace orvane {

TfrmParameters::TfrmParameters(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmParameters")); }

void TfrmParameters::InitFrame() {}

}  // namespace orvane
