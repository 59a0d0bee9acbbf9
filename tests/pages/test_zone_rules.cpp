// The zones grid's editing rules, one line per case.
#include <gtest/gtest.h>

#include <functional>

#include "pages/ZoneClipboard.h"
#include "domain/ZoneNames.h"
#include "pages/ZoneRules.h"
#include "platform/Messages.h"
#include "platform/strings/StringsZones.h"

using namespace orvane;

namespace {

// Shorthand for the displayed text of zone type n, the form that rows and setValue use.
QString T(int n) { return zoneTypeText(n); }
const QString EOL = QStringLiteral("EOL");
const QString DZONE = QStringLiteral("DZONE");

// Every row starts as type 2, on, EOL, partition 1 only, with dialler entry 1 and restore entry 2.
// Rows 0-7 hold an explicit pair=false, while rows 8-15, the second zones of rows 0-7, leave pair
// unset. Delay keeps the row default, which the checks below read as 0.
ZoneBoardRows board() {
  ZoneBoardRows rows(16);
  for (int r = 0; r < 16; ++r) {
    ZoneRow& z = rows[r];
    z.inputNumber = r % 8 + 1;
    z.type = T(2);
    if (r < 8) z.pair = false;
    z.onOff = true;
    z.termination = EOL;
    z.dialler = DiallerNames().at(1);
    z.restore = RestoreNames().at(2);
    z.part = {true, false, false, false};
  }
  return rows;
}

using Parts = std::array<bool, 4>;

// One setValue case. setup edits a fresh board, and board selects main (0) or expansion (1 and up)
// for ZoneGridRules. accepted is the expected return value, and check inspects the rows whether or
// not the edit was taken.
struct EditCase {
  const char* name;
  int board;
  std::function<void(ZoneBoardRows&)> setup;
  int row;
  ZoneColumn column;
  QVariant value;
  bool accepted;
  std::function<void(const ZoneBoardRows&)> check;
};

}  // namespace

TEST(ZoneRules, EditChecks) {
  // A mayEdit case: the same fields without a value or check, where allowed is the expected answer
  // for that row and column.
  struct Case { const char* name; int board; std::function<void(ZoneBoardRows&)> setup; int row; ZoneColumn col; bool allowed; };
  const Case cases[] = {
      {"bell locked on type 9", 0, [](auto& z) { z[1].type = T(9); }, 1, ZoneColumn::Bell, false},
      {"dialler locked on type 12", 0, [](auto& z) { z[1].type = T(12); }, 1, ZoneColumn::Dialler, false},
      {"bell open on type 8", 0, [](auto& z) { z[1].type = T(8); }, 1, ZoneColumn::Bell, true},
      {"pair only on first zones", 1, [](auto&) {}, 8, ZoneColumn::Pair, false},
      {"pair on row 7", 1, [](auto&) {}, 7, ZoneColumn::Pair, true},
      {"cross of a paired second zone", 1, [](auto& z) { z[3].pair = true; }, 11, ZoneColumn::Cross, false},
      {"following needs types 1-4", 0, [](auto& z) { z[2].type = T(5); }, 2, ZoneColumn::Following, false},
      {"following on type 4", 0, [](auto& z) { z[2].type = T(4); }, 2, ZoneColumn::Following, true},
      {"termination of a fire zone", 1, [](auto& z) { z[2].type = T(7); }, 2, ZoneColumn::Termination, false},
      {"termination of a paired zone", 1, [](auto& z) { z[2].pair = true; }, 2, ZoneColumn::Termination, false},
      {"termination of a main-board second zone", 0, [](auto&) {}, 9, ZoneColumn::Termination, false},
      {"termination of an expansion second zone", 1, [](auto&) {}, 9, ZoneColumn::Termination, true},
      {"termination under a DZONE partner", 1, [](auto& z) { z[1].termination = DZONE; }, 9, ZoneColumn::Termination, false},
      {"zone number is read-only", 0, [](auto&) {}, 0, ZoneColumn::ZoneNumber, false},
      {"input number is read-only", 0, [](auto&) {}, 0, ZoneColumn::InputNumber3, false},
  };
  // Each case gets a fresh board so that no setup leaks into the next case.
  for (const Case& c : cases) {
    ZoneBoardRows rows = board();
    c.setup(rows);
    ZoneGridRules rules(rows, c.board);
    EXPECT_EQ(rules.mayEdit(c.row, c.col), c.allowed) << c.name;
  }
}

TEST(ZoneRules, ChangesAndRefusals) {
  const EditCase cases[] = {
      {"fire type refused on a main-board second zone: nothing changes", 0,
       [](auto& z) { z[9].type = T(3); z[9].cross = true; z[9].part = {true, true, false, false}; }, 9,
       ZoneColumn::Type, T(7), false,
       [](const auto& z) {
         // A refused edit must leave type, cross and partitions exactly as set up, with nothing
         // half-applied.
         EXPECT_EQ(z[9].type, T(3));
         EXPECT_TRUE(z[9].cross);
         EXPECT_EQ(z[9].part, (Parts{true, true, false, false}));
       }},
      {"fire type stays on an expansion second zone", 2, [](auto&) {}, 9, ZoneColumn::Type, T(7), true,
       [](const auto& z) { EXPECT_EQ(z[9].type, T(7)); }},
      {"DZONE refused on an expansion second zone", 1, [](auto& z) { z[10].termination = "DEOL"; }, 10,
       ZoneColumn::Termination, DZONE, false, [](const auto& z) { EXPECT_EQ(z[10].termination, "DEOL"); }},
      {"DZONE kept on a first zone", 1, [](auto&) {}, 2, ZoneColumn::Termination, DZONE, true,
       [](const auto& z) { EXPECT_EQ(z[2].termination, DZONE); }},
      {"a text outside the type list is refused", 0, [](auto&) {}, 0, ZoneColumn::Type, "2. ΠΕΡΙΜΕΤΡΙΚΗ ΖΩΝΗ ", false,
       [](const auto& z) { EXPECT_EQ(z[0].type, T(2)); }},
      {"pair on row 2 of type 1 with partitions 1 and 3", 0,
       [](auto& z) {
         // Row 2 is type 1 with partitions 1 and 3. Its partner, row 10, is type 5, crossed, delay
         // 0, and partition 4 only.
         z[2].type = T(1);
         z[2].part = {true, false, true, false};
         z[10].type = T(5);
         z[10].cross = true;
         z[10].delay = 0;
         z[10].part = {false, false, false, true};
       },
       2, ZoneColumn::Pair, true, true,
       [](const auto& z) {
         // Pairing row 2 marks it DZONE, turns type 1 into 2 and keeps only its first partition.
         // Row 10 loses cross, its delay goes from 0 to 10, its type 5 becomes 2, and it copies
         // row 2's partitions.
         EXPECT_EQ(z[2].termination, DZONE);
         EXPECT_EQ(z[2].type, T(2));
         EXPECT_EQ(z[2].part, (Parts{true, false, false, false}));
         EXPECT_FALSE(z[10].cross);
         EXPECT_EQ(z[10].delay, 10);
         EXPECT_EQ(z[10].type, T(2));
         EXPECT_EQ(z[10].part, z[2].part);
       }},
      {"pair keeps a partner's delay and type 4", 0, [](auto& z) { z[11].delay = 7; z[11].type = T(4); }, 3,
       ZoneColumn::Pair, true, true,
       [](const auto& z) {
         // Unlike the case above, a partner delay of 7 and a partner type 4 survive the pairing.
         EXPECT_EQ(z[11].delay, 7);
         EXPECT_EQ(z[11].type, T(4));
       }},
      {"unpairing without partition gives partition 1", 0,
       [](auto& z) { z[1].pair = true; z[1].part = {false, false, false, false}; }, 1, ZoneColumn::Pair, false,
       true, [](const auto& z) { EXPECT_EQ(z[1].part, (Parts{true, false, false, false})); }},
      {"type 5 on row 11 clears pair of row 3", 0, [](auto& z) { z[3].pair = true; }, 11, ZoneColumn::Type, T(5),
       true, [](const auto& z) { EXPECT_FALSE(z[3].paired()); }},
      {"type 7 effects", 1,
       [](auto& z) {
         // Row 4 starts DEOL, paired, crossed and following, with partitions 2-4.
         z[4].termination = "DEOL";
         z[4].pair = true;
         z[4].cross = true;
         z[4].following = true;
         z[4].part = {false, true, true, true};
       },
       4, ZoneColumn::Type, T(7), true,
       [](const auto& z) {
         // Setting type 7 resets termination to EOL and drops pair, cross and following. Of the
         // partitions it keeps only 2, the first one ticked.
         EXPECT_EQ(z[4].termination, EOL);
         EXPECT_FALSE(z[4].paired());
         EXPECT_FALSE(z[4].cross);
         EXPECT_FALSE(z[4].following);
         EXPECT_EQ(z[4].part, (Parts{false, true, false, false}));
       }},
      {"types 1 and 3 follow", 0, [](auto&) {}, 5, ZoneColumn::Type, T(3), true,
       [](const auto& z) { EXPECT_TRUE(z[5].following); }},
      {"type 8 neither follows nor crosses", 0, [](auto& z) { z[5].following = true; z[5].cross = true; }, 5,
       ZoneColumn::Type, T(8), true,
       [](const auto& z) {
         // Type 8 clears both following and cross even though both were set.
         EXPECT_FALSE(z[5].following);
         EXPECT_FALSE(z[5].cross);
       }},
      {"a type without partition gets partition 1", 0, [](auto& z) { z[6].part = {}; }, 6, ZoneColumn::Type, T(1),
       true, [](const auto& z) { EXPECT_EQ(z[6].part, (Parts{true, false, false, false})); }},
      {"cross on type 6 makes type 1", 0, [](auto& z) { z[1].type = T(6); }, 1, ZoneColumn::Cross, true, true,
       [](const auto& z) { EXPECT_EQ(z[1].type, T(1)); }},
      {"uncross a paired type 3 makes type 2", 0, [](auto& z) { z[1].type = T(3); z[1].pair = true; z[1].cross = true; },
       1, ZoneColumn::Cross, false, true, [](const auto& z) { EXPECT_EQ(z[1].type, T(2)); }},
      {"unticking the only partition in PART1 moves to 2", 0, [](auto&) {}, 0, ZoneColumn::Part1, false, true,
       [](const auto& z) { EXPECT_EQ(z[0].part, (Parts{false, true, false, false})); }},
      {"unticking the only partition in PART3 moves to 1", 0, [](auto& z) { z[0].part = {false, false, true, false}; },
       0, ZoneColumn::Part3, false, true,
       [](const auto& z) { EXPECT_EQ(z[0].part, (Parts{true, false, false, false})); }},
      {"single-partition zone takes the ticked one", 0, [](auto& z) { z[0].type = T(9); }, 0, ZoneColumn::Part4, true,
       true, [](const auto& z) { EXPECT_EQ(z[0].part, (Parts{false, false, false, true})); }},
      {"paired zone copies partitions to its second zone", 0, [](auto& z) { z[0].pair = true; }, 0, ZoneColumn::Part2,
       true, true,
       [](const auto& z) {
         // On a paired row, ticking partition 2 replaces partition 1 instead of adding to it. Row
         // 8, its second zone, takes the same set.
         EXPECT_EQ(z[0].part, (Parts{false, true, false, false}));
         EXPECT_EQ(z[8].part, z[0].part);
       }},
      {"free zone may hold several partitions", 0, [](auto&) {}, 0, ZoneColumn::Part2, true, true,
       [](const auto& z) { EXPECT_EQ(z[0].part, (Parts{true, true, false, false})); }},
      {"own description cut to 16", 0, [](auto&) {}, 0, ZoneColumn::Description, "ABCDEFGHIJKLMNOPQRS", true,
       [](const auto& z) { EXPECT_EQ(z[0].description, "ABCDEFGHIJKLMNOP"); }},
      {"preset description kept whole", 0, [](auto&) {}, 0, ZoneColumn::Description, DescriptionPresets().at(31),
       true, [](const auto& z) { EXPECT_EQ(z[0].description, DescriptionPresets().at(31)); }},
      {"delay above 255 refused", 0, [](auto&) {}, 0, ZoneColumn::Delay, 256, false,
       [](const auto& z) { EXPECT_EQ(z[0].delay, 0); }},
  };
  // SCOPED_TRACE tags any failure inside check with the case name, since check's own expectations
  // carry no message.
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoneBoardRows rows = board();
    c.setup(rows);
    ZoneGridRules rules(rows, c.board);
    // setValue writes into rows itself, so check sees the outcome in the same list.
    EXPECT_EQ(rules.setValue(c.row, c.column, c.value), c.accepted);
    c.check(rows);
  }
}

TEST(ZoneRules, PairingMovesFocusToFirstRow) {
  ZoneBoardRows rows = board();
  ZoneGridRules rules(rows, 0);
  // Pairing row 2 leaves a focus request for row 0.
  ASSERT_TRUE(rules.setValue(2, ZoneColumn::Pair, true));
  // takeFocusRequest hands the request out once, and a second call finds none.
  EXPECT_EQ(rules.takeFocusRequest(), 0);
  EXPECT_FALSE(rules.takeFocusRequest().has_value());
}

TEST(ZoneRules, AlarmCodeNormalisation) {
  // Input and expected output. Two digits above 11 clamp to 11, 07 and 10 stay, an empty code
  // stays empty, and three characters or a letter give nullopt. A lone digit acts as a first
  // digit: 1 gives 10, 0 gives 00, and 5 would be 50, so it clamps to 11.
  const std::pair<QString, std::optional<QString>> cases[] = {
      {"5", "11"}, {"1", "10"}, {"0", "00"}, {"07", "07"}, {"12", "11"}, {"", ""}, {"10", "10"},
      {"99", "11"}, {"123", std::nullopt}, {"a", std::nullopt},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ZoneGridRules::normalizeAlarmCode(in), out) << in.toStdString();
}

TEST(ZoneRules, CellStyles) {
  ZoneBoardRows rows = board();
  rows[1].type = T(7);
  rows[2].type = T(10);
  rows[3].pair = true;
  rows[12].type = T(5);  // partner of row 4
  rows[5].termination = DZONE;
  ZoneGridRules main(rows, 0), expansion(rows, 1);
  // Input-number cells on the main board: row 0 styles as Panel, and row 8's second input styles
  // as Expansion.
  EXPECT_EQ(main.cellStyle(0, ZoneColumn::InputNumber), ZoneCellStyle::Panel);
  EXPECT_EQ(main.cellStyle(8, ZoneColumn::InputNumber2), ZoneCellStyle::Expansion);
  EXPECT_EQ(main.cellStyle(1, ZoneColumn::Type), ZoneCellStyle::FireZone);
  // Type 10 on row 2 disables both its bell cell and its pair cell.
  EXPECT_EQ(main.cellStyle(2, ZoneColumn::Bell), ZoneCellStyle::MasterFieldDisabled);
  EXPECT_EQ(main.cellStyle(2, ZoneColumn::Pair), ZoneCellStyle::MasterFieldDisabled);
  // Row 4 matches row 0 except that its partner, row 12, holds type 5, and that alone disables row
  // 4's pair cell.
  EXPECT_EQ(main.cellStyle(4, ZoneColumn::Pair), ZoneCellStyle::MasterFieldDisabled);
  EXPECT_EQ(main.cellStyle(0, ZoneColumn::Pair), ZoneCellStyle::Default);
  // Row 11 is the second zone of paired row 3, so its partition cells are disabled; the paired
  // row's partitions are copied onto it.
  EXPECT_EQ(main.cellStyle(11, ZoneColumn::Part2), ZoneCellStyle::MasterFieldDisabled);
  // TERMINATION: always disabled on main-board second zones; on an expansion
  // only under a DZONE partner, for a fire zone or a paired zone.
  EXPECT_EQ(main.cellStyle(9, ZoneColumn::Termination), ZoneCellStyle::MasterFieldDisabled);
  EXPECT_EQ(expansion.cellStyle(9, ZoneColumn::Termination), ZoneCellStyle::Default);
  // On the expansion, row 13 sits under DZONE row 5, row 3 is paired and row 1 is type 7.
  EXPECT_EQ(expansion.cellStyle(13, ZoneColumn::Termination), ZoneCellStyle::MasterFieldDisabled);
  EXPECT_EQ(expansion.cellStyle(3, ZoneColumn::Termination), ZoneCellStyle::MasterFieldDisabled);
  EXPECT_EQ(expansion.cellStyle(1, ZoneColumn::Termination), ZoneCellStyle::MasterFieldDisabled);
}

// --- Copy and paste ---

class ZonePasteTest : public ::testing::Test {
 protected:
  // ZoneClipboard() is shared by every ZonePaste. Each test therefore starts and ends with the
  // start values, so a copy made in one test cannot reach another.
  void SetUp() override { ZoneClipboard() = ZoneClipboardRecord::defaults(); }
  void TearDown() override { ZoneClipboard() = ZoneClipboardRecord::defaults(); }
  // Records the message boxes the paste code shows, with the text and flags of each.
  ScriptedMessages messages;
};

TEST_F(ZonePasteTest, PasteBeforeAnyCopyUsesStartValues) {
  ZoneBoardRows rows = board();
  ZonePaste paste(rows, 0);
  // With only the start values in the clipboard, pasting the delay column sets every row to 10.
  ASSERT_TRUE(paste.pasteColumn(ZoneColumn::Delay));
  for (const auto& z : rows) EXPECT_EQ(z.delay, 10);
}

TEST_F(ZonePasteTest, FireTypeRefusals) {
  ZoneBoardRows rows = board();
  rows[0].type = T(7);
  const ZoneBoardRows before = rows;
  ZonePaste paste(rows, 1);
  paste.copyColumn(0, ZoneColumn::Type);
  // On expansion board 1 with a type-7 row copied, the column paste, the zone-8 paste and the
  // paste to all rows are each refused with an error box. No row changes, yet pasting onto zone 3
  // alone is accepted.
  EXPECT_FALSE(paste.pasteColumn(ZoneColumn::Type));
  EXPECT_FALSE(paste.pasteZone(8));
  EXPECT_FALSE(paste.pasteAll());
  EXPECT_EQ(rows, before);
  ASSERT_EQ(messages.count(), 3);
  EXPECT_EQ(messages.shown()[0].text, str::ZonesPasteFireColumn);
  EXPECT_EQ(messages.shown()[1].text, str::ZonesPasteFireZone);
  EXPECT_EQ(messages.shown()[0].flags, unsigned(mb::Error));
  EXPECT_TRUE(paste.pasteZone(3));
  EXPECT_EQ(rows[3].type, T(7));
}

TEST_F(ZonePasteTest, TerminationReachesFirstZonesOnly) {
  ZoneBoardRows rows = board();
  rows[0].termination = DZONE;
  ZonePaste paste(rows, 1);
  paste.copyColumn(0, ZoneColumn::Termination);
  ASSERT_TRUE(paste.pasteColumn(ZoneColumn::Termination));
  // Only rows 0-7 take DZONE; rows 8-15, the second zones, stay EOL.
  for (int r = 0; r < 16; ++r) EXPECT_EQ(rows[r].termination, r < 8 ? DZONE : EOL) << r;
  ZoneBoardRows rows2 = board();
  ZonePaste paste2(rows2, 1);
  // A zone paste gives row 7 DZONE, while row 8, a second zone, keeps EOL.
  ASSERT_TRUE(paste2.pasteZone(7));
  ASSERT_TRUE(paste2.pasteZone(8));
  EXPECT_EQ(rows2[7].termination, DZONE);
  EXPECT_EQ(rows2[8].termination, EOL);
}

TEST_F(ZonePasteTest, PairColumnRunsTheRules) {
  ZoneBoardRows rows = board();
  // Row 1 is type 1 and row 9 is crossed so the paste can show the pairing rules acting on them.
  rows[1].type = T(1);
  rows[9].cross = true;
  rows[0].pair = true;
  ZonePaste paste(rows, 0);
  paste.copyColumn(0, ZoneColumn::Pair);
  ASSERT_TRUE(paste.pasteColumn(ZoneColumn::Pair));
  // Pasting the pair column runs the same steps as editing one pair. Each first zone becomes
  // DZONE, and its second zone gets delay 10 and still has no pair value.
  for (int r = 0; r < 8; ++r) {
    EXPECT_TRUE(rows[r].paired()) << r;
    EXPECT_EQ(rows[r].termination, DZONE);
    EXPECT_EQ(rows[r + 8].delay, 10);
    EXPECT_FALSE(rows[r + 8].pair.has_value());
  }
  // Row 1's type 1 becomes 2 and row 9's cross is cleared, the same as in the single-row pair
  // edit.
  EXPECT_EQ(rows[1].type, T(2));
  EXPECT_FALSE(rows[9].cross);
  // The column paste leaves the same focus request for row 0 that pairing one row does.
  EXPECT_EQ(paste.takeFocusRequest(), 0);
}

TEST_F(ZonePasteTest, TypeColumnClearsPairs) {
  ZoneBoardRows rows = board();
  rows[2].pair = true;
  rows[5].type = T(5);
  ZonePaste paste(rows, 0);
  paste.copyColumn(5, ZoneColumn::Type);
  ASSERT_TRUE(paste.pasteColumn(ZoneColumn::Type));
  // Type 5 lands on every row, and no row stays paired, including row 2.
  for (const auto& z : rows) {
    EXPECT_EQ(z.type, T(5));
    EXPECT_FALSE(z.paired());
  }
}

TEST_F(ZonePasteTest, ZonePasteKeepsPairAndCross) {
  ZoneBoardRows rows = board();
  rows[0].type = T(3);
  rows[0].delay = 33;
  rows[0].code = "07";
  rows[0].cross = true;
  ZonePaste paste(rows, 0);
  // copyZone takes the whole of row 0: type 3, delay 33, code 07 and cross.
  paste.copyZone(0);
  rows[4].pair = true;
  // Row 4 is paired before the paste. It keeps the pair and does not take row 0's cross.
  ASSERT_TRUE(paste.pasteZone(4));
  EXPECT_EQ(rows[4].type, T(3));
  EXPECT_EQ(rows[4].delay, 33);
  EXPECT_EQ(rows[4].code, "07");
  EXPECT_TRUE(rows[4].paired());
  EXPECT_FALSE(rows[4].cross);
}

TEST_F(ZonePasteTest, PasteAllSetsSecondZonesToEol) {
  ZoneBoardRows rows = board();
  rows[0].termination = "DEOL";
  rows[0].description = "O'BRIEN";  // a quote is just a character
  rows[3].pair = true;
  rows[3].following = true;
  ZonePaste paste(rows, 2);
  paste.copyZone(0);
  ASSERT_TRUE(paste.pasteAll());
  // On expansion board 2, every row takes the description, but the DEOL termination reaches only
  // first zones; second zones are set to EOL.
  for (int r = 0; r < 16; ++r) {
    EXPECT_EQ(rows[r].termination, r < 8 ? "DEOL" : EOL);
    EXPECT_EQ(rows[r].description, "O'BRIEN");
  }
  // Row 3's pair and following flags are kept through pasteAll.
  EXPECT_TRUE(rows[3].paired());
  EXPECT_TRUE(rows[3].following);
}
