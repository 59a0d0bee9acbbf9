#include "status/ui/UEvents.h"

namespace orvane {

TfrmEvents::TfrmEvents(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmEvents")); }

void TfrmEvents::InitFrame() {}

}  // namespace orvane
