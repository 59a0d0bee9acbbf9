// Zone blocks: their byte layouts, edge cases included.
#include <gtest/gtest.h>

#include "pages/ZoneCodec.h"
#include "domain/ZoneNames.h"
#include "support/TestSupport.h"

using namespace orvane;

namespace {

// A 16-row board. Inputs 1 to 8 appear twice, and keys run from 1 to 16.
ZoneBoardRows defaultBoard() {
  ZoneBoardRows rows(16);
  for (int r = 0; r < 16; ++r) {
    ZoneRow& z = rows[r];
    z.key = r + 1;
    z.inputNumber = r % 8 + 1;
    z.zoneNumber = ZoneNames().at(r);
    z.type = DefaultZoneTypes().at(r);
    // Only the first eight rows get a PAIR value. Rows 8 to 15 leave it unset, which the options
    // tests rely on.
    if (r < 8) z.pair = false;
    z.onOff = true;
    z.termination = TerminationNames().at(1);
    z.dialler = DiallerNames().at(1);
    z.restore = RestoreNames().at(2);
    z.part = {true, false, false, false};
  }
  return rows;
}

using test::bytes;

}  // namespace

TEST(ZoneCodec, FlagsByte) {
  struct Case { QString type, termination; bool onOff, affectArming; quint8 expected; };
  // The first two cases differ only in affectArming, and 0x57 versus 0xD7 shows that bit 7 is set
  // when the zone does not affect arming.
  const Case cases[] = {
      {ZoneTypeNames().at(6), "EOL", true, true, 0x57},
      {ZoneTypeNames().at(6), "EOL", true, false, 0xD7},
      {ZoneTypeNames().at(11), "DZONE", false, true, 0x3C},
      {QString(), "NC", false, true, 0x00},                   // no type: code 0
      {ZoneTypeNames().at(0) + " ", "EOL ", true, true, 0x40},  // a trailing blank names nothing
  };
  for (const Case& c : cases) {
    ZoneBoardRows rows = defaultBoard();
    rows[3].type = c.type;
    rows[3].termination = c.termination;
    rows[3].onOff = c.onOff;
    rows[3].affectArming = c.affectArming;
    // One flags byte per row, 16 in all. Only row 3 is varied.
    const QByteArray out = EncodeZoneFlags(rows);
    ASSERT_EQ(out.size(), 16);
    EXPECT_EQ(quint8(out[3]), c.expected) << c.type.toStdString();
  }
}

TEST(ZoneCodec, FlagsDecodeKeepsTextOfUnnamedCodes) {
  ZoneBoardRows rows = defaultBoard();
  QByteArray in(16, char(0x57));
  // Bit 7 is set here too, so row 0 also reads back as not affecting arming.
  in[0] = char(0xC0);  // type code 0: no name
  in[1] = char(0x4D);  // type code 13: no name
  rows[0].type = rows[1].type = DefaultZoneTypes().at(0);
  ASSERT_TRUE(DecodeZoneFlags(in, rows));
  EXPECT_EQ(rows[0].type, DefaultZoneTypes().at(0));
  EXPECT_EQ(rows[1].type, DefaultZoneTypes().at(0));
  EXPECT_FALSE(rows[0].affectArming);
  // 0x57 reads back as type 6, EOL, on and affecting arming: the first case of the encoding test,
  // reversed.
  EXPECT_EQ(rows[2].type, ZoneTypeNames().at(6));
  EXPECT_EQ(rows[2].termination, "EOL");
  EXPECT_TRUE(rows[2].onOff);
  EXPECT_TRUE(rows[2].affectArming);
  // A short reply changes nothing.
  ZoneBoardRows before = defaultBoard(), after = before;
  // A reply one byte short returns false and leaves every row as it was.
  EXPECT_FALSE(DecodeZoneFlags(QByteArray(15, char(0x57)), after));
  EXPECT_EQ(before, after);
}

TEST(ZoneCodec, OptionsByteAndPairOnSecondZones) {
  ZoneBoardRows rows = defaultBoard();
  for (int r : {2, 9}) {
    rows[r].pair = true;
    rows[r].cross = true;
    rows[r].groupBypass = false;
    rows[r].restore = RestoreNames().at(2);
    rows[r].bell = true;
    rows[r].dialler = DiallerNames().at(3);
  }
  const QByteArray out = EncodeZoneOptions(rows);
  // Rows 2 and 9 have the same options, yet only row 2 gets bit 0. PAIR is written only for rows 0
  // to 7.
  EXPECT_EQ(quint8(out[2]), 0xF3);
  EXPECT_EQ(quint8(out[9]), 0xF2);

  // Bit 0 on a second zone changes nothing of its PAIR; restore code 3 has
  // no name and keeps the row's text.
  ZoneBoardRows back = defaultBoard();
  QByteArray in(16, '\0');
  // Bit 0 on row 9 leaves its PAIR unset.
  in[9] = char(0x01);
  in[4] = char(0x18);  // restore 3
  in[2] = char(0xF3);
  ASSERT_TRUE(DecodeZoneOptions(in, back));
  EXPECT_FALSE(back[9].pair.has_value());
  EXPECT_EQ(back[4].restore, RestoreNames().at(2));
  EXPECT_TRUE(back[2].paired());
  EXPECT_TRUE(back[2].cross);
  EXPECT_TRUE(back[2].bell);
  EXPECT_EQ(back[2].dialler, DiallerNames().at(3));
  EXPECT_EQ(back[2].restore, RestoreNames().at(2));
  // A zero byte gives restore name 0.
  EXPECT_EQ(back[0].restore, RestoreNames().at(0));
}

TEST(ZoneCodec, PartitionsAndDelaysRoundTrip) {
  ZoneBoardRows rows = defaultBoard();
  rows[5].part = {false, true, false, true};
  rows[5].delay = 255;
  rows[6].delay = 300;  // only the low 8 bits travel
  // Partitions two and four set bits 1 and 3: 0x0A.
  EXPECT_EQ(quint8(EncodeZonePartitions(rows)[5]), 0x0A);
  const QByteArray d = EncodeZoneDelays(rows);
  EXPECT_EQ(quint8(d[5]), 255);
  // 300 goes out as 300 & 0xFF = 44.
  EXPECT_EQ(quint8(d[6]), 300 & 0xFF);
  ZoneBoardRows back = defaultBoard();
  ASSERT_TRUE(DecodeZonePartitions(EncodeZonePartitions(rows), back));
  ASSERT_TRUE(DecodeZoneDelays(d, back));
  EXPECT_EQ(back[5].part, rows[5].part);
  EXPECT_EQ(back[5].delay, 255);
}

TEST(ZoneCodec, AlarmCodesAndFirmwareCap) {
  ZoneBoardRows rows = defaultBoard();
  rows[0].code = "25";
  rows[1].code = "";
  rows[2].code = "07";
  rows[3].code = "x";  // not a number: sent as no code
  // Two bytes per code, low byte first. "25" goes out as 0x19. An empty code and a non-number both
  // go out as FF FF.
  EXPECT_EQ(EncodeZoneCodes(rows, 0x54).left(8), bytes({0x19, 0x00, 0xFF, 0xFF, 0x07, 0x00, 0xFF, 0xFF}));
  // With 0x53 instead of 0x54, the code 25 goes out as 10 (0x0A).
  EXPECT_EQ(EncodeZoneCodes(rows, 0x53).left(2), bytes({0x0A, 0x00}));
  // 32 bytes is 16 codes of two bytes.
  EXPECT_EQ(EncodeZoneCodes(rows, 0x53).size(), 32);

  ZoneBoardRows back = defaultBoard();
  QByteArray in(32, char(0xFF));
  in[0] = 0x07; in[1] = 0x00;
  in[2] = 0x0A; in[3] = 0x00;
  in[4] = char(123); in[5] = 0x00;
  back[3].code = "05";
  ASSERT_TRUE(DecodeZoneCodes(in, back));
  EXPECT_EQ(back[0].code, "07");
  EXPECT_EQ(back[1].code, "10");
  EXPECT_EQ(back[2].code, "123");
  // FF FF clears the row's code: row 3 had "05" and comes back empty.
  EXPECT_EQ(back[3].code, "");
  // 31 bytes are too few, and the decode returns false.
  EXPECT_FALSE(DecodeZoneCodes(QByteArray(31, '\0'), back));
}

TEST(ZoneCodec, FollowingBitsOfBoardTwo) {
  ZoneBoardRows rows = defaultBoard();
  for (int r = 0; r < 16; ++r) rows[r].following = r < 8;  // rows 0-7 following, 8-15 not
  const QByteArray image = EncodeFollowing(rows, 2);
  ASSERT_EQ(image.size(), 10);
  // Board 2 owns bytes 4 and 5. A cleared bit marks a following zone: rows 0 to 7 give 0x00 and
  // rows 8 to 15 give 0xFF. Other boards' bytes are left at 0.
  EXPECT_EQ(image, bytes({0, 0, 0, 0, 0x00, 0xFF, 0, 0, 0, 0}));

  // All bits set: no zone of the board follows. Other boards' bits are ignored.
  ZoneBoardRows back = defaultBoard();
  for (auto& z : back) z.following = true;
  ASSERT_TRUE(DecodeFollowing(QByteArray(10, char(0xFF)), 2, back));
  for (const auto& z : back) EXPECT_FALSE(z.following);
  QByteArray mixed(10, char(0xFF));
  // Board 3 owns bytes 6 and 7. Clearing bit 0 of byte 6 marks row 0.
  mixed[6] = char(0xFE);  // board 3, row 0 follows
  ASSERT_TRUE(DecodeFollowing(mixed, 3, back));
  EXPECT_TRUE(back[0].following);
  EXPECT_FALSE(back[1].following);
}

TEST(ZoneCodec, Descriptions) {
  ZoneBoardRows rows = defaultBoard();
  rows[0].description = "";
  rows[1].description = DescriptionPresets().at(11);  // "12. ΥΠΟΓΕΙΟ"
  rows[2].description = QStringLiteral("ΓΚΑΡΑΖ 2");
  rows[3].description = QStringLiteral("γκαραζ 2");
  rows[4].description = QStringLiteral("ά");
  rows[5].description = "test";
  rows[6].description = QStringLiteral("ς");
  rows[7].description = DescriptionPresets().at(31) + "X";  // not a preset: own text, cut to 16

  QByteArray image = EncodeDescriptions(rows);
  // 16 rows of 16 text bytes make 256. Then one preset byte per row follows, at 256 to 271.
  ASSERT_EQ(image.size(), 272);
  auto text = [&](int r) { return image.mid(16 * r, 16); };
  auto preset = [&](int r) { return quint8(image[256 + r]); };
  const QByteArray spaces(16, ' ');

  EXPECT_EQ(text(0), spaces);
  EXPECT_EQ(preset(0), 0);
  EXPECT_EQ(text(1), spaces);
  // The preset is stored as its index plus one, and the text field is left blank.
  EXPECT_EQ(preset(1), 12);
  const QByteArray garage = QByteArray(1, '\0') + "KAPAZ 2" + QByteArray(8, ' ');
  EXPECT_EQ(text(2), garage);
  // Rows 2 and 3 encode the same: lower case is sent as capitals.
  EXPECT_EQ(text(3), garage);
  EXPECT_EQ(text(4), "A" + QByteArray(15, ' '));  // an accent is dropped
  EXPECT_EQ(text(5), "TEST" + QByteArray(12, ' '));
  EXPECT_EQ(text(6), QByteArray(1, char(0xF6)) + QByteArray(15, ' '));  // ς goes as Σ
  EXPECT_EQ(preset(7), 0);
  EXPECT_EQ(text(7).size(), 16);
  EXPECT_EQ(text(8), spaces);

  // Reading back: 16 characters kept, trailing blanks included; Latin
  // capitals with a Greek look-alike come back Greek, as do ά and ς.
  image[256 + 9] = char(41);
  image[256 + 10] = char(42);  // no such preset: the row keeps its text
  rows[10].description = "keep";
  ASSERT_TRUE(DecodeDescriptions(image, rows));
  // The empty description comes back as 16 spaces, not as an empty string.
  EXPECT_EQ(rows[0].description, QString(16, ' '));
  EXPECT_EQ(rows[1].description, DescriptionPresets().at(11));
  EXPECT_EQ(rows[2].description, QStringLiteral("ΓΚΑΡΑΖ 2        "));
  EXPECT_EQ(rows[4].description, QStringLiteral("Α               "));
  // S has no Greek look-alike, so it stays Latin while T and E come back Greek.
  EXPECT_EQ(rows[5].description, QStringLiteral("ΤΕSΤ            "));
  EXPECT_EQ(rows[6].description, QStringLiteral("Σ               "));
  EXPECT_EQ(rows[9].description, DescriptionPresets().at(40));
  EXPECT_EQ(rows[10].description, "keep");
  // 271 bytes are too short for the 272-byte image, and the decode fails.
  EXPECT_FALSE(DecodeDescriptions(image.left(271), rows));
}
