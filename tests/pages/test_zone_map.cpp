// The zone numbering map.
#include <gtest/gtest.h>

#include "pages/ZoneMap.h"
#include "domain/ZoneNames.h"

using namespace orvane;

namespace {
// Builds five boards of 16 rows in numbering A. Board b row r gets the name at index 16b+r, so
// board 1 row 2 carries index 18, the same as map position 18.
QList<ZoneBoardRows> boardsNumberedA() {
  QList<ZoneBoardRows> boards;
  for (int b = 0; b < 5; ++b) {
    ZoneBoardRows rows(16);
    for (int r = 0; r < 16; ++r) rows[r].zoneNumber = ZoneNames().at(16 * b + r);
    boards << rows;
  }
  return boards;
}
}  // namespace

TEST(ZoneMap, FindDuplicate) {
  // In numbering A position p carries zone p+1, so the unchanged map has no repeat.
  ZoneMapBytes m = ZoneNumberingA();
  EXPECT_EQ(FindMapDuplicate(m), -1);
  m[40] = 4;  // positions 3 and 40 both zone 4
  EXPECT_EQ(FindMapDuplicate(m), 3);
  // An all-0xFF map repeats at its very first position, so the answer is 0.
  EXPECT_EQ(FindMapDuplicate(QByteArray(80, char(0xFF))), 0);
}

TEST(ZoneMap, Numberings) {
  const ZoneMapBytes a = ZoneNumberingA();
  EXPECT_EQ(quint8(a[0]), 1);
  EXPECT_EQ(quint8(a[79]), 80);

  // ZoneNumberingB takes a size index: 0 gives the 80-zone layout, 2 the 32-zone one, and 3 gives
  // nothing. In the 80-zone layout board b rows 0-7 carry zones 8b+1 to 8b+8, and board 0 rows
  // 8-15 start at 41.
  const auto b80 = ZoneNumberingB(0);
  ASSERT_TRUE(b80);
  EXPECT_EQ(quint8((*b80)[8]), 41);   // board 0 row 8
  EXPECT_EQ(quint8((*b80)[16]), 9);   // board 1 row 0
  EXPECT_EQ(quint8((*b80)[64]), 33);  // board 4 row 0
  EXPECT_EQ(quint8((*b80)[79]), 80);
  EXPECT_EQ(FindMapFault(*b80), -1);

  const auto b32 = ZoneNumberingB(2);
  ASSERT_TRUE(b32);
  // Position and zone pairs for the 32-zone layout. Board 0 rows 8-15 carry 17-24, board 1 rows
  // 0-7 carry 9-16, and board 1 rows 8-15 carry 25-32. From position 32 on, each position p
  // carries p+1, as in A.
  const int expect32[][2] = {{0, 1}, {7, 8}, {8, 17}, {15, 24}, {16, 9}, {23, 16}, {24, 25}, {31, 32}, {32, 33}, {79, 80}};
  for (const auto& e : expect32) EXPECT_EQ(quint8((*b32)[e[0]]), e[1]) << e[0];
  EXPECT_EQ(FindMapFault(*b32), -1);
  EXPECT_EQ(FindMapFault(*ZoneNumberingB(1)), -1);
  EXPECT_FALSE(ZoneNumberingB(3).has_value());
}

TEST(ZoneMap, BuildFromRows) {
  QList<ZoneBoardRows> boards = boardsNumberedA();
  // The map starts zeroed. BuildZoneMap writes each row's zone number at position 16·board+row,
  // which yields A again.
  ZoneMapBytes map(80, '\0');
  BuildZoneMap(boards, map);
  EXPECT_EQ(map, ZoneNumberingA());
  // A text that names no zone leaves that entry as it was.
  boards[1][2].zoneNumber = "ΖΩΝΗ 81";
  // Position 18 is board 1 row 2, the row just given a name outside the zone list.
  map[18] = char(77);
  BuildZoneMap(boards, map);
  EXPECT_EQ(quint8(map[18]), 77);
}

TEST(ZoneMap, ApplyRefusesBadMapsAndPicksNumbering) {
  QList<ZoneBoardRows> boards = boardsNumberedA();
  const QList<ZoneBoardRows> before = boards;
  ZoneMapBytes dup = ZoneNumberingA();
  dup[40] = 4;
  ZoneMapBytes zero = ZoneNumberingA();
  zero[10] = 0;  // 0 and 11 missing; no repeat
  ZoneMapBytes above = ZoneNumberingA();
  above[79] = char(81);
  // Each map is broken in one way: a repeat, a zero, a zone above 80, all 0xFF, or only 40 bytes.
  // Each must be refused with every row left as it was.
  for (const ZoneMapBytes& bad : {dup, zero, above, QByteArray(80, char(0xFF)), QByteArray(40, char(1))}) {
    EXPECT_FALSE(ApplyZoneMap(bad, boards));
    EXPECT_EQ(boards, before);
  }
  ZoneNumbering numbering = ZoneNumbering::A;
  // A valid B map is applied and reported through the optional numbering pointer. Board 0 row 8
  // then shows zone 41 and board 1 row 0 shows zone 9.
  ASSERT_TRUE(ApplyZoneMap(*ZoneNumberingB(0), boards, &numbering));
  EXPECT_EQ(numbering, ZoneNumbering::B);
  EXPECT_EQ(boards[0][8].zoneNumber, ZoneNames().at(40));
  EXPECT_EQ(boards[1][0].zoneNumber, ZoneNames().at(8));
  ASSERT_TRUE(ApplyZoneMap(ZoneNumberingA(), boards, &numbering));
  EXPECT_EQ(numbering, ZoneNumbering::A);
  EXPECT_EQ(boards, before);
}

TEST(ZoneMap, InversionNeverLeavesTheEightyZones) {
  // Numbering B of an 80-zone panel: zone 41 sits at position 8.
  const auto b80 = *ZoneNumberingB(0);
  // ZoneMapPositions gives, at index n-1, the position that carries zone n. For example, zone 9
  // sits at position 16.
  const auto inv = ZoneMapPositions(b80);
  EXPECT_EQ(inv[40], 8);
  EXPECT_EQ(inv[8], 16);
  // Round trip: the zone read back at the position found for each n is n again.
  for (int n = 1; n <= 80; ++n) EXPECT_EQ(ZoneAtPosition(b80, inv[n - 1]), n);

  ZoneMapBytes bad = ZoneNumberingA();
  bad[40] = 4;          // zone 4 at positions 3 and 40; zone 41 nowhere
  bad[10] = 0;          // zone 11 nowhere
  bad[79] = char(0xC8); // 200: no zone
  const auto pos = ZoneMapPositions(bad);
  EXPECT_EQ(pos[3], 3);    // the first position that carries it
  EXPECT_EQ(pos[40], -1);
  EXPECT_EQ(pos[10], -1);
  EXPECT_EQ(pos[79], -1);
  // ZoneAtPosition returns 0 for a byte that names no zone (0 or 200) and for any position outside
  // 0-79.
  EXPECT_EQ(ZoneAtPosition(bad, 10), 0);
  EXPECT_EQ(ZoneAtPosition(bad, 79), 0);
  EXPECT_EQ(ZoneAtPosition(bad, 80), 0);
  EXPECT_EQ(ZoneAtPosition(bad, -1), 0);
  for (int p : ZoneMapPositions(QByteArray(80, '\0'))) EXPECT_EQ(p, -1);
  // With only 20 bytes, no position found can lie past the end of the map.
  for (int p : ZoneMapPositions(QByteArray(20, char(1)))) EXPECT_LT(p, 20);  // short map
}
