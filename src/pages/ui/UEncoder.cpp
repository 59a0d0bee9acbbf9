#include "pages/ui/UEncoder.h"

namespace orvane {

TfrmEncoder::TfrmEncoder(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmEncoder")); }

void TfrmEncoder::InitFrame() {}

}  // namespace orvane
