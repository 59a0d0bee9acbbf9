#include "peripherals/ui/UCardReaders.h"

#include <QGroupBox>
#include <QLayout>
#include "platform/Strings.h"
#include "shell/ui/FrameBuilder.h"

namespace orvane {

TfrmCardReaders::TfrmCardReaders(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmCardReaders"));
  setAccessibleName(str::NavItemCardReaders);
  QWidget* row = ui::buttonRow(this);
  ui::addTransferButton(row, "btnGetCardReaders", str::BtnGet);
  ui::addTransferButton(row, "btnSendCardReaders", str::BtnSend);
  ui::addGroupBox(this, "grbCardReader1", str::NavItemCardReaders);
  ui::addGroupBox(this, "grbCardReader2", str::NavItemCardReaders);
  ui::addGroupBox(this, "grbCardReader3", str::NavItemCardReaders);
  ui::addGroupBox(this, "grbCardReader4", str::NavItemCardReaders);
  for (int i = 0; i < 4; ++i) {
    auto* box = findChild<QGroupBox*>(QStringLiteral("grbCardReader%1").arg(i + 1));
    auto* spin = new QSpinBox(box);
    spin->setObjectName(QStringLiteral("spnCardReader%1Zone").arg(i + 1));
    spin->setAccessibleName(str::ZoneLabel);
    spin->setRange(0, 80);
    box->layout()->addWidget(spin);
    spnCardReaderZone[i] = spin;
  }
  ui::frameLayout(this)->addStretch(1);
}

void TfrmCardReaders::InitFrame() {}

void TfrmCardReaders::applyPanelModel(int modelRow) {
  const int zones = modelRow == 1 ? 64 : modelRow == 2 ? 32 : 80;
  for (QSpinBox* spin : spnCardReaderZone)
    if (spin) spin->setMaximum(zones);
}

}  // namespace orvane
