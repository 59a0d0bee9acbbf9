#include "pages/ui/UTalvo.h"

namespace orvane {

TfrmTalvo::TfrmTalvo(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmTalvo")); }

void TfrmTalvo::InitFrame() {}

}  // namespace orvane
