/*
 * Decodes the panel's raw replies into the view structs the status page shows: the status image,
 * the wireless slots, the bus power supplies, the keypad info, and the communicator and cloud
 * blocks. The fixed-layout decoders check a minimum length and return nullopt when the reply is
 * short. Bytes are read through u8 and the big-endian u16, and bits are mapped to Lamp looks from
 * the four look helpers. Firmware thresholds decide which fields are read at all. Text comes from
 * the string tables, where nameAt gives an empty string for an out-of-range index.
 */
#include "status/StatusDecode.h"

#include <QLocale>
#include <cmath>

#include "platform/strings/StringsCustomers.h"
#include "platform/strings/StringsStatus.h"

namespace orvane::status {

namespace {

int u8(const QByteArray& b, int i) { return quint8(b.at(i)); }
// Big-endian: bytes 0x01 0x2C give 300.
int u16(const QByteArray& b, int i) { return u8(b, i) * 256 + u8(b, i + 1); }
bool bit(int value, int n) { return (value >> n) & 1; }
QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
QString dotted(const QByteArray& b, int from) {
  return QStringLiteral("%1.%2.%3.%4").arg(u8(b, from)).arg(u8(b, from + 1)).arg(u8(b, from + 2)).arg(u8(b, from + 3));
}
QString milliamps(int v) { return QLocale().toString(v) + QStringLiteral(" mA"); }

}  // namespace

Lamp alarmLook(const QString& caption) { return Lamp{1, true, true, true, caption}; }
Lamp quietLook(const QString& caption) { return Lamp{0, true, false, false, caption}; }
Lamp enabledAlarmLook() { return Lamp{std::nullopt, true, true, true, {}}; }
Lamp disabledLook() { return Lamp{std::nullopt, false, false, false, {}}; }

const QStringList& dayNames() {
  // Entry 0 is empty so that weekday 1-7 and month 1-12 index the tables directly.
  static const QStringList t{QString(),       str::StatusDay1, str::StatusDay2, str::StatusDay3,
                             str::StatusDay4, str::StatusDay5, str::StatusDay6, str::StatusDay7};
  return t;
}
const QStringList& monthNames() {
  static const QStringList t{QString(),          str::StatusMonth1,  str::StatusMonth2,  str::StatusMonth3,
                             str::StatusMonth4,  str::StatusMonth5,  str::StatusMonth6,  str::StatusMonth7,
                             str::StatusMonth8,  str::StatusMonth9,  str::StatusMonth10, str::StatusMonth11,
                             str::StatusMonth12};
  return t;
}
const QStringList& armStateNames() {
  static const QStringList t{str::StatusArmState0, str::StatusArmState1, str::StatusArmState2, str::StatusArmState3,
                             str::StatusArmState4, str::StatusArmState5, str::StatusArmState6, str::StatusArmState7};
  return t;
}
const QStringList& wiringNames() {
  static const QStringList t{str::StatusWiring0, str::StatusWiring1, str::StatusWiring2, str::StatusWiring3,
                             str::StatusWiring4, str::StatusWiring5, str::StatusWiring6};
  return t;
}
QString nameAt(const QStringList& table, int index) {
  return index >= 0 && index < table.size() ? table.at(index) : QString();
}

std::optional<QByteArray> assembleImage(const QByteArray& first, const QByteArray& second) {
  // The image is 53 bytes of the first part, then 27 of the second, then first bytes 53-69, then
  // second bytes 27-29. That comes to 100 bytes when both parts are long enough.
  if (first.size() < kStatusFirstPart || second.size() < kStatusSecondPart) return std::nullopt;
  QByteArray image;
  image.reserve(kImageSize);
  image += first.left(53);
  image += second.left(27);
  image += first.mid(53, 17);
  image += second.mid(27, 3);
  return image;
}

int positionOfZone(const QByteArray& zoneMap, int zone) {
  // Only the first kZones map bytes are searched. The first position holding the zone wins, and a
  // zone that is never listed gives -1.
  const int n = qMin(int(zoneMap.size()), kZones);
  for (int p = 0; p < n; ++p)
    if (u8(zoneMap, p) == zone) return p;
  return -1;
}

int converterMillivolts(int raw, double factor) {
  // Scales raw by 5000/1023 and then by factor. For example, raw 512 with factor 4.08 gives
  // 512*5000/1023*4.08, about 10209.97, which rounds to 10210 mV.
  const qint64 product = qint64(raw) * 5000;
  // std::nearbyint rounds an exact half to the even neighbour (default mode).
  return int(std::nearbyint(double(product) / 1023.0 * factor));
}

QString voltsText(int millivolts, QChar unit) {
  // Formats with the current locale's decimal sign and one decimal, so 12345 mV shows as 12.3 V
  // where the locale uses a dot.
  return QLocale().toString(millivolts / 1000.0, 'f', 1) + QLatin1Char(' ') + unit;
}

QString clockText(int hour, int minute, int day, int weekday, int month, int year2) {
  // The year is the two-digit value after a fixed "20". A weekday or month out of range gives an
  // empty name.
  return nameAt(dayNames(), weekday) + QLatin1Char(' ') + two(day) + QLatin1Char(' ') + nameAt(monthNames(), month) +
         QStringLiteral(" 20") + two(year2) + QStringLiteral("  ") + two(hour) + QLatin1Char(':') + two(minute);
}

std::optional<StatusView> decodeStatusImage(const QByteArray& image, const QByteArray& zoneMap, int firmware) {
  if (image.size() < kImageSize) return std::nullopt;
  StatusView v;
  // Zones, in zone order through the map; a zone no position maps to reads 0.
  for (int z = 1; z <= kZones; ++z) {
    const int p = positionOfZone(zoneMap, z);
    const int b = p < 0 ? 0 : u8(image, p);
    ZoneView& zv = v.zones[z - 1];
    // Bit 3 enables the zone, and bits 4 and 5 then choose the alarm or quiet look for the zone
    // and its tamper. Bit 6 is the bypass.
    if (bit(b, 3)) {
      zv.zone = bit(b, 4) ? alarmLook() : quietLook();
      zv.tamper = bit(b, 5) ? alarmLook() : quietLook();
    } else {
      zv.zone = disabledLook();
      zv.tamper = disabledLook();
    }
    zv.bypassed = bit(b, 6);
    // The low three bits pick the wiring hint. Value 7 shows the wiring-error text, since the
    // table covers only 0-6.
    zv.hint = (b & 7) == 7 ? str::StatusWiringError : nameAt(wiringNames(), b & 7);
  }
  for (int p = 0; p < 4; ++p) {
    const int b = u8(image, 80 + p);
    PartitionView& pv = v.partitions[p];
    pv.alarm = bit(b, 5) ? enabledAlarmLook() : disabledLook();
    // Bits 1-3 give arm state 0-7. State 0 gets image 0 with the third field false; any other
    // state gets image 1 with it true.
    const int s = (b >> 1) & 7;
    pv.armState = Lamp{s == 0 ? 0 : 1, true, s != 0, false, nameAt(armStateNames(), s)};
  }
  const int t = u8(image, 84);
  v.mainPower = bit(t, 0) ? alarmLook(str::StatusMainPowerLost) : quietLook(str::StatusMainPower);
  v.fuse = bit(t, 3) ? enabledAlarmLook() : disabledLook();
  v.sirenTrouble = bit(t, 4) ? enabledAlarmLook() : disabledLook();
  v.sirenAudible = bit(t, 5) ? Lamp{5, true, true, true, str::StatusSirenSounding}
                             : Lamp{4, true, false, false, str::StatusSirenAudible};
  // PGM 1-8 come from byte 85, 9-10 from bits 0-1 of byte 86, and 11-18 from byte 97.
  for (int n = 1; n <= 8; ++n) v.pgm[n - 1] = bit(u8(image, 85), n - 1);
  v.pgm[8] = bit(u8(image, 86), 0);
  v.pgm[9] = bit(u8(image, 86), 1);
  for (int n = 11; n <= 18; ++n) v.pgm[n - 1] = bit(u8(image, 97), n - 11);

  const int modules = u8(image, 87);
  const int bus = u8(image, 99);
  v.busModules = quint8(bus);
  v.peripherals[0] = modules & 0x0F;
  v.peripherals[1] = (modules >> 4) & 7;
  // Bus bit 6 is added only from firmware SecondPgmExpansion on, so this count can be 0, 1 or 2.
  v.peripherals[2] = int(bit(modules, 7)) + int(firmware >= fw::SecondPgmExpansion && bit(bus, 6));
  v.powerSupplyTab = firmware >= fw::PowerSupplies;
  // Counts the bus bits 0-3 that are set, so bus 0x05 gives 2.
  v.peripherals[7] = v.powerSupplyTab ? int(bit(bus, 0)) + bit(bus, 1) + bit(bus, 2) + bit(bus, 3) : 0;
  if (firmware >= fw::CommModules) {
    const int c = u8(image, 98);
    v.peripherals[3] = int(bit(c, 1));
    v.peripherals[4] = int(bit(c, 0));
    v.peripherals[5] = int(bit(c, 2)) + bit(c, 3) + bit(c, 4) + bit(c, 5);
  }
  if (firmware >= fw::Wireless) {
    v.wirelessReceiver = bit(bus, 4);
    v.peripherals[6] = int(bit(bus, 4));
  }
  v.clock = clockText(u8(image, 90), u8(image, 91), u8(image, 92), u8(image, 93), u8(image, 94), u8(image, 95));
  v.batteryMillivolts = converterMillivolts(u16(image, 88), 4.08);
  // A 0 mV reading shows the unknown text and leaves batteryBar unset, so the controller keeps its
  // last bar. Any positive reading is capped at kBatteryFullMillivolts.
  v.batteryText = v.batteryMillivolts == 0 ? str::StatusBatteryUnknown : voltsText(v.batteryMillivolts);
  if (v.batteryMillivolts > 0) v.batteryBar = qMin(v.batteryMillivolts, kBatteryFullMillivolts);
  v.batteryLow = v.batteryMillivolts > 0 && v.batteryMillivolts < kBatteryLowMillivolts;
  v.disconnectReason = u8(image, 96);
  return v;
}

QString wirelessKindName(int kind) {
  static const QStringList names{str::StatusWirelessNone, str::NameDeviceKind01, str::NameDeviceKind02,
                                 str::NameDeviceKind03,   str::NameDeviceKind04, str::NameDeviceKind05,
                                 str::NameDeviceKind06,   str::NameDeviceKind07, str::NameDeviceKind08,
                                 str::NameDeviceKind09,   str::NameDeviceKind10, str::NameDeviceKind11,
                                 str::NameDeviceKind12};
  return kind >= 0 && kind < names.size() ? names.at(kind) : str::StatusWiringError;
}

std::array<WirelessSlotView, kWirelessSlots> decodeWireless(const QByteArray& status, const QByteArray& states,
                                                          int firmware, int count) {
  std::array<WirelessSlotView, kWirelessSlots> out;
  // count is clamped to 0..kWirelessSlots and slots past it are hidden. A status or states array
  // that is too short reads 0, so a status of 0 shows that slot as empty.
  count = qBound(0, count, kWirelessSlots);
  for (int i = 0; i < kWirelessSlots; ++i) {
    WirelessSlotView& g = out[i];
    g.visible = i < count;
    if (!g.visible) continue;
    const int s = i < status.size() ? u8(status, i) : 0;
    const int t = i < states.size() ? u8(states, i) : 0;
    if ((s & 0x0F) == 0) {
      g.hint = str::StatusWirelessNone;
      g.image = -1;
      continue;
    }
    // Bit 6 takes precedence, then older firmware shows image 11. Otherwise states 1-5 map to
    // images 7-11, and a state above 5 leaves the image unchanged.
    if (bit(s, 6)) g.image = 12;
    else if (firmware < fw::WirelessStates) g.image = 11;
    else if (t == 0) g.image = -1;
    else if (t <= 5) g.image = 6 + t;
    g.bold = true;
    g.hint = wirelessKindName(s & 0x0F);
  }
  return out;
}

std::optional<std::array<SupplyView, 4>> decodePowerSupplies(const QByteArray& reply, quint8 busModules,
                                                             int firmware, bool powerSupplyOnly) {
  if (reply.size() < 64) return std::nullopt;
  std::array<SupplyView, 4> out;
  const QString zeroMa = milliamps(0);
  for (int k = 0; k < 4; ++k) {
    SupplyView& s = out[k];
    s.present = bit(busModules, k);
    if (!s.present) {
      s.currents.fill(zeroMa);
      s.batteryText = voltsText(0);
      s.chargeText = zeroMa;
      s.inputText = voltsText(0);
      continue;
    }
    const int st = u8(reply, k);
    // Before OutputEnableMask every output counts as enabled.
    const int mask = firmware >= fw::OutputEnableMask ? u8(reply, 60 + k) : 0xFF;
    for (int j = 0; j < 4; ++j) {
      // A fault bit takes precedence over the enable mask; an output that is not enabled gets
      // image 2.
      if (bit(st, j)) s.outputs[j] = alarmLook(str::StatusPowerOutputFault);
      else if (bit(mask, j)) s.outputs[j] = quietLook(str::StatusPowerOutputOk);
      else s.outputs[j] = Lamp{2, true, false, false, str::StatusPowerOutputDisabled};
    }
    const bool problem = bit(st, 4);
    s.battery = problem ? alarmLook(str::StatusPowerBatteryProblem) : quietLook(str::StatusPowerBatteryOk);
    s.mains = bit(st, 5) ? alarmLook(str::StatusPower220Lost) : quietLook(str::StatusPower220Ok);
    if (bit(st, 6)) {
      s.batteryRed = true;
      s.batteryLabelAlert = true;
      s.battery.image = 5;
      s.battery.caption = str::StatusPowerBatteryLow;
      s.chargeText = zeroMa;
    } else {
      s.battery.image = 0;
      s.battery.caption = str::StatusPowerBatteryOk;
    }
    if (powerSupplyOnly) s.tamper = Lamp{2, true, false, false, str::StatusPowerTamperOk};
    else s.tamper = bit(st, 7) ? alarmLook(str::StatusPowerTamperOpen) : quietLook(str::StatusPowerTamperOk);
    // The problem bit is applied after the low-battery branch, so it overrides that image and
    // caption. A reading under 3000 mV then overrides both with the absent look.
    const int b = converterMillivolts(u16(reply, 4 + 2 * k), 4.08);
    if (problem) {
      s.battery.image = 1;
      s.battery.caption = str::StatusPowerBatteryProblem;
    }
    bool absent = false;
    if (b < 3000) {
      absent = true;
      // Supply 1's text has a lower-case v, as the panel's own software shows it.
      s.batteryText = voltsText(0, k == 0 ? QLatin1Char('v') : QLatin1Char('V'));
      s.chargeText = zeroMa;
      s.batteryRed = true;
      s.batteryLabelAlert = true;
      s.battery.image = 1;
      s.battery.caption = str::StatusPowerBatteryAbsent;
    } else {
      s.batteryText = voltsText(b);
    }
    for (int j = 0; j < 4; ++j) s.currents[j] = milliamps(u16(reply, 12 + 8 * k + 2 * j));
    // The charge current is read only when the problem bit is clear and the battery reads 3000 mV
    // or more.
    if (!problem && !absent) s.chargeText = milliamps(u16(reply, 44 + 2 * k));
    const int vin = converterMillivolts(u16(reply, 52 + 2 * k), 3.564);
    // The input is flagged at 13000 mV or below and at 14500 or above, so 13500 shows normal.
    s.inputRed = vin <= 13000 || vin >= 14500;
    s.inputLabelAlert = s.inputRed;
    s.inputText = voltsText(vin);
  }
  return out;
}

QString keypadTypeName(int code) {
  switch (code) {
    case 0x00: return str::StatusKeypadOstraleBlack;
    case 0x01: return str::StatusKeypadOstraleBlackRfid;
    case 0x02: return str::StatusKeypadOstraleWhite;
    case 0x03: return str::StatusKeypadOstraleWhiteRfid;
    case 0x80: return str::StatusKeypadKelmoraBlack;
    case 0x81: return str::StatusKeypadKelmoraBlackRfid;
    case 0x82: return str::StatusKeypadKelmoraWhite;
    case 0x83: return str::StatusKeypadKelmoraWhiteRfid;
    case 0x20: return str::StatusKeypadVostrelBlack;
    case 0x21: return str::StatusKeypadVostrelBlackRfid;
    case 0x22: return str::StatusKeypadVostrelWhite;
    case 0x23: return str::StatusKeypadVostrelWhiteRfid;
    default: return QString();
  }
}

std::optional<SystemInfoView> decodeSystemInfo(const QByteArray& reply) {
  if (reply.size() < 34) return std::nullopt;
  SystemInfoView v;
  for (int k = 1; k <= 8; ++k) {
    const int major = u8(reply, 2 * k - 1);
    const int minor = u8(reply, 2 * k);
    // The major part is upper-case hex without padding and the minor part is two upper-case hex
    // digits, so 0x01 and 0x0A give 1.0A.
    v.versions[k - 1] = QString::number(major, 16).toUpper() + QLatin1Char('.') +
                        QStringLiteral("%1").arg(minor, 2, 16, QLatin1Char('0')).toUpper();
    v.types[k - 1] = keypadTypeName(u8(reply, 16 + k));
    // Only keypads whose version is not 0.00 get a row.
    if (v.versions[k - 1] != QLatin1String("0.00")) v.rows.append({k, v.types[k - 1], v.versions[k - 1]});
  }
  // Any other code leaves panelType empty.
  switch (u8(reply, 33)) {
    case 1: v.panelType = QStringLiteral("V-KOR 80"); break;
    case 2: v.panelType = QStringLiteral("V-KOR 64"); break;
    case 3: v.panelType = QStringLiteral("V-KOR 32"); break;
    default: break;
  }
  return v;
}

std::optional<CommunicatorView> decodeCommunicator(const QByteArray& block) {
  if (block.size() < 64) return std::nullopt;
  CommunicatorView v;
  const int type = u8(block, 49);
  static const QStringList types{QString(), str::StatusQavixIpC, str::StatusQavixG, str::StatusQavixIpG};
  // Types outside 1-3 leave the type and firmware empty. The firmware text's first part is the
  // type number itself.
  if (type >= 1 && type <= 3) {
    v.type = types.at(type);
    v.firmware = QStringLiteral("%1.%2.%3").arg(type).arg(u8(block, 50)).arg(u8(block, 51));
  }
  v.ip = dotted(block, 0);
  v.mask = dotted(block, 52);
  v.gateway = dotted(block, 56);
  return v;
}

std::optional<CloudView> decodeCloud(const QByteArray& block) {
  if (block.size() < 16) return std::nullopt;
  CloudView v;
  // Only the low nibble counts. Values 0-2 name the activation state, and any other value leaves
  // both the state and the id empty.
  const int s = u8(block, 8) & 0x0F;
  if (s == 0) v.activated = str::StatusCloudNo;
  else if (s == 1) v.activated = str::StatusCloudYes;
  else if (s == 2) v.activated = str::StatusCloudInvalid;
  if (s == 0 || s == 1) v.id = QString::fromLatin1(block.left(8).toHex());
  const QByteArray ext = block.mid(11, 4);
  // An address at bytes 11-14 that is all zero or all 0xFF counts as none.
  if (ext != QByteArray(4, '\0') && ext != QByteArray(4, char(0xFF))) v.externalIp = dotted(block, 11);
  return v;
}

QString disconnectMessage(int reason) {
  // Codes not listed return an empty text.
  switch (reason) {
    case 14: return str::StatusDisconnect14;
    case 15: return str::StatusDisconnect15;
    case 20: return str::StatusDisconnect20;
    case 21: return str::StatusDisconnect21;
    case 22: return str::StatusDisconnect22;
    default: return QString();
  }
}

}  // namespace orvane::status
