// Zones transfers against the simulated panel.
#include "ZonePageFixture.h"

#include "pages/ZoneRules.h"
#include "platform/strings/StringsZones.h"

using namespace orvane;
using namespace orvane::test;

namespace {
// repeat makes n copies of one byte; numberingA returns the plain A map.
QByteArray repeat(int n, int value) { return QByteArray(n, char(value)); }
QByteArray numberingA() { return ZoneNumberingA(); }
}  // namespace

TEST_F(ZonePageTest, GetBoardThreeReadsItsAddressesAndStoresTheRows) {
  // Board 3: rows 0-15 are positions 48-63.
  QByteArray flags(16, '\0'), options(16, '\0'), parts(16, '\0'), delays(16, '\0'), codes(32, char(0xFF));
  for (int r = 0; r < 16; ++r) {
    // The low bits carry type r%12+1, so rows 0-11 hold types 1-12 and rows 12-15 wrap back to
    // types 1-4.
    flags[r] = char(0x40 | 0x10 | ((r % 12) + 1));  // type r%12+1, EOL, in service, affects arming
    options[r] = char(0x20 | (2 << 6) | (1 << 3));  // bell, channel 2, restore at rest
    // Each row has one partition, cycling through 1-4, so row 7 lands on partition 4.
    parts[r] = char(1 << (r % 4));
    // Delays step by 10, so row 15 reads back as 150.
    delays[r] = char(r * 10);
  }
  flags[5] = char(0xC7);     // fire, NC, in service, does not affect arming
  options[2] = char(0x03);   // paired, cross
  options[10] = char(0x01);  // PAIR bit on a second zone: ignored
  // Row 0's two code bytes, 07 and 00, read as "07". Rows left at 0xFF read as an empty code.
  codes[0] = 0x07; codes[1] = 0x00;
  sim.setMemory(zoneblock::FlagsAddress(3), flags);
  sim.setMemory(zoneblock::OptionsAddress(3), options);
  sim.setMemory(zoneblock::PartitionsAddress(3), parts);
  sim.setMemory(zoneblock::DelaysAddress(3), delays);
  sim.setMemory(zoneblock::CodesAddress(3), codes);
  sim.setMemory(zoneblock::MapAddress, *ZoneNumberingB(0));
  QByteArray following(10, char(0xFF));
  // The ten following bytes are two per board, and board 3 owns bytes 6 and 7. A clear bit marks a
  // following row, so 0xF0 makes rows 0-3 follow.
  following[6] = char(0xF0);  // board 3 rows 0-3 follow
  sim.setMemory(zoneblock::FollowingAddress, following);

  ASSERT_EQ(page.getZonesData(3), TransferResult::Completed);

  const QList<Request> reqs = requests();
  // Reads in order: flags, options, partitions, delays, the 32 code bytes (two per row), the
  // 80-byte map in two 40-byte halves, and all ten following bytes.
  const std::pair<int, int> expected[] = {{0x00E0, 16}, {0x0130, 16}, {0x0180, 16}, {0x01D0, 16},
                                          {0x0F00, 32}, {0x1500, 40}, {0x1528, 40}, {0x0080, 10}};
  ASSERT_EQ(reqs.size(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(reqs[i].command, cmd::ReadMemory);
    EXPECT_EQ(reqs[i].address, expected[i].first) << i;
    EXPECT_EQ(reqs[i].length, expected[i].second) << i;
  }
  EXPECT_TRUE(shellRec.statusTexts.contains(str::ZonesGetData3));

  const ZoneBoardRows rows = board(3);
  EXPECT_EQ(rows[0].type, zoneTypeText(1));
  EXPECT_EQ(rows[5].type, zoneTypeText(7));
  EXPECT_EQ(rows[5].termination, "NC");
  EXPECT_FALSE(rows[5].affectArming);
  EXPECT_EQ(rows[0].termination, "EOL");
  // Options value 2<<6 decodes to dialler entry 2, and 1<<3 decodes to restore entry 1.
  EXPECT_EQ(rows[0].dialler, DiallerNames().at(2));
  EXPECT_EQ(rows[0].restore, RestoreNames().at(1));
  EXPECT_TRUE(rows[2].paired());
  EXPECT_TRUE(rows[2].cross);
  // The PAIR bit on row 10 is dropped, so that second zone has no pair value at all.
  EXPECT_FALSE(rows[10].pair.has_value());
  EXPECT_EQ(rows[7].part, (std::array<bool, 4>{false, false, false, true}));
  EXPECT_EQ(rows[15].delay, 150);
  EXPECT_EQ(rows[0].code, "07");
  EXPECT_EQ(rows[1].code, "");
  EXPECT_TRUE(rows[3].following);
  EXPECT_FALSE(rows[4].following);
  // Numbering B: board 3 rows 0-7 are zones 25-32, rows 8-15 zones 65-72.
  EXPECT_EQ(rows[0].zoneNumber, ZoneNames().at(24));
  EXPECT_EQ(rows[8].zoneNumber, ZoneNames().at(64));
  // The map read is applied to every board, not just board 3: board 0 row 8 becomes zone 41.
  EXPECT_EQ(board(0)[8].zoneNumber, ZoneNames().at(40));
  EXPECT_EQ(page.zoneMap(), *ZoneNumberingB(0));
  EXPECT_EQ(boxes.count(), 0);
  // The other boards' settings are untouched.
  EXPECT_EQ(board(2)[0].delay, 0);
}

TEST_F(ZonePageTest, SendBoardThreeWritesItsAddressesAndTheSimulatorHoldsTheRows) {
  // Filling the simulator memory with 0xEE keeps any byte the send does not write recognisable.
  sim.fillMemory(0xEE);
  // Edit a few rows of board 3 the way the grid does.
  ZoneBoardRows before = board(3), rows = before;
  ZoneGridRules rules(rows, 3);
  // Edits go through ZoneGridRules the way the grid makes them, so the stored rows carry the side
  // effects of type 7.
  ASSERT_TRUE(rules.setValue(2, ZoneColumn::Type, zoneTypeText(7)));
  ASSERT_TRUE(rules.setValue(2, ZoneColumn::AffectArming, true));
  rows[4].code = "25";  // stored before the grid clamped codes
  ASSERT_TRUE(rules.setValue(1, ZoneColumn::Following, true));
  ASSERT_TRUE(page.storeBoard(customerId, 3, before, rows));
  shell().panel.firmware = 0x54;

  ASSERT_EQ(page.sendZonesData(3), TransferResult::Completed);

  const QList<Request> reqs = requests();
  // Writes go to the same addresses as the Get, except that only board 3's two following bytes at
  // 0x0086 are written.
  const std::pair<int, int> expected[] = {{0x00E0, 16}, {0x0130, 16}, {0x0180, 16}, {0x01D0, 16},
                                          {0x0F00, 32}, {0x1500, 40}, {0x1528, 40}, {0x0086, 2}};
  ASSERT_EQ(reqs.size(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(reqs[i].command, cmd::WriteMemory);
    EXPECT_EQ(reqs[i].address, expected[i].first) << i;
    EXPECT_EQ(reqs[i].length, expected[i].second) << i;
  }
  const ZoneBoardRows stored = board(3);
  EXPECT_EQ(sim.memory(0x00E0, 16), EncodeZoneFlags(stored));
  // Row 2's flags byte is 0x57: the 0x40 and 0x10 bits seen in the Get test, with type 7 in the
  // low bits.
  EXPECT_EQ(quint8(sim.memory(0x00E0 + 2, 1)[0]), 0x57);
  EXPECT_EQ(sim.memory(0x0130, 16), EncodeZoneOptions(stored));
  EXPECT_EQ(sim.memory(0x0180, 16), EncodeZonePartitions(stored));
  EXPECT_EQ(sim.memory(0x01D0, 16), EncodeZoneDelays(stored));
  // Row 4's code 25 goes out as byte 0x19 followed by a zero, at offset 8 since each row takes two
  // bytes.
  EXPECT_EQ(sim.memory(0x0F00 + 8, 2), QByteArray::fromHex("1900"));
  EXPECT_EQ(sim.memory(0x1500, 80), numberingA());
  // Only board 3's following bytes; row 1 follows (its bit clear).
  EXPECT_EQ(sim.memory(0x0086, 2), QByteArray::fromHex("FDFF"));
  // The bytes on both sides of board 3's pair of following bytes keep the 0xEE fill.
  EXPECT_EQ(sim.memory(0x0084, 2), repeat(2, 0xEE));
  EXPECT_EQ(sim.memory(0x0088, 2), repeat(2, 0xEE));
}

TEST_F(ZonePageTest, DescriptionsRoundTripOnBoardFour) {
  ZoneBoardRows before = board(4), rows = before;
  rows[0].description = DescriptionPresets().at(11);
  rows[1].description = QStringLiteral("ΓΚΑΡΑΖ 2");
  rows[15].description = "test";
  ASSERT_TRUE(page.storeBoard(customerId, 4, before, rows));

  ASSERT_EQ(page.sendZonesDescriptions(4), TransferResult::Completed);
  QList<Request> reqs = requests();
  // Four 64-byte text blocks of four rows each, then a 16-byte block with one byte per row.
  const int addresses[] = {0x0C10, 0x0C50, 0x0C90, 0x0CD0, 0x0D50};
  ASSERT_EQ(reqs.size(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(reqs[i].address, addresses[i]);
  // Row 0 used preset 11, and its byte in the last block holds 12.
  EXPECT_EQ(quint8(sim.memory(0x0D50, 1)[0]), 12);
  // Row 1's text is stored in the panel's own character bytes, padded with spaces to 16.
  EXPECT_EQ(sim.memory(0x0C10 + 16, 16), QByteArray(1, '\0') + "KAPAZ 2" + QByteArray(8, ' '));

  // Clearing the frame log makes requests() list only the frames of the Get.
  medium.clearLog();
  ASSERT_EQ(page.getZonesDescriptions(4), TransferResult::Completed);
  reqs = requests();
  ASSERT_EQ(reqs.size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(reqs[i].command, cmd::ReadMemory);
    EXPECT_EQ(reqs[i].address, addresses[i]);
    EXPECT_EQ(reqs[i].length, i < 4 ? 64 : 16);
  }
  const ZoneBoardRows back = board(4);
  EXPECT_EQ(back[0].description, DescriptionPresets().at(11));
  // Read-back texts come padded to 16 characters, and lowercase input returns as uppercase panel
  // letters.
  EXPECT_EQ(back[1].description, QStringLiteral("ΓΚΑΡΑΖ 2        "));
  EXPECT_EQ(back[15].description, QStringLiteral("ΤΕSΤ            "));
}

TEST_F(ZonePageTest, FailureAtAMiddleBlockChangesNoRow) {
  // Board 1 flags and the X-filled text at 0x0850+256 would both show up in the rows if anything
  // were stored, so an unchanged board proves nothing was.
  sim.setMemory(zoneblock::FlagsAddress(1), repeat(16, 0xC7));
  sim.setMemory(zoneblock::MapAddress, numberingA());
  sim.setMemory(0x0850 + 256, repeat(64, 'X'));
  const ZoneBoardRows before = board(1);
  sim::Faults faults;
  for (int n = 3; n < 40; ++n) faults.drop.insert(n);  // the third block never answers
  sim.setFaults(faults);
  EXPECT_EQ(page.getZonesData(1), TransferResult::Failed);
  // Blocks already read before the failure are not stored; board 1 still equals its earlier state.
  EXPECT_EQ(board(1), before);

  // The faults are set again for the description Get, which fails the same way.
  sim.setFaults(faults);
  EXPECT_EQ(page.getZonesDescriptions(1), TransferResult::Failed);
  EXPECT_EQ(board(1), before);
  // The transfer ended properly: controls unlocked, progress back to 0.
  EXPECT_EQ(shellRec.locks.last(), true);
  EXPECT_EQ(shellRec.progress.last(), 0);
  EXPECT_FALSE(link.busy());
}

TEST_F(ZonePageTest, BusyLinkDoesNothing) {
  // With the link held busy, both transfers return Busy before any frame, progress report or
  // control lock.
  link.holdBusy();
  EXPECT_EQ(page.getZonesData(0), TransferResult::Busy);
  EXPECT_EQ(page.sendZonesData(0), TransferResult::Busy);
  EXPECT_TRUE(medium.frames().isEmpty());
  EXPECT_TRUE(shellRec.progress.isEmpty());
  EXPECT_TRUE(shellRec.locks.isEmpty());
}

TEST_F(ZonePageTest, DuplicateZoneNumbersRefuseTheSendBeforeAnythingMoves) {
  ZoneBoardRows before = board(2), rows = before;
  // Row 3 takes zone 1's name, which a row on board 0 already carries, so the map built for
  // sending holds a repeat.
  rows[3].zoneNumber = ZoneNames().at(0);  // zone 1 twice
  ASSERT_TRUE(page.storeBoard(customerId, 2, before, rows));
  EXPECT_EQ(page.sendZonesData(2), TransferResult::Failed);
  EXPECT_TRUE(medium.frames().isEmpty());
  EXPECT_TRUE(shellRec.locks.isEmpty());
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::ZonesMapDuplicate);
  EXPECT_EQ(boxes.shown()[0].caption, str::ZonesMapDuplicateCaption);
}

TEST_F(ZonePageTest, PanelMapWithDuplicatesOrBlanksChangesNoZoneNumber) {
  // With a map of all 0xFF or all zero, the Get still completes. Zone numbers on all five boards
  // stay as they were, and one box is shown.
  for (const QByteArray& bad : {repeat(80, 0xFF), repeat(80, 0x00)}) {
    boxes.clear();
    sim.setMemory(zoneblock::MapAddress, bad);
    QList<ZoneBoardRows> before;
    for (int b = 0; b < 5; ++b) before << board(b);
    ASSERT_EQ(page.getZonesData(0), TransferResult::Completed);
    for (int b = 0; b < 5; ++b)
      for (int r = 0; r < 16; ++r) EXPECT_EQ(board(b)[r].zoneNumber, before[b][r].zoneNumber);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(page.zoneMap(), bad);  // kept as the panel gave it
  }
}

TEST_F(ZonePageTest, ZoneMapReadIntoATemporary) {
  sim.setMemory(zoneblock::MapAddress, *ZoneNumberingB(0));
  // GetZoneMap only reads the map; ApplyZoneMap then renames the rows, and board 1 row 0 becomes
  // zone 9.
  ASSERT_TRUE(page.GetZoneMap());
  EXPECT_EQ(page.zoneMap(), *ZoneNumberingB(0));
  ASSERT_TRUE(page.ApplyZoneMap());
  EXPECT_EQ(board(1)[0].zoneNumber, ZoneNames().at(8));

  sim.setMemory(zoneblock::MapAddress, numberingA());
  sim::Faults faults;
  for (int n = 2; n < 40; ++n) faults.drop.insert(n);  // the second read fails
  sim.setFaults(faults);
  EXPECT_FALSE(page.GetZoneMap());
  // The failed read leaves the page's map as it was; the first half that did arrive is not kept.
  EXPECT_EQ(page.zoneMap(), *ZoneNumberingB(0));
}

TEST_F(ZonePageTest, NumberingRebuildWritesRowsAndMap) {
  ZoneNumbering seen = ZoneNumbering::A;
  // numberingChanged is a callback the page calls with the new numbering.
  page.numberingChanged = [&](ZoneNumbering n) { seen = n; };
  // Size index 2 rebuilds every row's zone number in the 32-zone B layout: board 0 row 8 becomes
  // zone 17, board 1 row 0 zone 9, and board 2 row 0 zone 33.
  ASSERT_TRUE(page.setNumbering(ZoneNumbering::B, 2));  // 32 zones
  EXPECT_EQ(seen, ZoneNumbering::B);
  EXPECT_EQ(board(0)[8].zoneNumber, ZoneNames().at(16));
  EXPECT_EQ(board(1)[0].zoneNumber, ZoneNames().at(8));
  EXPECT_EQ(board(2)[0].zoneNumber, ZoneNames().at(32));
  ASSERT_TRUE(page.SendZoneMap());
  EXPECT_EQ(sim.memory(0x1500, 80), *ZoneNumberingB(2));
  // Size index 7 is refused, and the map stays the 32-zone one.
  EXPECT_FALSE(page.setNumbering(ZoneNumbering::B, 7));
  EXPECT_EQ(page.zoneMap(), *ZoneNumberingB(2));
}

TEST_F(ZonePageTest, AClickOnAnotherCustomerDuringAGetDoesNotRedirectTheRows) {
  const CustomerResult other = InsertNewCustomer(dm.ostrale(), QStringLiteral("2/1/2026"));
  ASSERT_TRUE(other.ok);
  ASSERT_TRUE(dm.moveToCustomer(customerId));
  sim.setMemory(zoneblock::DelaysAddress(0), QByteArray(16, char(55)));
  sim.setMemory(zoneblock::MapAddress, numberingA());
  bool tried = false;
  // The responder passes each frame to the simulator, but on the first frame it switches the
  // customer, partway through the transfer.
  medium.setResponder([&](const QByteArray& frame) {
    if (!tried) {  // the operator clicks another customer while the panel answers
      tried = true;
      dm.moveToCustomer(other.custId);
    }
    QByteArray out;
    for (const auto& t : sim.receiveFrame(frame)) out += t.bytes;
    return out;
  });
  ASSERT_EQ(page.getZonesData(0), TransferResult::Completed);
  EXPECT_TRUE(tried);
  // The rows decoded belong to the customer the Get started with.
  EXPECT_EQ(board(0)[0].delay, 55);
  EXPECT_EQ(ZonePage::loadBoard(other.custId, 0)->at(0).delay, 10);
}
