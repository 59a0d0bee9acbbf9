/*
 * Builds the operation tab: partitions 1-4 in two rows of two, then siren and battery, then
 * mains/fuse and the peripheral list. Each partition has three arming buttons, whose clicks emit
 * armClicked with the partition number and the ArmAction as int, plus an arm-state lamp and an
 * alarm lamp. loadCaptions() sets texts and hints and creates the eight peripheral rows, so it
 * must run before showStatus() can fill their counts. showStatus() copies a StatusView's lamps and
 * counts, and showBattery() sets the value, the bar and the low-battery look.
 */
#include "status/ui/StatusOperationTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/strings/StringsStatus.h"
#include "platform/ui/AccessibleWidgets.h"
#include "status/StatusDecode.h"
#include "status/ui/StatusLamps.h"
#include "status/ui/StatusTabParts.h"

namespace orvane {

using namespace statusui;

namespace {
// What the battery shows until the panel reports it, in the operator's notation.
constexpr int kFormBatteryMillivolts = 13800;
}  // namespace

StatusOperationTab::StatusOperationTab(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tabPanelOperation"));
  auto* lay = new QGridLayout(this);
  // Partition p goes to row (p - 1) / 2, column (p - 1) % 2: 1 at (0,0), 2 at (0,1), 3 at (1,0), 4
  // at (1,1).
  for (int p = 1; p <= 4; ++p) lay->addWidget(buildPartition(p), (p - 1) / 2, (p - 1) % 2);
  lay->addWidget(buildSiren(), 2, 0);
  lay->addWidget(buildBattery(), 2, 1);
  lay->addWidget(buildPower(), 3, 0);
  lay->addWidget(buildPeripherals(), 3, 1);
}

QGroupBox* StatusOperationTab::buildPartition(int p) {
  // p is 1-based; the array is indexed from 0.
  Partition& part = m_partitions[p - 1];
  part.box = groupBox(QStringLiteral("grbPartition%1").arg(p));
  auto* lay = new QGridLayout(innerPanel(part.box, QStringLiteral("pnlPartition%1").arg(p)));
  // Glyphs in place of icons: full arm, stay arm, disarm.
  const struct {
    QPushButton** button;
    const char* name;
    QString glyph;
    status::ArmAction action;
  } buttons[] = {{&part.fullArm, "btnFullArm%1", QStringLiteral("\u25A0"), status::ArmAction::Full},
                 {&part.stayArm, "btnStayArm%1", QStringLiteral("\u25A3"), status::ArmAction::Stay},
                 {&part.disarm, "btnDisarm%1", QStringLiteral("\u25A1"), status::ArmAction::Disarm}};
  for (int i = 0; i < 3; ++i) {
    QPushButton* b = transferButton(QString::fromLatin1(buttons[i].name).arg(p));
    b->setText(buttons[i].glyph);
    lay->addWidget(b, 0, i);
    *buttons[i].button = b;
    // The action is captured as int because the signal carries an int; p is captured by value, so
    // each button reports its own partition.
    connect(b, &QPushButton::clicked, this, [this, p, a = int(buttons[i].action)] { Q_EMIT armClicked(p, a); });
  }
  // The arm lamp starts without a caption; loadCaptions() gives it one.
  part.armStatus = named(new TGlyphStatus(QString()), QStringLiteral("gphArmStatus%1").arg(p));
  part.alarmStatus = alarmLamp(QStringLiteral("gphAlarmStatus%1").arg(p), 2);
  lay->addWidget(part.armStatus, 1, 0, 1, 2);
  lay->addWidget(part.alarmStatus, 1, 2);
  return part.box;
}

QGroupBox* StatusOperationTab::buildSiren() {
  grbSiren = groupBox(QStringLiteral("grbSiren"));
  auto* lay = new QVBoxLayout(innerPanel(grbSiren, QStringLiteral("pnlSiren")));
  gphSirenTrouble = alarmLamp(QStringLiteral("gphSirenTrouble"), 0);
  lay->addWidget(gphSirenTrouble);
  gphSirenAudible = named(new TGlyphStatus(QString()), QStringLiteral("gphSirenAudible"));
  // Both indexes start at 4; setLamp() never changes the disabled index, so a disabled siren lamp
  // always shows 4.
  gphSirenAudible->setImageIndex(4);
  gphSirenAudible->setDisabledImageIndex(4);
  lay->addWidget(gphSirenAudible);
  return grbSiren;
}

QGroupBox* StatusOperationTab::buildBattery() {
  grbBatteryStatus = groupBox(QStringLiteral("grbBatteryStatus"));
  auto* lay = new QHBoxLayout(innerPanel(grbBatteryStatus, QStringLiteral("pnlBatteryStatus")));
  prgBatteryBar = named(new QProgressBar, QStringLiteral("prgBatteryBar"));
  prgBatteryBar->setOrientation(Qt::Vertical);
  // The bar starts full and keeps that value until showBattery() sets one.
  prgBatteryBar->setRange(0, status::kBatteryFullMillivolts);
  prgBatteryBar->setValue(status::kBatteryFullMillivolts);
  prgBatteryBar->setTextVisible(false);
  prgBatteryBar->setFixedWidth(18);
  prgBatteryBar->setMinimumHeight(48);
  lay->addWidget(prgBatteryBar);
  auto* values = new QVBoxLayout;
  lblVoltage = named(new TBlinkLabel, QStringLiteral("lblVoltage"));
  lblBatteryValue = named(new TBlinkLabel, QStringLiteral("lblBatteryValue"));
  values->addWidget(lblVoltage);
  values->addWidget(lblBatteryValue);
  lay->addLayout(values);
  return grbBatteryStatus;
}

QGroupBox* StatusOperationTab::buildPower() {
  grbPowerFuses = groupBox(QStringLiteral("grbPowerFuses"));
  auto* lay = new QVBoxLayout(innerPanel(grbPowerFuses, QStringLiteral("pnlPowerFuses")));
  gphMainPowerStatus = named(new TGlyphStatus(QString()), QStringLiteral("gphMainPowerStatus"));
  gphFuseStatus = alarmLamp(QStringLiteral("gphFuseStatus"), 2);
  lay->addWidget(gphMainPowerStatus);
  lay->addWidget(gphFuseStatus);
  return grbPowerFuses;
}

QGroupBox* StatusOperationTab::buildPeripherals() {
  grbBoxPeripherals = groupBox(QStringLiteral("grbBoxPeripherals"));
  auto* lay = new QVBoxLayout(grbBoxPeripherals);
  lstPeripherals = named(new QTreeWidget, QStringLiteral("lstPeripherals"));
  lstPeripherals->setColumnCount(2);
  lstPeripherals->setRootIsDecorated(false);
  // The kinds are read whole; the quantities take the rest of the width.
  lstPeripherals->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  lay->addWidget(lstPeripherals);
  return grbBoxPeripherals;
}

void StatusOperationTab::loadCaptions() {
  const QString partitions[4] = {str::StatusPartition1, str::StatusPartition2, str::StatusPartition3,
                                 str::StatusPartition4};
  for (int p = 0; p < 4; ++p) {
    const Partition& part = m_partitions[p];
    setCaption(part.box, partitions[p]);
    // The arm lamp starts as disarmed; setLamp() replaces the caption whenever the lamp brings a
    // non-empty one.
    setCaption(part.armStatus, str::StatusDisarmed);
    setCaption(part.alarmStatus, str::StatusAlarm);
    // Icon buttons: the hint is their name, with the partition, since the
    // four partitions' buttons share their hints.
    const std::pair<QPushButton*, QString> hints[] = {
        {part.fullArm, str::StatusFullArmHint}, {part.stayArm, str::StatusStayArmHint}, {part.disarm, str::StatusDisarmHint}};
    for (const auto& [b, hint] : hints) {
      b->setToolTip(hint);
      b->setAccessibleName(str::StatusArmButtonName.arg(hint).arg(p + 1));
    }
  }
  // The battery value starts as the text of kFormBatteryMillivolts and keeps it until
  // showBattery() writes the panel's reading.
  const std::pair<QWidget*, QString> captions[] = {
      {grbBatteryStatus, str::StatusBattery},      {grbPowerFuses, str::StatusPowerFuses},
      {grbSiren, str::StatusSiren},                {grbBoxPeripherals, str::StatusPeripherals},
      {lblVoltage, str::StatusVoltage},            {lblBatteryValue, status::voltsText(kFormBatteryMillivolts)},
      {gphMainPowerStatus, str::StatusMainPower},  {gphFuseStatus, str::StatusFuse},
      {gphSirenTrouble, str::StatusSirenTrouble},  {gphSirenAudible, str::StatusSirenAudible},
  };
  for (const auto& [w, text] : captions) setCaption(w, text);
  // Read with its caption, as a supply's battery on the power-supply tab:
  // the "Τάση" beside it alone does not say whose voltage it is.
  markValueLabel(lblBatteryValue, str::StatusPowerBattery);
  prgBatteryBar->setAccessibleName(str::StatusBattery);

  lstPeripherals->setHeaderLabels({str::StatusPeripheralType, str::StatusPeripheralQuantity});
  lstPeripherals->setAccessibleName(str::StatusPeripherals);
  // Clearing first means a repeated call rebuilds the eight rows rather than adding eight more;
  // their counts stay empty until the next showStatus().
  lstPeripherals->clear();
  for (const QString& row : {str::StatusKeypads, str::StatusZoneExpansion, str::StatusPgmExpansion,
                             str::StatusTcpIpPeripheral, str::StatusGprsPeripheral, str::StatusRfidPeripheral,
                             str::StatusWirelessReceiver, str::StatusPowerSupplies}) {
    // The quantity column starts empty.
    auto* item = new QTreeWidgetItem(QStringList{row, QString()});
    // Peripheral rows in blue, counts in bold.
    item->setForeground(0, QColor(0, 0, 255));
    item->setForeground(1, QColor(0, 0, 255));
    QFont f = item->font(1);
    f.setBold(true);
    item->setFont(1, f);
    lstPeripherals->addTopLevelItem(item);
  }
}

void StatusOperationTab::showStatus(const status::StatusView& v) {
  for (int p = 0; p < 4; ++p) {
    // Partitions are indexed 0-3 here, while the boxes are numbered 1-4.
    m_partitions[p].alarmStatus->setLamp(v.partitions[p].alarm);
    m_partitions[p].armStatus->setLamp(v.partitions[p].armState);
  }
  const std::pair<TGlyphStatus*, const status::Lamp*> troubles[] = {{gphMainPowerStatus, &v.mainPower},
                                                                    {gphFuseStatus, &v.fuse},
                                                                    {gphSirenTrouble, &v.sirenTrouble},
                                                                    {gphSirenAudible, &v.sirenAudible}};
  for (const auto& [glyph, lamp] : troubles) glyph->setLamp(*lamp);
  // Row k shows peripherals[k], in the order the rows were added; an empty value leaves the cell
  // blank. Before loadCaptions() there are no rows, and the loop does nothing.
  for (int row = 0; row < 8 && row < lstPeripherals->topLevelItemCount(); ++row)
    lstPeripherals->topLevelItem(row)->setText(1, v.peripherals[row] ? QString::number(*v.peripherals[row]) : QString());
}

void StatusOperationTab::showBattery(const QString& text, int bar, bool low) {
  lblBatteryValue->setText(text);
  prgBatteryBar->setValue(bar);
  // Both battery labels turn bold and blink together while the battery is low; false turns both
  // back to normal and stops their blinking.
  for (TBlinkLabel* l : {lblBatteryValue, lblVoltage}) {
    l->setBold(low);
    l->setBlinking(low);
  }
}

}  // namespace orvane
