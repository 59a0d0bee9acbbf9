#include "database/ui/UCustomers.h"

namespace orvane {

TfrmCustomers::TfrmCustomers(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmCustomers")); }

void TfrmCustomers::InitFrame() {}

}  // namespace orvane
