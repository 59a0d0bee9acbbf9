/*
 * Holds the status page's state between polls and turns the link's hooks and StatusPoll's decoded
 * replies into signals. setLink builds a new poll for each link and wires its callbacks back into
 * the accept methods. It also ties the timer to the link's start, stop and restart hooks. Commands
 * run their transfer first and poll only after it completes. The bypass mask combines the page's
 * requests with the bypass bits of the last accepted status.
 */
#include "status/StatusController.h"

#include "link/Link.h"
#include "platform/ShellServices.h"
#include "status/StatusTimer.h"

namespace orvane::status {

StatusController::StatusController(QObject* parent) : QObject(parent), m_timer(new StatusTimer(this)) {
  m_timer->setObjectName(QStringLiteral("tmrStatus"));
  // A timer tick polls with the default press rule, which lets a press wait rather than refusing
  // it.
  m_timer->poll = [this] { getStatus(); };
}

StatusController::~StatusController() = default;

QByteArray StatusController::currentZoneMap() const { return zoneMap ? zoneMap() : QByteArray(); }

void StatusController::setLink(Link* link) {
  m_timer->setLink(link);
  m_link = link;
  // The old poll is dropped before any new one exists. With a null link no poll is left, so
  // getStatus and setInfoRead do nothing until a link is set.
  m_poll.reset();
  if (!link) return;
  m_poll = std::make_unique<StatusPoll>(*link);
  // These lambdas read the controller's members each time the poll calls them, so later changes to
  // zoneMap or to the tab flags need no rewiring.
  m_poll->zoneMap = [this] { return currentZoneMap(); };
  m_poll->wirelessTabVisible = [this] { return m_wirelessTab; };
  m_poll->powerTabVisible = [this] { return m_powerTab; };
  m_poll->onStatus = [this](const StatusView& v) { acceptStatus(v); };
  m_poll->onWireless = [this](const WirelessViews& v) { acceptWireless(v); };
  m_poll->onPowerSupplies = [this](const SupplyViews& v) { acceptPowerSupplies(v); };
  m_poll->onSystemInfo = [this](const SystemInfoView& v) { acceptSystemInfo(v); };
  m_poll->onCommunicator = [this](const CommunicatorView& v) { acceptCommunicator(v); };
  m_poll->onCloud = [this](const CloudView& v) { acceptCloud(v); };
  m_poll->onDisconnected = [this](const QString& message) {
    if (!message.isEmpty()) Q_EMIT disconnectMessage(message);
  };
  // Per-connection state ends with the connection.
  connect(link, &Link::lineStatusChanged, this, [this](bool online, const QString&) {
    // Only going offline matters here; the poll's per-connection state is reset so the next
    // connection starts over.
    if (online || !m_poll) return;
    m_poll->resetConnection();
  });
  connect(link, &Link::pollTimerStop, this, [this] { m_timer->stop(); });
  connect(link, &Link::pollTimerStart, this, [this] { m_timer->start(); });
  connect(link, &Link::pollTimerRestart, this, [this] { m_timer->RestartStatusTimer(); });
  // Pressing disconnect clears the poll's info-read flag.
  connect(link, &Link::disconnectClicked, this, [this] { setInfoRead(false); });
  connect(link, &Link::statusHeaderChanged, this, &StatusController::headerChanged);
}

void StatusController::setInfoRead(bool read) {
  if (m_poll) m_poll->setInfoRead(read);
}

void StatusController::getStatus(PressUnderLock press) {
  if (m_poll) m_poll->run(this, press);
}

void StatusController::arm(int partition, ArmAction action) {
  if (!m_link) return;
  // The poll runs after the command's transfer has ended, never inside it.
  if (armPartition(*m_link, this, partition, action) == TransferResult::Completed) getStatus(PressUnderLock::Refused);
}

std::array<bool, kZones> StatusController::bypassWanted(const BypassRequests& requests) const {
  std::array<bool, kZones> wanted{};
  // Example: a zone bypassed at the last poll with neither box ticked stays true, and ticking off
  // makes it false. Ticking on makes it true whatever the last poll said, even when off is also
  // ticked.
  for (int z = 0; z < kZones; ++z) wanted[z] = requests[z].on || (m_bypassed[z] && !requests[z].off);
  return wanted;
}

QByteArray StatusController::bypassMask(const BypassRequests& requests) const {
  return buildBypassMask(bypassWanted(requests), currentZoneMap());
}

void StatusController::sendBypass(const BypassRequests& requests) {
  if (!m_link) return;
  if (status::sendBypass(*m_link, this, bypassMask(requests)) != TransferResult::Completed) return;
  Q_EMIT bypassSent();
  getStatus(PressUnderLock::Refused);
}

std::optional<ZonePlace> StatusController::zonePlace(int zone) const {
  const int p = positionOfZone(currentZoneMap(), zone);
  if (p < 0) return std::nullopt;
  // A map position splits into 16 inputs per board, so position 37 gives board 2, input 6.
  return ZonePlace{p / 16, p % 16 + 1};
}

void StatusController::updateClock(const QDateTime& now) {
  Q_EMIT clockTextChanged(pcClockText(now));
  // The clock text is emitted even without a link; the panel clock is set only when one is
  // present.
  if (m_link) setPanelClock(*m_link, this, now);
}

void StatusController::acceptStatus(const StatusView& v) {
  // Keeps each zone's bypass bit so that bypassWanted can carry it into the next mask.
  for (int z = 0; z < kZones; ++z) m_bypassed[z] = v.zones[z].bypassed;
  Q_EMIT statusChanged(v);
  m_powerTab = v.powerSupplyTab;
  const bool groupShown = peripheralsShown ? peripheralsShown() : true;
  // While the peripheral group is hidden, the receiver bit is ignored: the wireless tab keeps its
  // last value and no receiver signal is sent.
  const std::optional<bool> receiver = groupShown ? v.wirelessReceiver : std::nullopt;
  if (receiver) m_wirelessTab = *receiver;
  Q_EMIT tabsChanged();
  if (receiver) wirelessReceiver(*receiver);
  // No reading (0 mV): the bar and the looks stay as they were.
  if (v.batteryBar) {
    m_batteryBar = *v.batteryBar;
    m_batteryLow = v.batteryLow;
  }
  Q_EMIT batteryChanged(v.batteryText, m_batteryBar, m_batteryLow);
}

void StatusController::wirelessReceiver(bool present) {
  Q_EMIT wirelessReceiverReported(present);
  // Without a receiver the wireless page has nothing to program: a window
  // showing it comes here, on the zones.
  if (!present && wirelessPageShown && wirelessPageShown()) Q_EMIT zonesWanted();
}

void StatusController::acceptWireless(const WirelessViews& v) { Q_EMIT wirelessChanged(v); }

void StatusController::acceptPowerSupplies(const SupplyViews& v) { Q_EMIT powerSuppliesChanged(v); }

void StatusController::acceptSystemInfo(const SystemInfoView& v) {
  PanelIdentity& id = shell().panel;
  // All eight keypad versions and types go into the shared panel identity before the page is told.
  for (int k = 0; k < 8; ++k) {
    id.keypadVersions[k] = v.versions[k];
    id.keypadTypes[k] = v.types[k];
  }
  Q_EMIT systemInfoChanged(v);
}

void StatusController::acceptCommunicator(const CommunicatorView& v) {
  shell().panel.communicatorType = v.type;
  shell().panel.communicatorFirmware = v.firmware;
  Q_EMIT communicatorChanged(v);
}

void StatusController::acceptCloud(const CloudView& v) { Q_EMIT cloudChanged(v); }

int StatusController::zonesOfModel(int row) {
  // Rows: 0 = 80 zones, 1 = 64, 2 = 32, 3 = the older 80-zone panel.
  return row == 1 ? 64 : row == 2 ? 32 : 80;
}

void StatusController::applyPanelModel(int row) {
  // A panel answered: the tabs a power-supply-only connection hid come back.
  m_powerSupplyOnly = false;
  Q_EMIT tabsChanged();
  Q_EMIT zoneCountChanged(zonesOfModel(row));
}

void StatusController::applyPowerSupplyOnly() {
  // The wireless tab is hidden and the power tab shown, whatever the last status said.
  // applyPanelModel later clears only the flag, and the next accepted status sets the power tab
  // again, and the wireless tab when it reports a receiver.
  m_powerSupplyOnly = true;
  m_wirelessTab = false;
  m_powerTab = true;
  Q_EMIT tabsChanged();
}

}  // namespace orvane::status
