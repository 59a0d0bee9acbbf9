#pragma once
// The status poll and the status commands, without widgets.
//
// One poll is one transfer through TransferRunner: system information and
// communicator (once per connection, firmware 0x95 on), cloud block, the two
// parts of the status page, wireless status and states, bus power supplies.
// Each reply is decoded at once (StatusDecode.h) and handed through the
// callbacks to the status controller, whose signals the page shows.
//
// Commands: arm / disarm a partition, send the zone bypass page, set the
// panel clock. The poll that follows an arm or a bypass is the caller's: it
// runs after the command's transfer has ended, never inside it. Those two
// transfers end without the closing pause, so the poll's first request
// follows the acknowledgement after the arm's 2 s pauses (at once after a
// bypass) and the link's pause before a send. The clock is not polled.
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <array>
#include <functional>

#include "link/TransferRunner.h"
#include "status/StatusDecode.h"

namespace orvane {

class Link;

namespace status {

class StatusPoll {
 public:
  explicit StatusPoll(Link& link) : m_link(link) {}

  // What the page shows (unset callbacks show nothing).
  std::function<void(const SystemInfoView&)> onSystemInfo;
  std::function<void(const CommunicatorView&)> onCommunicator;
  std::function<void(const CloudView&)> onCloud;
  std::function<void(const StatusView&)> onStatus;
  std::function<void(const std::array<WirelessSlotView, kWirelessSlots>&)> onWireless;
  std::function<void(const std::array<SupplyView, 4>&)> onPowerSupplies;
  // The connection was ended for a reason; message empty: none to show.
  // Called after the poll's transfer has ended.
  std::function<void(const QString& message)> onDisconnected;

  // What the page answers.
  std::function<QByteArray()> zoneMap;
  std::function<bool()> wirelessTabVisible;
  std::function<bool()> powerTabVisible;
  std::function<int()> wirelessSlotCount;

  // One poll. Busy: another transfer runs, nothing happened. `press`: what a
  // press on the control the poll greys does meanwhile.
  TransferResult run(QObject* sender, PressUnderLock press = PressUnderLock::Waits);

  // Per-connection state, cleared when a connection ends.
  void resetConnection();
  bool infoRead() const { return m_infoRead; }
  void setInfoRead(bool read) { m_infoRead = read; }
  int disconnectReason() const { return m_disconnectReason; }
  const QByteArray& wirelessStatus() const { return m_wirelessStatus; }
  const QByteArray& wirelessStates() const { return m_wirelessStates; }

 private:
  bool body(TransferRunner& r, int firmware, QString& messageOut, bool& disconnected);

  Link& m_link;
  bool m_infoRead = false;
  int m_disconnectReason = 0;
  QByteArray m_wirelessStatus = QByteArray(kWirelessSlots, '\0');
  QByteArray m_wirelessStates = QByteArray(kWirelessSlots, '\0');
};

// ---- commands ---------------------------------------------------------------
enum class ArmAction : quint8 { Disarm = 0, Full = 1, Stay = 2 };
QByteArray armBody(int partition, ArmAction action);
// partition 1-4. After the panel acknowledged, responsive pauses of 1.5 s
// and 0.5 s while the link stays busy (the panel settles before it is
// polled); then the transfer ends at once.
TransferResult armPartition(Link& link, QObject* sender, int partition, ArmAction action);

// Per zone (index zone - 1) its wanted state: true = bypassed. Reordered to
// input positions through the zone map: byte p gets the state of the zone
// whose lowest position is p (0x40 bypassed); unmapped positions are 0.
QByteArray buildBypassMask(const std::array<bool, kZones>& wanted, const QByteArray& zoneMap);
// The two frames of the bypass page; the second is sent only after the
// first was acknowledged.
TransferResult sendBypass(Link& link, QObject* sender, const QByteArray& mask);

// 0x61, hour, minute, day, weekday (Monday 1 .. Sunday 7), month, year % 100.
QByteArray clockBody(const QDateTime& now);
TransferResult setPanelClock(Link& link, QObject* sender, const QDateTime& now);
// The clock label for a PC time ("ΤΡΙ 03 ΔΕΚ 2024  14:05").
QString pcClockText(const QDateTime& now);

}  // namespace status
}  // namespace orvane
