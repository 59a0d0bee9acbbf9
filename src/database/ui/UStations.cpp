#include "database/ui/UStations.h"

namespace orvane {

TfrmStations::TfrmStations(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmStations")); }

void TfrmStations::InitFrame() {}

}  // namespace orvane
