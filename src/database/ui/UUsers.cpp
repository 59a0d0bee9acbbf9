#include "database/ui/UUsers.h"

#include <QLabel>

#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

TfrmUsers::TfrmUsers(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmUsers"));
  setAccessibleName(str::NavItemUsers);
  auto* note = ui::named(new QLabel(str::PageNotReady, this), "lblUsersTop", str::PageNotReady);
  ui::frameLayout(this)->addWidget(note);
  ui::frameLayout(this)->addStretch(1);
}

// Filled by the operators page.
void TfrmUsers::InitFrame() {}

// Nothing on this page edits Access yet, so there is nothing to settle.
void TfrmUsers::FrameExit() {}

PagePlacement TfrmUsers::placement() const {
  return {QStringLiteral("frmUsers"), QStringLiteral("tabUsers"), QStringLiteral("nvbItemUsers"), Right::Users, 10, QString()};
}

}  // namespace orvane
