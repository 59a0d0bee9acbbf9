#include "pages/ui/UEventsPhones.h"

namespace orvane {

TfrmEventsPhones::TfrmEventsPhones(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmEventsPhones")); }

void TfrmEventsPhones::InitFrame() {}

}  // namespace orvane
