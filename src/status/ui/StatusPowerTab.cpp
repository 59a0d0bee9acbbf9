/*
 * Builds four supply boxes in a two-by-two grid. Each box has seven caption and value rows, with
 * the values on framed panels showing "--" at first, and a column of seven lamps: four outputs,
 * battery, mains and tamper. showPowerSupplies() enables or disables each whole box by whether its
 * supply is present and writes the value texts. Only for a present supply does it also set the
 * lamps, the red or green panel colours and the alert captions.
 */
#include "status/ui/StatusPowerTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "platform/strings/StringsStatus.h"
#include "platform/ui/AccessibleWidgets.h"
#include "status/ui/StatusLamps.h"
#include "status/ui/StatusTabParts.h"

namespace orvane {

using namespace statusui;

namespace {
// In the same order as the kValues indexes (0-3 currents, 4 battery, 5 battery current, 6 input
// voltage); used only to build object names.
const char* const kValueNames[] = {"Current1", "Current2", "Current3", "Current4",
                                   "Battery", "BatteryCurrent", "InputVoltage"};
}  // namespace

StatusPowerTab::StatusPowerTab(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tabPowerSuppliesStatus"));
  auto* lay = new QGridLayout(this);
  for (int s = 1; s <= 4; ++s) lay->addWidget(buildSupply(s), (s - 1) / 2, (s - 1) % 2);
}

QGroupBox* StatusPowerTab::buildSupply(int s) {
  Supply& supply = m_supplies[s - 1];
  supply.box = groupBox(QStringLiteral("grbPower%1Status").arg(s));
  auto* inner = named(new QWidget, QStringLiteral("RzPanel%1").arg(s));
  auto* boxLay = new QHBoxLayout(supply.box);
  boxLay->addWidget(inner);
  auto* lay = new QGridLayout(inner);
  for (int row = 0; row < kValues; ++row) {
    const QLatin1String v(kValueNames[row]);
    // E.g. supply 2, row 4 gives lblPower2Battery and pnlPower2Battery.
    supply.captions[row] = named(new QLabel, QStringLiteral("lblPower%1%2").arg(s).arg(v));
    lay->addWidget(supply.captions[row], row, 0);
    supply.values[row] = named(new QLabel(QStringLiteral("--")), QStringLiteral("pnlPower%1%2").arg(s).arg(v));
    supply.values[row]->setFrameShape(QFrame::Panel);
    lay->addWidget(supply.values[row], row, 1);
  }
  const int col = 2;
  int row = 0;
  // The lamp column takes rows 0-3 for the outputs, then rows 4-6 for battery, mains and tamper.
  for (int f = 1; f <= 4; ++f) {
    supply.fuses[f - 1] = named(new TGlyphStatus(QString()), QStringLiteral("gphPower%1Fuse%2").arg(s).arg(f));
    lay->addWidget(supply.fuses[f - 1], row++, col);
  }
  supply.battery = named(new TGlyphStatus(QString()), QStringLiteral("gphPower%1Battery").arg(s));
  supply.mains = named(new TGlyphStatus(QString()), QStringLiteral("gphPower%1_220V").arg(s));
  supply.tamper = named(new TGlyphStatus(QString()), QStringLiteral("gphPower%1Tamper").arg(s));
  for (TGlyphStatus* g : {supply.battery, supply.mains, supply.tamper}) lay->addWidget(g, row++, col);
  return supply.box;
}

void StatusPowerTab::loadCaptions() {
  const QString titles[4] = {str::StatusPower1, str::StatusPower2, str::StatusPower3, str::StatusPower4};
  const QString captions[kValues] = {str::StatusPowerCurrent1, str::StatusPowerCurrent2,   str::StatusPowerCurrent3,
                                     str::StatusPowerCurrent4, str::StatusPowerBattery,
                                     str::StatusPowerBatteryCurrent, str::StatusPowerInputVoltage};
  for (int s = 0; s < 4; ++s) {
    const Supply& supply = m_supplies[s];
    setCaption(supply.box, titles[s]);
    for (int v = 0; v < kValues; ++v) {
      setCaption(supply.captions[v], captions[v]);
      // Each value panel is paired with its row caption, as is the battery value on the operation
      // tab.
      markValueLabel(supply.values[v], captions[v]);
    }
    for (TGlyphStatus* fuse : supply.fuses) setCaption(fuse, str::StatusPowerOutputOk);
    setCaption(supply.battery, str::StatusPowerBatteryOk);
    setCaption(supply.mains, str::StatusPower220Ok);
    setCaption(supply.tamper, str::StatusPowerTamperOk);
  }
}

void StatusPowerTab::setSupplyEnabled(const Supply& supply, bool enabled) {
  supply.box->setEnabled(enabled);
  // findChildren() searches recursively, so every label and lamp inside follows the box; disabled
  // lamps show their disabled image and stop blinking.
  for (QWidget* w : supply.box->findChildren<QWidget*>()) w->setEnabled(enabled);
}

void StatusPowerTab::disableSupplies() {
  for (const Supply& supply : m_supplies) setSupplyEnabled(supply, false);
}

void StatusPowerTab::applyDisplayFont(const QString& family) {
  for (const Supply& supply : m_supplies) {
    for (QLabel* value : supply.values) {
      QFont f = value->font();
      f.setFamily(family);
      value->setFont(f);
    }
  }
}

void StatusPowerTab::showPowerSupplies(const status::SupplyViews& v) {
  for (int k = 0; k < 4; ++k) {
    const status::SupplyView& s = v[k];
    const Supply& supply = m_supplies[k];
    // The enabled state is set before the texts, so an absent supply still gets its texts but
    // shows them greyed out.
    setSupplyEnabled(supply, s.present);
    for (int j = 0; j < 4; ++j) supply.values[j]->setText(s.currents[j]);
    supply.values[kBattery]->setText(s.batteryText);
    // Without a charge text the panel keeps what it showed before.
    if (s.chargeText) supply.values[kBatteryCurrent]->setText(*s.chargeText);
    supply.values[kInputVoltage]->setText(s.inputText);
    // An absent supply keeps its last lamps and colours.
    if (!s.present) continue;
    for (int j = 0; j < 4; ++j) supply.fuses[j]->setLamp(s.outputs[j]);
    supply.battery->setLamp(s.battery);
    supply.mains->setLamp(s.mains);
    supply.tamper->setLamp(s.tamper);
    // Value panels are black; green text is normal, red text marks the alert.
    auto panel = [](QLabel* l, bool red) {
      l->setStyleSheet(red ? QStringLiteral("background: black; color: rgb(255,0,0);")
                           : QStringLiteral("background: black; color: rgb(0,255,0);"));
    };
    panel(supply.values[kBattery], s.batteryRed);
    panel(supply.values[kInputVoltage], s.inputRed);
    // A caption in alert turns bold and red; otherwise it goes back to the default look.
    auto label = [](QLabel* l, bool alert) {
      QFont f = l->font();
      f.setBold(alert);
      l->setFont(f);
      l->setStyleSheet(alert ? QStringLiteral("color: red;") : QString());
    };
    label(supply.captions[kBattery], s.batteryLabelAlert);
    label(supply.captions[kInputVoltage], s.inputLabelAlert);
  }
}

}  // namespace orvane
