#include "pages/ui/UZones.h"

namespace orvane {

TfrmZones::TfrmZones(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmZones")); }

void TfrmZones::InitFrame() {}

}  // namespace orvane
