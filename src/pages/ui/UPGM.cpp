#include "pages/ui/UPGM.h"

namespace orvane {

TfrmPGM::TfrmPGM(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmPGM")); }

void TfrmPGM::InitFrame() {}

}  // namespace orvane
