// The settings pages' Get and Send against the simulated panel.
#include "SettingsPageFixture.h"

#include "database/Columns.h"
#include "domain/NameTables.h"
#include "pages/PageTransfer.h"
#include "pages/PanelFields.h"
#include "platform/strings/StringsSettings.h"
#include "platform/strings/StringsZones.h"

using namespace orvane;
using namespace orvane::test;

namespace {
// Turns a string of hex digits into raw bytes, so panel contents and expected images can be
// written compactly.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
}  // namespace

// --- event routing -----------------------------------------------------------------

TEST_F(SettingsPageTest, RoutingGetOfPartitionThreeReadsOnlyItsBlockAndTheLanguages) {
  // Partition three's 60-byte block: get(2) takes a zero-based index, and its block sits at 0x1770
  // in the simulated memory.
  QByteArray block(60, '\0');
  // 0x25 has bits 0, 2 and 5 set, which the check below expects as phone flags 0, 2 and 5 of row
  // 0.
  block[0] = char(0x25);
  // 0x08 has only bit 3 set, so row 56 expects only phone flag 3.
  block[56] = char(0x08);
  sim.setMemory(0x1770, block);
  // Partition one's block is filled with set bits, so if the Get read it, row 0 of partition one
  // would not stay all false, as checked below.
  sim.setMemory(0x0200, QByteArray(60, char(0x3F)));  // partition 1: not read
  // The language bytes: the first byte 02 selects name 2 for language 0. The fourth byte 03 leaves
  // language 3 at its stored value, which the check expects to be name 0.
  sim.setMemory(0x0278, hex("020100030000"));
  ASSERT_EQ(routingPage.get(2), TransferResult::Completed);
  const RoutingRows rows = *EventRoutingPage::loadRows(customerId, 2);
  EXPECT_EQ(rows[0].phone, (std::array<bool, 6>{true, false, true, false, false, true}));
  EXPECT_EQ(rows[56].phone, (std::array<bool, 6>{false, false, false, true, false, false}));
  EXPECT_EQ(rows[1].phone, (std::array<bool, 6>{}));
  // Partition one's rows stay at their defaults, so the Get stored only the block it was asked
  // for.
  EXPECT_EQ(EventRoutingPage::loadRows(customerId, 0)->at(0).phone, (std::array<bool, 6>{}));
  const SmsLanguageRow lang = *EventRoutingPage::loadLanguages(customerId);
  EXPECT_EQ(lang.language[0], eventsphones::SmsLanguageNames().at(2));
  EXPECT_EQ(lang.language[3], eventsphones::SmsLanguageNames().at(0));  // 3: unchanged
  // The status text names the partition being read, here the third.
  EXPECT_TRUE(shellRec.statusTexts.contains(str::RoutingGet3));

  // Send partition 4 with one flag ticked: the panel holds exactly the rows.
  sim.fillMemory(0xEE);
  // Index 3 is partition four. Its block is at 0x17AC, which is 0x1770 + 0x3C, so consecutive
  // partitions are 60 bytes apart.
  RoutingRows p4 = *EventRoutingPage::loadRows(customerId, 3);
  // Ticking PHONE_CHANNEL_B_2 on row 10 is expected to set bit 4 (0x10) of byte 10 in the written
  // block.
  edit(QStringLiteral("EventsPhones4"), p4[10].key, {{QStringLiteral("PHONE_CHANNEL_B_2"), 1}});
  ASSERT_EQ(routingPage.send(3), TransferResult::Completed);
  QByteArray expected(60, '\0');
  expected[10] = char(0x10);
  EXPECT_EQ(sim.memory(0x17AC, 60), expected);
  // The languages are written with the Send as well, taken from the stored row rather than left at
  // the 0xEE fill.
  EXPECT_EQ(sim.memory(0x0278, 6), hex("020100000000"));
  // Partition three's block still holds the fill, so the Send wrote only partition four's block.
  EXPECT_EQ(sim.memory(0x1770, 60), QByteArray(60, char(0xEE)));
}

// The first read, the block, succeeds. The languages read then fails, so decoding must wait until
// every read has succeeded.
TEST_F(SettingsPageTest, RoutingFailureAtTheLanguagesChangesNoRow) {
  sim.setMemory(0x0200, QByteArray(60, char(0x3F)));
  failAfter(1);
  EXPECT_EQ(routingPage.get(0), TransferResult::Failed);
  // Row 0 keeps its default even though its block arrived, which shows nothing is stored from a
  // partial Get.
  EXPECT_EQ(EventRoutingPage::loadRows(customerId, 0)->at(0).phone, (std::array<bool, 6>{}));
  // After a failure the link is released and is no longer busy.
  EXPECT_FALSE(link.busy());
}

// --- times -------------------------------------------------------------------------

TEST_F(SettingsPageTest, GeneralTimesGetAndSend) {
  // Four bytes at 0x12FC. The check on parts[3].crossInterval shows the fourth byte, 8, is
  // partition four's cross interval.
  sim.setMemory(0x12FC, hex("05060708"));
  // The 11-byte Times page. Its second byte, 0x14 (20), is partition two's exit interval. Bytes 4
  // to 6 give the general (2), 24-hour (240 = 0xF0) and fire (12 = 0x0C) alarm times. The last
  // four are the auto-end values.
  sim.setPage(page::Times, hex("0A141E2802F00C" "00090000"));
  ASSERT_EQ(timesPage.getGeneralTimes(), TransferResult::Completed);
  const TimesCommonRow common = *TimesPage::loadCommon(customerId);
  const TimesParts parts = *TimesPage::loadParts(customerId);
  EXPECT_EQ(common.generalAlarm, 2);
  EXPECT_EQ(common.zones24Alarm, 240);
  EXPECT_EQ(common.fireAlarm, 12);
  EXPECT_EQ(parts[1].exitInterval, 20);
  EXPECT_EQ(parts[3].crossInterval, 8);
  // An auto-end byte of 0 turns the option off and keeps the stored minutes, here 4. A non-zero
  // byte, 9 for partition two, is stored as the minutes.
  EXPECT_FALSE(parts[0].autoEndEnable);
  EXPECT_EQ(parts[0].autoEnd, 4);  // kept
  EXPECT_EQ(parts[1].autoEnd, 9);

  // The memory and the page are cleared before the Send, so the checks below can only pass if the
  // Send wrote every byte from the stored rows.
  sim.fillMemory(0);
  sim.setPage(page::Times, QByteArray(11, char(0xEE)));
  ASSERT_EQ(timesPage.sendGeneralTimes(), TransferResult::Completed);
  EXPECT_EQ(sim.memory(0x12FC, 4), hex("05060708"));
  // The Send reproduces exactly what the Get read: a round trip of both blocks.
  EXPECT_EQ(sim.page(page::Times), hex("0A141E2802F00C" "00090000"));
}

TEST_F(SettingsPageTest, ScheduleOfTheGivenPartitionOnly) {
  // The schedule page is 56 bytes, 14 four-byte periods. Unused periods are all 0xFF.
  QByteArray schedule(56, char(0xFF));
  schedule[0] = char(0x87);  // function on, full, 07:30
  // Byte 0 carries hour 7 next to the flags, and byte 1 carries minute 30, giving 07:30:00. Bytes
  // 2 and 3 give the disarm time, 22:00:00.
  schedule[1] = char(30);
  schedule[2] = char(22);
  schedule[3] = char(0);
  // Schedule pages follow one another: Schedule1 + 2 is partition three's page.
  sim.setPage(quint8(page::Schedule1 + 2), schedule);
  ASSERT_EQ(timesPage.getAutoArmSchedule(2), TransferResult::Completed);
  const QList<Request> reqs = requests();
  // A single page read proves that only the requested partition's schedule is fetched.
  ASSERT_EQ(reqs.size(), 1);
  EXPECT_EQ(reqs[0].command, cmd::ReadPage);
  EXPECT_TRUE(shellRec.statusTexts.contains(times::scheduleGetCaption(2)));
  const TimesParts parts = *TimesPage::loadParts(customerId);
  EXPECT_TRUE(parts[2].functionEnabled);
  EXPECT_TRUE(parts[2].period[0].armEnable);
  EXPECT_EQ(parts[2].period[0].armTime, "07:30:00");
  EXPECT_EQ(parts[2].period[0].disarmTime, "22:00:00");
  EXPECT_FALSE(parts[1].period[0].armEnable);  // other partitions untouched
  EXPECT_FALSE(parts[3].functionEnabled);

  // Send partition 4: its row, its page.
  TimesPartRow p4 = parts[3];
  // Enables Sunday's second arming at 23:05 with arm type 1 for partition four.
  edit(QStringLiteral("TimesPart4"), p4.key,
       {{QStringLiteral("SUN_2_ARM_TIME_ENABLE"), 1}, {QStringLiteral("SUN_2_ARM_TIME"), QStringLiteral("23:05")},
        {QStringLiteral("SUN_2_ARM_TYPE"), times::ArmTypeNames().at(1)}});
  ASSERT_EQ(timesPage.sendAutoArmSchedule(3), TransferResult::Completed);
  const QByteArray sent = sim.page(quint8(page::Schedule1 + 3));
  ASSERT_EQ(sent.size(), 56);
  EXPECT_EQ(sent.left(4), hex("FFFFFFFF"));  // function off, full, nothing in use
  // Sunday's second period is the last four-byte slot, at bytes 52 to 55. Hour 0x17 is 23 and
  // minute 0x05 is 5, and the disarm half stays 0xFF because it is not in use.
  EXPECT_EQ(sent.mid(52, 4), hex("1705FFFF"));
  // Partition three's page, written during the Get, is left alone by partition four's Send.
  EXPECT_EQ(sim.page(quint8(page::Schedule1 + 2)), schedule);
}

// An enabled period whose time does not parse is refused before anything goes on the wire.
TEST_F(SettingsPageTest, ScheduleWithAnEnabledPeriodWithoutTimeSendsNothing) {
  const TimesParts parts = *TimesPage::loadParts(customerId);
  edit(QStringLiteral("TimesPart1"), parts[0].key,
       {{QStringLiteral("TUE_1_DISARM_TIME_ENABLE"), 1}, {QStringLiteral("TUE_1_DISARM_TIME"), QStringLiteral("25:99")}});
  // Stopped: the error ends a whole-panel run that made the call as well.
  EXPECT_EQ(timesPage.sendAutoArmSchedule(0), TransferResult::Stopped);
  // No frame was sent at all: the check happens before any transfer starts.
  EXPECT_TRUE(medium.frames().isEmpty());
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown().first().text, "'25:99' is not a valid time");
  // The end of the transfer is seen as after any Send.
  EXPECT_EQ(shellRec.progress, (QList<int>{100, 0}));
  EXPECT_FALSE(shellRec.locks.contains(false));
  // The link is not aborted, so a Stopped result ends the run without breaking the connection.
  EXPECT_FALSE(link.aborted());
}

// The memory read succeeds and the Times page read fails. Partition four's cross interval stays 0
// even though its byte, 8, was received.
TEST_F(SettingsPageTest, TimesFailureAtTheSecondBlockChangesNoRow) {
  sim.setMemory(0x12FC, hex("05060708"));
  failAfter(1);
  EXPECT_EQ(timesPage.getGeneralTimes(), TransferResult::Failed);
  EXPECT_EQ((*TimesPage::loadParts(customerId))[3].crossInterval, 0);
}

// --- user codes --------------------------------------------------------------------------

TEST_F(SettingsPageTest, CodesGetReadsEightFramesAndDecodesOnce) {
  // A 491-byte code image at 0x02B0, filled with 0xFF. The first 291 bytes are 97 three-byte
  // codes, and 0xFF digits end a code, so 1234FF reads as "1234".
  QByteArray image(491, char(0xFF));
  image.replace(0, 3, hex("1234FF"));
  image.replace(3, 3, hex("987654"));
  // Two 97-byte tables follow the codes, at 291 and 388. One byte sits at 485, then five bytes at
  // 486 to 490.
  for (int i = 0; i < 97; ++i) image[291 + i] = char(0x21), image[388 + i] = char(0x01);
  image[291] = 0x00;
  image[388] = 0x0F;
  image[485] = char(0x0F);
  // 0012 and ABCD become the technician and default codes. The 05 has bits 0 and 2 set, which
  // gives the rtm flags {true, false, true, false}.
  image.replace(486, 5, hex("0012ABCD05"));
  sim.setMemory(0x02B0, image);
  ASSERT_EQ(codesPage.get(), TransferResult::Completed);
  const QList<Request> reqs = requests();
  // 0x0454 - 0x02B0 = 420 and 0x049A - 0x02B0 = 490. So frames carry 70 bytes each: seven full
  // frames plus a last one-byte frame make 491.
  ASSERT_EQ(reqs.size(), 8);
  EXPECT_EQ(reqs[6].address, 0x0454);
  EXPECT_EQ(reqs[7].address, 0x049A);
  EXPECT_EQ(reqs[7].length, 1);
  const CodeRows rows = *UserCodesPage::loadCodes(customerId);
  EXPECT_EQ(rows[0].code, "1234");
  EXPECT_EQ(rows[1].code, "987654");
  // A code made only of 0xFF reads back as empty.
  EXPECT_EQ(rows[2].code, "");
  EXPECT_EQ(rows[1].level, codes::LevelNames().at(2));
  const TechnicianRow tech = *UserCodesPage::loadTechnician(customerId);
  EXPECT_EQ(tech.technicianCode, "0012");
  EXPECT_EQ(tech.defaultCode, "ABCD");
  EXPECT_EQ(tech.rtm, (std::array<bool, 4>{true, false, true, false}));

  // Send back after one edit: the panel holds the block.
  sim.fillMemory(0);
  // Row 5's code starts at byte 5 × 3 = 15, so "4455" is expected there as 44 55 FF.
  edit(QStringLiteral("Codes"), rows[5].key, {{QStringLiteral("CODE"), QStringLiteral("4455")}});
  ASSERT_EQ(codesPage.send(), TransferResult::Completed);
  QByteArray expected = image;
  expected.replace(15, 3, hex("4455FF"));
  // Apart from the edited code, the whole image goes back unchanged, decoded and re-encoded.
  EXPECT_EQ(sim.memory(0x02B0, 491), expected);
}

// Every byte is 0x11, and the fifth frame fails.
TEST_F(SettingsPageTest, CodesFailureAtAMiddleFrameChangesNoRowAndBadCodesSendNothing) {
  sim.setMemory(0x02B0, QByteArray(491, char(0x11)));
  failAfter(4);
  EXPECT_EQ(codesPage.get(), TransferResult::Failed);
  // Row 0 keeps its previously stored code, so none of the four frames that arrived were decoded.
  EXPECT_EQ(UserCodesPage::loadCodes(customerId)->at(0).code, "3861");

  sim.setFaults({});
  medium.clearLog();
  boxes.clear();
  const CodeRows rows = *UserCodesPage::loadCodes(customerId);
  // A two-digit code is refused by Send before any frame is sent, with one box citing the length
  // rule.
  edit(QStringLiteral("Codes"), rows[40].key, {{QStringLiteral("CODE"), QStringLiteral("12")}});
  EXPECT_EQ(codesPage.send(), TransferResult::Failed);
  EXPECT_TRUE(medium.frames().isEmpty());
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.shown().at(0).text.contains(str::CodesLength));
}

TEST_F(SettingsPageTest, CardNinetyNineIsErasedAtItsSlotAndCardHundredIsRefused) {
  sim.fillMemory(0x33);
  // Card 99 occupies the six bytes at 0x12DC, which are set to 0xFF.
  ASSERT_EQ(codesPage.deleteCard(99), TransferResult::Completed);
  EXPECT_EQ(sim.memory(0x12DC, 6), QByteArray(6, char(0xFF)));
  EXPECT_EQ(sim.memory(0x12DB, 1), hex("33"));
  // The bytes just before (0x12DB) and just after (0x12E2 = 0x12DC + 6) keep the 0x33 fill, so
  // only the six bytes were written.
  EXPECT_EQ(sim.memory(0x12E2, 1), hex("33"));
  medium.clearLog();
  EXPECT_EQ(codesPage.deleteCard(100), TransferResult::Failed);
  // Card numbers 0 and 100 fail without a frame, each with its own box.
  EXPECT_EQ(codesPage.deleteCard(0), TransferResult::Failed);
  EXPECT_TRUE(medium.frames().isEmpty());
  EXPECT_EQ(boxes.count(), 2);
}

// --- parameters ------------------------------------------------------------------------------

// Numbers outside the controls' ranges (200 for 0..9, 120 for 1..99) are
// stored and sent back as the spin boxes show them.
TEST_F(SettingsPageTest, ParametersGetAndSendKeepBitFiveOfTheDialOptions) {
  // The 28-byte first parameters page. The checks below show byte 1 gives zoneDeactivate, byte 3
  // mains, byte 4 the line delay, and bytes 11 to 26 the 16-character display message.
  QByteArray page1(28, '\0');
  page1[0] = char(0x19);  // device 1, intermittent, action 1
  // 200 is stored as 9, and 120 in byte 4 as 99: the values the spin boxes show.
  page1[1] = char(200);
  page1[2] = char(0xA5);  // tone, no dial tone wait, bit 5, no auto-home delay
  // A zero turns the mains check off and keeps the stored delay, 30.
  page1[3] = 0;
  page1[4] = 120;
  page1.replace(11, 16, QByteArray("LUGDS 123       "));
  page1[27] = 0x06;
  sim.setPage(page::Parameters1, page1);
  sim.setPage(page::Parameters2, hex("0A"));
  // Three bytes at 0x00AA: 0x1F is day 31, 0x0C is month 12, and 0x63 (99) is taken as year 2099.
  sim.setMemory(0x00AA, hex("1F0C63"));
  ASSERT_EQ(parametersPage.get(), TransferResult::Completed);
  const ParametersRow row = *ParametersPage::loadRow(customerId);
  EXPECT_EQ(row.deviceType, parameters::DeviceTypeNames().at(1));
  EXPECT_EQ(row.zoneDeactivate, 9);
  EXPECT_FALSE(row.mainsCheck);
  EXPECT_EQ(row.mainsDelay, 30);  // kept
  EXPECT_TRUE(row.lineCheck);
  EXPECT_EQ(row.lineDelay, 99);
  EXPECT_FALSE(row.waitDialTone);
  EXPECT_FALSE(row.autoHomeDelay);
  EXPECT_EQ(row.displayMessage, "LUGDS 123       ");
  EXPECT_EQ(row.bell, (std::array<bool, 4>{false, true, false, true}));
  EXPECT_EQ(row.serviceDate, QDate(2099, 12, 31));

  // The Send reads 0x0022 first: its bit 5 goes back, whatever we read before.
  sim.setMemory(0x0022, hex("00"));
  sim.setPage(page::Parameters1, QByteArray(28, char(0xEE)));
  ASSERT_EQ(parametersPage.send(), TransferResult::Completed);
  QByteArray expected = page1;
  // The clamped values are what go back to the panel.
  expected[1] = 9;
  expected[2] = char(0x85);
  expected[4] = 99;
  EXPECT_EQ(sim.page(page::Parameters1), expected);
  // The second page and the service date at 0x00AA are written back unchanged.
  EXPECT_EQ(sim.page(page::Parameters2), hex("0A"));
  EXPECT_EQ(sim.memory(0x00AA, 3), hex("1F0C63"));
  // The page write comes last, after the read of 0x0022 and the other writes.
  EXPECT_EQ(requests().last().command, cmd::WritePage);
}

TEST_F(SettingsPageTest, ParametersFailureAtTheMiddleBlockChangesNoRowAndAFailedDialReadWritesNothing) {
  sim.setMemory(0x00AA, hex("01020B"));
  // The first block arrives and the middle one fails. The service date, from the last block, stays
  // unset.
  failAfter(1);
  EXPECT_EQ(parametersPage.get(), TransferResult::Failed);
  EXPECT_EQ(ParametersPage::loadRow(customerId)->serviceDate, fields::noDate());

  sim::Faults faults;
  // Dropping the replies makes the read of 0x0022 fail, and Send then writes nothing, since bit 5
  // cannot be known.
  for (int n = 1; n < 40; ++n) faults.drop.insert(n);
  sim.setFaults(faults);
  EXPECT_EQ(parametersPage.send(), TransferResult::Failed);
  EXPECT_EQ(writes(), 0);
}

TEST_F(SettingsPageTest, ASendWhoseShownRowsCannotBeStoredSendsNothing) {
  // Each case stores a value the page shows clamped, so the Send must store first.
  struct Case {
    QString table;
    // Stores a value outside a control's range straight into the table, so the page will show it
    // clamped.
    std::function<bool()> storeOutOfRange;
    std::function<TransferResult()> send;
  };
  // One case per page that clamps before sending. The zoneDeactivate of 40 is beyond the 0..9
  // range, and 400 is a general alarm time out of range.
  const QList<Case> cases{
      {cols::parameters::Table.text(),
       [&] {
         const ParametersRow before = *ParametersPage::loadRow(customerId);
         ParametersRow row = before;
         row.zoneDeactivate = 40;
         return storeRowValues(cols::parameters::Table.text(), row.key, before.values(), row.values());
       },
       [&] { return parametersPage.send(); }},
      {cols::timesCommon::Table.text(),
       [&] {
         const TimesCommonRow before = *TimesPage::loadCommon(customerId);
         TimesCommonRow row = before;
         row.generalAlarm = 400;
         return storeRowValues(cols::timesCommon::Table.text(), row.key, before.values(), row.values());
       },
       [&] { return timesPage.sendGeneralTimes(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table.toStdString());
    ASSERT_TRUE(c.storeOutOfRange());
    // The trigger makes every UPDATE on the table abort, so the store of the clamped row fails.
    ASSERT_TRUE(dm.ostrale().exec(QStringLiteral("CREATE TRIGGER \"refuse\" BEFORE UPDATE ON \"%1\" "
                                                 "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                                      .arg(c.table)));
    boxes.clear();
    EXPECT_EQ(c.send(), TransferResult::Failed);
    // Send checks the store first and stops when it fails: no write reaches the panel.
    EXPECT_EQ(writes(), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.shown().first().text.startsWith(str::PageStoreFailed));
    // The trigger is dropped at the end of each case, so the next case can create one of the same
    // name.
    ASSERT_TRUE(dm.ostrale().exec(QStringLiteral("DROP TRIGGER \"refuse\"")));
  }
}

TEST_F(SettingsPageTest, FactoryRestoreAsksFirstAndResetsDisconnectOnlyAfterTheAcknowledgement) {
  // Cancelling the question leaves both the command counter and the wire untouched.
  boxes.answer(mb::IdCancel);
  EXPECT_EQ(parametersPage.restoreFactorySettings(), TransferResult::Failed);
  EXPECT_EQ(commands->factoryRestores, 0);
  EXPECT_TRUE(medium.frames().isEmpty());
  boxes.answer(mb::IdOk);
  EXPECT_EQ(parametersPage.restoreFactorySettings(), TransferResult::Completed);
  EXPECT_EQ(commands->factoryRestores, 1);
  EXPECT_EQ(medium.frames().last(), QByteArray("(646464)"));

  // A keypad reset keeps the connection.
  ASSERT_EQ(parametersPage.reset(parameters::ResetTarget::Keypads), TransferResult::Completed);
  EXPECT_TRUE(link.connected());
  // No acknowledgement: the connection stays.
  sim::Faults faults;
  // With every reply dropped the reset is not acknowledged, so it fails and the link stays
  // connected.
  faults.dropAll = true;
  sim.setFaults(faults);
  EXPECT_EQ(parametersPage.reset(parameters::ResetTarget::Panel), TransferResult::Failed);
  EXPECT_TRUE(link.connected());
  sim.setFaults({});
  // An acknowledged reset of this target ends the connection.
  EXPECT_EQ(parametersPage.reset(parameters::ResetTarget::Gprs), TransferResult::Completed);
  EXPECT_EQ(commands->resets.first(), 3);
  EXPECT_EQ(commands->resets.last(), 1);
  EXPECT_FALSE(link.connected());
}

// --- PGM ---------------------------------------------------------------------------------------

TEST_F(SettingsPageTest, PgmGetRunsTheTypeRulesAndSendWritesBothBlocks) {
  // Three bytes per output. 0x9B is type 27 with the +12V flag.
  QByteArray pg(54, '\0');
  pg[0] = char(0x9B);             // type 27, +12V
  pg[3] = char(12), pg[4] = 70;   // type 12, zone 70
  pg[6] = char(38), pg[8] = 9;    // type 38: time forced to 0
  sim.setPage(page::Pgm, pg);
  // 0xFD clears only bit 1, and row 1 alone is in minutes: a cleared bit marks minutes.
  sim.setMemory(0x0536, hex("FDFFFF"));
  // The model is set only for the Get, because the type rules read it. Row 1's zone 70 is stored
  // as 64, and row 2's time as 0.
  shell().panel.model = 1;
  ASSERT_EQ(pgmPage.get(), TransferResult::Completed);
  shell().panel.model = 0;
  const PgmRows rows = *PgmPage::loadRows(customerId);
  EXPECT_EQ(rows[0].type, pgm::PgmTypeNames().at(27));
  EXPECT_EQ(rows[0].output, str::PgmOutput12V);
  EXPECT_EQ(rows[1].reason, str::PgmReasonZone);
  EXPECT_EQ(rows[1].reasonNumber, 64);
  EXPECT_EQ(rows[2].reason, str::PgmReasonKeypad);
  EXPECT_EQ(rows[2].interval, 0);
  EXPECT_TRUE(rows[1].inMinutes);
  EXPECT_FALSE(rows[0].inMinutes);

  sim.fillMemory(0);
  ASSERT_EQ(pgmPage.send(), TransferResult::Completed);
  QByteArray expected = pg;
  // The Send carries what the rules stored, not the bytes first read.
  expected[4] = 64;
  expected[7] = 1;  // keypad parameter at least 1
  expected[8] = 0;
  EXPECT_EQ(sim.page(page::Pgm), expected);
  // The minutes block goes back unchanged.
  EXPECT_EQ(sim.memory(0x0536, 3), hex("FDFFFF"));
}

TEST_F(SettingsPageTest, PgmFailureAtTheMinutesBlockChangesNoRow) {
  // The page read succeeds and the minutes read fails, so row 5 keeps type name 0 although its
  // page bytes arrived.
  sim.setPage(page::Pgm, QByteArray(54, char(0x05)));
  failAfter(1);
  EXPECT_EQ(pgmPage.get(), TransferResult::Failed);
  EXPECT_EQ(PgmPage::loadRows(customerId)->at(5).type, pgm::PgmTypeNames().at(0));
}

// --- phones --------------------------------------------------------------------------------------

TEST_F(SettingsPageTest, PhonesGetTwoPartsAndSend) {
  // 117 bytes are 13 numbers of 9 bytes. A leading A marks a slow number, and FF ends the digits.
  QByteArray pg(117, char(0xFF));
  pg.replace(0, 9, hex("A123456789FFFFFFFF"));
  // Offset 54 = 6 × 9 is number 6. Its B is shown as a comma pause, giving "0,21".
  pg.replace(54, 9, hex("0B21FFFFFFFFFFFFFF"));
  // Offset 108 = 12 × 9 is the last number. It has no A, so slow stays false.
  pg.replace(108, 9, hex("2109FFFFFFFFFFFFFF"));
  sim.setPage(page::Phones, pg);
  ASSERT_EQ(phonesPage.get(), TransferResult::Completed);
  const PhonesRow row = *PhonesPage::loadRow(customerId);
  EXPECT_EQ(row.number[0], "123456789");
  EXPECT_TRUE(row.slow[0]);
  EXPECT_EQ(row.number[6], "0,21");
  EXPECT_EQ(row.number[12], "2109");
  EXPECT_FALSE(row.slow[12]);

  sim.setPage(page::Phones, QByteArray(117, '\0'));
  ASSERT_EQ(phonesPage.send(), TransferResult::Completed);
  // The Send rebuilds the page byte for byte.
  EXPECT_EQ(sim.page(page::Phones), pg);
}

TEST_F(SettingsPageTest, PhonesFailureOfTheNextPartChangesNothingAndANumberLeftWithAPauseFirstIsSent) {
  sim.setPage(page::Phones, QByteArray(117, char(0x11)));
  // The Get reads the page in two parts. The second fails, and number 0, which was in the first,
  // stays empty.
  failAfter(1);
  EXPECT_EQ(phonesPage.get(), TransferResult::Failed);
  EXPECT_EQ(PhonesPage::loadRow(customerId)->number[0], "");

  sim.setFaults({});
  medium.clearLog();
  boxes.clear();
  const PhonesRow row = *PhonesPage::loadRow(customerId);
  // A number that starts with a pause is accepted.
  edit(QStringLiteral("Phones"), row.key, {{QStringLiteral("STATION_B_PHONE_2"), QStringLiteral(",23")}});
  EXPECT_EQ(phonesPage.send(), TransferResult::Completed);
  // STATION_B_PHONE_2 is number 10, at offset 90. The comma goes out as B, with no A in front,
  // since the number is not slow.
  EXPECT_EQ(sim.page(page::Phones).mid(9 * 10, 9), hex("B23FFFFFFFFFFFFFFF"));
  EXPECT_EQ(boxes.count(), 0);
}

// --- reporting -------------------------------------------------------------------------------------

TEST_F(SettingsPageTest, ReportingGetDecodesAfterTheLastReply) {
  QByteArray pg(122, '\0');
  // Bytes 0 and 1 hold the two attempts counts in reverse order, giving {3, 5}. Bytes 6 and 7 give
  // the test time 08:30.
  pg[0] = 5, pg[1] = 3, pg[2] = 0x13, pg[3] = 0x28, pg[4] = 2, pg[5] = 1, pg[6] = 8, pg[7] = 30;
  pg.replace(12, 24, QByteArray(24, char(0xFF)));
  pg.replace(12, 3, hex("12AB00"));
  // 41 two-byte event codes at 36 to 117, all 0xFF except the last, E3 00, which reads as "E3".
  for (int i = 0; i < 41; ++i) pg[36 + 2 * i] = char(0xFF), pg[37 + 2 * i] = char(0xFF);
  pg[36 + 2 * 40] = char(0xE3), pg[37 + 2 * 40] = 0;
  sim.setPage(page::Encoder, pg);
  // The test codes at 0x20F0. The sixth byte, 05, is checked as testCode[1].
  sim.setMemory(0x20F0, hex("060002000005"));
  // Bit 0 of the VoIP byte sets voipA.
  sim.setMemory(0x07CC, hex("41"));
  ASSERT_EQ(reportingPage.get(), TransferResult::Completed);
  const ReportingRow row = *ReportingPage::loadRow(customerId);
  EXPECT_EQ(row.attempts, (std::array<int, 2>{3, 5}));
  EXPECT_EQ(row.format[0], encoder::ReportingFormatNames().at(2));
  EXPECT_EQ(row.testTime, "08:30:00");
  EXPECT_EQ(row.accountA[0], "12AB");
  EXPECT_EQ(row.testCode[1].toInt(), 5);
  EXPECT_TRUE(row.voipA);
  EXPECT_EQ(ReportingPage::loadCodes(customerId)->at(40).code, "E3");

  // A failure at the fourth read changes nothing at all.
  sim.setPage(page::Encoder, QByteArray(122, '\0'));
  // The fourth read fails. The attempts keep the {3, 5} of the previous Get although zeros were
  // read.
  failAfter(3);
  EXPECT_EQ(reportingPage.get(), TransferResult::Failed);
  EXPECT_EQ(ReportingPage::loadRow(customerId)->attempts, (std::array<int, 2>{3, 5}));
}

TEST_F(SettingsPageTest, ReportingSendKeepsTheOtherBitsOfThePanelsVoipByte) {
  const ReportingRow row = *ReportingPage::loadRow(customerId);
  edit(QStringLiteral("EncoderParameters"), row.key,
       {{QStringLiteral("CONTACT_ID_OVER_VOIP_A"), 1}, {QStringLiteral("CUSTOMER_CODE_B4"), QStringLiteral("BEEF")}});
  // Only bit 0 is changed: 0xC2 becomes 0xC3, and the panel's other bits survive.
  sim.setMemory(0x07CC, hex("C2"));
  ASSERT_EQ(reportingPage.send(), TransferResult::Completed);
  EXPECT_EQ(sim.memory(0x07CC, 1), hex("C3"));
  EXPECT_EQ(sim.memory(0x20F0, 6), hex("060002060002"));
  const QByteArray pg = sim.page(page::Encoder);
  ASSERT_EQ(pg.size(), 122);
  EXPECT_EQ(pg.left(8), hex("0A0A010101010C00"));
  // Eight three-byte customer codes start at 12. CUSTOMER_CODE_B4 is the eighth, at 12 + 7 × 3 =
  // 33.
  EXPECT_EQ(pg.mid(33, 3), hex("BEEF00"));
  // The VoIP byte is read right before it is written.
  const QList<Request> reqs = requests();
  ASSERT_GE(reqs.size(), 2);
  // A read-modify-write: the VoIP byte is read just before its write, the last request.
  EXPECT_EQ(reqs[reqs.size() - 2].command, cmd::ReadMemory);
  EXPECT_EQ(reqs[reqs.size() - 2].address, 0x07CC);
}

TEST_F(SettingsPageTest, ReportingSendsAndStoresTheCountsAsThePageShowsThem) {
  // Counts the controls cannot show (a Get keeps what the panel holds, an
  // older file may hold anything) go out, and are stored, as shown.
  const ReportingRow row = *ReportingPage::loadRow(customerId);
  edit(QStringLiteral("EncoderParameters"), row.key,
       {{QStringLiteral("ATTEMPTS_A"), 0}, {QStringLiteral("ATTEMPTS_B"), 150},
        {QStringLiteral("TEST_DAYS"), 120}, {QStringLiteral("PER_HOURS"), 30}});
  // 0 becomes 1 and 150 becomes 99 for the attempts, 120 becomes 99 test days, and 30 becomes 23
  // hours.
  ASSERT_EQ(reportingPage.send(), TransferResult::Completed);
  // Byte 0 is attempts B, 0x63 = 99, and byte 1 is attempts A, 1. Byte 4 is 0x63 = 99 test days,
  // and byte 5 is 0x17 = 23 hours.
  EXPECT_EQ(sim.page(page::Encoder).left(6), hex("630101016317"));
  const ReportingRow stored = *ReportingPage::loadRow(customerId);
  EXPECT_EQ(stored.attempts, (std::array<int, 2>{1, 99}));
  EXPECT_EQ(stored.testDays, 99);
  EXPECT_EQ(stored.perHours, 23);
}

TEST_F(SettingsPageTest, ReportingRefusalsSendNothing) {
  const ReportingRow row = *ReportingPage::loadRow(customerId);
  // A test code too large, a three-character customer code, and an hour of 25 are each refused.
  const QVariantMap edits[] = {{{QStringLiteral("TEST_CODE_CONTACT_ID_B"), 1000}},
                               {{QStringLiteral("CUSTOMER_CODE_A2"), QStringLiteral("123")}},
                               {{QStringLiteral("TEST_TIME"), QStringLiteral("25:00")}}};
  for (const QVariantMap& e : edits) {
    // The row is saved so that each refused edit can be undone before the next case.
    const ReportingRow before = *ReportingPage::loadRow(customerId);
    edit(QStringLiteral("EncoderParameters"), row.key, e);
    boxes.clear();
    EXPECT_EQ(reportingPage.send(), TransferResult::Failed);
    EXPECT_TRUE(medium.frames().isEmpty());
    // The page is never locked: the refusal happens before the transfer starts.
    EXPECT_TRUE(shellRec.locks.isEmpty());
    EXPECT_EQ(boxes.count(), 1);
    // Restores the saved values so the next edit is the only fault.
    edit(QStringLiteral("EncoderParameters"), row.key, before.values());
  }
}
