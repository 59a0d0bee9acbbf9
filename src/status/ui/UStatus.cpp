#include "status/ui/UStatus.h"

namespace orvane {

TfrmStatus::TfrmStatus(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmStatus")); }

void TfrmStatus::InitFrame() {}

}  // namespace orvane
