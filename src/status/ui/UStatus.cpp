/*
 * Builds the status page and links it to a StatusController that does the panel work. The page
 * owns six tabs and a bottom bar. It forwards button presses and incoming views to the controller,
 * and listen() routes the controller's signals back to the tabs and labels. The controller's
 * callbacks for the zone map and page visibility are set in the constructor, before the form is
 * built. InitFrame then sets captions, name tables and control arrays, loads the poll interval and
 * greys the power supplies. setSession connects the controller to the session's link, status poll
 * and reports.
 */
#include "status/ui/UStatus.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "link/Link.h"
#include "link/PanelSession.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsShell.h"
#include "platform/strings/StringsStatus.h"
#include "platform/ui/AccessibleWidgets.h"
#include "platform/ui/FrameBuilder.h"
#include "platform/ui/WrappingTabWidget.h"
#include "status/StatusPoll.h"
#include "status/StatusTimer.h"
#include "status/ui/StatusBypassTab.h"
#include "status/ui/StatusOperationTab.h"
#include "status/ui/StatusPgmTab.h"
#include "status/ui/StatusPowerTab.h"
#include "status/ui/StatusTabParts.h"
#include "status/ui/StatusWirelessTab.h"
#include "status/ui/StatusZonesTab.h"

namespace orvane {

using statusui::named;
using statusui::setCaption;
using statusui::transferButton;

TfrmStatus::~TfrmStatus() = default;

TfrmStatus::TfrmStatus(QWidget* parent) : PageFrame(parent), m_controller(new status::StatusController(this)) {
  setObjectName(QStringLiteral("frmStatus"));
  // With no zoneMap callback set, the controller gets an empty map.
  m_controller->zoneMap = [this] { return zoneMap ? zoneMap() : QByteArray(); };
  // A callback set on the page wins. Without one, peripherals count as shown when there is no
  // directory, or when the directory shows the peripherals group.
  m_controller->peripheralsShown = [this] {
    return peripheralsShown ? peripheralsShown()
                            : !directory() || directory()->navigationGroupShown(QStringLiteral("nvbGroupPeripherals"));
  };
  // Without a directory, the wireless page counts as hidden.
  m_controller->wirelessPageShown = [this] { return directory() && directory()->pageShown(QStringLiteral("frmWireless")); };
  buildForm();
  // listen() connects to the tabs and labels, so it must come after buildForm has created them.
  listen();
}

void TfrmStatus::listen() {
  using status::StatusController;
  StatusController* c = m_controller;
  connect(c, &StatusController::statusChanged, this, &TfrmStatus::viewStatus);
  connect(c, &StatusController::batteryChanged, m_operation, &StatusOperationTab::showBattery);
  connect(c, &StatusController::tabsChanged, this, &TfrmStatus::viewTabs);
  connect(c, &StatusController::zoneCountChanged, this, &TfrmStatus::viewZoneCount);
  connect(c, &StatusController::wirelessChanged, m_wireless, &StatusWirelessTab::showWireless);
  connect(c, &StatusController::powerSuppliesChanged, m_power, &StatusPowerTab::showPowerSupplies);
  connect(c, &StatusController::bypassSent, m_bypass, &StatusBypassTab::clear);
  connect(c, &StatusController::wirelessReceiverReported, this, &TfrmStatus::wirelessReceiverReported);
  // Clock text goes straight to the label; viewStatus also sets the label from each status view.
  connect(c, &StatusController::clockTextChanged, lblDateTime, &QLabel::setText);
  connect(c, &StatusController::headerChanged, this, [this](const QString& text) { setCaption(lblStatusTop, text); });
  connect(c, &StatusController::disconnectMessage, this,
          [](const QString& text) { messageBox(text, str::StatusDisconnectCaption, mb::Warning); });
  // The page first switches to the zones tab, then asks to be shown itself.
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

  pagStatus = named(new WrappingTabWidget, QStringLiteral("pagStatus"));
  root->addWidget(pagStatus, 1);

  m_operation = new StatusOperationTab;
  m_zones = new StatusZonesTab;
  m_bypass = new StatusBypassTab;
  m_pgm = new StatusPgmTab;
  m_wireless = new StatusWirelessTab;
  m_power = new StatusPowerTab;
  // Tabs are added with empty text, which InitFrame fills in; only the wireless tab gets its text
  // here.
  pagStatus->addTab(m_operation, QString());
  pagStatus->addTab(m_zones, QString());
  pagStatus->addTab(m_bypass, QString());
  pagStatus->addTab(m_pgm, QString());
  pagStatus->addTab(m_wireless, str::StatusTabWireless);
  pagStatus->addTab(m_power, QString());
  // The zones tab is the first one shown.
  pagStatus->setCurrentWidget(m_zones);

  root->addWidget(buildBottomBar());

  // The zones tab asks the controller where a zone is wired whenever it builds a balloon.
  m_zones->zonePlace = [this](int zone) { return m_controller->zonePlace(zone); };
  connect(m_operation, &StatusOperationTab::armClicked, this, &TfrmStatus::btnFullArm1Click);
  connect(m_bypass, &StatusBypassTab::sendClicked, this, &TfrmStatus::btnSendBypassClick);
}

QWidget* TfrmStatus::buildBottomBar() {
  auto* bottom = named(new QFrame, QStringLiteral("pnlPanelsStatusBottom"));
  auto* lay = new QHBoxLayout(bottom);
  lblDateTimeCaption = named(new QLabel, QStringLiteral("lblDateTimeCaption"));
  lay->addWidget(lblDateTimeCaption);
  lblDateTime = named(new QLabel(str::StatusDateTimeEmpty), QStringLiteral("lblDateTime"));
  markValueLabel(lblDateTime, str::StatusDateTimeCaption);
  lay->addWidget(lblDateTime);
  btnUpdateDateTime = transferButton(QStringLiteral("btnUpdateDateTime"));
  lay->addWidget(btnUpdateDateTime);
  lay->addStretch();
  lblUpdateInterval = named(new QLabel, QStringLiteral("lblUpdateInterval"));
  lay->addWidget(lblUpdateInterval);
  spnUpdateInterval = named(new QSpinBox, QStringLiteral("spnUpdateInterval"));
  spnUpdateInterval->setRange(StatusTimer::MinSeconds, StatusTimer::MaxSeconds);
  // This starting value holds only until LoadSettings replaces it with the stored interval.
  spnUpdateInterval->setValue(1);
  lay->addWidget(spnUpdateInterval);
  btnGetStatus = transferButton(QStringLiteral("btnGetStatus"));
  lay->addWidget(btnGetStatus);

  // Every user change of the interval goes to the status timer. LoadSettings blocks this signal so
  // loading does not count as a change.
  connect(spnUpdateInterval, qOverload<int>(&QSpinBox::valueChanged), this, [this] { spnUpdateIntervalChange(); });
  // Passing the button as sender makes the press refused while a transfer holds the lock.
  connect(btnGetStatus, &QPushButton::clicked, this, [this] { btnGetStatusClick(btnGetStatus); });
  connect(btnUpdateDateTime, &QPushButton::clicked, this, [this] { btnUpdateDateTimeClick(); });
  return bottom;
}

void TfrmStatus::InitFrame() {
  // 1. Captions.
  setCaption(lblStatusTop, str::StatusTop);
  // indexOf locates each tab by widget, so the order of this table need not match the tab order.
  const std::pair<QWidget*, QString> tabs[] = {
      {m_zones, str::StatusTabZones},
      {m_bypass, str::StatusTabBypassZones},
      {m_operation, str::StatusTabPanelOperation},
      {m_pgm, str::StatusTabPGMs},
      {m_power, str::StatusTabPowerSupplies},
  };
  // The wireless tab is absent here because it already got its text in buildForm.
  for (const auto& [tab, text] : tabs) pagStatus->setTabText(pagStatus->indexOf(tab), text);
  m_operation->loadCaptions();
  m_zones->loadCaptions();
  m_bypass->loadCaptions();
  m_pgm->loadCaptions();
  m_power->loadCaptions();
  const std::pair<QWidget*, QString> captions[] = {
      {btnUpdateDateTime, str::StatusUpdateDateTime},
      {btnGetStatus, str::StatusGet},
      {lblDateTimeCaption, str::StatusDateTimeCaption},
      {lblUpdateInterval, str::StatusUpdateInterval},
  };
  for (const auto& [w, text] : captions) setCaption(w, text);
  spnUpdateInterval->setAccessibleName(str::StatusUpdateInterval);

  // 2. Name tables.
  MonthNames = {QString(),         str::StatusMonth1, str::StatusMonth2,  str::StatusMonth3, str::StatusMonth4,
                str::StatusMonth5, str::StatusMonth6, str::StatusMonth7,  str::StatusMonth8, str::StatusMonth9,
                str::StatusMonth10, str::StatusMonth11, str::StatusMonth12};
  // Like the month table, the day table leaves index 0 empty, so entry n is day n.
  DayNames = {QString(),       str::StatusDay1, str::StatusDay2, str::StatusDay3,
              str::StatusDay4, str::StatusDay5, str::StatusDay6, str::StatusDay7};
  ArmStateNames = {str::StatusArmState0, str::StatusArmState1, str::StatusArmState2, str::StatusArmState3,
                   str::StatusArmState4, str::StatusArmState5, str::StatusArmState6, str::StatusArmState7};
  ZoneWiringNames = {str::StatusWiring0, str::StatusWiring1, str::StatusWiring2, str::StatusWiring3,
                     str::StatusWiring4, str::StatusWiring5, str::StatusWiring6};

  // 3. Control arrays.
  ZoneGlyphs = m_zones->zoneGlyphs();
  TamperGlyphs = m_zones->tamperGlyphs();
  BypassOnChecks = m_bypass->onChecks();
  BypassOffChecks = m_bypass->offChecks();
  // The lamps are cleared so they show no image until a poll reads them.
  m_wireless->clearImages();
  WirelessGlyphs = m_wireless->glyphs();

  // 4. The stored poll interval.
  LoadSettings();
  // 5. The power-supply boxes stay off until a panel reports them.
  m_power->disableSupplies();
}

void TfrmStatus::LoadSettings() {
  const int seconds = tmrStatus().LoadSettings();
  // The blocker lasts to the end of the function and keeps setValue from reaching
  // spnUpdateIntervalChange.
  const QSignalBlocker block(spnUpdateInterval);  // loading does not start the timer
  spnUpdateInterval->setValue(seconds);
}

void TfrmStatus::SaveSettings() {
  // The spin's current value becomes the timer's interval before the timer stores its settings.
  tmrStatus().setSeconds(spnUpdateInterval->value());
  tmrStatus().SaveSettings();
}

void TfrmStatus::RestartStatusTimer() { tmrStatus().RestartStatusTimer(); }

void TfrmStatus::spnUpdateIntervalChange() { tmrStatus().intervalChanged(spnUpdateInterval->value()); }

void TfrmStatus::tmrStatusTimer() { tmrStatus().tmrStatusTimer(); }

// A button press is refused while a transfer holds the lock. The automatic poll, with no sender,
// waits for the lock instead.
void TfrmStatus::btnGetStatusClick(QObject* sender) {
  // Without a sender the poll came by itself (after the login).
  m_controller->getStatus(sender ? PressUnderLock::Refused : PressUnderLock::Waits);
}

void TfrmStatus::btnFullArm1Click(int partition, int action) {
  // The int from the operation tab is cast to status::ArmAction without a range check here.
  m_controller->arm(partition, status::ArmAction(action));
}

QByteArray TfrmStatus::BuildBypassMask() const { return m_controller->bypassMask(bypassRequests()); }

status::BypassRequests TfrmStatus::bypassRequests() const { return m_bypass->requests(); }

void TfrmStatus::btnSendBypassClick() { m_controller->sendBypass(bypassRequests()); }

void TfrmStatus::btnUpdateDateTimeClick() { m_controller->updateClock(QDateTime::currentDateTime()); }

void TfrmStatus::showZonesTab() { pagStatus->setCurrentWidget(m_zones); }

// Views from the session go through the controller, which emits them back to viewStatus,
// showWireless and the other receivers connected in listen().
void TfrmStatus::showStatus(const status::StatusView& v) { m_controller->acceptStatus(v); }

void TfrmStatus::showWireless(const status::WirelessViews& v) { m_controller->acceptWireless(v); }

void TfrmStatus::showPowerSupplies(const status::SupplyViews& v) { m_controller->acceptPowerSupplies(v); }

void TfrmStatus::viewStatus(const status::StatusView& v) {
  m_zones->showStatus(v);
  m_bypass->showStatus(v);
  m_operation->showStatus(v);
  m_pgm->showStatus(v);
  lblDateTime->setText(v.clock);
}

void TfrmStatus::viewTabs() {
  // In power-supply-only mode, the four main tabs and the clock row are hidden.
  const bool main = !m_controller->powerSupplyOnly();
  for (QWidget* tab : {static_cast<QWidget*>(m_operation), static_cast<QWidget*>(m_zones),
                       static_cast<QWidget*>(m_bypass), static_cast<QWidget*>(m_pgm)})
    pagStatus->setTabVisible(pagStatus->indexOf(tab), main);
  for (QWidget* w : {static_cast<QWidget*>(lblDateTimeCaption), static_cast<QWidget*>(lblDateTime),
                     static_cast<QWidget*>(btnUpdateDateTime)})
    w->setVisible(main);
  const bool wireless = m_controller->wirelessTabVisible();
  // A hidden tab cannot stay the one shown.
  if (!wireless && pagStatus->currentWidget() == m_wireless) showZonesTab();
  pagStatus->setTabVisible(pagStatus->indexOf(m_wireless), wireless);
  pagStatus->setTabVisible(pagStatus->indexOf(m_power), m_controller->powerTabVisible());
}

void TfrmStatus::setSession(PanelSession* session) {
  setLink(&session->link());
  zoneMap = [session] { return session->zoneMap(); };
  // The session's poll calls with no sender, so it waits for the lock instead of being refused.
  session->offerStatusPoll([this] { btnGetStatusClick(nullptr); });
  session->offerStatusReports(m_controller);
  // Wireless receiver reports from the controller are passed on to the session.
  connect(this, &TfrmStatus::wirelessReceiverReported, session, &PanelSession::reportWirelessReceiver);
}

void TfrmStatus::setLink(Link* link) { m_controller->setLink(link); }

void TfrmStatus::applyPanelModel(int row) { m_controller->applyPanelModel(row); }

void TfrmStatus::viewZoneCount(int zones) {
  // The zone count hides grid rows on the zones, bypass and PGM tabs alike.
  m_zones->showZoneCount(zones);
  m_bypass->showZoneCount(zones);
  m_pgm->showZoneCount(zones);
}

void TfrmStatus::applyPowerSupplyOnly() {
  m_controller->applyPowerSupplyOnly();
  // After switching mode, the power tab is made current.
  pagStatus->setCurrentWidget(m_power);
}

void TfrmStatus::tabShow() {
  ui::relayout(this);
  ui::relayout(m_operation->partitionBox(2));
}

void TfrmStatus::applyDisplayFont(const QString& family) { m_power->applyDisplayFont(family); }

PagePlacement TfrmStatus::placement() const {
  // The page keeps its place even in power-supply-only mode.
  return {.frame = QStringLiteral("frmStatus"),
          .tab = QStringLiteral("tabStatus"),
          .navItem = QStringLiteral("nvbItemStatus"),
          .navCaption = str::NavItemStatus,
          .navGroup = QStringLiteral("nvbGroupStatus"),
          .right = Right::Status,
          .initOrder = 2,
          .keptForPowerSupplyAlone = true};
}

}  // namespace orvane
