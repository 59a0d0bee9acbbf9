#pragma once
// The simulated panel's live status and event log: the status page (both
// parts), system information, communicator and cloud blocks, wireless status
// and states, power-supply status, the event log (0x5C / 0x5E / 0x5D), and
// the commands that change them (arm, zone bypass, clock, event delete).
//
// The state can be set from a small JSON file (see SimStatusState::loadJson
// for the keys), so a person can try the status page against it.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <memory>

namespace orvane::sim {

class PanelSimulator;

struct SimStatusState {
  // The 100-byte status image as the program assembles it (zone bytes 0-79
  // in input-position order, partitions 80-83, troubles 84, PGM 85-86,
  // modules 87, battery 88-89, clock 90-95, disconnect 96, PGM 97, comm 98,
  // bus 99).
  QByteArray image = QByteArray(100, '\0');
  QByteArray systemInfo = QByteArray(34, '\0');
  QByteArray communicator = QByteArray(64, '\0');  // memory 0x6000
  QByteArray cloud = QByteArray(16, '\0');         // memory 0x0040
  QByteArray wireless = QByteArray(48, '\0');      // memory 0x3401
  QByteArray wirelessStates = QByteArray(48, '\0');
  QByteArray powerSupply = QByteArray(70, '\0');
  // 7-byte records, newest first.
  QList<QByteArray> events;
  // When true the clock follows the PC until a clock command sets it.
  bool liveClock = true;
  qint64 clockOffsetSecs = 0;

  // A plausible panel: zones 1-16 (zone 3 open, zone 5 bypassed), one
  // keypad, one expansion, a communicator, cloud, three wireless devices,
  // one bus power supply and `eventCount` events.
  static SimStatusState sample(int eventCount = 25);
  // Synthetic records, newest first, one hour apart back from `newest`.
  static QList<QByteArray> sampleEvents(int count, const QDateTime& newest);
  // Keys (all optional): "zones" (80 numbers, input order), "partitions"
  // (4), "troubles", "pgm" (3: bytes 85, 86, 97), "modules", "battery"
  // (raw), "clock" ([h, m, day, weekday, month, yy]), "disconnect", "comm",
  // "bus", "systemInfo", "communicator", "cloud", "wireless",
  // "wirelessStates", "powerSupply" (hex strings), "events" (list of 7
  // numbers each), "eventCount" (synthetic records). false with a reason.
  bool loadJson(const QByteArray& json, QString* error);
};

// Installs the handlers; the returned state is shared with them (lock
// `mutex` to read or change it while the simulator runs).
struct SimStatus {
  SimStatusState state;
  QMutex mutex;
  int eventCursor = 0;
  bool bypassWritten = false;
};
std::shared_ptr<SimStatus> installStatus(PanelSimulator& sim, const SimStatusState& initial);

}  // namespace orvane::sim
