#include "status/ui/UStatus.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "link/Link.h"
#include "link/PanelSession.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/Strings.h"
#include "platform/ui/AccessibleWidgets.h"
#include "platform/ui/FrameBuilder.h"
#include "status/StatusPoll.h"
#include "status/StatusTimer.h"

namespace orvane {

namespace {

// The grids of 16 zones each (zones 1-16 .. 65-80) of the three zone views;
// the panel model hides the grids beyond its zone count.
const char* const kZoneGrids[5] = {"RzGridPanel3", "RzGridPanel4", "RzGridPanel8", "RzGridPanel2", "RzGridPanel6"};
const char* const kTamperGrids[5] = {"RzGridPanel9", "RzGridPanel10", "RzGridPanel7", "RzGridPanel1", "RzGridPanel5"};
const char* const kBypassGrids[5] = {"RzGridPanel11", "RzGridPanel15", "RzGridPanel14", "RzGridPanel13", "RzGridPanel12"};

template <typename T>
T* named(T* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

// A button that every panel transfer locks.
QPushButton* transferButton(const QString& name) {
  auto* b = named(new QPushButton, name);
  markTransferControl(b);
  return b;
}

// A trouble or alarm lamp: the red lamp while active, off (its disabled
// image) until a poll reports otherwise.
TGlyphStatus* alarmLamp(const QString& name, int disabledImage) {
  auto* lamp = named(new TGlyphStatus(QString()), name);
  lamp->setImageIndex(1);
  lamp->setDisabledImageIndex(disabledImage);
  lamp->setEnabled(false);
  return lamp;
}

QGroupBox* groupBox(const QString& name, QWidget* parent = nullptr) { return named(new QGroupBox(parent), name); }

// A group box holding one inner panel, centred across the box's width.
QWidget* innerPanel(QGroupBox* box, const QString& panelName) {
  auto* panel = named(new QWidget, panelName);
  auto* lay = new QHBoxLayout(box);
  lay->addWidget(panel, 0, Qt::AlignHCenter);
  return panel;
}

// A label is named by the text it shows, whatever that becomes (a value
// the panel reports replaces the form's text); the other controls by their
// caption.
void setCaption(QWidget* w, const QString& text) {
  if (!w) return;
  if (auto* glyph = qobject_cast<TGlyphStatus*>(w)) glyph->setCaption(text);
  else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
  else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(text);
    return;
  }
  w->setAccessibleName(captionName(text));
}

}  // namespace

TfrmStatus::~TfrmStatus() = default;

TfrmStatus::TfrmStatus(QWidget* parent) : PageFrame(parent), m_controller(new status::StatusController(this)) {
  setObjectName(QStringLiteral("frmStatus"));
  m_controller->zoneMap = [this] { return zoneMap ? zoneMap() : QByteArray(); };
  m_controller->peripheralsShown = [this] {
    return peripheralsShown ? peripheralsShown()
                            : !directory() || directory()->navigationGroupShown(QStringLiteral("nvbGroupPeripherals"));
  };
  m_controller->wirelessPageShown = [this] { return directory() && directory()->pageShown(QStringLiteral("frmWireless")); };
  buildForm();
  listen();
}

void TfrmStatus::listen() {
  using status::StatusController;
  StatusController* c = m_controller;
  connect(c, &StatusController::statusChanged, this, &TfrmStatus::viewStatus);
  connect(c, &StatusController::batteryChanged, this, &TfrmStatus::viewBattery);
  connect(c, &StatusController::tabsChanged, this, &TfrmStatus::viewTabs);
  connect(c, &StatusController::zoneCountChanged, this, &TfrmStatus::viewZoneCount);
  connect(c, &StatusController::wirelessChanged, this, &TfrmStatus::viewWireless);
  connect(c, &StatusController::powerSuppliesChanged, this, &TfrmStatus::viewPowerSupplies);
  connect(c, &StatusController::bypassSent, this, &TfrmStatus::clearBypassBoxes);
  connect(c, &StatusController::wirelessReceiverReported, this, &TfrmStatus::wirelessReceiverReported);
  connect(c, &StatusController::clockTextChanged, this, [this](const QString& text) {
    if (auto* l = child<QLabel>(QStringLiteral("lblDateTime"))) l->setText(text);
  });
  connect(c, &StatusController::headerChanged, this, [this](const QString& text) { setCaption(lblStatusTop, text); });
  connect(c, &StatusController::disconnectMessage, this,
          [](const QString& text) { messageBox(text, str::StatusDisconnectCaption, mb::Warning); });
  connect(c, &StatusController::zonesWanted, this, [this] {
    showZonesTab();
    Q_EMIT showRequested();
  });
}

void TfrmStatus::buildForm() {
  auto* root = new QVBoxLayout(this);

  // Header.
  auto* header = named(new QFrame, QStringLiteral("rkVistaPanel1"));
  auto* headerLay = new QHBoxLayout(header);
  lblStatusTop = named(new QLabel, QStringLiteral("lblStatusTop"));
  QFont bold = lblStatusTop->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  lblStatusTop->setFont(bold);
  headerLay->addWidget(lblStatusTop);
  root->addWidget(header);

  pagStatus = named(new QTabWidget, QStringLiteral("pagStatus"));
  root->addWidget(pagStatus, 1);

  // Panel operation: partitions, siren, battery, power, peripherals.
  auto* tabOp = named(new QWidget, QStringLiteral("tabPanelOperation"));
  auto* opLay = new QGridLayout(tabOp);
  for (int p = 1; p <= 4; ++p) {
    auto* box = groupBox(QStringLiteral("grbPartition%1").arg(p));
    auto* panel = innerPanel(box, QStringLiteral("pnlPartition%1").arg(p));
    auto* lay = new QGridLayout(panel);
    const QString glyphs[3] = {QStringLiteral("\u25A0"), QStringLiteral("\u25A3"), QStringLiteral("\u25A1")};
    const QString names[3] = {QStringLiteral("btnFullArm%1"), QStringLiteral("btnStayArm%1"), QStringLiteral("btnDisarm%1")};
    for (int i = 0; i < 3; ++i) {
      QPushButton* b = transferButton(names[i].arg(p));
      b->setText(glyphs[i]);
      lay->addWidget(b, 0, i);
    }
    lay->addWidget(named(new TGlyphStatus(QString()), QStringLiteral("gphArmStatus%1").arg(p)), 1, 0, 1, 2);
    lay->addWidget(alarmLamp(QStringLiteral("gphAlarmStatus%1").arg(p), 2), 1, 2);
    opLay->addWidget(box, (p - 1) / 2, (p - 1) % 2);
  }
  {
    auto* siren = groupBox(QStringLiteral("grbSiren"));
    auto* lay = new QVBoxLayout(innerPanel(siren, QStringLiteral("pnlSiren")));
    lay->addWidget(alarmLamp(QStringLiteral("gphSirenTrouble"), 0));
    auto* audible = named(new TGlyphStatus(QString()), QStringLiteral("gphSirenAudible"));
    audible->setImageIndex(4);
    audible->setDisabledImageIndex(4);
    lay->addWidget(audible);
    opLay->addWidget(siren, 2, 0);
    auto* battery = groupBox(QStringLiteral("grbBatteryStatus"));
    auto* blay = new QHBoxLayout(innerPanel(battery, QStringLiteral("pnlBatteryStatus")));
    prgBatteryBar = named(new QProgressBar, QStringLiteral("prgBatteryBar"));
    prgBatteryBar->setOrientation(Qt::Vertical);
    prgBatteryBar->setRange(0, status::kBatteryFullMillivolts);
    prgBatteryBar->setValue(status::kBatteryFullMillivolts);
    prgBatteryBar->setTextVisible(false);
    prgBatteryBar->setFixedWidth(18);
    prgBatteryBar->setMinimumHeight(48);
    blay->addWidget(prgBatteryBar);
    auto* values = new QVBoxLayout;
    values->addWidget(named(new TBlinkLabel, QStringLiteral("lblVoltage")));
    values->addWidget(named(new TBlinkLabel, QStringLiteral("lblBatteryValue")));
    blay->addLayout(values);
    opLay->addWidget(battery, 2, 1);
    auto* power = groupBox(QStringLiteral("grbPowerFuses"));
    auto* play = new QVBoxLayout(innerPanel(power, QStringLiteral("pnlPowerFuses")));
    play->addWidget(named(new TGlyphStatus(QString()), QStringLiteral("gphMainPowerStatus")));
    play->addWidget(alarmLamp(QStringLiteral("gphFuseStatus"), 2));
    opLay->addWidget(power, 3, 0);
    auto* peripherals = groupBox(QStringLiteral("grbBoxPeripherals"));
    auto* perLay = new QVBoxLayout(peripherals);
    lstPeripherals = named(new QTreeWidget, QStringLiteral("lstPeripherals"));
    lstPeripherals->setColumnCount(2);
    lstPeripherals->setRootIsDecorated(false);
    perLay->addWidget(lstPeripherals);
    opLay->addWidget(peripherals, 3, 1);
  }
  pagStatus->addTab(tabOp, QString());

  // Zones and tampers: five grids of 16 each.
  auto* tabZones = named(new QWidget, QStringLiteral("tabZones"));
  auto* zonesLay = new QVBoxLayout(tabZones);
  auto glyphGrids = [](QGroupBox* box, const char* const names[5], const QString& prefix, const QString& accessible) {
    auto* lay = new QVBoxLayout(box);
    for (int g = 0; g < 5; ++g) {
      auto* grid = named(new QWidget, QString::fromLatin1(names[g]));
      auto* gl = new QHBoxLayout(grid);
      gl->setContentsMargins(0, 0, 0, 0);
      gl->setSpacing(2);
      for (int i = 1; i <= 16; ++i) {
        const int n = g * 16 + i;
        auto* glyph = named(new TGlyphStatus(QString::number(n)), prefix + QString::number(n));
        glyph->setAccessibleName(accessible + QLatin1Char(' ') + QString::number(n));
        gl->addWidget(glyph);
      }
      lay->addWidget(grid);
    }
  };
  auto* zonesBox = groupBox(QStringLiteral("grbPanelZones"));
  glyphGrids(zonesBox, kZoneGrids, QStringLiteral("gphZone"), str::StatusPanelZones);
  auto* tampersBox = groupBox(QStringLiteral("grbPanelTampers"));
  glyphGrids(tampersBox, kTamperGrids, QStringLiteral("gphTamper"), str::StatusPanelTampers);
  zonesLay->addWidget(zonesBox);
  zonesLay->addWidget(tampersBox);
  zonesLay->addStretch();
  pagStatus->addTab(tabZones, QString());

  // Zone bypass: per zone a bypass-on and a bypass-off box.
  auto* tabBypass = named(new QWidget, QStringLiteral("tabBypassZones"));
  auto* bypassLay = new QVBoxLayout(tabBypass);
  auto* bypassBox = groupBox(QStringLiteral("grbPanelBypassZones"));
  auto* bbLay = new QHBoxLayout(bypassBox);
  for (int g = 0; g < 5; ++g) {
    auto* grid = named(new QWidget, QString::fromLatin1(kBypassGrids[g]));
    auto* gl = new QGridLayout(grid);
    gl->setVerticalSpacing(0);
    for (int i = 1; i <= 16; ++i) {
      const int n = g * 16 + i;
      gl->addWidget(new QLabel(QString::number(n)), i - 1, 0);
      auto* on = named(new QCheckBox, QStringLiteral("chkBypassOn%1").arg(n));
      on->setAccessibleName(str::StatusRedDescription + QLatin1Char(' ') + QString::number(n));
      auto* off = named(new QCheckBox, QStringLiteral("chkBypassOff%1").arg(n));
      off->setAccessibleName(str::StatusGreenDescription + QLatin1Char(' ') + QString::number(n));
      gl->addWidget(on, i - 1, 1);
      gl->addWidget(off, i - 1, 2);
    }
    bbLay->addWidget(grid);
  }
  bypassLay->addWidget(bypassBox);
  auto* legend = new QHBoxLayout;
  for (const char* n : {"lblGreen", "lblGreenDescription", "lblRed", "lblRedDescription"})
    legend->addWidget(named(new QLabel, QString::fromLatin1(n)));
  legend->addStretch();
  legend->addWidget(transferButton(QStringLiteral("btnSendBypass")));
  bypassLay->addLayout(legend);
  bypassLay->addStretch();
  pagStatus->addTab(tabBypass, QString());

  // PGM outputs: main board 1-2, expansions 3-10, PGM expansion 11-18.
  auto* tabPgm = named(new QWidget, QStringLiteral("tabPGMs"));
  auto* pgmLay = new QGridLayout(tabPgm);
  auto pgmBox = [&](const QString& box, const QString& panel, int first, int last, int row, int col) {
    auto* g = groupBox(box);
    auto* lay = new QHBoxLayout(innerPanel(g, panel));
    for (int n = first; n <= last; ++n) {
      auto* glyph = named(new TGlyphStatus(QStringLiteral("PGM %1").arg(n)), QStringLiteral("gphPGM%1").arg(n));
      glyph->setImageIndex(2);
      glyph->setDisabledImageIndex(60);
      lay->addWidget(glyph);
    }
    pgmLay->addWidget(g, row, col);
  };
  pgmBox(QStringLiteral("grbPGMPanel"), QStringLiteral("pnlPGMPanel"), 1, 2, 0, 0);
  for (int e = 1; e <= 4; ++e)
    pgmBox(QStringLiteral("grbPGMExpansion%1").arg(e), QStringLiteral("pnlPGMExpansion%1").arg(e), 1 + 2 * e,
           2 + 2 * e, e / 2, e % 2);
  pgmBox(QStringLiteral("grbPGMExpansion"), QStringLiteral("pnlPGMExpansion"), 11, 18, 3, 0);
  pgmLay->setRowStretch(4, 1);
  pagStatus->addTab(tabPgm, QString());

  // Wireless peripherals 1-48 (controls numbered from 0).
  auto* tabWiPer = named(new QWidget, QStringLiteral("tabWiPer"));
  auto* wiLay = new QVBoxLayout(tabWiPer);
  auto* wiBox = groupBox(QStringLiteral("RzGroupBox1"));
  auto* wiGrid = new QGridLayout(wiBox);
  for (int i = 0; i < 48; ++i) {
    auto* glyph = named(new TGlyphStatus(QString::number(i + 1)), QStringLiteral("gphWiPer%1").arg(i));
    glyph->setAccessibleName(str::StatusWirelessGroup + QLatin1Char(' ') + QString::number(i + 1));
    wiGrid->addWidget(glyph, i / 12, i % 12);
  }
  wiBox->setTitle(str::StatusWirelessGroup);
  wiBox->setAccessibleName(str::StatusWirelessGroup);
  wiLay->addWidget(wiBox);
  wiLay->addStretch();
  pagStatus->addTab(tabWiPer, str::StatusTabWireless);

  // Bus power supplies 1-4.
  auto* tabPs = named(new QWidget, QStringLiteral("tabPowerSuppliesStatus"));
  auto* psLay = new QGridLayout(tabPs);
  static const char* const kValues[] = {"Current1", "Current2", "Current3", "Current4",
                                        "Battery", "BatteryCurrent", "InputVoltage"};
  for (int s = 1; s <= 4; ++s) {
    auto* box = groupBox(QStringLiteral("grbPower%1Status").arg(s));
    auto* inner = named(new QWidget, QStringLiteral("RzPanel%1").arg(s));
    auto* boxLay = new QHBoxLayout(box);
    boxLay->addWidget(inner);
    auto* lay = new QGridLayout(inner);
    int row = 0;
    for (const char* v : kValues) {
      lay->addWidget(named(new QLabel, QStringLiteral("lblPower%1%2").arg(s).arg(QLatin1String(v))), row, 0);
      auto* value = named(new QLabel(QStringLiteral("--")), QStringLiteral("pnlPower%1%2").arg(s).arg(QLatin1String(v)));
      value->setFrameShape(QFrame::Panel);
      lay->addWidget(value, row++, 1);
    }
    int col = 2;
    row = 0;
    for (int f = 1; f <= 4; ++f)
      lay->addWidget(named(new TGlyphStatus(QString()), QStringLiteral("gphPower%1Fuse%2").arg(s).arg(f)), row++, col);
    lay->addWidget(named(new TGlyphStatus(QString()), QStringLiteral("gphPower%1Battery").arg(s)), row++, col);
    lay->addWidget(named(new TGlyphStatus(QString()), QStringLiteral("gphPower%1_220V").arg(s)), row++, col);
    lay->addWidget(named(new TGlyphStatus(QString()), QStringLiteral("gphPower%1Tamper").arg(s)), row++, col);
    psLay->addWidget(box, (s - 1) / 2, (s - 1) % 2);
  }
  pagStatus->addTab(tabPs, QString());
  pagStatus->setCurrentWidget(tabZones);

  // Bottom bar.
  auto* bottom = named(new QFrame, QStringLiteral("pnlPanelsStatusBottom"));
  auto* bottomLay = new QHBoxLayout(bottom);
  bottomLay->addWidget(named(new QLabel, QStringLiteral("lblDateTimeCaption")));
  auto* dateTime = named(new QLabel(str::StatusDateTimeEmpty), QStringLiteral("lblDateTime"));
  markValueLabel(dateTime, str::StatusDateTimeCaption);
  bottomLay->addWidget(dateTime);
  bottomLay->addWidget(transferButton(QStringLiteral("btnUpdateDateTime")));
  bottomLay->addStretch();
  bottomLay->addWidget(named(new QLabel, QStringLiteral("lblUpdateInterval")));
  spnUpdateInterval = named(new QSpinBox, QStringLiteral("spnUpdateInterval"));
  spnUpdateInterval->setRange(StatusTimer::MinSeconds, StatusTimer::MaxSeconds);
  spnUpdateInterval->setValue(1);
  bottomLay->addWidget(spnUpdateInterval);
  auto* get = transferButton(QStringLiteral("btnGetStatus"));
  bottomLay->addWidget(get);
  root->addWidget(bottom);

  connect(spnUpdateInterval, qOverload<int>(&QSpinBox::valueChanged), this, [this] { spnUpdateIntervalChange(); });
  connect(get, &QPushButton::clicked, this, [this, get] { btnGetStatusClick(get); });
  for (int p = 1; p <= 4; ++p) {
    const QList<std::pair<QString, int>> arming = {{QStringLiteral("btnFullArm%1").arg(p), 1},
                                                   {QStringLiteral("btnStayArm%1").arg(p), 2},
                                                   {QStringLiteral("btnDisarm%1").arg(p), 0}};
    for (const auto& [name, action] : arming)
      if (auto* b = child<QPushButton>(name))
        connect(b, &QPushButton::clicked, this, [this, p, a = action] { btnFullArm1Click(p, a); });
  }
  connect(child<QPushButton>(QStringLiteral("btnSendBypass")), &QPushButton::clicked, this,
          [this] { btnSendBypassClick(); });
  connect(child<QPushButton>(QStringLiteral("btnUpdateDateTime")), &QPushButton::clicked, this,
          [this] { btnUpdateDateTimeClick(); });
}

void TfrmStatus::InitFrame() {
  // 1. Captions.
  setCaption(lblStatusTop, str::StatusTop);
  const QList<std::pair<const char*, QString>> tabs = {
      {"tabZones", str::StatusTabZones},
      {"tabBypassZones", str::StatusTabBypassZones},
      {"tabPanelOperation", str::StatusTabPanelOperation},
      {"tabPGMs", str::StatusTabPGMs},
      {"tabPowerSuppliesStatus", str::StatusTabPowerSupplies},
  };
  for (const auto& [name, text] : tabs)
    if (auto* w = child<QWidget>(QString::fromLatin1(name))) pagStatus->setTabText(pagStatus->indexOf(w), text);
  const QList<std::pair<QString, QString>> captions = {
      {QStringLiteral("grbPanelZones"), str::StatusPanelZones},
      {QStringLiteral("grbPanelTampers"), str::StatusPanelTampers},
      {QStringLiteral("grbPanelBypassZones"), str::StatusPanelBypassZones},
      {QStringLiteral("grbPartition1"), str::StatusPartition1},
      {QStringLiteral("grbPartition2"), str::StatusPartition2},
      {QStringLiteral("grbPartition3"), str::StatusPartition3},
      {QStringLiteral("grbPartition4"), str::StatusPartition4},
      {QStringLiteral("grbBatteryStatus"), str::StatusBattery},
      {QStringLiteral("grbPGMPanel"), str::StatusPGMPanel},
      {QStringLiteral("grbPGMExpansion1"), str::StatusPGMExpansion1},
      {QStringLiteral("grbPGMExpansion2"), str::StatusPGMExpansion2},
      {QStringLiteral("grbPGMExpansion3"), str::StatusPGMExpansion3},
      {QStringLiteral("grbPGMExpansion4"), str::StatusPGMExpansion4},
      {QStringLiteral("grbPGMExpansion"), str::StatusPGMPeripheral},
      {QStringLiteral("grbPowerFuses"), str::StatusPowerFuses},
      {QStringLiteral("grbSiren"), str::StatusSiren},
      {QStringLiteral("grbBoxPeripherals"), str::StatusPeripherals},
      {QStringLiteral("btnSendBypass"), str::StatusSendBypass},
      {QStringLiteral("btnUpdateDateTime"), str::StatusUpdateDateTime},
      {QStringLiteral("btnGetStatus"), str::StatusGet},
      {QStringLiteral("lblDateTimeCaption"), str::StatusDateTimeCaption},
      {QStringLiteral("lblUpdateInterval"), str::StatusUpdateInterval},
      {QStringLiteral("lblVoltage"), str::StatusVoltage},
      {QStringLiteral("lblBatteryValue"), str::StatusBatteryValue},
      {QStringLiteral("gphMainPowerStatus"), str::StatusMainPower},
      {QStringLiteral("gphFuseStatus"), str::StatusFuse},
      {QStringLiteral("gphSirenTrouble"), str::StatusSirenTrouble},
      {QStringLiteral("gphSirenAudible"), str::StatusSirenAudible},
      {QStringLiteral("lblGreen"), str::StatusGreen},
      {QStringLiteral("lblGreenDescription"), str::StatusGreenDescription},
      {QStringLiteral("lblRed"), str::StatusRed},
      {QStringLiteral("lblRedDescription"), str::StatusRedDescription},
  };
  for (const auto& [name, text] : captions) setCaption(child<QWidget>(name), text);
  for (int p = 1; p <= 4; ++p) {
    setCaption(child<QWidget>(QStringLiteral("gphArmStatus%1").arg(p)), str::StatusDisarmed);
    setCaption(child<QWidget>(QStringLiteral("gphAlarmStatus%1").arg(p)), str::StatusAlarm);
  }
  const QString powerTitles[4] = {str::StatusPower1, str::StatusPower2, str::StatusPower3, str::StatusPower4};
  const QString currents[4] = {str::StatusPowerCurrent1, str::StatusPowerCurrent2, str::StatusPowerCurrent3,
                               str::StatusPowerCurrent4};
  for (int s = 1; s <= 4; ++s) {
    auto c = [s](const char* pattern) { return QString::fromLatin1(pattern).arg(s); };
    setCaption(child<QWidget>(c("grbPower%1Status")), powerTitles[s - 1]);
    for (int o = 1; o <= 4; ++o) {
      setCaption(child<QWidget>(c("lblPower%1Current") + QString::number(o)), currents[o - 1]);
      setCaption(child<QWidget>(c("gphPower%1Fuse") + QString::number(o)), str::StatusPowerOutputOk);
      markValueLabel(child<QLabel>(c("pnlPower%1Current") + QString::number(o)), currents[o - 1]);
    }
    setCaption(child<QWidget>(c("lblPower%1Battery")), str::StatusPowerBattery);
    setCaption(child<QWidget>(c("lblPower%1BatteryCurrent")), str::StatusPowerBatteryCurrent);
    setCaption(child<QWidget>(c("lblPower%1InputVoltage")), str::StatusPowerInputVoltage);
    setCaption(child<QWidget>(c("gphPower%1Battery")), str::StatusPowerBatteryOk);
    setCaption(child<QWidget>(c("gphPower%1_220V")), str::StatusPower220Ok);
    setCaption(child<QWidget>(c("gphPower%1Tamper")), str::StatusPowerTamperOk);
    markValueLabel(child<QLabel>(c("pnlPower%1Battery")), str::StatusPowerBattery);
    markValueLabel(child<QLabel>(c("pnlPower%1BatteryCurrent")), str::StatusPowerBatteryCurrent);
    markValueLabel(child<QLabel>(c("pnlPower%1InputVoltage")), str::StatusPowerInputVoltage);
  }
  spnUpdateInterval->setAccessibleName(str::StatusUpdateInterval);
  prgBatteryBar->setAccessibleName(str::StatusBattery);

  // 2. The peripheral counts list.
  lstPeripherals->setHeaderLabels({str::StatusPeripheralType, str::StatusPeripheralQuantity});
  lstPeripherals->setAccessibleName(str::StatusPeripherals);
  lstPeripherals->clear();
  for (const QString& row : {str::StatusKeypads, str::StatusZoneExpansion, str::StatusPgmExpansion,
                             str::StatusTcpIpPeripheral, str::StatusGprsPeripheral, str::StatusRfidPeripheral,
                             str::StatusWirelessReceiver, str::StatusPowerSupplies})
    lstPeripherals->addTopLevelItem(new QTreeWidgetItem(QStringList{row, QString()}));

  // 3. Hints of the arming buttons (icon buttons: the hint is their name).
  for (int p = 1; p <= 4; ++p) {
    const QList<std::pair<QString, QString>> hints = {{QStringLiteral("btnFullArm%1").arg(p), str::StatusFullArmHint},
                                                      {QStringLiteral("btnStayArm%1").arg(p), str::StatusStayArmHint},
                                                      {QStringLiteral("btnDisarm%1").arg(p), str::StatusDisarmHint}};
    for (const auto& [name, hint] : hints) {
      if (auto* b = child<QPushButton>(name)) {
        b->setToolTip(hint);
        b->setAccessibleName(hint);
      }
    }
  }

  // 4. Name tables.
  MonthNames = {QString(),         str::StatusMonth1, str::StatusMonth2,  str::StatusMonth3, str::StatusMonth4,
                str::StatusMonth5, str::StatusMonth6, str::StatusMonth7,  str::StatusMonth8, str::StatusMonth9,
                str::StatusMonth10, str::StatusMonth11, str::StatusMonth12};
  DayNames = {QString(),       str::StatusDay1, str::StatusDay2, str::StatusDay3,
              str::StatusDay4, str::StatusDay5, str::StatusDay6, str::StatusDay7};
  ArmStateNames = {str::StatusArmState0, str::StatusArmState1, str::StatusArmState2, str::StatusArmState3,
                   str::StatusArmState4, str::StatusArmState5, str::StatusArmState6, str::StatusArmState7};
  ZoneWiringNames = {str::StatusWiring0, str::StatusWiring1, str::StatusWiring2, str::StatusWiring3,
                     str::StatusWiring4, str::StatusWiring5, str::StatusWiring6};

  // 5. Control arrays, by component name.
  ZoneGlyphs.clear();
  TamperGlyphs.clear();
  BypassOnChecks.clear();
  BypassOffChecks.clear();
  WirelessGlyphs.clear();
  for (int n = 1; n <= 80; ++n) {
    ZoneGlyphs.append(child<TGlyphStatus>(QStringLiteral("gphZone%1").arg(n)));
    TamperGlyphs.append(child<TGlyphStatus>(QStringLiteral("gphTamper%1").arg(n)));
    BypassOnChecks.append(child<QCheckBox>(QStringLiteral("chkBypassOn%1").arg(n)));
    BypassOffChecks.append(child<QCheckBox>(QStringLiteral("chkBypassOff%1").arg(n)));
  }
  for (int i = 0; i < 48; ++i) {
    auto* g = child<TGlyphStatus>(QStringLiteral("gphWiPer%1").arg(i));
    if (g) g->setImageIndex(-1);
    WirelessGlyphs.append(g);
  }

  for (TGlyphStatus* g : ZoneGlyphs)
    if (g) g->installEventFilter(this);
  for (TGlyphStatus* g : WirelessGlyphs)
    if (g) g->installEventFilter(this);
  // Peripheral rows in blue, counts in bold.
  for (int row = 0; row < lstPeripherals->topLevelItemCount(); ++row) {
    auto* item = lstPeripherals->topLevelItem(row);
    item->setForeground(0, QColor(0, 0, 255));
    item->setForeground(1, QColor(0, 0, 255));
    QFont f = item->font(1);
    f.setBold(true);
    item->setFont(1, f);
  }

  // 6. The stored poll interval.
  LoadSettings();
  // 7. The power-supply boxes stay off until a panel reports them.
  for (int k = 1; k <= 4; ++k) {
    if (auto* box = child<QWidget>(QStringLiteral("grbPower%1Status").arg(k))) {
      box->setEnabled(false);
      for (QWidget* w : box->findChildren<QWidget*>()) w->setEnabled(false);
    }
  }
}

void TfrmStatus::LoadSettings() {
  const int seconds = tmrStatus().LoadSettings();
  const QSignalBlocker block(spnUpdateInterval);  // loading does not start the timer
  spnUpdateInterval->setValue(seconds);
}

void TfrmStatus::SaveSettings() {
  tmrStatus().setSeconds(spnUpdateInterval->value());
  tmrStatus().SaveSettings();
}

void TfrmStatus::RestartStatusTimer() { tmrStatus().RestartStatusTimer(); }

void TfrmStatus::spnUpdateIntervalChange() { tmrStatus().intervalChanged(spnUpdateInterval->value()); }

void TfrmStatus::tmrStatusTimer() { tmrStatus().tmrStatusTimer(); }

void TfrmStatus::btnGetStatusClick(QObject* sender) {
  Q_UNUSED(sender);
  m_controller->getStatus();
}

void TfrmStatus::btnFullArm1Click(int partition, int action) {
  m_controller->arm(partition, status::ArmAction(action));
}

QByteArray TfrmStatus::BuildBypassMask() const { return m_controller->bypassMask(bypassRequests()); }

status::BypassRequests TfrmStatus::bypassRequests() const {
  status::BypassRequests requests{};
  for (int z = 0; z < status::kZones && z < BypassOnChecks.size(); ++z) {
    const QCheckBox* on = BypassOnChecks[z];
    const QCheckBox* off = BypassOffChecks[z];
    if (on && off) requests[z] = {on->isChecked(), off->isChecked()};
  }
  return requests;
}

void TfrmStatus::btnSendBypassClick() { m_controller->sendBypass(bypassRequests()); }

void TfrmStatus::clearBypassBoxes() {
  for (QCheckBox* c : BypassOnChecks)
    if (c) c->setChecked(false);
  for (QCheckBox* c : BypassOffChecks)
    if (c) c->setChecked(false);
}

void TfrmStatus::btnUpdateDateTimeClick() { m_controller->updateClock(QDateTime::currentDateTime()); }

void TfrmStatus::showZonesTab() { pagStatus->setCurrentWidget(child<QWidget>(QStringLiteral("tabZones"))); }

void TfrmStatus::showStatus(const status::StatusView& v) { m_controller->acceptStatus(v); }

void TfrmStatus::showWireless(const status::WirelessViews& v) { m_controller->acceptWireless(v); }

void TfrmStatus::showPowerSupplies(const status::SupplyViews& v) { m_controller->acceptPowerSupplies(v); }

void TfrmStatus::viewStatus(const status::StatusView& v) {
  for (int z = 0; z < status::kZones && z < ZoneGlyphs.size(); ++z) {
    const status::ZoneView& zv = v.zones[z];
    if (auto* g = ZoneGlyphs[z]) {
      g->setLamp(zv.zone);
      g->setToolTip(zv.hint);
    }
    if (auto* t = TamperGlyphs[z]) t->setLamp(zv.tamper);
    QCheckBox* on = BypassOnChecks[z];
    QCheckBox* off = BypassOffChecks[z];
    if (!on || !off) continue;
    if (zv.bypassed) {
      on->setEnabled(false);
      on->setChecked(false);
      off->setEnabled(true);
    } else {
      on->setEnabled(true);
      off->setEnabled(false);
      off->setChecked(false);
    }
    // A disabled On box is drawn red, a disabled Off box green (the legend).
    on->setStyleSheet(on->isEnabled() ? QString() : QStringLiteral("background-color: rgb(244,129,100);"));
    off->setStyleSheet(off->isEnabled() ? QString() : QStringLiteral("background-color: rgb(154,255,136);"));
  }
  for (int p = 0; p < 4; ++p) {
    if (auto* g = child<TGlyphStatus>(QStringLiteral("gphAlarmStatus%1").arg(p + 1))) g->setLamp(v.partitions[p].alarm);
    if (auto* g = child<TGlyphStatus>(QStringLiteral("gphArmStatus%1").arg(p + 1))) g->setLamp(v.partitions[p].armState);
  }
  const QList<std::pair<const char*, const status::Lamp*>> troubles = {{"gphMainPowerStatus", &v.mainPower},
                                                                       {"gphFuseStatus", &v.fuse},
                                                                       {"gphSirenTrouble", &v.sirenTrouble},
                                                                       {"gphSirenAudible", &v.sirenAudible}};
  for (const auto& [name, lamp] : troubles)
    if (auto* g = child<TGlyphStatus>(QString::fromLatin1(name))) g->setLamp(*lamp);
  for (int n = 1; n <= 18; ++n) {
    if (auto* g = child<TGlyphStatus>(QStringLiteral("gphPGM%1").arg(n))) {
      g->setImageIndex(v.pgm[n - 1] ? 1 : 2);
      QFont f = g->font();
      f.setBold(v.pgm[n - 1]);
      g->setFont(f);
    }
  }
  for (int row = 0; row < 8 && row < lstPeripherals->topLevelItemCount(); ++row) {
    auto* item = lstPeripherals->topLevelItem(row);
    item->setText(1, v.peripherals[row] ? QString::number(*v.peripherals[row]) : QString());
  }
  if (auto* l = child<QLabel>(QStringLiteral("lblDateTime"))) l->setText(v.clock);
}

void TfrmStatus::viewBattery(const QString& text, int bar, bool low) {
  auto* value = child<TBlinkLabel>(QStringLiteral("lblBatteryValue"));
  if (value) value->setText(text);
  prgBatteryBar->setValue(bar);
  for (TBlinkLabel* l : {value, child<TBlinkLabel>(QStringLiteral("lblVoltage"))}) {
    if (!l) continue;
    l->setBold(low);
    l->setBlinking(low);
  }
}

void TfrmStatus::viewTabs() {
  const bool main = !m_controller->powerSupplyOnly();
  for (const char* name : {"tabPanelOperation", "tabZones", "tabBypassZones", "tabPGMs"})
    if (auto* w = child<QWidget>(QString::fromLatin1(name))) pagStatus->setTabVisible(pagStatus->indexOf(w), main);
  for (const char* name : {"lblDateTimeCaption", "lblDateTime", "btnUpdateDateTime"})
    if (auto* w = child<QWidget>(QString::fromLatin1(name))) w->setVisible(main);
  if (auto* wi = child<QWidget>(QStringLiteral("tabWiPer"))) {
    const bool shown = m_controller->wirelessTabVisible();
    // A hidden tab cannot stay the one shown.
    if (!shown && pagStatus->currentWidget() == wi) showZonesTab();
    pagStatus->setTabVisible(pagStatus->indexOf(wi), shown);
  }
  if (auto* ps = child<QWidget>(QStringLiteral("tabPowerSuppliesStatus")))
    pagStatus->setTabVisible(pagStatus->indexOf(ps), m_controller->powerTabVisible());
}

void TfrmStatus::viewWireless(const status::WirelessViews& v) {
  for (int i = 0; i < status::kWirelessSlots && i < WirelessGlyphs.size(); ++i) {
    TGlyphStatus* g = WirelessGlyphs[i];
    if (!g) continue;
    g->setVisible(v[i].visible);
    if (!v[i].visible) continue;
    if (v[i].image) g->setImageIndex(*v[i].image);
    QFont f = g->font();
    f.setBold(v[i].bold);
    g->setFont(f);
    g->setToolTip(v[i].hint);
  }
}

void TfrmStatus::viewPowerSupplies(const status::SupplyViews& v) {
  for (int k = 1; k <= 4; ++k) {
    const status::SupplyView& s = v[k - 1];
    auto c = [k](const char* pattern) { return QString::fromLatin1(pattern).arg(k); };
    if (auto* box = child<QWidget>(c("grbPower%1Status"))) {
      box->setEnabled(s.present);
      for (QWidget* w : box->findChildren<QWidget*>()) w->setEnabled(s.present);
    }
    auto text = [&](const QString& name, const QString& t) {
      if (auto* l = child<QLabel>(name)) l->setText(t);
    };
    for (int j = 1; j <= 4; ++j) text(c("pnlPower%1Current") + QString::number(j), s.currents[j - 1]);
    text(c("pnlPower%1Battery"), s.batteryText);
    if (s.chargeText) text(c("pnlPower%1BatteryCurrent"), *s.chargeText);
    text(c("pnlPower%1InputVoltage"), s.inputText);
    if (!s.present) continue;
    for (int j = 1; j <= 4; ++j)
      if (auto* g = child<TGlyphStatus>(c("gphPower%1Fuse") + QString::number(j))) g->setLamp(s.outputs[j - 1]);
    if (auto* g = child<TGlyphStatus>(c("gphPower%1Battery"))) g->setLamp(s.battery);
    if (auto* g = child<TGlyphStatus>(c("gphPower%1_220V"))) g->setLamp(s.mains);
    if (auto* g = child<TGlyphStatus>(c("gphPower%1Tamper"))) g->setLamp(s.tamper);
    auto panel = [&](const QString& name, bool red) {
      if (auto* l = child<QLabel>(name))
        l->setStyleSheet(red ? QStringLiteral("background: black; color: rgb(255,0,0);")
                             : QStringLiteral("background: black; color: rgb(0,255,0);"));
    };
    panel(c("pnlPower%1Battery"), s.batteryRed);
    panel(c("pnlPower%1InputVoltage"), s.inputRed);
    auto label = [&](const QString& name, bool alert) {
      if (auto* l = child<QLabel>(name)) {
        QFont f = l->font();
        f.setBold(alert);
        l->setFont(f);
        l->setStyleSheet(alert ? QStringLiteral("color: red;") : QString());
      }
    };
    label(c("lblPower%1Battery"), s.batteryLabelAlert);
    label(c("lblPower%1InputVoltage"), s.inputLabelAlert);
  }
}

QString TfrmStatus::zoneBalloon(TGlyphStatus* glyph) const {
  const std::optional<status::ZonePlace> place = m_controller->zonePlace(glyph->caption().toInt());
  if (!place) return {};  // the map changed since the last poll: no balloon
  static const QString boards[5] = {str::StatusBoardPanel, str::StatusBoardExpansion1, str::StatusBoardExpansion2,
                                    str::StatusBoardExpansion3, str::StatusBoardExpansion4};
  return QStringLiteral("<b>Ostrale</b><br><br>") + str::StatusBalloonZone + QLatin1Char(' ') + glyph->caption() +
         QStringLiteral(":&nbsp; <font color=\"#0000FF\">") + glyph->toolTip().toHtmlEscaped() +
         QStringLiteral("</font><br><font color=\"#000000\">") + str::StatusBalloonPeripheral +
         QStringLiteral(": </font><font color=\"#0000FF\">") + boards[place->board] +
         QStringLiteral("</font><br><font color=\"#000000\">") + str::StatusBalloonInput +
         QStringLiteral(": </font><font color=\"#0000FF\">") + QString::number(place->input) + QStringLiteral("</font>");
}

QString TfrmStatus::wirelessBalloon(TGlyphStatus* glyph) const {
  const int model = shell().panel.model;
  const QString title = model == 0 ? QStringLiteral("V-KOR 80") : model == 1 ? QStringLiteral("V-KOR 64")
                                                                             : QStringLiteral("V-KOR 32");
  return QStringLiteral("<b>") + title + QStringLiteral("</b><br><br>") + str::StatusBalloonPeripheral +
         QLatin1Char(' ') + glyph->caption() + QStringLiteral(":&nbsp; <font color=\"#0000FF\">") +
         glyph->toolTip().toHtmlEscaped() + QStringLiteral("</font>");
}

bool TfrmStatus::eventFilter(QObject* watched, QEvent* event) {
  auto* glyph = qobject_cast<TGlyphStatus*>(watched);
  if (!glyph) return QWidget::eventFilter(watched, event);
  const bool zone = ZoneGlyphs.contains(glyph);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      if (zone && !glyph->isEnabled()) break;
      const QString text = zone ? zoneBalloon(glyph) : wirelessBalloon(glyph);
      if (!text.isEmpty()) QToolTip::showText(QCursor::pos() + QPoint(10, 10), text, glyph, {}, 60000);
      return true;
    }
    case QEvent::MouseButtonRelease:
      QToolTip::hideText();
      return true;
    case QEvent::ToolTip:
      return true;  // the hint shows as the balloon, on a press
    case QEvent::Enter:
      if (!zone || glyph->isEnabled()) glyph->setCursor(Qt::WhatsThisCursor);
      else glyph->unsetCursor();
      break;
    case QEvent::Leave:
      glyph->unsetCursor();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmStatus::setSession(PanelSession* session) {
  setLink(&session->link());
  zoneMap = [session] { return session->zoneMap(); };
  session->offerStatusPoll([this] { btnGetStatusClick(nullptr); });
  session->offerStatusReports(m_controller);
  connect(this, &TfrmStatus::wirelessReceiverReported, session, &PanelSession::reportWirelessReceiver);
}

void TfrmStatus::setLink(Link* link) { m_controller->setLink(link); }

void TfrmStatus::applyPanelModel(int row) { m_controller->applyPanelModel(row); }

void TfrmStatus::viewZoneCount(int zones) {
  for (int g = 2; g < 5; ++g) {
    const bool shown = (g + 1) * 16 <= zones;
    for (const char* const* names : {kZoneGrids, kTamperGrids, kBypassGrids})
      if (auto* w = child<QWidget>(QString::fromLatin1(names[g]))) w->setVisible(shown);
  }
  for (int e = 2; e <= 4; ++e)
    if (auto* w = child<QWidget>(QStringLiteral("grbPGMExpansion%1").arg(e))) w->setVisible((e + 1) * 16 <= zones);
}

void TfrmStatus::applyPowerSupplyOnly() {
  m_controller->applyPowerSupplyOnly();
  if (auto* ps = child<QWidget>(QStringLiteral("tabPowerSuppliesStatus"))) pagStatus->setCurrentWidget(ps);
}

void TfrmStatus::tabShow() {
  ui::relayout(this);
  ui::relayout(child<QWidget>(QStringLiteral("grbPartition2")));
}

void TfrmStatus::applyDisplayFont(const QString& family) {
  static const char* const kPanels[] = {"Current1", "Current2", "Current3", "Current4",
                                        "Battery", "BatteryCurrent", "InputVoltage"};
  for (int supply = 1; supply <= 4; ++supply) {
    for (const char* p : kPanels) {
      auto* w = child<QWidget>(QStringLiteral("pnlPower%1%2").arg(supply).arg(QLatin1String(p)));
      if (!w) continue;
      QFont f = w->font();
      f.setFamily(family);
      w->setFont(f);
    }
  }
}

PagePlacement TfrmStatus::placement() const {
  return {.frame = QStringLiteral("frmStatus"),
          .tab = QStringLiteral("tabStatus"),
          .navItem = QStringLiteral("nvbItemStatus"),
          .navCaption = str::NavItemStatus,
          .navGroup = QStringLiteral("nvbGroupStatus"),
          .right = Right::Status,
          .initOrder = 2};
}

}  // namespace orvane
