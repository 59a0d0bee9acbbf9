#include "peripherals/ui/UDownload.h"

namespace orvane {

TfrmDownload::TfrmDownload(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmDownload")); }

void TfrmDownload::InitFrame() {}

}  // namespace orvane
