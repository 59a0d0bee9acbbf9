// The wireless blocks byte by byte, and the views' filters and editing rules.
#include <gtest/gtest.h>

#include "domain/PeripheralNames.h"
#include "peripherals/WirelessCodec.h"
#include "peripherals/WirelessViews.h"
#include "platform/strings/StringsPeripherals.h"

using namespace orvane;
using namespace orvane::wireless;

namespace {

// Looks a kind's display name up by its code; DeviceKindNames().at() requires the code to be a
// valid index, so only codes that the table holds are passed here.
QString kindText(int code) { return DeviceKindNames().at(code); }

// 48 slots as a new customer has them.
WirelessSlots newSlots() {
  // One row for each slot, numbered 1 to kSlots, each with the same defaults; the encoder tests
  // below read these defaults back as bytes, for example 0xFF in the siren block and 0x8F in the
  // fire/flash block.
  WirelessSlots slotRows;
  for (int k = 1; k <= kSlots; ++k) {
    WirelessSlot s;
    s.number = k;
    s.type = kindText(2);
    s.tamper = true;
    s.zonePart = 1;
    s.panicButtonType = RemotePanicModeNames().at(1);
    s.lossInterval = 6;
    // The chained assignment sets all three four-zone siren arrays to all true in one statement.
    s.sirenPart = s.sirenSignal = s.sirenFire = {true, true, true, true};
    s.soundType = {SoundNames().at(1), SoundNames().at(1), SoundNames().at(1), SoundNames().at(1)};
    s.soundLevel = 3;
    s.shockSensitivity = 5;
    s.sirenFlash = FlashNames().at(0);
    s.ioType = {IOTypeNames().at(0), IOTypeNames().at(0)};
    s.ioZone = {1, 1};
    s.remotePanicPgm = 1;
    slotRows << s;
  }
  return slotRows;
}

// A device block with a single nonzero byte at a 1-based slot; slot must be 1..kSlots. Every other
// byte is zero, which the decoder treats as an empty slot and clears its registration bit.
QByteArray deviceBytes(int slot, quint8 byte) {
  QByteArray b(kSlots, '\0');
  b[slot - 1] = char(byte);
  return b;
}

}  // namespace

// --- device block -------------------------------------------------------------------

struct DeviceCase {
  const char* name;
  quint8 byte;
  // Empty means the decoder must leave the row's type alone, so the check compares it with the
  // newSlots default, kindText(2).
  QString type;       // empty: the row's TYPE stays
  bool tamper;
  bool onOff;
  // Empty means the panic mode must stay as it was; the check compares it with the sentinel text
  // "previous" that the test writes into the row.
  QString panic;      // empty: the row's panic mode stays
  bool registered;
};

TEST(WirelessDeviceBlock, DecodesOneSlotByte) {
  const QString keep;
  // An empty QString is the "unchanged" marker in the table below.
  const QList<DeviceCase> cases{
      {"siren, bits 6 and 7 clear", 0x07, kindText(7), true, false, keep, true},
      {"remote with PGM panic", 0x31, kindText(1), true, false, RemotePanicModeNames().at(3), true},
      {"remote, panic off", 0x01, kindText(1), true, false, RemotePanicModeNames().at(0), true},
      {"panic button, mode 1", 0x18, kindText(8), true, false, PanicButtonModeNames().at(0), true},
      {"panic button, mode 2", 0x28, kindText(8), true, false, PanicButtonModeNames().at(1), true},
      {"panic button, mode 3 has no name", 0x38, kindText(8), true, false, keep, true},
      {"panic button, mode 0 has no name", 0x08, kindText(8), true, false, keep, true},
      {"motion, tamper off and bypassed", 0xC2, kindText(2), false, true, keep, true},
      {"siren: mode bits carry no panic mode", 0x27, kindText(7), true, false, keep, true},
      {"kind 15 has no name", 0x1F, keep, true, false, keep, true},
      {"kind 13", 0x0D, keep, true, false, keep, true},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    WirelessSlots slotRows = newSlots();
    // Slot 5 (index 4) gets a sentinel panic text and an active first input, so the test can see
    // which fields the decoder overwrites and which it keeps.
    slotRows[4].panicButtonType = QStringLiteral("previous");
    slotRows[4].ioType[0] = IOTypeNames().at(1);
    slotRows[4].ioZone[0] = 9;
    slotRows[4].ioCorrespondence[0] = str::WirelessCorrespondenceZone;
    WirelessReceiver r;
    // deviceBytes takes a 1-based slot, so 5 is written at index 4, the row prepared above.
    ASSERT_TRUE(DecodeDeviceBlock(deviceBytes(5, c.byte), slotRows, r));
    const WirelessSlot& s = slotRows[4];
    EXPECT_EQ(s.type, c.type.isEmpty() ? kindText(2) : c.type);
    EXPECT_EQ(s.tamper, c.tamper);
    EXPECT_EQ(s.onOff, c.onOff);
    EXPECT_EQ(s.panicButtonType, c.panic.isEmpty() ? QStringLiteral("previous") : c.panic);
    // isRegistered takes the 0-based index, here 4 for slot 5.
    EXPECT_EQ(isRegistered(r, 4), c.registered);
    // Not a contact with I/O: both inputs disabled on zone 1.
    EXPECT_EQ(s.ioType[0], IOTypeNames().at(0));
    EXPECT_EQ(s.ioCorrespondence[0], QString());
    EXPECT_EQ(s.ioZone[0], 1);
    // Every case's byte is nonzero, so exactly bit 4 is set; r starts empty, and the next test
    // shows the decoder overwrites both masks from the block rather than adding to them.
    EXPECT_EQ(r.registered0, 1 << 4);
    EXPECT_EQ(r.registered1, 0);
  }
}

TEST(WirelessDeviceBlock, EmptySlotLeavesItsRowAndClearsItsBit) {
  WirelessSlots slotRows = newSlots();
  slotRows[7].type = kindText(9);
  slotRows[7].description = QStringLiteral("garage");
  const WirelessSlots before = slotRows;
  WirelessReceiver r;
  // Both masks start full, so the zeroes after decoding prove that an all-zero block clears every
  // bit while leaving every row equal to before.
  r.registered0 = 0xFFFFFFFF;
  r.registered1 = 0xFFFF;
  ASSERT_TRUE(DecodeDeviceBlock(QByteArray(kSlots, '\0'), slotRows, r));
  EXPECT_EQ(slotRows, before);
  EXPECT_EQ(r.registered0, 0);
  EXPECT_EQ(r.registered1, 0);
  // A short block changes nothing.
  r.registered0 = 5;
  // A block shorter than kSlots is refused and r keeps its value, 5.
  EXPECT_FALSE(DecodeDeviceBlock(QByteArray(47, '\x02'), slotRows, r));
  EXPECT_EQ(r.registered0, 5);
}

TEST(WirelessDeviceBlock, MasksSpanSlots1To32And33To48) {
  WirelessSlots slotRows = newSlots();
  WirelessReceiver r;
  QByteArray b(kSlots, '\0');
  // Slots 1, 32, 33 and 48 mark both ends of each mask: slots 1 and 32 become bits 0 and 31 of
  // registered0, and slots 33 and 48 become bits 0 and 15 of registered1.
  b[0] = b[31] = b[32] = b[47] = 0x02;
  ASSERT_TRUE(DecodeDeviceBlock(b, slotRows, r));
  EXPECT_EQ(quint32(r.registered0), 0x80000001u);
  EXPECT_EQ(r.registered1, 0x8001);
}

TEST(WirelessDeviceBlock, EncodesEnrolledSlotsOnly) {
  WirelessSlots slotRows = newSlots();
  WirelessReceiver r;
  // Both masks empty (never read from a panel): 48 zero bytes.
  EXPECT_EQ(EncodeDeviceBlock(slotRows, r), QByteArray(kSlots, '\0'));

  // Slots 1 to 5 are enrolled; slot 6 is left out on purpose.
  r.registered0 = (1 << 0) | (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4);
  r.registered1 = 1;  // slot 33
  slotRows[0].type = kindText(1);
  // Worked byte: kind 1 in the low bits plus this mode's 0x20 gives 0x21. The decoder case 0x31
  // maps the remote mode index i to i<<4.
  slotRows[0].panicButtonType = RemotePanicModeNames().at(2);  // 0x20
  slotRows[1].type = kindText(8);
  // Panic-button modes are shifted by one compared with remote modes: PanicButtonModeNames().at(0)
  // gives 0x10, so with kind 8 the byte is 0x18.
  slotRows[1].panicButtonType = PanicButtonModeNames().at(0);  // 0x10
  slotRows[2].type = kindText(7);
  slotRows[2].tamper = false;
  // Tamper off together with onOff on sets both high bits: 0x07 | 0xC0 gives 0xC7.
  slotRows[2].onOff = true;
  // A type text that names no kind encodes as 0x00 even though the slot is enrolled.
  slotRows[3].type = QStringLiteral("nothing known");
  slotRows[4].type = kindText(8);
  // A panic button whose mode text is unknown sends only its kind, 0x08.
  slotRows[4].panicButtonType = QStringLiteral("other");
  slotRows[5].type = kindText(3);  // not enrolled
  // Slot 33 is enrolled only through registered1 bit 0 and gives 0x0C.
  slotRows[32].type = kindText(12);
  const QByteArray out = EncodeDeviceBlock(slotRows, r);
  ASSERT_EQ(out.size(), kSlots);
  EXPECT_EQ(quint8(out[0]), 0x21);
  EXPECT_EQ(quint8(out[1]), 0x18);
  EXPECT_EQ(quint8(out[2]), 0xC7);
  EXPECT_EQ(quint8(out[3]), 0x00);
  EXPECT_EQ(quint8(out[4]), 0x08);
  EXPECT_EQ(quint8(out[5]), 0x00);
  EXPECT_EQ(quint8(out[32]), 0x0C);
}

// --- the other slot blocks ----------------------------------------------------------------

TEST(WirelessIOBlock, InputBytes) {
  struct Case {
    quint8 byte;
    QString type;
    QString correspondence;
    int zone;
  };
  // Traced from these rows: 0x00 is a disabled input on zone 1; a byte without bit 7 is type 1
  // with its zone in the low bits (0x15 gives 21); bit 7 marks type 2 (0x80 gives zone 0, and 0xD0
  // gives 0x50, which is 80).
  const QList<Case> cases{
      {0x00, IOTypeNames().at(0), QString(), 1},
      {0x80, IOTypeNames().at(2), str::WirelessCorrespondenceZone, 0},
      {0x15, IOTypeNames().at(1), str::WirelessCorrespondenceZone, 21},
      {0xD0, IOTypeNames().at(2), str::WirelessCorrespondenceZone, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte);
    WirelessSlots slotRows = newSlots();
    QByteArray b(block::IOSize, '\0');
    // Two bytes for each slot, first input then second, so slot 48 input 2 sits at 2*47+1.
    b[2 * 47 + 1] = char(c.byte);  // slot 48, input 2
    ASSERT_TRUE(DecodeIOBlock(b, slotRows));
    EXPECT_EQ(slotRows[47].ioType[1], c.type);
    EXPECT_EQ(slotRows[47].ioCorrespondence[1], c.correspondence);
    EXPECT_EQ(slotRows[47].ioZone[1], c.zone);
  }
}

TEST(WirelessIOBlock, EncodesEverySlotFromItsRow) {
  WirelessSlots slotRows = newSlots();
  slotRows[0].ioType = {IOTypeNames().at(1), IOTypeNames().at(2)};
  // Slot 1 encodes as 00 85: its type-1 input on zone 0 becomes 0x00, and its type-2 input on zone
  // 5 becomes 0x80|5.
  slotRows[0].ioZone = {0, 5};  // a contact on zone 0 goes as 0 and reads back disabled
  // Slot 2 encodes as 21 00: the unknown type text is sent as its bare zone 33 (0x21), the same
  // form as type 1, while IOTypeNames().at(0) forces 0x00.
  slotRows[1].ioType = {QStringLiteral("other text"), IOTypeNames().at(0)};
  slotRows[1].ioZone = {33, 44};
  const QByteArray out = EncodeIOBlock(slotRows);
  ASSERT_EQ(out.size(), block::IOSize);
  EXPECT_EQ(out.left(4), QByteArray::fromHex("00852100"));
  EXPECT_EQ(out.mid(4), QByteArray(block::IOSize - 4, '\0'));
  ASSERT_TRUE(DecodeIOBlock(out, slotRows));
  // Decoding the block back shows the zero-zone contact now reads as disabled.
  EXPECT_EQ(slotRows[0].ioType[0], IOTypeNames().at(0));
}

// Six bytes for each slot: four sound types, then level, then shock sensitivity. The default level
// 3 goes out as 0x02 and the decoded byte 0x01 comes back as level 2, so level travels as level
// minus one.
TEST(WirelessSoundBlock, SixBytesASlot) {
  WirelessSlots slotRows = newSlots();
  QByteArray b = EncodeSoundBlock(slotRows);
  ASSERT_EQ(b.size(), block::SoundSize);
  EXPECT_EQ(b.left(6), QByteArray::fromHex("010101010205"));
  b.replace(6 * 9, 6, QByteArray::fromHex("020300070105"));
  ASSERT_TRUE(DecodeSoundBlock(b, slotRows));
  const WirelessSlot& s = slotRows[9];
  EXPECT_EQ(s.soundType[0], SoundNames().at(2));
  EXPECT_EQ(s.soundType[1], SoundNames().at(3));
  // Sound code 0 and sound code 7 name no sound, so those two types keep their old text, which
  // re-encodes as 01 in the check below.
  EXPECT_EQ(s.soundType[2], SoundNames().at(1));  // codes 0 and 7 have no name: kept
  EXPECT_EQ(s.soundType[3], SoundNames().at(1));
  EXPECT_EQ(s.soundLevel, 2);
  EXPECT_EQ(s.shockSensitivity, 5);
  EXPECT_EQ(EncodeSoundBlock(slotRows).mid(6 * 9, 6).toHex(), QByteArray("020301010105"));
  // An unprogrammed panel (all FF) leaves every sound type as it was.
  ASSERT_TRUE(DecodeSoundBlock(QByteArray(block::SoundSize, char(0xFF)), slotRows));
  EXPECT_EQ(slotRows[0].soundType, newSlots()[0].soundType);
  slotRows[1].soundType[0] = QStringLiteral("?");  // names no sound: sent as 0
  // Index 6 is slot 2's first sound type; its unknown name is sent as 0.
  EXPECT_EQ(quint8(EncodeSoundBlock(slotRows)[6]), 0);
}

// The panic-mode bits depend on the kind: a remote takes only remote modes, a panic button only
// panic-button modes, and every other kind sends just its kind code.
TEST(WirelessDeviceBlock, PanicModeIsSentOnlyForRemotesAndPanicButtons) {
  struct Case {
    const char* name;
    QString type;
    QString panic;
    quint8 byte;
  };
  const QList<Case> cases{
      {"remote, PGM", kindText(1), RemotePanicModeNames().at(3), 0x31},
      {"remote, text of no mode", kindText(1), QStringLiteral("?"), 0x01},
      {"panic button, audible", kindText(8), PanicButtonModeNames().at(1), 0x28},
      {"panic button, a remote's mode", kindText(8), RemotePanicModeNames().at(3), 0x08},
      {"siren with a mode in its row", kindText(7), RemotePanicModeNames().at(2), 0x07},
      {"a type of no kind", QStringLiteral("?"), RemotePanicModeNames().at(2), 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WirelessSlots slotRows = newSlots();
    slotRows[0].type = c.type;
    slotRows[0].panicButtonType = c.panic;
    WirelessReceiver r;
    // Only slot 1 is enrolled, so only byte 0 is checked.
    r.registered0 = 1;
    EXPECT_EQ(quint8(EncodeDeviceBlock(slotRows, r)[0]), c.byte);
  }
}

TEST(WirelessSlotBlocks, OneByteASlot) {
  WirelessSlots slotRows = newSlots();
  slotRows[2].zonePart = 80;
  slotRows[2].lossInterval = 99;
  slotRows[2].remotePanicPgm = 18;
  slotRows[2].sirenPart = {true, false, false, true};
  slotRows[2].sirenSignal = {false, true, false, false};
  slotRows[2].sirenFire = {false, false, true, false};
  slotRows[2].sirenFlash = FlashNames().at(1);
  slotRows[3].sirenFlash = QStringLiteral("other");  // flash off
  EXPECT_EQ(quint8(EncodeZoneBlock(slotRows)[2]), 80);
  EXPECT_EQ(quint8(EncodeLossBlock(slotRows)[2]), 99);
  EXPECT_EQ(quint8(EncodePanicPgmBlock(slotRows)[2]), 18);
  // The four part flags fill bits 0 to 3 and the four signal flags fill bits 4 to 7: part
  // {1,0,0,1} gives 0x09 and signal {0,1,0,0} gives 0x20, 0x29 in all. The all-true defaults give
  // 0xFF.
  EXPECT_EQ(quint8(EncodeSirenBlock(slotRows)[2]), 0x29);
  EXPECT_EQ(quint8(EncodeSirenBlock(slotRows)[0]), 0xFF);
  // Fire flags fill bits 0 to 3, and bit 7 is set only for FlashNames().at(0); at(1) and unknown
  // text both leave it clear, as 0x04, 0x0F and 0x8F show.
  EXPECT_EQ(quint8(EncodeFireFlashBlock(slotRows)[2]), 0x04);
  EXPECT_EQ(quint8(EncodeFireFlashBlock(slotRows)[3]), 0x0F);
  EXPECT_EQ(quint8(EncodeFireFlashBlock(slotRows)[0]), 0x8F);

  WirelessSlots back = newSlots();
  ASSERT_TRUE(DecodeSirenBlock(EncodeSirenBlock(slotRows), back));
  // 0x74 has bit 7 clear and fire bits 0x4, so it decodes to flash at(1) and fire {0,0,1,0}, with
  // bits 4 to 6 unused.
  ASSERT_TRUE(DecodeFireFlashBlock(QByteArray(kSlots, char(0x74)), back));  // bits 4-6 ignored
  // The zone block takes 200 as it stands, although the view limits cap zone columns at 80 or
  // lower.
  ASSERT_TRUE(DecodeZoneBlock(QByteArray(kSlots, char(200)), back));       // no range check
  EXPECT_EQ(back[2].sirenPart, slotRows[2].sirenPart);
  EXPECT_EQ(back[2].sirenSignal, slotRows[2].sirenSignal);
  EXPECT_EQ(back[2].sirenFire, (std::array<bool, 4>{false, false, true, false}));
  EXPECT_EQ(back[2].sirenFlash, FlashNames().at(1));
  EXPECT_EQ(back[2].zonePart, 200);
  // A ten-byte loss block is refused and slot 1 keeps its interval of 6.
  EXPECT_FALSE(DecodeLossBlock(QByteArray(10, '\x01'), back));
  EXPECT_EQ(back[0].lossInterval, 6);
}

// --- receiver -------------------------------------------------------------------------------

TEST(WirelessReceiverBlock, DecodesTheSixBytes) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QString jamming;
    int jammingInterval;
    bool jammingEnabled;
    QString loss;
    int lossInterval;
    bool lossEnabled;
    bool tamper;
    QString lowBattery;
  };
  // Traced from the second row: jamming code 3 is alarm, 0x0a gives an interval of 10 with editing
  // enabled, loss code 3 is loss at(1), the fifth byte 0x00 means tamper on (0x80 means off), and
  // 0x01 is low battery at(1). A zero time or a no-action code leaves the preset interval and
  // disables its edit.
  const QList<Case> cases{
      {"jamming code 2 reads as no action", QByteArray::fromHex("021000008000"), JammingOptionNames().at(0), 7, false,
       LossOptionNames().at(0), 9, false, false, LowBatteryOptionNames().at(0)},
      {"alarm on both", QByteArray::fromHex("030a03060001"), JammingOptionNames().at(2), 10, true,
       LossOptionNames().at(1), 6, true, true, LowBatteryOptionNames().at(1)},
      {"buzzer, time 0", QByteArray::fromHex("010001000000"), JammingOptionNames().at(1), 7, false,
       LossOptionNames().at(0), 9, false, true, LowBatteryOptionNames().at(0)},
      {"codes beyond the tables keep the texts", QByteArray::fromHex("05040704007f"), JammingOptionNames().at(1), 4,
       true, LossOptionNames().at(1), 4, true, true, LowBatteryOptionNames().at(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WirelessReceiver r;
    // Presets that the decoder should keep where a code is out of range or a time is not applied.
    r.jammingOptions = JammingOptionNames().at(1);
    r.jammingInterval = 7;
    r.lossOptions = LossOptionNames().at(1);
    r.lossInterval = 9;
    r.lowBatteryOptions = LowBatteryOptionNames().at(1);
    const auto edits = DecodeReceiverBlock(c.bytes, r);
    ASSERT_TRUE(edits.has_value());
    EXPECT_EQ(r.jammingOptions, c.jamming);
    EXPECT_EQ(r.jammingInterval, c.jammingInterval);
    EXPECT_EQ(edits->jammingIntervalEnabled, c.jammingEnabled);
    EXPECT_EQ(r.lossOptions, c.loss);
    EXPECT_EQ(r.lossInterval, c.lossInterval);
    EXPECT_EQ(edits->lossIntervalEnabled, c.lossEnabled);
    EXPECT_EQ(r.tamper, c.tamper);
    EXPECT_EQ(r.lowBatteryOptions, c.lowBattery);
  }
  WirelessReceiver r;
  // Fewer than six bytes give no edits at all.
  EXPECT_FALSE(DecodeReceiverBlock(QByteArray(5, '\0'), r).has_value());
}

TEST(WirelessReceiverBlock, EncodesFromTheRow) {
  struct Case {
    const char* name;
    QString jamming;
    QString loss;
    QString lowBattery;
    bool tamper;
    QByteArray expected;
  };
  // Encoding mirrors the decoder: no-action jamming sends 00 for its time, while the loss interval
  // is sent even when the loss text is unknown ("buzzer" row: 00 05). Tamper off is 0x80, and
  // unknown or empty option texts send 0.
  const QList<Case> cases{
      {"no action sends no time", JammingOptionNames().at(0), LossOptionNames().at(0), LowBatteryOptionNames().at(1),
       false, QByteArray::fromHex("000001008001")},
      {"alarm", JammingOptionNames().at(2), LossOptionNames().at(1), LowBatteryOptionNames().at(0), true,
       QByteArray::fromHex("030c03050000")},
      {"buzzer", JammingOptionNames().at(1), QStringLiteral("?"), QString(), true,
       QByteArray::fromHex("010c00050000")},
      {"texts of no option send 0", QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), true,
       QByteArray::fromHex("000c00050000")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WirelessReceiver r;
    r.jammingOptions = c.jamming;
    r.jammingInterval = 12;
    r.lossOptions = c.loss;
    r.lossInterval = 5;
    r.lowBatteryOptions = c.lowBattery;
    r.tamper = c.tamper;
    EXPECT_EQ(EncodeReceiverBlock(r).toHex(), c.expected.toHex());
  }
}

// --- deletion -------------------------------------------------------------------------------

TEST(WirelessDeleteMask, SlotBitsAndCommandBody) {
  WirelessSlots slotRows = newSlots();
  // Six bytes hold one bit for each of the 48 slots; with no marks the mask is all zero.
  EXPECT_EQ(BuildDeleteMask(slotRows), QByteArray(6, '\0'));
  slotRows[0].deleteMark = slotRows[8].deleteMark = slotRows[47].deleteMark = true;
  const QByteArray mask = BuildDeleteMask(slotRows);
  // Slot 1 is byte 0 bit 0, slot 9 is byte 1 bit 0 and slot 48 is byte 5 bit 7.
  EXPECT_EQ(mask.toHex(), QByteArray("010100000080"));
  // The body is two fixed bytes followed by the six mask bytes in reverse order: 80 00 00 00 01
  // 01.
  EXPECT_EQ(DeleteCommandBody(mask).toHex(), QByteArray("6900800000000101"));
}

// --- views ------------------------------------------------------------------------------------

TEST(WirelessViews, EachEnrolledSlotIsShownOnExactlyOneTab) {
  WirelessSlots slotRows = newSlots();
  WirelessReceiver r;
  // A new customer: nothing enrolled, every view empty.
  for (int v = 0; v < kViewCount; ++v) EXPECT_TRUE(viewRows(WirelessView(v), slotRows, r).isEmpty());

  const QList<QPair<QString, WirelessView>> kinds{
      {kindText(1), WirelessView::Remotes},        {kindText(2), WirelessView::VariousDetectors},
      {kindText(6), WirelessView::VariousDetectors}, {kindText(7), WirelessView::Sirens},
      {kindText(8), WirelessView::PanicButtons},   {kindText(9), WirelessView::SmartSockets},
      {kindText(10), WirelessView::VariousDetectors}, {kindText(12), WirelessView::Repeaters},
      {QStringLiteral("?"), WirelessView::VariousDetectors}, {QString(), WirelessView::VariousDetectors}};
  r.registered0 = 0xFFFFFFFF;
  r.registered1 = 0xFFFF;
  for (int i = 0; i < kinds.size(); ++i) slotRows[i].type = kinds[i].first;
  for (int i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(kinds[i].first.toStdString());
    for (int v = 0; v < kViewCount; ++v)
      EXPECT_EQ(viewAccepts(WirelessView(v), slotRows[i], r, i), WirelessView(v) == kinds[i].second) << v;
  }
}

TEST(WirelessViews, SlotsAbove32FollowTheSecondMaskOnly) {
  WirelessSlots slotRows = newSlots();
  WirelessReceiver r;
  // Bit 32 of the first mask does not enrol slot 33; only registered1 bit 0 does.
  r.registered0 = qint64(1) << 32;  // bit 32 of the first mask plays no part
  EXPECT_FALSE(viewAccepts(WirelessView::VariousDetectors, slotRows[32], r, 32));
  r.registered1 = 1;
  EXPECT_TRUE(viewAccepts(WirelessView::VariousDetectors, slotRows[32], r, 32));
  // viewRows returns 0-based row indexes.
  EXPECT_EQ(viewRows(WirelessView::VariousDetectors, slotRows, r), QList<int>{32});
}

TEST(WirelessViews, ExtraInputsOfAContactWithIO) {
  WirelessSlot s = newSlots().first();
  const auto V = WirelessView::VariousDetectors;
  // A plain magnetic contact: the six input cells greyed and closed.
  s.type = kindText(4);
  for (WirelessColumn c : {WirelessColumn::Io1Type, WirelessColumn::Io1Correspondence, WirelessColumn::Io2Type,
                           WirelessColumn::Io2Correspondence}) {
    EXPECT_TRUE(isGreyed(V, s, c));
    EXPECT_FALSE(mayEdit(V, s, c));
  }
  EXPECT_FALSE(setCell(V, s, WirelessColumn::Io1Type, IOTypeNames().at(1)));
  EXPECT_FALSE(mayEdit(V, s, WirelessColumn::Io1Zone));
  EXPECT_TRUE(mayEdit(V, s, WirelessColumn::ZonePart));

  // Kind 10 opens the input type cells, but the zone stays greyed while the input is disabled.
  s.type = kindText(10);
  EXPECT_FALSE(isGreyed(V, s, WirelessColumn::Io1Type));
  EXPECT_TRUE(isGreyed(V, s, WirelessColumn::Io1Zone));  // input disabled
  // Choosing an active type fills in the zone correspondence and zone 1.
  ASSERT_TRUE(setCell(V, s, WirelessColumn::Io1Type, IOTypeNames().at(1)));
  EXPECT_EQ(s.ioCorrespondence[0], str::WirelessCorrespondenceZone);
  EXPECT_EQ(s.ioZone[0], 1);
  EXPECT_FALSE(isGreyed(V, s, WirelessColumn::Io1Zone));
  // Zone 0 on an active input is accepted but stored as 1, whereas 81 is refused outright.
  ASSERT_TRUE(setCell(V, s, WirelessColumn::Io1Zone, 0));  // zone 0 on an active input
  EXPECT_EQ(s.ioZone[0], 1);
  ASSERT_TRUE(setCell(V, s, WirelessColumn::Io1Zone, 42));
  EXPECT_EQ(s.ioZone[0], 42);
  EXPECT_FALSE(setCell(V, s, WirelessColumn::Io1Zone, 81));  // beyond the spin's limit
  // Going back to disabled clears the correspondence and resets the zone to 1.
  ASSERT_TRUE(setCell(V, s, WirelessColumn::Io1Type, IOTypeNames().at(0)));
  EXPECT_EQ(s.ioCorrespondence[0], QString());
  EXPECT_EQ(s.ioZone[0], 1);
  ASSERT_TRUE(setCell(V, s, WirelessColumn::Io1Type, IOTypeNames().at(2)));
  EXPECT_EQ(s.ioCorrespondence[0], str::WirelessCorrespondenceZone);
  EXPECT_EQ(s.ioZone[0], 1);
  // Text outside IOTypeNames is refused.
  EXPECT_FALSE(setCell(V, s, WirelessColumn::Io1Type, QStringLiteral("ΠΑΡΑΘΥΡΟ")));
  // A zone above 80 that came from elsewhere is brought to 80.
  s.ioZone[1] = 95;
  s.ioType[1] = IOTypeNames().at(1);
  // applyIoTypeRule clamps a zone above 80 to 80 when the input is active.
  applyIoTypeRule(s, 1);
  EXPECT_EQ(s.ioZone[1], 80);
}

TEST(WirelessViews, RemotePanicPgmOpensOnlyForPgmActivation) {
  WirelessSlot s = newSlots().first();
  s.type = kindText(1);
  s.remotePanicPgm = 7;
  const auto V = WirelessView::Remotes;
  // The PGM column opens only for RemotePanicModeNames().at(3); in any other mode it is greyed and
  // its edits are refused.
  ASSERT_TRUE(setCell(V, s, WirelessColumn::PanicMode, RemotePanicModeNames().at(2)));
  EXPECT_TRUE(isGreyed(V, s, WirelessColumn::RemotePanicPgm));
  EXPECT_FALSE(setCell(V, s, WirelessColumn::RemotePanicPgm, 3));
  ASSERT_TRUE(setCell(V, s, WirelessColumn::PanicMode, RemotePanicModeNames().at(3)));
  EXPECT_FALSE(isGreyed(V, s, WirelessColumn::RemotePanicPgm));
  // The stored PGM number survives while the column is greyed.
  EXPECT_EQ(s.remotePanicPgm, 7);
  // The PGM range tops out at 18.
  EXPECT_TRUE(setCell(V, s, WirelessColumn::RemotePanicPgm, 18));
  EXPECT_FALSE(setCell(V, s, WirelessColumn::RemotePanicPgm, 19));
  // A mode text with an extra character matches no name and is refused.
  EXPECT_FALSE(setCell(V, s, WirelessColumn::PanicMode, PanicButtonModeNames().at(0) + QStringLiteral("!")));
}

TEST(WirelessViews, LimitsOfTheSpinColumns) {
  struct Case {
    WirelessView view;
    WirelessColumn column;
    int lo, hi;
  };
  const QList<Case> cases{
      {WirelessView::VariousDetectors, WirelessColumn::ZonePart, 0, 80},
      {WirelessView::VariousDetectors, WirelessColumn::LossInterval, 0, 99},
      {WirelessView::Remotes, WirelessColumn::ZonePart, 0, 4},
      {WirelessView::Sirens, WirelessColumn::SoundLevel, 1, 3},
      {WirelessView::Sirens, WirelessColumn::LossInterval, 6, 99},
      {WirelessView::SmartSockets, WirelessColumn::ZonePart, 0, 18},
      {WirelessView::PanicButtons, WirelessColumn::ZonePart, 1, 4},
      {WirelessView::Repeaters, WirelessColumn::LossInterval, 0, 99},
  };
  for (const Case& c : cases) {
    // The trace labels each case by view*100 + column.
    SCOPED_TRACE(int(c.view) * 100 + int(c.column));
    WirelessSlot s = newSlots().first();
    EXPECT_TRUE(setCell(c.view, s, c.column, c.lo));
    EXPECT_TRUE(setCell(c.view, s, c.column, c.hi));
    EXPECT_FALSE(setCell(c.view, s, c.column, c.lo - 1));
    EXPECT_FALSE(setCell(c.view, s, c.column, c.hi + 1));
    // Both out-of-range writes are refused, so the cell still holds hi from the last accepted
    // write.
    EXPECT_EQ(cellValue(s, c.column).toInt(), c.hi);
  }
  WirelessSlot s = newSlots().first();
  // Type and Number are not editable from the view.
  EXPECT_FALSE(setCell(WirelessView::VariousDetectors, s, WirelessColumn::Type, kindText(1)));
  EXPECT_FALSE(setCell(WirelessView::VariousDetectors, s, WirelessColumn::Number, 3));
}

TEST(WirelessViews, ReceiverIntervalEdits) {
  // The no-action option, index 0 in each list, disables the matching interval edit; every other
  // option enables it.
  EXPECT_FALSE(jammingIntervalEnabled(JammingOptionNames().at(0)));
  EXPECT_TRUE(jammingIntervalEnabled(JammingOptionNames().at(1)));
  EXPECT_TRUE(jammingIntervalEnabled(JammingOptionNames().at(2)));
  EXPECT_FALSE(lossIntervalEnabled(LossOptionNames().at(0)));
  EXPECT_TRUE(lossIntervalEnabled(LossOptionNames().at(1)));
}
