// Status decoders: image assembly, zones through the zone map, partitions,
// troubles, firmware gates of the peripheral list, clock, battery, wireless
// and bus power supplies, system information, communicator and cloud.
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/strings/StringsStatus.h"
#include "status/StatusDecode.h"

using namespace orvane;
using namespace orvane::status;

namespace {

// Position p holds zone p+1, so zone n is read at position n-1.
QByteArray identityMap() {
  QByteArray m(80, '\0');
  for (int p = 0; p < 80; ++p) m[p] = char(p + 1);
  return m;
}

// A 100-byte image is the size decodeStatusImage accepts; one byte fewer decodes to nothing.
QByteArray blankImage() { return QByteArray(100, '\0'); }

class CLocale : public ::testing::Test {
 protected:
  // The C locale gives '.' as the decimal point, which texts such as "13.8 V" in these tests
  // expect.
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

// Traced by value: bytes 0-52 are first[0..52], 53-79 are second[0..26], 80-96 are first[53..69],
// 97-99 are second[27..29]. So the 80 zone bytes are 53 from the first part then 27 from the
// second, and the remaining bytes follow in the same order.
TEST(StatusImage, AssemblyJoinsTheZoneBytesIntoOneRun) {
  QByteArray first(70, '\0'), second(30, '\0');
  for (int i = 0; i < 70; ++i) first[i] = char(i);         // 0..69
  for (int i = 0; i < 30; ++i) second[i] = char(100 + i);  // 100..129
  const auto image = assembleImage(first, second);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->size(), 100);
  const struct { int at; int value; } cases[] = {
      {0, 0}, {52, 52}, {53, 100}, {79, 126}, {80, 53}, {96, 69}, {97, 127}, {99, 129}};
  for (const auto& c : cases) EXPECT_EQ(quint8(image->at(c.at)), c.value) << "byte " << c.at;
  // One byte short in either part gives no image.
  EXPECT_FALSE(assembleImage(first.left(69), second));
  EXPECT_FALSE(assembleImage(first, second.left(29)));
}

// Zone 5 now sits at positions 0 and 4; the alarm from byte 0x18 at position 0 wins over 0x01 at
// position 4. Likewise zone 40 takes its bypass from position 3, not position 39.
TEST_F(CLocale, ZonesAreReadThroughTheZoneMap) {
  QByteArray map = identityMap();
  map[0] = 5;   // zone 5 at position 0 (and at 4: the lowest wins)
  map[3] = 40;  // zone 40 at positions 3 and 39
  QByteArray image = blankImage();
  image[0] = char(0x18);  // exists, open
  image[4] = char(0x01);
  image[3] = char(0x48);  // exists, bypassed
  image[39] = char(0x08);
  const auto v = decodeStatusImage(image, map, 0x95);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->zones[4].zone, alarmLook());
  EXPECT_EQ(v->zones[4].tamper, quietLook());
  EXPECT_TRUE(v->zones[39].bypassed);
  // Zone 1 is mapped nowhere: absent and not bypassed.
  EXPECT_EQ(v->zones[0].zone, disabledLook());
  EXPECT_FALSE(v->zones[0].bypassed);
}

// Each byte is placed at position 0 (zone 1) through the identity map. 0x40 still marks the zone
// bypassed while both lamps are disabled; the low values 0x0D, 0x0E and 0x0F give their own hints
// instead of StatusWiring0.
TEST_F(CLocale, ZoneBytes) {
  const struct {
    int byte;
    Lamp zone, tamper;
    bool bypassed;
    QString hint;
  } cases[] = {
      {0x18, alarmLook(), quietLook(), false, str::StatusWiring0},
      {0x28, quietLook(), alarmLook(), false, str::StatusWiring0},
      {0x48, quietLook(), quietLook(), true, str::StatusWiring0},
      {0x40, disabledLook(), disabledLook(), true, str::StatusWiring0},
      {0x0F, quietLook(), quietLook(), false, QStringLiteral("Error")},
      {0x0D, quietLook(), quietLook(), false, QStringLiteral("N.0.")},
      {0x0E, quietLook(), quietLook(), false, str::StatusWiring6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byte);
    QByteArray image = blankImage();
    image[0] = char(c.byte);
    const auto v = decodeStatusImage(image, identityMap(), 0x95);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->zones[0].zone, c.zone);
    EXPECT_EQ(v->zones[0].tamper, c.tamper);
    EXPECT_EQ(v->zones[0].bypassed, c.bypassed);
    EXPECT_EQ(v->zones[0].hint, c.hint);
  }
}

// Bytes 80-82 are partitions 1-3 and byte 84 holds the trouble bits. Partition 2 shows arm state 0
// because 0x21 carries only the alarm and disarmed bits, which give an enabled alarm lamp.
TEST_F(CLocale, PartitionsAndTroubles) {
  QByteArray image = blankImage();
  image[80] = char(0x0C);  // arm state 6
  image[81] = char(0x21);  // alarm, disarmed
  image[82] = char(0x0E);  // arm state 7
  image[84] = char(0x39);  // mains lost, fuse, siren fault, siren sounding
  const auto v = decodeStatusImage(image, identityMap(), 0x95);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->partitions[0].armState, (Lamp{1, true, true, false, str::StatusArmState6}));
  EXPECT_EQ(v->partitions[0].alarm, disabledLook());
  EXPECT_EQ(v->partitions[1].armState, (Lamp{0, true, false, false, str::StatusArmState0}));
  EXPECT_EQ(v->partitions[1].alarm, enabledAlarmLook());
  EXPECT_EQ(v->partitions[2].armState.caption, str::StatusArmState7);
  EXPECT_EQ(v->mainPower, alarmLook(QStringLiteral("Διακοπή 220V")));
  EXPECT_EQ(v->fuse, enabledAlarmLook());
  EXPECT_EQ(v->sirenTrouble, enabledAlarmLook());
  EXPECT_EQ(v->sirenAudible, (Lamp{5, true, true, true, QStringLiteral("Σειρήνα ηχηρή")}));
  // Clearing byte 84 brings the main power and siren lamps back to their quiet captions.
  image[84] = 0;
  const auto quiet = decodeStatusImage(image, identityMap(), 0x95);
  EXPECT_EQ(quiet->mainPower, quietLook(str::StatusMainPower));
  EXPECT_EQ(quiet->sirenAudible, (Lamp{4, true, false, false, str::StatusSirenAudible}));
}

// want is indexed by PGM number minus one: 0x81 at byte 85 sets PGMs 1 and 8, only bit 1 of byte
// 86 counts here (PGM 10), and bit 7 of byte 97 is PGM 18.
TEST_F(CLocale, PgmBits) {
  QByteArray image = blankImage();
  image[85] = char(0x81);  // PGM 1 and 8
  image[86] = char(0xFE);  // PGM 10 only (bits 2-7 not read)
  image[97] = char(0x80);  // PGM 18
  const auto v = decodeStatusImage(image, identityMap(), 0x95);
  std::array<bool, 18> want{};
  want[0] = want[7] = want[9] = want[17] = true;
  EXPECT_EQ(v->pgm, want);
}

// Byte 87 is modules, 98 the communicator, 99 the bus. Traced: 0x50 leaves rows four to seven
// empty and 0x51 fills four to six; 0x88 adds row seven and the receiver bit; 0xA7 raises row
// three for 0x80 from 1 to 2; 0xA8 adds row eight and the power-supply tab.
TEST_F(CLocale, PeripheralRowsFollowTheFirmwareGates) {
  using R = PeripheralCounts;
  const auto no = std::nullopt;
  const struct {
    int firmware, modules, comm, bus;
    R rows;
    bool psTab;
    std::optional<bool> receiver;
  } cases[] = {
      {0x50, 0x23, 0x3F, 0x1F, R{3, 2, 0, no, no, no, no, 0}, false, no},
      {0x51, 0x23, 0x3F, 0x1F, R{3, 2, 0, 1, 1, 4, no, 0}, false, no},
      {0x87, 0x00, 0x00, 0x10, R{0, 0, 0, 0, 0, 0, no, 0}, false, no},
      {0x88, 0x00, 0x00, 0x10, R{0, 0, 0, 0, 0, 0, 1, 0}, false, true},
      {0xA6, 0x80, 0x00, 0x40, R{0, 0, 1, 0, 0, 0, 0, 0}, false, false},
      {0xA7, 0x80, 0x00, 0x40, R{0, 0, 2, 0, 0, 0, 0, 0}, false, false},
      {0xA7, 0x00, 0x00, 0x0B, R{0, 0, 0, 0, 0, 0, 0, 0}, false, false},
      {0xA8, 0x00, 0x00, 0x0B, R{0, 0, 0, 0, 0, 0, 0, 3}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firmware);
    QByteArray image = blankImage();
    image[87] = char(c.modules);
    image[98] = char(c.comm);
    image[99] = char(c.bus);
    const auto v = decodeStatusImage(image, identityMap(), c.firmware);
    EXPECT_EQ(v->peripherals, c.rows);
    EXPECT_EQ(v->powerSupplyTab, c.psTab);
    EXPECT_EQ(v->wirelessReceiver, c.receiver);
  }
}

// Bytes 90-95 are hour, minute, day, weekday, month and year, and the year prints as 2000 plus the
// byte. A weekday of 0, 8 or 255, or a month of 0, 13 or 255, leaves its name empty, but the
// spaces around it stay.
TEST_F(CLocale, ClockTextBoundsDayAndMonthIndexes) {
  const struct {
    int h, m, day, wd, mon, y;
    QString text;
  } cases[] = {
      {14, 5, 3, 2, 12, 24, QStringLiteral("ΤΡΙ 03 ΔΕΚ 2024  14:05")},
      {0, 0, 1, 7, 1, 0, QStringLiteral("ΚΥΡ 01 ΙΑΝ 2000  00:00")},
      // A clock that was never set: no names, never out of the tables.
      {0, 0, 0, 0, 0, 0, QStringLiteral(" 00  2000  00:00")},
      {23, 59, 31, 8, 13, 99, QStringLiteral(" 31  2099  23:59")},
      {1, 2, 3, 255, 255, 4, QStringLiteral(" 03  2004  01:02")},
  };
  for (const auto& c : cases) {
    QByteArray image = blankImage();
    const int bytes[] = {c.h, c.m, c.day, c.wd, c.mon, c.y};
    for (int i = 0; i < 6; ++i) image[90 + i] = char(bytes[i]);
    EXPECT_EQ(decodeStatusImage(image, identityMap(), 0x95)->clock, c.text);
  }
}

// Byte 88 is the high and byte 89 the low byte of the raw reading. The bar tops out at 13800 (raw
// 700 gives 13959 mV but bar 13800), low flips between 10489 and 10509 mV, and raw 0 gives "xxx"
// with no bar.
TEST_F(CLocale, BatteryFiguresRoundHalfToEven) {
  const struct {
    int raw;
    int mv;
    QString text;
    bool low;
    std::optional<int> bar;  // nullopt: the bar keeps its position
  } cases[] = {
      {692, 13799, QStringLiteral("13.8 V"), false, 13799},
      {700, 13959, QStringLiteral("14.0 V"), false, 13800},
      {526, 10489, QStringLiteral("10.5 V"), true, 10489},
      {527, 10509, QStringLiteral("10.5 V"), false, 10509},
      {0, 0, QStringLiteral("xxx"), false, std::nullopt},
      {0xFFFF, 1306856, QStringLiteral("1306.9 V"), false, 13800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    QByteArray image = blankImage();
    image[88] = char(c.raw >> 8);
    image[89] = char(c.raw & 0xFF);
    const auto v = decodeStatusImage(image, identityMap(), 0x95);
    EXPECT_EQ(v->batteryMillivolts, c.mv);
    EXPECT_EQ(v->batteryText, c.text);
    EXPECT_EQ(v->batteryLow, c.low);
    EXPECT_EQ(v->batteryBar, c.bar);
  }
  // An exact half goes to the even neighbour: raw 0 / factor chosen so that
  // the value is x.5 exactly.
  EXPECT_EQ(converterMillivolts(1023, 0.0005), 2);   // 2.5 -> 2
  EXPECT_EQ(converterMillivolts(1023, 0.0007), 4);   // 3.5 -> 4
}

// An empty zone map still decodes the image, but no position holds zone 1, so it shows disabled.
TEST_F(CLocale, ShortImageDecodesToNothing) {
  EXPECT_FALSE(decodeStatusImage(QByteArray(99, '\0'), identityMap(), 0x95));
  EXPECT_EQ(decodeStatusImage(blankImage(), QByteArray(), 0x95)->zones[0].zone, disabledLook());
}

// Each case sets slot 6 in 48-byte status and state buffers. Traced: under 0x95 the 0x40 bit turns
// image 11 into 12. Under 0x96 kind 0x04 takes its image from the state: 3 gives 9, 1 gives 7, 5
// gives 11, 0 gives -1, and 6 gives no image. 0x40 alone reads as unregistered, not bold, with
// image -1.
TEST(Wireless, SlotsKindsAndStates) {
  const struct {
    int firmware, slot, state;
    std::optional<int> image;
    bool bold;
    QString hint;
  } cases[] = {
      {0x95, 0x42, 0, 12, true, QStringLiteral("ΑΝΙΧΝΕΥΤΗΣ ΚΙΝΗΣΗΣ")},
      {0x95, 0x02, 0, 11, true, QStringLiteral("ΑΝΙΧΝΕΥΤΗΣ ΚΙΝΗΣΗΣ")},
      {0x96, 0x04, 3, 9, true, QStringLiteral("ΜΑΓΝΗΤΙΚΗ ΕΠΑΦΗ")},
      {0x96, 0x04, 0, -1, true, QStringLiteral("ΜΑΓΝΗΤΙΚΗ ΕΠΑΦΗ")},
      {0x96, 0x04, 1, 7, true, QStringLiteral("ΜΑΓΝΗΤΙΚΗ ΕΠΑΦΗ")},
      {0x96, 0x04, 5, 11, true, QStringLiteral("ΜΑΓΝΗΤΙΚΗ ΕΠΑΦΗ")},
      {0x96, 0x04, 6, std::nullopt, true, QStringLiteral("ΜΑΓΝΗΤΙΚΗ ΕΠΑΦΗ")},
      {0x96, 0x44, 2, 12, true, QStringLiteral("ΜΑΓΝΗΤΙΚΗ ΕΠΑΦΗ")},
      {0x96, 0x40, 3, -1, false, QStringLiteral("ΜΗ ΚΑΤΑΧΩΡΗΜΕΝΟ")},
      {0x96, 0x0C, 3, 9, true, QStringLiteral("ΑΝΑΜΕΤΑΔΟΤΗΣ")},
      {0x96, 0x0D, 3, 9, true, QStringLiteral("Error")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("fw %1 slot %2 state %3").arg(c.firmware, 0, 16).arg(c.slot).arg(c.state).toStdString());
    QByteArray status(48, '\0'), states(48, '\0');
    status[6] = char(c.slot);
    states[6] = char(c.state);
    const auto v = decodeWireless(status, states, c.firmware);
    EXPECT_EQ(v[6].image, c.image);
    EXPECT_EQ(v[6].bold, c.bold);
    EXPECT_EQ(v[6].hint, c.hint);
  }
  // Fewer slots than glyphs hides the rest; short buffers read as empty.
  const auto few = decodeWireless(QByteArray(3, char(0x01)), QByteArray(), 0x95, 32);
  EXPECT_TRUE(few[31].visible);
  EXPECT_FALSE(few[32].visible);
  EXPECT_EQ(few[2].image, 11);
  EXPECT_EQ(few[3].hint, QStringLiteral("ΜΗ ΚΑΤΑΧΩΡΗΜΕΝΟ"));
}

namespace {

// Supply 1's reply: status at 0, battery raw big-endian at 4-5, a current of 120 at 12-13, charge
// at 44-45, input raw at 52-53 and the mask at 60. Supplies 2 and 3 keep their battery raws at 6-7
// and 8-9.
QByteArray supplyReply(int status, int batteryRaw, int inputRaw, int mask = 0xFF, int charge = 150) {
  QByteArray r(70, '\0');
  r[0] = char(status);
  r[4] = char(batteryRaw >> 8);
  r[5] = char(batteryRaw & 0xFF);
  r[12] = 0;
  r[13] = char(120);
  r[44] = char(charge >> 8);
  r[45] = char(charge & 0xFF);
  r[52] = char(inputRaw >> 8);
  r[53] = char(inputRaw & 0xFF);
  r[60] = char(mask);
  return r;
}

// Raw readings that give these millivolts through ×5000/1023×factor.
int rawFor(int mv, double factor) {
  // Linear search for the smallest raw whose figure reaches mv; the figure may overshoot mv, so
  // callers check for equality.
  for (int raw = 0; raw < 0x10000; ++raw)
    if (converterMillivolts(raw, factor) >= mv) return raw;
  return -1;
}

}  // namespace

TEST_F(CLocale, PowerSuppliesAbsentShowZeros) {
  // In these tests the second argument is a bit set with bit 0 for supply 1 (0x06 selects supplies
  // 2 and 3). With no bit set, every supply shows zeros even though each byte is 0xFF.
  const auto v = decodePowerSupplies(QByteArray(70, char(0xFF)), 0, 0xB2, false);
  ASSERT_TRUE(v);
  for (const SupplyView& s : *v) {
    EXPECT_FALSE(s.present);
    EXPECT_EQ(s.currents[3], QStringLiteral("0 mA"));
    EXPECT_EQ(s.batteryText, QStringLiteral("0.0 V"));
    EXPECT_EQ(s.inputText, QStringLiteral("0.0 V"));
    EXPECT_EQ(s.chargeText, QStringLiteral("0 mA"));
  }
  // 63 bytes decodes to nothing, while 64 bytes is accepted below.
  EXPECT_FALSE(decodePowerSupplies(QByteArray(63, '\0'), 1, 0xB2, false));
}

// The zeros of a supply not read, or without a battery, are written as every
// other voltage is, in the operator's notation.
TEST(PowerSupplies, EveryVoltageFollowsTheOperatorsNotation) {
  // The default is put back before any assertion, so a failing check cannot leave the
  // comma-decimal Greek locale to later tests.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
  const auto absent = decodePowerSupplies(QByteArray(64, '\0'), 0, 0xB2, false);
  const auto noBattery = decodePowerSupplies(QByteArray(64, '\0'), 0x03, 0xB2, false);
  QLocale::setDefault(before);
  ASSERT_TRUE(absent && noBattery);
  for (const SupplyView& s : *absent) {
    EXPECT_EQ(s.batteryText, QStringLiteral("0,0 V"));
    EXPECT_EQ(s.inputText, QStringLiteral("0,0 V"));
  }
  EXPECT_EQ((*noBattery)[0].batteryText, QStringLiteral("0,0 v"));  // supply 1's own lower-case unit
  EXPECT_EQ((*noBattery)[1].batteryText, QStringLiteral("0,0 V"));
}

// All cases read supply 1. At 0xB2 the mask matters: with mask 0x00 and status 0x01, output 1
// shows a fault while output 2 shows disabled. Below 0xB2 the mask is ignored. A battery problem
// alone gives no charge text, but paired with a low battery it gives "0 mA". In power-supply-only
// mode an open tamper keeps its OK caption under a different lamp.
TEST_F(CLocale, PowerSupplyOutputsBatteryAndTamper) {
  const int okRaw = 690, inRaw = 800;
  const struct {
    const char* what;
    int firmware, status, battery, mask;
    bool psOnly;
    Lamp out1, out2, batteryLamp, tamper;
    std::optional<QString> charge;
    bool batteryRed;
    QString batteryText;
  } cases[] = {
      {"all well below 0xB2 ignores the mask", 0xB1, 0x00, okRaw, 0x00, false, quietLook(str::StatusPowerOutputOk),
       quietLook(str::StatusPowerOutputOk), quietLook(str::StatusPowerBatteryOk), quietLook(str::StatusPowerTamperOk),
       QStringLiteral("150 mA"), false, QStringLiteral("13.8 V")},
      {"0xB2: disabled output, fault wins over the mask", 0xB2, 0x01, okRaw, 0x00, false,
       alarmLook(QStringLiteral("Σφάλμα εξόδου")), Lamp{2, true, false, false, QStringLiteral("Έξοδος απενεργοποιημένη")},
       quietLook(str::StatusPowerBatteryOk), quietLook(str::StatusPowerTamperOk), QStringLiteral("150 mA"), false,
       QStringLiteral("13.8 V")},
      {"low battery alone", 0xB2, 0x40, okRaw, 0x0F, false, quietLook(str::StatusPowerOutputOk),
       quietLook(str::StatusPowerOutputOk), Lamp{5, true, false, false, QStringLiteral("Χαμηλή μπαταρία")},
       quietLook(str::StatusPowerTamperOk), QStringLiteral("150 mA"), true, QStringLiteral("13.8 V")},
      {"battery problem alone keeps the charge text", 0xB2, 0x10, okRaw, 0x0F, false,
       quietLook(str::StatusPowerOutputOk), quietLook(str::StatusPowerOutputOk),
       alarmLook(QStringLiteral("Πρόβλημα μπαταρίας")), quietLook(str::StatusPowerTamperOk), std::nullopt, false,
       QStringLiteral("13.8 V")},
      {"low battery with problem", 0xB2, 0x50, okRaw, 0x0F, false, quietLook(str::StatusPowerOutputOk),
       quietLook(str::StatusPowerOutputOk), alarmLook(QStringLiteral("Πρόβλημα μπαταρίας")),
       quietLook(str::StatusPowerTamperOk), QStringLiteral("0 mA"), true, QStringLiteral("13.8 V")},
      {"battery absent", 0xB2, 0x00, 0, 0x0F, false, quietLook(str::StatusPowerOutputOk),
       quietLook(str::StatusPowerOutputOk), Lamp{1, true, false, false, QStringLiteral("Απουσία μπαταρίας")},
       quietLook(str::StatusPowerTamperOk), QStringLiteral("0 mA"), true, QStringLiteral("0.0 v")},
      {"tamper open", 0xB2, 0x80, okRaw, 0x0F, false, quietLook(str::StatusPowerOutputOk),
       quietLook(str::StatusPowerOutputOk), quietLook(str::StatusPowerBatteryOk),
       alarmLook(QStringLiteral("Tamper ανοικτό")), QStringLiteral("150 mA"), false, QStringLiteral("13.8 V")},
      {"power-supply-only tamper", 0xB2, 0x80, okRaw, 0x0F, true, quietLook(str::StatusPowerOutputOk),
       quietLook(str::StatusPowerOutputOk), quietLook(str::StatusPowerBatteryOk),
       Lamp{2, true, false, false, str::StatusPowerTamperOk}, QStringLiteral("150 mA"), false,
       QStringLiteral("13.8 V")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto v = decodePowerSupplies(supplyReply(c.status, c.battery, inRaw, c.mask), 0x01, c.firmware, c.psOnly);
    ASSERT_TRUE(v);
    const SupplyView& s = (*v)[0];
    EXPECT_TRUE(s.present);
    EXPECT_EQ(s.outputs[0], c.out1);
    EXPECT_EQ(s.outputs[1], c.out2);
    EXPECT_EQ(s.battery, c.batteryLamp);
    EXPECT_EQ(s.tamper, c.tamper);
    EXPECT_EQ(s.chargeText, c.charge);
    EXPECT_EQ(s.batteryRed, c.batteryRed);
    EXPECT_EQ(s.batteryText, c.batteryText);
    EXPECT_EQ(s.currents[0], QStringLiteral("120 mA"));
  }
}

TEST_F(CLocale, PowerSupplyThresholds) {
  // Battery: below 3000 mV is absent, 3000 on shows volts. Supplies 2-4
  // write the absent text with a capital V.
  const int b3000 = rawFor(3000, 4.08), below = b3000 - 1;
  ASSERT_LT(converterMillivolts(below, 4.08), 3000);
  QByteArray r(70, '\0');
  r[6] = char(below >> 8);
  r[7] = char(below & 0xFF);
  r[8] = char(b3000 >> 8);
  r[9] = char(b3000 & 0xFF);
  auto v = decodePowerSupplies(r, 0x06, 0xB2, false);
  EXPECT_EQ((*v)[1].batteryText, QStringLiteral("0.0 V"));
  EXPECT_EQ((*v)[1].battery.caption, QStringLiteral("Απουσία μπαταρίας"));
  EXPECT_EQ((*v)[2].batteryText, voltsText(converterMillivolts(b3000, 4.08)));
  EXPECT_NE((*v)[2].battery.caption, QStringLiteral("Απουσία μπαταρίας"));

  // Input voltage: 13000 and 14500 mV red, 13001 and 14499 lime.
  const struct { int mv; bool red; } inputs[] = {{13000, true}, {13001, false}, {14499, false}, {14500, true}};
  for (const auto& c : inputs) {
    const int raw = rawFor(c.mv, 3.564);
    if (converterMillivolts(raw, 3.564) != c.mv) continue;  // no reading gives exactly this figure
    SCOPED_TRACE(c.mv);
    const auto s = decodePowerSupplies(supplyReply(0, 690, raw), 0x01, 0xB2, false);
    EXPECT_EQ((*s)[0].inputRed, c.red);
    EXPECT_EQ((*s)[0].inputLabelAlert, c.red);
  }
  // Around the limits, by the figures the readings really give.
  for (int raw = 700; raw < 900; ++raw) {
    const int mv = converterMillivolts(raw, 3.564);
    const auto s = decodePowerSupplies(supplyReply(0, 690, raw), 0x01, 0xB2, false);
    ASSERT_EQ((*s)[0].inputRed, mv <= 13000 || mv >= 14500) << raw;
  }
}

// Keypad n's version sits at bytes 2n-1 and 2n, printed as the first byte, a dot, then the second
// in two hex digits: 0x02 0x0A gives "2.0A". Its type sits at byte 16+n. Keypad 2 is all zeros and
// gets no row, but its version text is still "0.00". An unknown type byte such as 0x55 gives an
// empty type.
TEST(SystemInfo, KeypadsAndPanelType) {
  QByteArray r(34, '\0');
  r[5] = 0x02;  // keypad 3: 2.0A
  r[6] = 0x0A;
  r[19] = char(0x81);
  r[1] = 0x01;  // keypad 1: 1.05, unknown type
  r[2] = 0x05;
  r[17] = char(0x55);
  r[33] = 4;
  const auto v = decodeSystemInfo(r);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->rows.size(), 2);
  EXPECT_EQ(v->rows[0].number, 1);
  EXPECT_EQ(v->rows[0].version, QStringLiteral("1.05"));
  EXPECT_EQ(v->rows[0].type, QString());
  EXPECT_EQ(v->rows[1].number, 3);
  EXPECT_EQ(v->rows[1].type, QStringLiteral("Kelmora KP Μαύρο RFID"));
  EXPECT_EQ(v->rows[1].version, QStringLiteral("2.0A"));
  EXPECT_EQ(v->versions[1], QStringLiteral("0.00"));
  EXPECT_FALSE(v->panelType);
  // Byte 33 chooses the panel type: 2 is named, 4 gives none, and 33 bytes decodes to nothing.
  r[33] = 2;
  EXPECT_EQ(decodeSystemInfo(r)->panelType, QStringLiteral("V-KOR 64"));
  EXPECT_FALSE(decodeSystemInfo(r.left(33)));
}

// Bytes 0-3 hold the IP, 49 the type with firmware at 49-51, 52-55 the mask and 56-59 the gateway,
// each printed dotted. An unknown type byte 7 empties both type and firmware, but the addresses
// are still decoded.
TEST(SystemInfo, CommunicatorAndCloud) {
  QByteArray c(64, '\0');
  c.replace(0, 4, QByteArray::fromHex("c0a80132"));
  c.replace(49, 3, QByteArray::fromHex("020100"));
  c.replace(52, 4, QByteArray::fromHex("ffffff00"));
  c.replace(56, 4, QByteArray::fromHex("c0a80101"));
  auto v = decodeCommunicator(c);
  EXPECT_EQ(v->type, QStringLiteral("Qavix G"));
  EXPECT_EQ(v->firmware, QStringLiteral("2.1.0"));
  EXPECT_EQ(v->ip, QStringLiteral("192.168.1.50"));
  EXPECT_EQ(v->mask, QStringLiteral("255.255.255.0"));
  EXPECT_EQ(v->gateway, QStringLiteral("192.168.1.1"));
  c[49] = 7;
  v = decodeCommunicator(c);
  EXPECT_TRUE(v->type.isEmpty());
  EXPECT_TRUE(v->firmware.isEmpty());
  EXPECT_EQ(v->ip, QStringLiteral("192.168.1.50"));
  EXPECT_FALSE(decodeCommunicator(c.left(63)));

  const struct {
    int state;
    QByteArray ext;
    std::optional<QString> activated;
    QString id, ip;
  } clouds[] = {
      {0x21, QByteArray::fromHex("ffffff00"), QStringLiteral("Ναι"), QStringLiteral("0a1b2c3d4e5f6071"),
       QStringLiteral("255.255.255.0")},
      {0x00, QByteArray::fromHex("ffffffff"), QStringLiteral("Όχι"), QStringLiteral("0a1b2c3d4e5f6071"), QString()},
      {0x02, QByteArray::fromHex("00000000"), QStringLiteral("<Μη έγκυρο>"), QString(), QString()},
      {0x05, QByteArray::fromHex("01020304"), std::nullopt, QString(), QStringLiteral("1.2.3.4")},
  };
  // Cloud block: id hex at 0-7, state at 8, external IP at 11-14. Only states 0x21 and 0x00 show
  // the id. State 0x05 has no activated text, yet its IP prints.
  for (const auto& k : clouds) {
    SCOPED_TRACE(k.state);
    QByteArray b(16, '\0');
    b.replace(0, 8, QByteArray::fromHex("0a1b2c3d4e5f6071"));
    b[8] = char(k.state);
    b.replace(11, 4, k.ext);
    const auto cv = decodeCloud(b);
    EXPECT_EQ(cv->activated, k.activated);
    EXPECT_EQ(cv->id, k.id);
    EXPECT_EQ(cv->externalIp, k.ip);
  }
}
