#pragma once
// The status page's state and flows, without widgets: the poll timer, the
// poll and its per-connection state, what a decoded reply means for the
// page (which tabs show, the battery's last reading, the wireless receiver
// rule), and the arming, bypass and clock commands. The page listens to the
// signals and shows; it never holds what a transfer needs.
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "link/TransferRunner.h"
#include "status/StatusDecode.h"
#include "status/StatusPoll.h"

namespace orvane {

class Link;
class StatusTimer;

namespace status {

using WirelessViews = std::array<WirelessSlotView, kWirelessSlots>;
using SupplyViews = std::array<SupplyView, 4>;

// A zone's two boxes on the bypass tab: asked to bypass it, asked to end its bypass.
struct BypassRequest {
  bool on = false;
  bool off = false;
};
using BypassRequests = std::array<BypassRequest, kZones>;

// Where a zone is wired: board 0 the panel, 1-4 the expansions; input 1-16.
struct ZonePlace {
  int board = 0;
  int input = 0;
};

class StatusController : public QObject {
  Q_OBJECT
 public:
  explicit StatusController(QObject* parent = nullptr);
  ~StatusController() override;

  StatusTimer& timer() { return *m_timer; }
  StatusPoll* poll() { return m_poll.get(); }
  // The link the poll and the commands use, whose hooks drive the timer.
  void setLink(Link* link);

  // What the controller asks of its surroundings.
  std::function<QByteArray()> zoneMap;
  // Whether the peripheral navigation group shows (unset: it shows).
  std::function<bool()> peripheralsShown;
  // Whether the window shows the wireless programming page (unset: no).
  std::function<bool()> wirelessPageShown;

  // ---- commands -------------------------------------------------------------
  // One status poll. One the person asked for (the page's Get, the poll
  // after a command) refuses a press on the control it greys; one that
  // comes by itself (the timer, the poll after the login) lets it wait.
  void getStatus(PressUnderLock press = PressUnderLock::Waits);
  // Arms or disarms a partition (1-4), then polls once the transfer has ended.
  void arm(int partition, ArmAction action);
  // Per zone (index zone - 1) whether it is to be bypassed: asked on, or
  // bypassed at the last poll and not asked off.
  std::array<bool, kZones> bypassWanted(const BypassRequests& requests) const;
  // The bypass page bytes for the requests.
  QByteArray bypassMask(const BypassRequests& requests) const;
  // Sends the bypass page; on success bypassSent, then a poll.
  void sendBypass(const BypassRequests& requests);
  // Where the zone map wires a zone (1-80); nullopt: nowhere.
  std::optional<ZonePlace> zonePlace(int zone) const;
  // Shows the PC time and sets the panel clock to it.
  void updateClock(const QDateTime& now);

  // ---- what a decoded reply means ----------------------------------------
  void acceptStatus(const StatusView& v);
  void acceptWireless(const WirelessViews& v);
  void acceptPowerSupplies(const SupplyViews& v);
  void acceptSystemInfo(const SystemInfoView& v);
  void acceptCommunicator(const CommunicatorView& v);
  void acceptCloud(const CloudView& v);

  // The login's model table row (PanelModelRow as int): the main tabs come
  // back, and the zone views show the model's zones.
  void applyPanelModel(int row);
  // A bus power supply answered the login: only its tab stays.
  void applyPowerSupplyOnly();

  // ---- state ----------------------------------------------------------------
  bool infoRead() const { return m_poll && m_poll->infoRead(); }
  void setInfoRead(bool read);
  bool powerSupplyOnly() const { return m_powerSupplyOnly; }
  bool wirelessTabVisible() const { return m_wirelessTab; }
  bool powerTabVisible() const { return m_powerTab; }
  // The zones a model row shows (80, 64 or 32).
  static int zonesOfModel(int row);

 Q_SIGNALS:
  void statusChanged(const orvane::status::StatusView& v);
  void wirelessChanged(const orvane::status::WirelessViews& v);
  void powerSuppliesChanged(const orvane::status::SupplyViews& v);
  void systemInfoChanged(const orvane::status::SystemInfoView& v);
  void communicatorChanged(const orvane::status::CommunicatorView& v);
  void cloudChanged(const orvane::status::CloudView& v);
  // The battery value; bar and low are the last reading's (a poll without a
  // reading keeps them).
  void batteryChanged(const QString& text, int bar, bool low);
  // Which tabs show changed (powerSupplyOnly, wirelessTabVisible, powerTabVisible).
  void tabsChanged();
  // The zone views show this many zones.
  void zoneCountChanged(int zones);
  void clockTextChanged(const QString& text);
  void headerChanged(const QString& text);
  // The bypass page was sent: the boxes start over.
  void bypassSent();
  // The connection ended with a reason to show.
  void disconnectMessage(const QString& text);
  // A decoding's wireless receiver bit, reported while the peripheral group shows.
  void wirelessReceiverReported(bool present);
  // The window should show the status page on its zones.
  void zonesWanted();

 private:
  // The zone map as zoneMap gives it; empty while none is given.
  QByteArray currentZoneMap() const;
  // A receiver bit, once the tabs show it: its signal, and the page moves off
  // a wireless page with nothing to program.
  void wirelessReceiver(bool present);

  StatusTimer* m_timer;
  Link* m_link = nullptr;
  std::unique_ptr<StatusPoll> m_poll;
  std::array<bool, kZones> m_bypassed{};
  int m_batteryBar = kBatteryFullMillivolts;
  bool m_batteryLow = false;
  bool m_powerSupplyOnly = false;
  bool m_wirelessTab = true;
  bool m_powerTab = true;
};

}  // namespace status
}  // namespace orvane
