#include "pages/ui/UPhones.h"

namespace orvane {

TfrmPhones::TfrmPhones(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmPhones")); }

void TfrmPhones::InitFrame() {}

}  // namespace orvane
