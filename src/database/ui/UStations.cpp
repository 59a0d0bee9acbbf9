#include "database/ui/UStations.h"

#include <QLabel>

#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

TfrmStations::TfrmStations(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmStations"));
  setAccessibleName(str::NavItemStations);
  auto* note = ui::named(new QLabel(str::PageNotReady, this), "lblStationsTop", str::PageNotReady);
  ui::frameLayout(this)->addWidget(note);
  ui::frameLayout(this)->addStretch(1);
}

// Filled by the receiving-centres page.
void TfrmStations::InitFrame() {}

// Nothing on this page edits Station yet, so there is nothing to settle.
void TfrmStations::FrameExit() {}

PagePlacement TfrmStations::placement() const {
  return {QStringLiteral("frmStations"), QStringLiteral("tabStations"), QStringLiteral("nvbItemStations"), Right::Stations, 4, QString()};
}

}  // namespace orvane
