#include "pages/ui/UTimes.h"

namespace orvane {

TfrmTimes::TfrmTimes(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmTimes")); }

void TfrmTimes::InitFrame() {}

}  // namespace orvane
