/*
 * Runs one status poll as a single transfer, and builds and sends the status commands. run sets up
 * a TransferRunner and lets body issue the steps in order: system information and communicator
 * once per connection, the cloud block, the two status-page parts, then wireless and power-supply
 * data when their tabs are visible. Each reply is decoded at once and handed to its callback.
 * m_infoRead and m_disconnectReason persist across polls of one connection, and the wireless
 * buffers keep slot bytes between polls. On a power-supply-only link the info, cloud and
 * status-view steps are skipped.
 */
#include "status/StatusPoll.h"

#include "link/Link.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsStatus.h"
#include "status/StatusLog.h"

namespace orvane::status {

namespace {

constexpr quint16 kCommunicatorBlock = 0x6000;
constexpr quint16 kCloudBlock = 0x0040;
constexpr quint16 kWirelessStatusBlock = 0x3401;
constexpr int kSystemInfoBytes = 34;

// Invokes a callback only if it is set, and always returns true so reply handlers can end with it;
// an unset callback drops the view.
template <typename F>
bool call(const F& f, auto&&... args) {
  if (f) f(args...);
  return true;
}

// An unset query yields the fallback; body passes false, so an unset visibility query skips that
// section.
bool answer(const std::function<bool()>& f, bool otherwise) { return f ? f() : otherwise; }

}  // namespace

void StatusPoll::resetConnection() {
  m_infoRead = false;
  m_disconnectReason = 0;
}

// Firmware is read once so that every step of this poll uses the same gates.
TransferResult StatusPoll::run(QObject* sender, PressUnderLock press) {
  const int firmware = shell().panel.firmware;
  QString message;
  bool disconnected = false;
  TransferRunner runner(m_link, sender);
  runner.leaveCustomerFree();
  if (press == PressUnderLock::Waits) runner.pressWaitsForEnd();
  const TransferResult result =
      runner.run([&](TransferRunner& r) { return body(r, firmware, message, disconnected); });
  // onDisconnected runs only after runner.run has returned, never inside the transfer.
  if (disconnected && onDisconnected) onDisconnected(message);
  return result;
}

bool StatusPoll::body(TransferRunner& r, int firmware, QString& messageOut, bool& disconnected) {
  const bool psOnly = m_link.powerSupplyOnly();
  if (!psOnly) {
    if (!m_infoRead && firmware >= fw::SystemInfo) {
      m_infoRead = true;  // a failed read is not repeated on this connection
      const QByteArray sysBody(1, char(cmd::ReadSystemInfo));
      // Handlers return true even when decoding yields nothing, so a short reply drops only its
      // view; a false from exec makes body return false and no later step is sent.
      if (!r.exec(TransferStep::request(sysBody, kSystemInfoBytes, 30, str::StatusReading, [this](const QByteArray& b) {
            if (auto v = decodeSystemInfo(b)) call(onSystemInfo, *v);
            return true;
          })))
        return false;
      if (!r.exec(TransferStep::readMemory(kCommunicatorBlock, 64, 30, str::StatusReading, [this](const QByteArray& b) {
            if (auto v = decodeCommunicator(b)) call(onCommunicator, *v);
            return true;
          })))
        return false;
    }
    if (!r.exec(TransferStep::readMemory(kCloudBlock, 16, 30, str::StatusReading, [this](const QByteArray& b) {
          if (auto v = decodeCloud(b)) call(onCloud, *v);
          return true;
        })))
      return false;
  }

  QByteArray first, second;
  if (!r.exec(TransferStep::readPage(page::Status, kStatusFirstPart, 45, str::StatusReading,
                                     [&first](const QByteArray& b) { first = b; return true; })))
    return false;
  // Every poll request goes as a single request: a lost second part is
  // asked for again with 0x57 itself, never with the repeat frame.
  if (!r.exec(TransferStep::request(QByteArray(1, char(cmd::ReadNextPart)), kStatusSecondPart, 90,
                                    str::StatusReading, [&second](const QByteArray& b) { second = b; return true; },
                                    /*multiPart=*/false, /*partNo=*/2)))
    return false;
  // nullopt when either part is shorter than its size; the poll then stops without decoding or
  // sending the later steps.
  const std::optional<QByteArray> image = assembleImage(first, second);
  if (!image) return false;
  // Byte 99 is read outside the psOnly branch so that the power-supply decoder gets the bus
  // modules on every link.
  const quint8 busModules = quint8(image->at(99));

  if (!psOnly) {
    // An unset zoneMap passes an empty map, which the decoder reads as all zeros.
    const std::optional<StatusView> view = decodeStatusImage(*image, zoneMap ? zoneMap() : QByteArray(), firmware);
    if (view) {
      // The reason is updated only from a decoded view; otherwise the previous poll's value stays.
      m_disconnectReason = view->disconnectReason;
      call(onStatus, *view);
    }
    // Where the medium lets the panel end the connection, it ends and
    // nothing more is sent on the closed port; elsewhere the reason is ignored.
    if (m_disconnectReason != 0 && m_link.mediumSteps().panelMayEndConnection()) {
      qCInfo(lcStatus) << "panel ended the connection, reason" << m_disconnectReason;
      messageOut = disconnectMessage(m_disconnectReason);
      disconnected = true;
      if (m_link.connected()) m_link.DisconnectClick();
      // Cleared so that a new connection reads system information again; returning here skips the
      // wireless and power steps.
      m_infoRead = false;
      return true;
    }
  }

  if (answer(wirelessTabVisible, false) && firmware >= fw::Wireless) {
    // The slot count is clamped: a count of 60 reads 48 bytes, and a count of -3 reads 0.
    const int n = wirelessSlotCount ? qBound(0, wirelessSlotCount(), kWirelessSlots) : kWirelessSlots;
    if (!r.exec(TransferStep::readMemory(kWirelessStatusBlock, n, 94, str::StatusReadingWireless,
                                         [this, n](const QByteArray& b) {
                                           m_wirelessStatus.replace(0, n, b.left(n));
                                           return true;
                                         })))
      return false;
    if (firmware >= fw::WirelessStates) {
      if (!r.exec(TransferStep::request(QByteArray(1, char(cmd::ReadWirelessStates)), n + 1, 98,
                                        str::StatusReadingWireless, [this, n](const QByteArray& b) {
                                          // The states start at the reply's second byte, which is
                                          // why n + 1 bytes are requested.
                                          m_wirelessStates.replace(0, n, b.mid(1, n));
                                          return true;
                                        })))
        return false;
    }
    // Below firmware 0x96 the states buffer is not read, so its earlier bytes are passed as they
    // are.
    call(onWireless, decodeWireless(m_wirelessStatus, m_wirelessStates, firmware, n));
  }

  if (answer(powerTabVisible, false) && firmware >= fw::PowerSupplies) {
    if (!r.exec(TransferStep::request(QByteArray(1, char(cmd::ReadPowerSupplyStatus)), 1 + kPowerSupplyBytes, 98,
                                      str::StatusReadingPowerSupplies, [&](const QByteArray& b) {
                                        // Drops the reply's first byte, because the decoder
                                        // expects the bytes from the second on.
                                        if (auto v = decodePowerSupplies(b.mid(1, kPowerSupplyBytes), busModules,
                                                                         firmware, psOnly))
                                          call(onPowerSupplies, *v);
                                        return true;
                                      })))
      return false;
  }
  return true;
}

// ---- commands ---------------------------------------------------------------

QByteArray armBody(int partition, ArmAction action) {
  QByteArray b;
  // Command byte, then partition 1-4, then action 0 disarm, 1 full, 2 stay.
  b.append(char(cmd::ArmPartition)).append(char(partition)).append(char(action));
  return b;
}

TransferResult armPartition(Link& link, QObject* sender, int partition, ArmAction action) {
  // A partition outside 1-4 fails before any transfer is opened.
  if (partition < 1 || partition > 4) return TransferResult::Failed;
  TransferRunner runner(link, sender);
  runner.leaveCustomerFree();
  runner.setFinalDelay(0);  // the pauses below are all that comes before the poll
  return runner.run([&](TransferRunner& r) {
    if (!r.exec(TransferStep::command(armBody(partition, action), 50, str::StatusSendingArm))) return false;
    // The panel needs a moment before its status shows the new state; the
    // window stays responsive and the link busy meanwhile.
    shell().setProgress(100);
    // The two pauses total 2 s, with progress full and then cleared.
    link.Pause(1500);
    shell().setProgress(0);
    link.Pause(500);
    return true;
  });
}

// Example: if zone 5 is wired at positions 12 and 40, only byte 12 carries its 0x40. Positions no
// zone maps to keep the zero they start with.
QByteArray buildBypassMask(const std::array<bool, kZones>& wanted, const QByteArray& zoneMap) {
  QByteArray mask(kZones, '\0');
  for (int z = 1; z <= kZones; ++z) {
    const int p = positionOfZone(zoneMap, z);
    if (p >= 0) mask[p] = wanted[z - 1] ? char(0x40) : char(0);
  }
  return mask;
}

TransferResult sendBypass(Link& link, QObject* sender, const QByteArray& mask) {
  // The mask must be exactly 80 bytes: the first frame takes 70 and the second takes 10.
  if (mask.size() != kZones) return TransferResult::Failed;
  TransferRunner runner(link, sender);
  runner.leaveCustomerFree();
  runner.setFinalDelay(0);  // the poll follows the acknowledgement at once
  runner.add(TransferStep::writePage(page::ZoneBypass, mask.left(70), 45, str::StatusSendingBypass));
  runner.add(TransferStep::writeNextPart(mask.mid(70, 10), 90, str::StatusSendingBypass));
  return runner.run();
}

QByteArray clockBody(const QDateTime& now) {
  const QDate d = now.date();
  const QTime t = now.time();
  QByteArray b;
  b.append(char(cmd::SetPanelClock))
      .append(char(t.hour()))
      .append(char(t.minute()))
      .append(char(d.day()))
      .append(char(d.dayOfWeek()))  // Monday 1 .. Sunday 7
      .append(char(d.month()))
      .append(char(d.year() % 100));
  // The body is seven bytes; the year travels as its last two digits only.
  return b;
}

TransferResult setPanelClock(Link& link, QObject* sender, const QDateTime& now) {
  TransferRunner runner(link, sender);
  runner.leaveCustomerFree();
  // Unlike arm and bypass, this transfer keeps the runner's default closing delay.
  runner.add(TransferStep::command(clockBody(now), 50, str::StatusSendingClock));
  return runner.run();
}

QString pcClockText(const QDateTime& now) {
  const QDate d = now.date();
  const QTime t = now.time();
  // The day, hour and minute are zero-padded to two digits, while the year prints all its digits
  // because a width does not truncate. Out-of-range indexes give empty names through nameAt.
  return nameAt(dayNames(), d.dayOfWeek()) + QLatin1Char(' ') + QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) +
         QLatin1Char(' ') + nameAt(monthNames(), d.month()) + QLatin1Char(' ') +
         QStringLiteral("%1").arg(d.year(), 2, 10, QLatin1Char('0')) + QStringLiteral("  ") +
         QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

}  // namespace orvane::status
