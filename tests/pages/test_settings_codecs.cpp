// Codecs and rules of the settings pages: rows in, bytes out, and back.
#include <gtest/gtest.h>

#include "pages/EventRouting.h"
#include "domain/NameTables.h"
#include "pages/PanelFields.h"
#include "pages/Parameters.h"
#include "pages/Pgm.h"
#include "pages/Phones.h"
#include "pages/Reporting.h"
#include "pages/Times.h"
#include "pages/UserCodes.h"
#include "platform/Messages.h"
#include "platform/strings/StringsSettings.h"

using namespace orvane;

namespace {
// Expected images are written as hex text so they can be read nibble by nibble.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
}  // namespace

// --- shared field helpers ------------------------------------------------------

TEST(PanelFields, NibblesPackHighFirstAndNeverPastTheField) {
  // Three nibbles in a three-byte field: 1 and 2 fill byte 0 high then low, 3 takes the high half
  // of byte 1, and the three nibbles left are F.
  EXPECT_EQ(fields::packNibbles({1, 2, 3}, 3), hex("123FFF"));
  // Eight nibbles into three bytes keep only the first six; the field size, not the input, sets
  // the length.
  EXPECT_EQ(fields::packNibbles({1, 2, 3, 4, 5, 6, 7, 8}, 3), hex("123456"));
  // No nibbles still give the whole field, all F.
  EXPECT_EQ(fields::packNibbles({}, 2), hex("FFFF"));
  // Each byte unpacks high nibble first, and F fill comes back as 0xF rather than being dropped.
  EXPECT_EQ(fields::unpackNibbles(hex("A1F0")), (QList<quint8>{0xA, 1, 0xF, 0}));
}

TEST(PanelFields, HexCodesTimesAndDates) {
  struct {
    const char* text;
    std::optional<quint16> value;
  } hexCases[] = {{"12AB", 0x12AB}, {"0012", 0x0012}, {"f", 0xF}, {"", std::nullopt},
                  {"12G4", std::nullopt}, {"12345", std::nullopt}, {" 123", std::nullopt}};
  // hexValue takes one to four hex digits in either case; empty text, a non-hex character, a fifth
  // digit or a leading space all give nullopt.
  for (const auto& c : hexCases) EXPECT_EQ(fields::hexValue(QString::fromLatin1(c.text)), c.value) << c.text;
  // Two bytes become four digits, high byte first, leading zeros kept.
  EXPECT_EQ(fields::hex4Text(0x00, 0x12), "0012");

  struct {
    const char* text;
    bool ok;
    int h, m;
  } timeCases[] = {{"07:30", true, 7, 30}, {"7:30", true, 7, 30}, {"23:59:00", true, 23, 59},
                   {"00:00", true, 0, 0},  {"24:00", false, 0, 0}, {"12:60", false, 0, 0},
                   {"", false, 0, 0},      {"7.30", false, 0, 0},  {"12:5", false, 0, 0}};
  // parseTime takes H:MM or HH:MM with optional seconds; hour 24, minute 60, a dot separator and a
  // one-digit minute all fail.
  for (const auto& c : timeCases) {
    const auto t = fields::parseTime(QString::fromLatin1(c.text));
    // The value is compared only when a time was expected, so a failed parse is never
    // dereferenced.
    ASSERT_EQ(t.has_value(), c.ok) << c.text;
    if (t) {
      EXPECT_EQ(QTime(c.h, c.m), *t) << c.text;
    }
  }
  // Stored times carry two-digit hours and minutes with ":00" seconds.
  EXPECT_EQ(fields::storedTimeText(8, 5), "08:05:00");
  // 31 February gives nullopt instead of a rolled-over date, while 29 February 2024, a leap year,
  // is accepted.
  EXPECT_FALSE(fields::makeDate(31, 2, 2024).has_value());
  EXPECT_EQ(fields::makeDate(29, 2, 2024), QDate(2024, 2, 29));
}

// --- event routing -----------------------------------------------------------------

TEST(EventRoutingCodec, BitsPerPhoneAndLanguages) {
  RoutingRows rows(routing::Rows);
  QByteArray block(routing::BlockSize, '\0');
  // 0xE5 is 1110 0101; its low six bits give phones 1, 3 and 6 (bit 0 is phone 1), as asserted
  // below.
  block[0] = char(0xE5);  // bits 6 and 7 are not the page's
  // 0x3F sets all six phone bits of row 56.
  block[56] = char(0x3F);
  block[57] = char(0xFF);  // bytes 57-59 are not read
  ASSERT_TRUE(DecodeEventRouting(block, rows));
  EXPECT_EQ(rows[0].phone, (std::array<bool, 6>{true, false, true, false, false, true}));
  EXPECT_EQ(rows[56].phone, (std::array<bool, 6>{true, true, true, true, true, true}));
  const QByteArray back = EncodeEventRouting(rows);
  EXPECT_EQ(back.size(), routing::BlockSize);
  // Only the six phone bits are written, so 0xE5 goes back as 0x25 with bits 6 and 7 cleared.
  EXPECT_EQ(quint8(back[0]), 0x25);
  // The last three bytes go out as zero whatever was read there.
  EXPECT_EQ(back.right(3), QByteArray(3, '\0'));
  // A block shorter than BlockSize is refused.
  EXPECT_FALSE(DecodeEventRouting(block.left(20), rows));

  SmsLanguageRow lang;
  lang.language.fill(eventsphones::SmsLanguageNames().at(0));
  // Each byte indexes SmsLanguageNames; codes 0 to 2 pick names, while a code with no name leaves
  // the slot as it was before decoding.
  ASSERT_TRUE(DecodeSmsLanguage(hex("000102030000"), lang));
  EXPECT_EQ(lang.language[1], eventsphones::SmsLanguageNames().at(1));
  EXPECT_EQ(lang.language[2], eventsphones::SmsLanguageNames().at(2));
  EXPECT_EQ(lang.language[3], eventsphones::SmsLanguageNames().at(0));  // code 3: unchanged
  lang.language[4] = QStringLiteral("ΚΛΙΓΚΟΝ");                         // names nothing: sent as 0
  // The unknown name in slot 4 and the name-0 slot 3 both go as 00, giving 00 01 02 00 00 00.
  EXPECT_EQ(EncodeSmsLanguage(lang), hex("000102000000"));
}

// --- times -------------------------------------------------------------------------

TEST(TimesCodec, GeneralTimesOutsideTheControlsAreStoredAndSentAsShown) {
  TimesCommonRow common;
  TimesParts parts;
  // Each partition's autoEnd starts at 4, so a slot the decoder clears can be seen to keep its
  // value.
  for (auto& p : parts) p.autoEnd = 4;
  // 24-hour alarm 0, fire alarm 150, reduction of partition 3 12: what the
  // spin boxes show (1, 99, 9) is what the rows hold and what goes back.
  ASSERT_TRUE(DecodeTimesPage(hex("0A141E2800" "0096" "05000C09"), common, parts));
  // Bytes 0 to 3 are the four partitions' exit intervals; 0x28 is 40, taken unchanged.
  EXPECT_EQ(parts[3].exitInterval, 40);
  EXPECT_EQ(common.generalAlarm, 1);  // 0: below 1..99
  EXPECT_EQ(common.zones24Alarm, 1);
  // 0x96 is 150, lowered to the control's 99 and sent back below as 0x63.
  EXPECT_EQ(common.fireAlarm, 99);
  EXPECT_TRUE(parts[0].autoEndEnable);
  EXPECT_EQ(parts[0].autoEnd, 5);
  EXPECT_FALSE(parts[1].autoEndEnable);  // 0: box cleared, value kept
  EXPECT_EQ(parts[1].autoEnd, 4);
  // 0x0C is 12, lowered to 9.
  EXPECT_EQ(parts[2].autoEnd, 9);
  // The clamped values are what go out: 01 for both alarms at 0, 0x63 for 150, 00 for partition
  // 2's cleared box and 09 for partition 3's 12.
  EXPECT_EQ(EncodeTimesPage(common, parts), hex("0A141E2801" "0163" "05000909"));

  parts[2].autoEndEnable = false;  // unchecked: 0 whatever the value
  // Only partition 3's byte moves, from 09 to 00.
  EXPECT_EQ(EncodeTimesPage(common, parts), hex("0A141E2801" "0163" "05000009"));
  // Rows written elsewhere go out as the controls show them.
  common.generalAlarm = 0;
  common.fireAlarm = 300;
  parts[0].autoEnd = 0;
  // General alarm 0 goes as 01 and fire alarm 300 as 0x63, clamped to 1..99; partition 1's enabled
  // autoEnd 0 is raised to 01.
  EXPECT_EQ(EncodeTimesPage(common, parts), hex("0A141E2801" "0163" "01000009"));
  // Cross intervals are a byte per partition; 0xFF reads as 255 with no clamping and goes back the
  // same.
  ASSERT_TRUE(DecodeCrossTimesBlock(hex("0102FF00"), parts));
  EXPECT_EQ(parts[2].crossInterval, 255);
  EXPECT_EQ(EncodeCrossTimesBlock(parts), hex("0102FF00"));
}

TEST(TimesCodec, ScheduleRecords) {
  const QString full = times::ArmTypeNames().at(0), perimeter = times::ArmTypeNames().at(1);
  // blank() sets every period's times to 00:00 and its type to perimeter, so the encoder has to
  // change what each case expects changed.
  auto blank = [&] {
    TimesPartRow p;
    for (auto& s : p.period) {
      s.armTime = s.disarmTime = QStringLiteral("00:00");
      s.armType = perimeter;
    }
    return p;
  };
  // Function off, Monday period 1 arm at 07:30, full.
  TimesPartRow p = blank();
  p.period[0].armEnable = true;
  p.period[0].armTime = QStringLiteral("07:30");
  p.period[0].armType = full;
  auto page = EncodeAutoArmPage(p);
  ASSERT_TRUE(page);
  // 0xC7 holds hour 7 in its low six bits with bits 7 and 6 set for full and function off; 0x1E is
  // minute 30, and the unused disarm time goes as FF FF.
  EXPECT_EQ(page->left(4), hex("C71EFFFF"));
  // Function on, arm time not in use, full: 0xBF 0xFF; reads back full, on, not in use.
  p = blank();
  p.functionEnabled = true;
  p.period[0].armType = full;
  page = EncodeAutoArmPage(p);
  // 0xBF keeps bit 7 for full and clears bit 6 for function on, while its other bits and the FF
  // minute stand for a time not in use.
  EXPECT_EQ(page->left(2), hex("BFFF"));
  TimesPartRow back = blank();
  ASSERT_TRUE(DecodeAutoArmPage(*page, back));
  EXPECT_EQ(back.period[0].armType, full);
  EXPECT_TRUE(back.functionEnabled);
  EXPECT_FALSE(back.period[0].armEnable);
  // Not in use and perimeter: FF FF, read back as full.
  EXPECT_EQ(page->mid(4, 2), hex("FFFF"));
  // Record 1 went as FF FF, and its set bit 7 reads as full, so perimeter on an unused time does
  // not survive the round trip.
  EXPECT_EQ(back.period[7].armType, full);  // Monday period 2 is record 1

  // Record 5 is Wednesday period 2; bit 6 means nothing outside record 0.
  QByteArray in(times::SchedulePageSize, char(0xFF));
  // 0x4A is 0100 1010: hour 10 in the low six bits, bit 7 clear for perimeter, and bit 6 set,
  // which here has no effect.
  in[20] = char(0x4A);
  // Minute 15, so the stored arm time becomes 10:15:00.
  in[21] = char(15);
  in[22] = char(0x85);  // disarm hour 133: not in use
  // Byte 24 starts record 6; hour 24 is out of range, so that period's arm is turned off.
  in[24] = char(24);    // Thursday 1: hour 24
  back = blank();
  back.period[3].armTime = QStringLiteral("06:45");
  ASSERT_TRUE(DecodeAutoArmPage(in, back));
  // Records run period 1 then period 2 for each day from Monday, while the period array holds all
  // first periods Monday to Sunday and then all second ones; record 1 is period 7, record 5 period
  // 9 and record 6 period 3.
  const SchedulePeriod& wed2 = back.period[times::periodOfRecord(5)];
  EXPECT_TRUE(wed2.armEnable);
  EXPECT_EQ(wed2.armTime, "10:15:00");
  EXPECT_FALSE(wed2.disarmEnable);
  EXPECT_FALSE(back.period[3].armEnable);
  // The invalid hour disables the period but leaves its earlier text in place.
  EXPECT_EQ(back.period[3].armTime, "06:45");  // kept
  EXPECT_TRUE(back.functionEnabled == false);  // record 0 byte 0 = FF: bit 6 set

  // An enabled time that is no time refuses the page.
  p = blank();
  p.period[13].disarmEnable = true;
  // An enabled disarm with an empty time makes the encoder return nothing.
  p.period[13].disarmTime = QString();
  QString bad = QStringLiteral("x");
  EXPECT_FALSE(EncodeAutoArmPage(p, &bad));
  // On refusal the out text is set to an empty string, replacing the "x" put there.
  EXPECT_EQ(bad, QString());
}

// --- user codes ----------------------------------------------------------------------

namespace {
// Row 1 is the master, with level name 0, partition 0 and code 3861; the rest get level name 2 and
// partition 1, with no code.
CodeRows defaultCodes() {
  CodeRows rows(usercodes::Codes);
  for (int i = 0; i < rows.size(); ++i) {
    rows[i].number = i + 1;
    rows[i].level = codes::LevelNames().at(i == 0 ? 0 : 2);
    rows[i].belongPart = i == 0 ? 0 : 1;
  }
  rows[0].code = QStringLiteral("3861");
  return rows;
}
// Technician and default codes are both 6039, with every rtm flag set.
TechnicianRow defaultTechnician() {
  TechnicianRow t;
  t.technicianCode = t.defaultCode = QStringLiteral("6039");
  t.rtm.fill(true);
  return t;
}
}  // namespace

TEST(UserCodesCodec, BlockLayout) {
  CodeRows rows = defaultCodes();
  TechnicianRow tech = defaultTechnician();
  rows[1].code = QStringLiteral("123456");
  rows[1].level = codes::LevelNames().at(3);
  rows[1].belongPart = 3;
  rows[1].control = {true, false, true, false};
  tech.technicianCode = QStringLiteral("0012");
  const auto image = EncodeCodes(rows, tech, nullptr);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->size(), usercodes::BlockSize);
  // Codes take three bytes, six nibbles high first with F fill: 3861 goes as 38 61 FF, a six-digit
  // code fills its slot, and an empty one is FF FF FF.
  EXPECT_EQ(image->mid(0, 3), hex("3861FF"));
  EXPECT_EQ(image->mid(3, 3), hex("123456"));
  EXPECT_EQ(image->mid(6, 3), hex("FFFFFF"));
  // Byte 291 plus the row index holds a code's level in the high nibble and its partition in the
  // low one; row 1, level 3 partition 3, gives 0x33.
  EXPECT_EQ(quint8(image->at(292)), 0x33);
  // Row 1's control flags {1,0,1,0} set bits 0 and 2: 0x05.
  EXPECT_EQ(quint8(image->at(389)), 0x05);
  EXPECT_EQ(quint8(image->at(485)), 0x0F);  // no quick-arm digit
  // Bytes 486 and 487 hold the technician code 0012, and 488 and 489 the default code 6039.
  EXPECT_EQ(image->mid(486, 4), hex("00126039"));
  EXPECT_EQ(quint8(image->at(490)), 0x0F);

  QByteArray in = *image;
  // Nibbles 1, A, 2 and then F fill make code 3 read as 1, 10, 2: "1102".
  in[6] = char(0x1A);  // code 3: nibble A appends "10"
  in[7] = char(0x2F);
  in[8] = char(0xFF);
  in[293] = char(0xB1);  // bit 7 ignored: level 3 partition 1
  in[294] = char(0x71);  // level 7 has no name: level and rights stay
  in[485] = char(0x07);
  CodeRows back = defaultCodes();
  back[3].rights = {true, false, true, false};
  TechnicianRow t2;
  ASSERT_TRUE(DecodeCodes(in, back, t2));
  EXPECT_EQ(back[1].code, "123456");
  EXPECT_EQ(back[2].code, "1102");
  EXPECT_EQ(back[2].level, codes::LevelNames().at(3));
  // Decoding level 3 sets the rights to the fourth flag alone, replacing whatever the row held.
  EXPECT_EQ(back[2].rights, (std::array<bool, 4>{false, false, false, true}));
  EXPECT_EQ(back[3].level, codes::LevelNames().at(2));
  // The unnamed level 7 leaves both the level name and the rights set before decoding.
  EXPECT_EQ(back[3].rights, (std::array<bool, 4>{true, false, true, false}));
  // Row 0 holds level 0 in the block and gets all four rights.
  EXPECT_EQ(back[0].rights, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(back[4].code, "");
  EXPECT_EQ(t2.technicianCode, "0012");
  // Byte 485 at 0x07 reads as "7"; at 0x0F it means no digit.
  EXPECT_EQ(t2.quickArmDigit, "7");
  // A block cut to 490 bytes lacks byte 490 and is refused.
  EXPECT_FALSE(DecodeCodes(in.left(490), back, t2));
}

TEST(UserCodesCodec, RefusalsAndLevels) {
  struct {
    int row;
    const char* code;
    const char* technician;
    const char* defaultCode;
    const char* quick;
    CodesFault::Kind fault;
  } cases[] = {
      {0, "", "6039", "6039", "", CodesFault::MasterEmpty},
      {4, "12", "6039", "6039", "", CodesFault::CodeLength},
      {4, "1234567", "6039", "6039", "", CodesFault::CodeLength},
      {4, "12a4", "6039", "6039", "", CodesFault::CodeLength},
      {4, "", "603", "6039", "", CodesFault::TechnicianCode},
      {4, "", "", "6039", "", CodesFault::TechnicianCode},
      {4, "", "6039", "6X39", "", CodesFault::DefaultCode},
      {4, "", "6039", "", "", CodesFault::DefaultCode},
      {4, "", "6039", "6039", "12", CodesFault::QuickArm},
      {4, "1234", "6039", "6039", "5", CodesFault::None},
  };
  // Each case changes one field of the defaults; a master code cleared, a code of the wrong length
  // or with a letter, a bad technician or default code, or a two-digit quick-arm each refuses the
  // block, and only the last case encodes.
  for (const auto& c : cases) {
    CodeRows rows = defaultCodes();
    TechnicianRow tech = defaultTechnician();
    rows[c.row].code = QString::fromLatin1(c.code);
    tech.technicianCode = QString::fromLatin1(c.technician);
    tech.defaultCode = QString::fromLatin1(c.defaultCode);
    tech.quickArmDigit = QString::fromLatin1(c.quick);
    CodesFault fault;
    const auto image = EncodeCodes(rows, tech, &fault);
    EXPECT_EQ(image.has_value(), c.fault == CodesFault::None) << c.code << c.technician;
    if (!image) {
      EXPECT_EQ(fault.kind, c.fault) << c.code << c.technician;
      // Each refusal comes with message text.
      EXPECT_FALSE(fault.text().isEmpty());
    }
  }
  // Grid rules: duress from the grid ticks only CHANGE_PART; belonging
  // ticks the own partition, which cannot be unticked.
  CodeRow row;
  // Level 6 leaves only the third right set, and an unknown level name then leaves the rights
  // untouched.
  applyLevel(row, codes::LevelNames().at(6));
  EXPECT_EQ(row.rights, (std::array<bool, 4>{false, false, true, false}));
  applyLevel(row, QStringLiteral("ΑΛΛΟ"));
  EXPECT_EQ(row.rights, (std::array<bool, 4>{false, false, true, false}));
  applyBelongPart(row, 3);
  // Belonging to partition 3 ticks control[2], since partition n sits at index n - 1.
  EXPECT_TRUE(row.control[2]);
  row.control[2] = false;
  applyControlChange(row);
  EXPECT_TRUE(row.control[2]);

  // boxes records the message boxes raised while it lives; the count below is of those
  // validateCodeEntry raised.
  ScriptedMessages boxes;
  // Clearing the master code (row 1) raises a box and returns the old 3861.
  EXPECT_EQ(validateCodeEntry(1, QString(), QStringLiteral("3861")), "3861");
  // A two-digit code for row 5 raises a length box and returns the old 9999.
  EXPECT_EQ(validateCodeEntry(5, QStringLiteral("12"), QStringLiteral("9999")), "9999");
  // Clearing a code other than the master's is accepted with no box, which is why the count is 2.
  EXPECT_EQ(validateCodeEntry(5, QString(), QStringLiteral("9999")), "");
  ASSERT_EQ(boxes.count(), 2);
  EXPECT_EQ(boxes.shown().at(0).text, str::CodesMasterDelete);
  EXPECT_EQ(boxes.shown().at(1).text, str::CodesLength);
}

TEST(UserCodesCodec, CardSlotsOnlyForCardsOneToNinetyNine) {
  // Cards 1 and 99 are 0x12DC - 0x1090 = 588 bytes apart, 6 for each of the 98 steps.
  EXPECT_EQ(usercodes::cardSlotAddress(1), 0x1090);
  EXPECT_EQ(usercodes::cardSlotAddress(99), 0x12DC);
  // Outside 1..99, zero and negatives included, there is no address.
  EXPECT_FALSE(usercodes::cardSlotAddress(100));
  EXPECT_FALSE(usercodes::cardSlotAddress(0));
  EXPECT_FALSE(usercodes::cardSlotAddress(-3));
}

// --- parameters ------------------------------------------------------------------------

TEST(ParametersCodec, PageBitsMessageAndDate) {
  ParametersRow row;
  row.deviceType = parameters::DeviceTypeNames().at(3);
  row.alarmType = parameters::AlarmTypeNames().at(1);
  row.openZonesAction = parameters::OpenZonesActionNames().at(2);
  row.dialMode = parameters::DialModeNames().at(1);
  row.lineAlarmType = parameters::LineAlarmTypeNames().at(0);
  row.waitDialTone = true;
  row.autoHomeDelay = true;
  row.quickArm = true;
  row.mainsCheck = false;
  row.mainsDelay = 30;
  row.lineCheck = true;
  row.lineDelay = 5;
  row.displayMessage = QStringLiteral("ΑΛΦΑ");
  row.siren = {true, false, false, true};
  const QByteArray page = EncodeParametersPage(row, 0xFF);
  ASSERT_EQ(page.size(), parameters::PageSize);
  EXPECT_EQ(quint8(page[0]), 0x2B);        // type 3, intermittent, action 2
  EXPECT_EQ(quint8(page[2]), 0x20 | 0x01 | 0x10);  // bit 5 from 0x0022; tone; quick arm
  // With an old value of 0x00 the bit 5 is not carried over, leaving only tone and quick arm:
  // 0x11.
  EXPECT_EQ(quint8(EncodeParametersPage(row, 0x00)[2]), 0x11);
  EXPECT_EQ(quint8(page[3]), 0);           // mains supervision off
  // Line supervision on goes as its delay, 5, while mains supervision off goes as 0 despite its
  // delay of 30.
  EXPECT_EQ(quint8(page[4]), 5);
  EXPECT_EQ(page.mid(5, 6), QByteArray(6, '\0'));
  // The message occupies bytes 11 to 26 as keypad bytes, padded with spaces to 16.
  EXPECT_EQ(page.mid(11, 16), hex("41030641") + QByteArray(12, ' '));
  // Sirens on for partitions 1 and 4 set bits 0 and 3: 0x09.
  EXPECT_EQ(quint8(page[27]), 0x09);

  ParametersRow back = row;
  back.mainsDelay = 44;
  QByteArray in = page;
  in[1] = char(200);
  ASSERT_TRUE(DecodeParametersPage(in, back));
  EXPECT_EQ(back.zoneDeactivate, 9);  // the control's 0..9 holds no 200
  EXPECT_EQ(quint8(EncodeParametersPage(back, 0)[1]), 9);
  EXPECT_FALSE(back.mainsCheck);
  EXPECT_EQ(back.mainsDelay, 44);  // kept
  // The message reads back padded with spaces to 16 characters.
  EXPECT_EQ(back.displayMessage, QStringLiteral("ΑΛΦΑ") + QString(12, QLatin1Char(' ')));
  EXPECT_EQ(back.deviceType, row.deviceType);
  EXPECT_TRUE(back.waitDialTone);
  EXPECT_TRUE(back.autoHomeDelay);

  // A message longer than the field: 16 characters, nothing past byte 26.
  row.displayMessage = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV");
  // Byte 27 is still the siren byte 0x09, so the cut text leaves it untouched.
  EXPECT_EQ(EncodeParametersPage(row, 0).mid(11, 17), QByteArray("ABCDEFGHIJKLMNOP") + char(0x09));

  struct {
    QDate date;
    const char* bytes;
  } dates[] = {{QDate(2099, 12, 31), "1F0C63"}, {QDate(2100, 1, 1), "FFFFFF"}, {QDate(), "FFFFFF"},
               {fields::noDate(), "FFFFFF"},    {QDate(2000, 1, 1), "010100"}};
  // A date goes as day, month and year minus 2000, one byte each, so 31/12/2099 is 1F 0C 63; 2100,
  // an invalid date and noDate all go as FF FF FF.
  for (const auto& d : dates) EXPECT_EQ(EncodeServiceDate(d.date), hex(d.bytes)) << d.date.toString().toStdString();
  ASSERT_TRUE(DecodeServiceDate(hex("FFFFFF"), back));
  EXPECT_EQ(back.serviceDate, fields::noDate());
  // 0x18 is 24, so these bytes mean 31/2/2024, which gives noDate, while 1D 02 18 below is
  // 29/2/2024.
  ASSERT_TRUE(DecodeServiceDate(hex("1F0218"), back));  // 31/2/2024 is no date
  EXPECT_EQ(back.serviceDate, fields::noDate());
  ASSERT_TRUE(DecodeServiceDate(hex("1D0218"), back));
  EXPECT_EQ(back.serviceDate, QDate(2024, 2, 29));

  // Device types 1 and 3 turn the events medium on; type 2 does not.
  EXPECT_TRUE(eventsMediumEnabled(parameters::DeviceTypeNames().at(1)));
  EXPECT_TRUE(eventsMediumEnabled(parameters::DeviceTypeNames().at(3)));
  EXPECT_FALSE(eventsMediumEnabled(parameters::DeviceTypeNames().at(2)));
}

// --- PGM -----------------------------------------------------------------------------------

TEST(PgmRules, TypeTimeAndMinutesRules) {
  struct {
    int type, model, reasonIn, intervalIn;
    bool minutesIn;
    const QString& reason;
    int reasonOut, intervalOut;
    bool minutesOut;
  } cases[] = {
      {12, 1, 70, 0, false, str::PgmReasonZone, 64, 0, false},
      {8, 1, 70, 0, false, str::PgmReasonZone, 68, 0, false},
      {8, 0, 90, 0, false, str::PgmReasonZone, 84, 0, false},
      {12, 2, 40, 0, false, str::PgmReasonZone, 32, 0, false},
      {29, 0, 1, 9, true, str::PgmReasonPartition, 1, 0, true},
      {38, 0, 0, 9, false, str::PgmReasonKeypad, 1, 0, false},
      {5, 0, 120, 0, true, str::PgmReasonCode, 97, 1, false},
      {44, 0, 0, 0, false, str::PgmReasonPartition, 1, 0, false},
      {3, 0, 0, 0, false, str::PgmReasonPartition, 0, 0, false},
      {46, 0, 0, 0, false, str::PgmReasonPartition, 0, 1, false},
      {47, 0, 1, 0, false, str::PgmReasonPartition, 1, 0, false},
      {21, 0, 5, 3, false, QString(), 0, 3, false},
      {41, 0, 120, 2, true, str::PgmReasonCard, 99, 2, false},
      {45, 0, 9, 2, false, str::PgmReasonCardReader, 4, 2, false},
  };
  // Reason numbers over a limit are lowered to it, and the limit follows type and model: type 12
  // caps at 64 on model 1 and 32 on model 2, type 8 at 68 on model 1 and 84 on model 0; type 21
  // names no reason and sets the number to 0.
  for (const auto& c : cases) {
    PgmRow row;
    row.type = pgm::PgmTypeNames().at(c.type);
    row.reasonNumber = c.reasonIn;
    row.interval = c.intervalIn;
    row.inMinutes = c.minutesIn;
    applyTypeRules(row, c.model);
    EXPECT_EQ(row.reason, c.reason) << c.type;
    EXPECT_EQ(row.reasonNumber, c.reasonOut) << c.type;
    EXPECT_EQ(row.interval, c.intervalOut) << c.type;
    // Interval and minutes follow the type too: type 29 zeroes its interval but keeps minutes,
    // types 5 and 41 turn minutes off, and types 5 and 46 raise a 0 interval to 1.
    EXPECT_EQ(row.inMinutes, c.minutesOut) << c.type;
  }
  PgmRow row;
  row.type = pgm::PgmTypeNames().at(26);
  row.inMinutes = true;
  // Type 26 does not allow minutes, so the flag is turned off.
  applyMinutesRule(row);
  EXPECT_FALSE(row.inMinutes);
  row.interval = 0;
  applyTimeRules(row);
  // For the same type a 0 interval is raised to 1.
  EXPECT_EQ(row.interval, 1);
}

TEST(PgmCodec, PageAndMinutes) {
  PgmRows rows(pgmblock::Outputs);
  for (auto& r : rows) {
    r.type = pgm::PgmTypeNames().at(0);
    r.output = str::PgmOutput0V;
  }
  rows[0].type = pgm::PgmTypeNames().at(27);
  rows[0].output = str::PgmOutput12V;
  rows[1].type = QStringLiteral("ΑΓΝΩΣΤΟΣ");  // names no type: sent as type 0
  rows[1].reasonNumber = 300;                // low 8 bits
  const QByteArray page = EncodePgmPage(rows);
  ASSERT_EQ(page.size(), pgmblock::PageSize);
  // Outputs take three bytes, type first; 0x9B is type 27 (0x1B) with the top bit set for the 12 V
  // output, and 300 keeps its low byte 0x2C (300 - 256 = 44).
  EXPECT_EQ(page.left(6), hex("9B0000002C00"));
  // Minutes take one bit per output, and a set bit means seconds, so the block starts as FF FF FF.
  EXPECT_EQ(EncodePgmMinutesBlock(rows), hex("FFFFFF"));
  rows[0].inMinutes = true;
  EXPECT_EQ(EncodePgmMinutesBlock(rows), hex("FEFFFF"));
  rows[17].inMinutes = true;
  // Output 17 is byte 2, bit 1 (17 = 16 + 1), so 0xFF becomes 0xFD.
  EXPECT_EQ(EncodePgmMinutesBlock(rows), hex("FEFFFD"));

  PgmRows back(pgmblock::Outputs);
  back[2].type = QStringLiteral("κείμενο");
  QByteArray in = page;
  // Byte 6 is the type byte of output 2.
  in[6] = char(0x7F);  // type 127 has no name: TYPE kept
  ASSERT_TRUE(DecodePgmPage(in, back, 0));
  EXPECT_EQ(back[0].type, pgm::PgmTypeNames().at(27));
  EXPECT_EQ(back[0].output, str::PgmOutput12V);
  EXPECT_EQ(back[0].reason, str::PgmReasonPartition);  // the type rules ran
  EXPECT_EQ(back[2].type, QStringLiteral("κείμενο"));
  ASSERT_TRUE(DecodePgmMinutesBlock(hex("FEFFFD"), back));
  EXPECT_TRUE(back[0].inMinutes);
  EXPECT_TRUE(back[17].inMinutes);
  EXPECT_FALSE(back[1].inMinutes);
  EXPECT_EQ(pgmblock::numberGroup(5, 2), 5);
  EXPECT_EQ(pgmblock::numberGroup(9, 1), 5);
  // The same number 9 gives 5 with the second argument 1 and 4 with 0.
  EXPECT_EQ(pgmblock::numberGroup(9, 0), 4);
}

// --- phones --------------------------------------------------------------------------------

TEST(PhonesCodec, NumbersAndRules) {
  struct {
    const char* text;
    bool slow;
    const char* bytes;
  } cases[] = {{"123456789", false, "123456789FFFFFFFFF"},
               {"123456789", true, "A123456789FFFFFFFF"},
               {"0,21", false, "0B21FFFFFFFFFFFFFF"},
               {"", false, "FFFFFFFFFFFFFFFFFF"},
               {"123456789012345678", false, "123456789012345678"}};
  // Digits pack high nibble first with F fill into 9 bytes; a slow number begins with nibble A, a
  // comma becomes nibble B, and 18 digits fill the field exactly.
  for (const auto& c : cases) {
    const QByteArray bytes = EncodePhoneNumber(QString::fromLatin1(c.text), c.slow);
    EXPECT_EQ(bytes, hex(c.bytes)) << c.text;
    PhonesRow row;
    QByteArray page(phones::PageSize, char(0xFF));
    // The number goes in the first 9-byte slot of an all-FF page, and the slow flag comes back
    // from its leading A.
    page.replace(0, 9, bytes);
    ASSERT_TRUE(DecodePhonesPage(page, row));
    EXPECT_EQ(row.number[0], QString::fromLatin1(c.text));
    EXPECT_EQ(row.slow[0], c.slow);
  }
  // A text too long for the field is never written past its 9 bytes.
  EXPECT_EQ(EncodePhoneNumber(QStringLiteral("1234567890123456789012"), true).size(), 9);

  // A pause left first by editing goes out as it is shown.
  EXPECT_EQ(EncodePhoneNumber(QStringLiteral(",23"), false), hex("B23FFFFFFFFFFFFFFF"));

  // A comma is refused at the start or once the text has one, and a letter is refused anywhere.
  EXPECT_FALSE(phoneKeyAccepted(QString(), 0, QLatin1Char(',')));
  EXPECT_FALSE(phoneKeyAccepted(QStringLiteral("1,2"), 3, QLatin1Char(',')));
  EXPECT_FALSE(phoneKeyAccepted(QStringLiteral("12"), 2, QLatin1Char('a')));
  EXPECT_TRUE(phoneKeyAccepted(QStringLiteral("12"), 2, QLatin1Char(',')));
  // Text holding a second comma or a non-digit is emptied, while a leading comma is left for the
  // key rule to refuse.
  EXPECT_EQ(phoneTextAfterChange(QStringLiteral("1,2,3")), "");
  EXPECT_EQ(phoneTextAfterChange(QStringLiteral("12x")), "");
  EXPECT_EQ(phoneTextAfterChange(QStringLiteral(",12")), ",12");  // position not checked here

  // The callback number is page bytes 108 to 116.
  PhonesRow row;
  row.number[12] = QStringLiteral("55");
  // Number 12 starts at 12 × 9 = 108.
  EXPECT_EQ(EncodePhonesPage(row).mid(108), hex("55FFFFFFFFFFFFFFFF"));
  EXPECT_EQ(phones::numberColumns().at(12), "CALLBACK_PHONE");
  EXPECT_EQ(phones::numberColumns().at(6), "STATION_A_PHONE_1");
}

// --- reporting -------------------------------------------------------------------------------

namespace {
// The defaults every reporting case starts from, including test code 602 for both channels.
ReportingRow reportingDefaults() {
  ReportingRow r;
  r.attempts = {10, 10};
  r.format = {encoder::ReportingFormatNames().at(0), encoder::ReportingFormatNames().at(0)};
  r.eventsToSend = {encoder::EventClassNames().at(0), encoder::EventClassNames().at(0)};
  r.testDays = 1;
  r.perHours = 1;
  r.testTime = QStringLiteral("12:00");
  r.testCode = {602, 602};
  return r;
}
}  // namespace

TEST(ReportingCodec, PageLayout) {
  ReportingRow row = reportingDefaults();
  row.attempts = {3, 5};
  row.format = {encoder::ReportingFormatNames().at(2), encoder::ReportingFormatNames().at(7)};
  row.eventsToSend = {encoder::EventClassNames().at(1), encoder::EventClassNames().at(2)};
  row.testDays = 2;
  row.testTime = QStringLiteral("08:30");
  row.accountA[0] = QStringLiteral("12AB");
  ReportCodeRows codes(reporting::Events);
  codes[0].code = normalizedReportCode(QStringLiteral("5"));
  codes[40].code = QStringLiteral("E3");
  const auto page = EncodeEncoderPage(row, codes, nullptr);
  ASSERT_TRUE(page);
  ASSERT_EQ(page->size(), reporting::PageSize);
  // Bytes 4 to 7 hold test days 2, per hours 1, hour 8 and minute 0x1E (30).
  EXPECT_EQ(page->left(8), hex("0503" "1328" "0201081E"));
  EXPECT_EQ(page->mid(8, 4), QByteArray(4, '\0'));
  // Accounts take three bytes: 12AB goes as 12 AB 00 and an empty account as FF FF FF.
  EXPECT_EQ(page->mid(12, 6), hex("12AB00FFFFFF"));
  // Report codes take two bytes from byte 36, so event 40 sits at 36 + 40 × 2 = 116; "5" was made
  // "50" and goes as 50 00, while empty slot 1 goes as FF FF.
  EXPECT_EQ(page->mid(36, 4), hex("5000FFFF"));
  EXPECT_EQ(page->mid(116, 6), hex("E30000000000"));

  row.testDays = 0;
  // With test days 0 the per-hours byte goes as 01 and the test time as FF FF.
  EXPECT_EQ(EncodeEncoderPage(row, codes, nullptr)->mid(4, 4), hex("0001FFFF"));

  ReportingRow back = reportingDefaults();
  back.testTime = QStringLiteral("09:15");
  ReportCodeRows codesBack(reporting::Events);
  QByteArray in = *page;
  in[4] = 0;
  // Days 0 and per hours 7, so the decoder takes per hours from byte 5.
  in[5] = 7;
  in[6] = in[7] = char(0xFF);
  in[17] = char(0xFF);  // A2 "12AB" with third byte FF reads empty
  in[15] = 0x12;
  in[16] = char(0xAB);
  // The rewritten bytes 15 to 17 make the second account read as empty.
  ASSERT_TRUE(DecodeEncoderPage(in, back, codesBack));
  EXPECT_EQ(back.attempts, (std::array<int, 2>{3, 5}));
  EXPECT_EQ(back.format[0], encoder::ReportingFormatNames().at(2));
  EXPECT_EQ(back.eventsToSend[1], encoder::EventClassNames().at(2));
  EXPECT_EQ(back.testTime, "09:15");  // FF FF keeps the time
  EXPECT_EQ(back.perHours, 7);        // taken when TEST_DAYS is 0
  EXPECT_EQ(back.accountA[0], "12AB");
  EXPECT_EQ(back.accountA[1], "");
  EXPECT_EQ(codesBack[0].code, "50");
  EXPECT_EQ(codesBack[1].code, "");
  in[2] = char(0x3F);  // format 15 and class 3 name nothing: kept
  ASSERT_TRUE(DecodeEncoderPage(in, back, codesBack));
  EXPECT_EQ(back.format[0], encoder::ReportingFormatNames().at(2));
  EXPECT_EQ(back.eventsToSend[0], encoder::EventClassNames().at(1));
}

TEST(ReportingCodec, RefusalsTestCodesAndVoip) {
  struct {
    void (*edit)(ReportingRow&, ReportCodeRows&);
    ReportingFault::Kind fault;
  } cases[] = {
      {[](ReportingRow& r, ReportCodeRows&) { r.accountB[3] = QStringLiteral("123"); }, ReportingFault::AccountCode},
      {[](ReportingRow& r, ReportCodeRows&) { r.accountA[0] = QStringLiteral("12G4"); }, ReportingFault::AccountCode},
      {[](ReportingRow&, ReportCodeRows& c) { c[7].code = QStringLiteral("X1"); }, ReportingFault::ReportCode},
      {[](ReportingRow& r, ReportCodeRows&) { r.testTime = QString(); }, ReportingFault::TestTime},
      {[](ReportingRow& r, ReportCodeRows&) {
         // A test time is needed only while test days are on: cleared with days 1 it is refused,
         // with days 0 it encodes.
         r.testTime = QString();
         r.testDays = 0;
       },
       ReportingFault::None},
  };
  for (const auto& c : cases) {
    ReportingRow row = reportingDefaults();
    ReportCodeRows codes(reporting::Events);
    c.edit(row, codes);
    ReportingFault fault;
    const auto page = EncodeEncoderPage(row, codes, &fault);
    EXPECT_EQ(page.has_value(), c.fault == ReportingFault::None);
    if (!page) {
      EXPECT_EQ(fault.kind, c.fault);
    }
  }
  ReportingRow row = reportingDefaults();
  // A test code is three bytes, one decimal digit each: 602 goes as 06 00 02, 5 as 00 00 05 and
  // 999 as 09 09 09.
  EXPECT_EQ(EncodeTestCodes(row), hex("060002060002"));
  row.testCode = {5, 999};
  EXPECT_EQ(EncodeTestCodes(row), hex("000005090909"));
  row.testCode[1] = 1000;
  // 1000 has four digits and is refused, as is a null code.
  EXPECT_FALSE(EncodeTestCodes(row));
  row.testCode[1] = QVariant();
  EXPECT_FALSE(EncodeTestCodes(row));
  ASSERT_TRUE(DecodeTestCodes(QByteArray(6, char(0xFF)), row));
  // All-FF bytes read as 602 for both channels.
  EXPECT_EQ(row.testCode[0].toInt(), 602);
  EXPECT_EQ(row.testCode[1].toInt(), 602);
  ASSERT_TRUE(DecodeTestCodes(hex("000005010203"), row));
  EXPECT_EQ(row.testCode[0].toInt(), 5);
  // Digits 1, 2, 3 read as 123.
  EXPECT_EQ(row.testCode[1].toInt(), 123);

  row.voipA = true;
  // Only bit 0 follows voipA; the other bits pass through, so 0x40 becomes 0x41 and 0xFF becomes
  // 0xFE.
  EXPECT_EQ(EncodeVoipByte(row, 0x40), 0x41);
  row.voipA = false;
  EXPECT_EQ(EncodeVoipByte(row, 0xFF), 0xFE);
  EXPECT_EQ(normalizedReportCode(QStringLiteral("a")), "A0");
  // An empty account code stays, but a two-character one does not.
  EXPECT_TRUE(accountCodeStays(QString()));
  EXPECT_FALSE(accountCodeStays(QStringLiteral("12")));
  // A test code stays only when it is non-empty and under 1000.
  EXPECT_FALSE(testCodeStays(QString()));
  EXPECT_FALSE(testCodeStays(QStringLiteral("1000")));
  // Report code text takes hex digits in either case, so "f" passes and "g" is refused.
  EXPECT_TRUE(reportCodeTextAccepted(QStringLiteral("f"), true));
  EXPECT_FALSE(reportCodeTextAccepted(QStringLiteral("g"), true));
}
