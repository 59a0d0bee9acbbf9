#include "pages/ui/UCodes.h"

namespace orvane {

TfrmCodes::TfrmCodes(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmCodes")); }

void TfrmCodes::InitFrame() {}

}  // namespace orvane
