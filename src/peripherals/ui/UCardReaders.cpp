#include "peripherals/ui/UCardReaders.h"

namespace orvane {

TfrmCardReaders::TfrmCardReaders(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmCardReaders")); }

void TfrmCardReaders::InitFrame() {}

}  // namespace orvane
