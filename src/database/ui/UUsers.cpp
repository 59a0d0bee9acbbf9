#include "database/ui/UUsers.h"

namespace orvane {

TfrmUsers::TfrmUsers(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmUsers")); }

void TfrmUsers::InitFrame() {}

}  // namespace orvane
