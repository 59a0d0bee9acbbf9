/*
 * Simulates the panel's live status. SimStatusState holds a 100-byte status image plus the reply
 * buffers for system info, communicator, cloud, wireless and power supply, and an event list.
 * installStatus copies three of those buffers into memory and installs handlers that read and
 * change the state under st->mutex. A read of page 0 first refreshes the image (clock, and bypass
 * bits after a ZoneBypass page write) and stores it as the Status page. It then passes the request
 * to the previous ReadPage handler. The event commands page through the list ten records at a
 * time, sharing one cursor.
 */
#include "SimStatus.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "PanelSimulator.h"
#include "link/FrameCodec.h"

namespace orvane::sim {

namespace {

QByteArray ackBody() { return QByteArray(1, char(cmd::Ack)); }
// Missing bytes read as 0, so a caller must check the body size on its own.
int u8(const QByteArray& b, int i) { return i < b.size() ? quint8(b.at(i)) : 0; }

// Writes image bytes 90–95: hour, minute, day, Qt weekday (1 Monday to 7 Sunday), month and
// two-digit year; the image must hold at least 96 bytes.
void putClock(QByteArray& image, const QDateTime& t) {
  image[90] = char(t.time().hour());
  image[91] = char(t.time().minute());
  image[92] = char(t.date().day());
  image[93] = char(t.date().dayOfWeek());
  image[94] = char(t.date().month());
  image[95] = char(t.date().year() % 100);
}

// The status page's two parts from the image (the inverse of the program's
// assembly).
QList<QByteArray> statusParts(const QByteArray& image) {
  // Part one is bytes 0–52 plus 80–96 (70 bytes), and part two is bytes 53–79 plus 97–99 (30
  // bytes).
  return {image.left(53) + image.mid(80, 17), image.mid(53, 27) + image.mid(97, 3)};
}

// Always 70 bytes: ten 7-byte records, with longer records cut, shorter ones zero-padded and slots
// past the list filled with 0xFF. For example, with 12 events and from = 8, four records are real
// and six are filler.
QByteArray eventBlock(const QList<QByteArray>& events, int from) {
  QByteArray block;
  for (int i = 0; i < 10; ++i) {
    const int n = from + i;
    block += n < events.size() ? events.at(n).leftJustified(7, '\0', true) : QByteArray(7, char(0xFF));
  }
  return block;
}

// A missing key succeeds and leaves out untouched. A hex string overwrites out from its start and
// keeps the rest. A string longer than out fails with an error.
bool hexField(const QJsonObject& o, const char* key, QByteArray& out, QString* error) {
  const QString k = QString::fromLatin1(key);
  if (!o.contains(k)) return true;
  const QByteArray bytes = QByteArray::fromHex(o.value(k).toString().toLatin1());
  if (bytes.size() > out.size()) {
    if (error) *error = QStringLiteral("%1: more than %2 bytes").arg(k).arg(out.size());
    return false;
  }
  out.replace(0, bytes.size(), bytes);
  return true;
}

}  // namespace

QList<QByteArray> SimStatusState::sampleEvents(int count, const QDateTime& newest) {
  // A repeating pattern of arming, alarms, restores and troubles.
  static const int pattern[][3] = {{1, 5, 3},  {1, 15, 7}, {1, 16, 7}, {1, 0, 3},  {0, 31, 0},
                                   {0, 32, 0}, {2, 5, 102}, {1, 13, 4}, {0, 39, 0}, {0, 40, 0}};
  QList<QByteArray> out;
  for (int i = 0; i < count; ++i) {
    // Event i is i hours older than newest, so the list runs newest first.
    const QDateTime t = newest.addSecs(-3600LL * i);
    // Each record holds the three pattern bytes, then hour, minute and day, with weekday in the
    // high nibble and month in the low one. For example, a Sunday in March gives 0x73.
    const auto& p = pattern[i % 10];
    QByteArray r(7, '\0');
    r[0] = char(p[0]);
    r[1] = char(p[1]);
    r[2] = char(p[2]);
    r[3] = char(t.time().hour());
    r[4] = char(t.time().minute());
    r[5] = char(t.date().day());
    r[6] = char((t.date().dayOfWeek() << 4) | t.date().month());
    out.append(r);
  }
  return out;
}

SimStatusState SimStatusState::sample(int eventCount) {
  SimStatusState s;
  for (int p = 0; p < 16; ++p) s.image[p] = char(0x08 | 1);  // exists, 1K3
  s.image[2] = char(0x18 | 1);                                // zone 3 open
  s.image[4] = char(0x48 | 1);                                // zone 5 bypassed
  s.image[84] = 0;
  s.image[85] = char(0x01);   // PGM 1 on
  s.image[87] = char(0x11);   // one keypad, one expansion
  s.image[88] = char(0x02);   // battery raw 692: 13.8 V
  s.image[89] = char(0xB4);
  s.image[98] = char(0x02);   // TCP/IP module
  s.image[99] = char(0x11);   // power supply 1, wireless receiver
  putClock(s.image, QDateTime::currentDateTime());
  // Keypad 1: version 1.05, Ostrale black; panel type 1 (80 zones).
  s.systemInfo[1] = 1;
  s.systemInfo[2] = 5;
  s.systemInfo[17] = 0x00;
  s.systemInfo[33] = 1;
  // Communicator: Qavix IP/C 1.2.3 at 127.0.0.1 / 255.0.0.0 / 127.0.0.1.
  s.communicator.replace(0, 4, QByteArray::fromHex("7f000001"));
  s.communicator.replace(49, 3, QByteArray::fromHex("010203"));
  s.communicator.replace(52, 4, QByteArray::fromHex("ff000000"));
  s.communicator.replace(56, 4, QByteArray::fromHex("7f000001"));
  // Cloud: activated, no external address.
  s.cloud.replace(0, 8, QByteArray::fromHex("0a1b2c3d4e5f6071"));
  s.cloud[8] = 1;
  // Wireless: a remote, a motion detector (ON_OFF), a contact.
  s.wireless[0] = 0x01;
  s.wireless[1] = 0x42;
  s.wireless[2] = 0x04;
  s.wirelessStates[0] = 5;
  s.wirelessStates[1] = 3;
  s.wirelessStates[2] = 2;
  // Power supply 1: all well; battery raw 690, outputs 120/80/0/0 mA,
  // charge 150 mA, input raw 1000 (17.4 V), all outputs enabled.
  s.powerSupply[4] = char(0x02);
  s.powerSupply[5] = char(0xB2);
  s.powerSupply[13] = char(120);
  s.powerSupply[15] = char(80);
  s.powerSupply[45] = char(150);
  s.powerSupply[52] = char(0x02);
  s.powerSupply[53] = char(0xF0);
  s.powerSupply[60] = char(0x0F);
  // The events count back from the same moment the clock was taken.
  s.events = sampleEvents(eventCount, QDateTime::currentDateTime());
  return s;
}

// A key that is absent keeps its current value, so loading onto a sample changes only what the
// JSON names. Text that does not parse to a JSON object fails.
bool SimStatusState::loadJson(const QByteArray& json, QString* error) {
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
  if (!doc.isObject()) {
    if (error) *error = pe.errorString();
    return false;
  }
  const QJsonObject o = doc.object();
  auto bytesAt = [&](const char* key, int offset, int count) {
    const QJsonArray a = o.value(QString::fromLatin1(key)).toArray();
    // Extra array entries are ignored, and a shorter array replaces only its first entries.
    for (int i = 0; i < qMin(count, int(a.size())); ++i) image[offset + i] = char(a.at(i).toInt());
  };
  auto byteAt = [&](const char* key, int offset) {
    if (o.contains(QString::fromLatin1(key))) image[offset] = char(o.value(QString::fromLatin1(key)).toInt());
  };
  bytesAt("zones", 0, 80);
  bytesAt("partitions", 80, 4);
  byteAt("troubles", 84);
  if (o.contains(QStringLiteral("pgm"))) {
    const QJsonArray a = o.value(QStringLiteral("pgm")).toArray();
    // The three entries go to bytes 85, 86 and 97; missing entries are written as 0.
    image[85] = char(a.at(0).toInt());
    image[86] = char(a.at(1).toInt());
    image[97] = char(a.at(2).toInt());
  }
  byteAt("modules", 87);
  if (o.contains(QStringLiteral("battery"))) {
    const int raw = o.value(QStringLiteral("battery")).toInt();
    // High byte first: 692 becomes 0x02, 0xB4.
    image[88] = char(raw >> 8);
    image[89] = char(raw & 0xFF);
  }
  if (o.contains(QStringLiteral("clock"))) {
    bytesAt("clock", 90, 6);
    // A given clock stops the live update, so page reads keep showing it.
    liveClock = false;
  }
  byteAt("disconnect", 96);
  byteAt("comm", 98);
  byteAt("bus", 99);
  // The fields are checked in order and the first failure returns false, but everything applied
  // before it stays changed.
  if (!hexField(o, "systemInfo", systemInfo, error) || !hexField(o, "communicator", communicator, error) ||
      !hexField(o, "cloud", cloud, error) || !hexField(o, "wireless", wireless, error) ||
      !hexField(o, "wirelessStates", wirelessStates, error) || !hexField(o, "powerSupply", powerSupply, error))
    return false;
  // When both keys are given, "events" below replaces the generated list.
  if (o.contains(QStringLiteral("eventCount")))
    events = sampleEvents(o.value(QStringLiteral("eventCount")).toInt(), QDateTime::currentDateTime());
  if (o.contains(QStringLiteral("events"))) {
    events.clear();
    for (const QJsonValue& v : o.value(QStringLiteral("events")).toArray()) {
      QByteArray r(7, '\0');
      const QJsonArray a = v.toArray();
      // Each record is zero-padded to 7 bytes, and extra entries are ignored.
      for (int i = 0; i < qMin(7, int(a.size())); ++i) r[i] = char(a.at(i).toInt());
      events.append(r);
    }
  }
  return true;
}

std::shared_ptr<SimStatus> installStatus(PanelSimulator& sim, const SimStatusState& initial) {
  auto st = std::make_shared<SimStatus>();
  st->state = initial;
  // Memory is seeded once from the initial state; later changes to st->state do not reach these
  // blocks.
  sim.setMemory(0x6000, initial.communicator);
  sim.setMemory(0x0040, initial.cloud);
  sim.setMemory(0x3401, initial.wireless);

  // Reading page 0 shows the present state: clock, bypass sent since.
  const PanelSimulator::Handler readPage = sim.handler(cmd::ReadPage);
  // Wraps the ReadPage handler captured just above, so pages other than 0 are served exactly as
  // before.
  sim.setHandler(
      cmd::ReadPage,
      [st, readPage](PanelSimulator& s, const QByteArray& body) -> std::optional<QByteArray> {
        // Only the two-byte request for page 0 triggers the refresh.
        if (body.size() == 2 && body.at(1) == 0) {
          QMutexLocker lock(&st->mutex);
          QByteArray& image = st->state.image;
          if (st->state.liveClock)
            putClock(image, QDateTime::currentDateTime().addSecs(st->state.clockOffsetSecs));
          // After a ZoneBypass page write, bit 0x40 of each of the first 80 zone bytes is copied
          // from that page. The other bits stay, and the flag is cleared so the copy happens once
          // per write.
          if (st->bypassWritten) {
            const QByteArray mask = s.page(page::ZoneBypass);
            for (int p = 0; p < 80 && p < mask.size(); ++p)
              image[p] = char((quint8(image.at(p)) & ~0x40) | (quint8(mask.at(p)) & 0x40));
            st->bypassWritten = false;
          }
          // The Status page is replaced with the rearranged image, so the previous handler answers
          // with fresh contents.
          s.setPage(page::Status, statusParts(image).join());
        }
        // Without a previous handler there is no answer.
        return readPage ? readPage(s, body) : std::nullopt;
      },
      sim.describer(cmd::ReadPage));
  const PanelSimulator::Handler writePage = sim.handler(cmd::WritePage);
  sim.setHandler(
      cmd::WritePage,
      [st, writePage](PanelSimulator& s, const QByteArray& body) -> std::optional<QByteArray> {
        // The previous handler runs first, and the flag is set only when it answered.
        auto answer = writePage ? writePage(s, body) : std::nullopt;
        if (answer && body.size() >= 2 && quint8(body.at(1)) == page::ZoneBypass) {
          QMutexLocker lock(&st->mutex);
          st->bypassWritten = true;
        }
        return answer;
      },
      sim.describer(cmd::WritePage));

  sim.setHandler(
      cmd::ReadSystemInfo,
      [st](PanelSimulator&, const QByteArray&) -> std::optional<QByteArray> {
        QMutexLocker lock(&st->mutex);
        // The reply is systemInfo as it is, without the command byte that the next two replies put
        // first.
        return st->state.systemInfo;
      },
      [](const QByteArray&) { return QStringLiteral("ReadSystemInfo"); });
  sim.setHandler(
      cmd::ReadWirelessStates,
      [st](PanelSimulator&, const QByteArray&) -> std::optional<QByteArray> {
        QMutexLocker lock(&st->mutex);
        return QByteArray(1, char(cmd::ReadWirelessStates)) + st->state.wirelessStates;
      },
      [](const QByteArray&) { return QStringLiteral("ReadWirelessStates"); });
  sim.setHandler(
      cmd::ReadPowerSupplyStatus,
      [st](PanelSimulator&, const QByteArray&) -> std::optional<QByteArray> {
        QMutexLocker lock(&st->mutex);
        return QByteArray(1, char(cmd::ReadPowerSupplyStatus)) + st->state.powerSupply;
      },
      [](const QByteArray&) { return QStringLiteral("ReadPowerSupplyStatus"); });

  sim.setHandler(
      cmd::ArmPartition,
      [st](PanelSimulator&, const QByteArray& body) -> std::optional<QByteArray> {
        const int p = u8(body, 1), action = u8(body, 2);
        // u8 gives 0 for missing bytes, so the size check decides; partition must be 1–4 and
        // action 0–2.
        if (body.size() != 3 || p < 1 || p > 4 || action > 2) return std::nullopt;
        QMutexLocker lock(&st->mutex);
        // Partitions 1–4 are image bytes 80–83.
        char& b = st->state.image[79 + p];
        // Bits 1–3 become action << 1; for example, action 2 gives 0x04.
        b = char((quint8(b) & ~0x0E) | (action << 1));  // arm state 0, 1 (full) or 2 (stay)
        if (action == 0) b = char(quint8(b) & ~0x20);  // disarming ends an alarm
        return ackBody();
      },
      [](const QByteArray& b) {
        return QStringLiteral("ArmPartition %1, action %2").arg(u8(b, 1)).arg(u8(b, 2));
      });
  sim.setHandler(
      cmd::SetPanelClock,
      [st](PanelSimulator&, const QByteArray& body) -> std::optional<QByteArray> {
        if (body.size() != 7) return std::nullopt;
        // The body holds hour at 1, minute at 2, day at 3, month at 5 and the year since 2000 at
        // 6; byte 4 is not read.
        const QDate d(2000 + u8(body, 6), u8(body, 5), u8(body, 3));
        const QTime t(u8(body, 1), u8(body, 2));
        if (!d.isValid() || !t.isValid()) return std::nullopt;
        QMutexLocker lock(&st->mutex);
        // The offset lets later page reads advance from the time that was set.
        st->state.clockOffsetSecs = QDateTime::currentDateTime().secsTo(QDateTime(d, t));
        st->state.liveClock = true;
        // The image shows the new time at once, even before the next page read.
        putClock(st->state.image, QDateTime(d, t));
        return ackBody();
      },
      [](const QByteArray&) { return QStringLiteral("SetPanelClock"); });

  sim.setHandler(
      cmd::ReadEventsAll,
      [st](PanelSimulator&, const QByteArray&) -> std::optional<QByteArray> {
        QMutexLocker lock(&st->mutex);
        // Resets the cursor, so the first block holds events 0–9.
        st->eventCursor = 0;
        return eventBlock(st->state.events, 0);
      },
      [](const QByteArray&) { return QStringLiteral("ReadEventsAll"); });
  sim.setHandler(
      cmd::ReadEventsFromDate,
      [st](PanelSimulator&, const QByteArray& body) -> std::optional<QByteArray> {
        if (body.size() != 3) return std::nullopt;
        // Day is byte 1 and month is byte 2; for example, 15 March gives 3 * 32 + 15 = 111.
        const int key = u8(body, 2) * 32 + u8(body, 1);
        QMutexLocker lock(&st->mutex);
        const QList<QByteArray>& ev = st->state.events;
        int i = 0;
        while (i < ev.size() && (u8(ev.at(i), 6) & 0x0F) * 32 + u8(ev.at(i), 5) > key) ++i;
        // ReadEventsNext continues ten records past this index.
        st->eventCursor = i;
        return eventBlock(ev, i);
      },
      [](const QByteArray& b) { return QStringLiteral("ReadEventsFromDate %1/%2").arg(u8(b, 1)).arg(u8(b, 2)); });
  sim.setHandler(
      cmd::ReadEventsNext,
      [st](PanelSimulator&, const QByteArray&) -> std::optional<QByteArray> {
        QMutexLocker lock(&st->mutex);
        // The cursor advances before the read; blocks past the end are all 0xFF.
        st->eventCursor += 10;
        return eventBlock(st->state.events, st->eventCursor);
      },
      [](const QByteArray&) { return QStringLiteral("ReadEventsNext"); });
  sim.setHandler(
      cmd::DeleteEventLog,
      [st](PanelSimulator&, const QByteArray&) -> std::optional<QByteArray> {
        QMutexLocker lock(&st->mutex);
        // After this, every event block is all 0xFF until events are loaded again.
        st->state.events.clear();
        st->eventCursor = 0;
        return ackBody();
      },
      [](const QByteArray&) { return QStringLiteral("DeleteEventLog"); });
  return st;
}

}  // namespace orvane::sim
