#include "link/ui/UModem.h"

namespace orvane {

TfrmModem::TfrmModem(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmModem")); }

void TfrmModem::InitFrame() {}

}  // namespace orvane
