// The bus power supplies and card readers blocks, and their transfers.
#include "support/PageFixture.h"

#include "link/FrameCodec.h"
#include "link/TransferRunner.h"
#include "peripherals/CardReaders.h"
#include "peripherals/PowerSupplies.h"
#include "peripherals/WirelessCodec.h"
#include "platform/strings/StringsPeripherals.h"
#include "platform/strings/StringsZones.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// The base row for these tests has every output on at 1100 mA, the power-loss check on with 30,
// tamper on and the 400 mA charge text. Each test changes only the fields it checks.
power::PowerSupplyRow newPowerRow() {
  power::PowerSupplyRow row;
  for (int p = 0; p < power::kSupplies; ++p) {
    for (int o = 0; o < power::kOutputs; ++o) {
      row.output[p][o] = true;
      row.maxCurrent[p][o] = 1100;
    }
    row.powerLoss[p] = true;
    row.lossInterval[p] = 30;
    row.tamper[p] = true;
    row.chargeCurrent[p] = str::PowerCharge400;
  }
  return row;
}

// Each reader starts on partition 1 with the first buzzer and LED names.
cards::CardReaderRow newCardRow() {
  cards::CardReaderRow row;
  for (int n = 0; n < cards::kReaders; ++n) {
    row.part[n] = 1;
    row.buzzer[n] = cards::BuzzerModeNames().at(0);
    row.led[n] = cards::LedModeNames().at(0);
  }
  return row;
}

}  // namespace

// Bytes 0 to 3 hold one loss delay per supply, written as 0 when the check is off: 30, 0, 99, 30
// gives 1e00631e. From byte 4, each supply has five two-byte currents, high byte first. Supply 0
// gives 1100 four times then 700, so 044c×4 and 02bc. Supply 1 output 0 is 1500, which is 05dc at
// byte 14.
TEST(PowerSupplyBlock, EncodesTheRow) {
  power::PowerSupplyRow row = newPowerRow();
  row.powerLoss[1] = false;
  row.lossInterval[2] = 99;
  row.output[3] = {true, false, true, false, true};
  row.maxCurrent[0][4] = 700;
  row.maxCurrent[1][0] = 1500;
  row.chargeCurrent[1] = str::PowerCharge800;
  row.chargeCurrent[2] = QStringLiteral("400mA");  // not the list text: 800 mA
  row.tamper = {true, false, true, false};
  const QByteArray b = power::EncodePowerSupplyBlock(row);
  ASSERT_EQ(b.size(), power::BlockSize);
  EXPECT_EQ(b.left(4).toHex(), QByteArray("1e00631e"));
  EXPECT_EQ(b.mid(4, 10).toHex(), QByteArray("044c044c044c044c02bc"));
  EXPECT_EQ(b.mid(14, 2).toHex(), QByteArray("05dc"));
  // Bytes 44 to 47 hold one byte per supply. The low five bits are the outputs, and bit 7 is set
  // for 400 mA. Supplies 1 and 2 are 800 mA (the unlisted text counts as 800), giving 1f. Supply
  // 3's outputs 1,0,1,0,1 give 95. Byte 48 holds tamper bits 0 to 3: 1,0,1,0 gives 05.
  EXPECT_EQ(b.mid(44, 4).toHex(), QByteArray("9f1f1f95"));
  EXPECT_EQ(quint8(b[48]), 0x05);

  // Values written outside the page go out as its controls show them.
  row.lossInterval[0] = 0;
  // Out-of-range values go out as the page would show them: interval 0 goes as 1, and 3000 mA goes
  // as 1500. The 3000 sits at 4 + 3·10 + 1·2, the offset of supply 3 output 1.
  row.maxCurrent[3][1] = 3000;
  const QByteArray shown = power::EncodePowerSupplyBlock(row);
  EXPECT_EQ(quint8(shown[0]), 1);
  EXPECT_EQ(shown.mid(4 + 30 + 2, 2).toHex(), QByteArray("05dc"));
  EXPECT_EQ(power::shownRow(row).maxCurrent[3][1], 1500);
}

// The cases set supply 2's delay byte. 0 switches the check off but keeps the row's interval of
// 17, 150 gives 30, and 1 and 99 stay.
TEST(PowerSupplyBlock, DecodesWithThePanelsLimits) {
  struct Case {
    const char* name;
    quint8 delay;
    bool check;
    int interval;
  };
  const QList<Case> cases{{"0 switches the check off, keeps the delay", 0, false, 17},
                          {"150 gives 30 with the check on", 150, true, 30},
                          {"99 stays", 99, true, 99},
                          {"1 stays", 1, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    power::PowerSupplyRow row = newPowerRow();
    row.lossInterval[2] = 17;
    QByteArray b = power::EncodePowerSupplyBlock(newPowerRow());
    b[2] = char(c.delay);
    ASSERT_TRUE(power::DecodePowerSupplyBlock(b, row));
    EXPECT_EQ(row.powerLoss[2], c.check);
    EXPECT_EQ(row.lossInterval[2], c.interval);
  }
  power::PowerSupplyRow row = newPowerRow();
  QByteArray b = power::EncodePowerSupplyBlock(row);
  // Currents above the limit, 2000 and 0xffff, decode as 1500. Byte 45 = 0x0A sets outputs 2 and 4
  // and, with bit 7 clear, 800 mA.
  b.replace(4, 4, QByteArray::fromHex("07d005dc"));  // 2000 and 1500 mA
  b.replace(4 + 8, 2, QByteArray::fromHex("ffff"));  // a fifth output, its edit allows 1100
  b[45] = char(0x0A);                                 // outputs 2 and 4, 800 mA
  b[48] = char(0xF2);                                 // tamper of supply 2 only; bits 4-7 ignored
  ASSERT_TRUE(power::DecodePowerSupplyBlock(b, row));
  EXPECT_EQ(row.maxCurrent[0][0], 1500);
  EXPECT_EQ(row.maxCurrent[0][1], 1500);
  EXPECT_EQ(row.maxCurrent[0][4], 1500);
  EXPECT_EQ(row.output[1], (std::array<bool, 5>{false, true, false, true, false}));
  EXPECT_EQ(row.chargeCurrent[1], str::PowerCharge800);
  EXPECT_EQ(row.chargeCurrent[0], str::PowerCharge400);
  EXPECT_EQ(row.tamper, (std::array<bool, 4>{false, true, false, false}));
  const power::PowerSupplyRow kept = row;
  // A 48-byte block is one byte short, so it is refused and leaves the row exactly as it was.
  EXPECT_FALSE(power::DecodePowerSupplyBlock(b.left(48), row));
  EXPECT_EQ(row, kept);
}

// The 20 bytes hold three bytes per reader (PGM, zone, partition), then a buzzer and LED byte per
// reader. Reader 1 gives 05 0c 03 and reader 3 gives zone 70 as 46. The cleared buzzer gives ff,
// and the lowercased LED name still matches index 1.
TEST(CardReaderBlock, EncodesTheRowAndDecodesWithDefaults) {
  cards::CardReaderRow row = newCardRow();
  row.part[1] = 3;
  row.zone[1] = 12;
  row.pgm[1] = 5;
  row.buzzer[1] = cards::BuzzerModeNames().at(3);
  row.buzzer[2].clear();                                 // no option: 0xFF
  row.led[3] = cards::LedModeNames().at(1).toLower();    // letter case ignored
  row.zone[3] = 70;                                      // above a 32-zone panel's count
  const QByteArray b = cards::EncodeCardReaderBlock(row);
  EXPECT_EQ(b.toHex(), QByteArray("000001050c03000001004601" "0000" "0300" "ff00" "0001"));
  // On a 32-zone panel zone 70 is none: on the page, in the row and on the wire.
  EXPECT_EQ(quint8(cards::EncodeCardReaderBlock(row, 32)[10]), 0);
  cards::CardReaderRow small = newCardRow();
  ASSERT_TRUE(cards::DecodeCardReaderBlock(b, small, 32));
  EXPECT_EQ(small.zone[3], 0);
  EXPECT_EQ(small.zone[1], 12);

  struct Case {
    const char* name;
    QByteArray reader1;  // PGM, zone, partition
    quint8 buzzer, led;
    int pgm, zone, part;
    QString buzzerText, ledText;
  };
  // The limits are PGM 18, zone 80, partition 4, buzzer 3 and LED 1. Above them, PGM 19 and zone
  // 81 decode as 0 and partition 5 as 1, while buzzer 4 and LED 2 fall back to the first names. A
  // partition of 0 is kept.
  const QList<Case> cases{
      {"out of range", QByteArray::fromHex("135105"), 4, 2, 0, 0, 1, cards::BuzzerModeNames().at(0),
       cards::LedModeNames().at(0)},
      {"limits", QByteArray::fromHex("125004"), 3, 1, 18, 80, 4, cards::BuzzerModeNames().at(3),
       cards::LedModeNames().at(1)},
      {"zeros", QByteArray::fromHex("000000"), 0, 0, 0, 0, 0, cards::BuzzerModeNames().at(0),
       cards::LedModeNames().at(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cards::CardReaderRow back = newCardRow();
    QByteArray block = b;
    block.replace(0, 3, c.reader1);
    block[12] = char(c.buzzer);
    block[13] = char(c.led);
    ASSERT_TRUE(cards::DecodeCardReaderBlock(block, back));
    EXPECT_EQ(back.pgm[0], c.pgm);
    EXPECT_EQ(back.zone[0], c.zone);
    EXPECT_EQ(back.part[0], c.part);
    EXPECT_EQ(back.buzzer[0], c.buzzerText);
    EXPECT_EQ(back.led[0], c.ledText);
    // Without a zone count, zone 70 is kept, since it stays under the limit of 80.
    EXPECT_EQ(back.zone[3], 70);
    EXPECT_EQ(back.buzzer[2], cards::BuzzerModeNames().at(0));  // 0xFF is beyond the table
  }
  cards::CardReaderRow same = newCardRow();
  // Nineteen bytes are refused, and the row equals the untouched default.
  EXPECT_FALSE(cards::DecodeCardReaderBlock(b.left(19), same));
  EXPECT_EQ(same, newCardRow());
}

class PowerCardTransferTest : public PageTest {};

// Demo memory at 0x0D70 holds 49 bytes. After the Get, memory is zeroed and the Send must restore
// the image, except byte 1: that supply's check is off, so it goes out as 0. The read request
// carries address 0d70 and length 0x31, which is 49; the write begins the same way.
TEST_F(PowerCardTransferTest, PowerSuppliesGetAndSend) {
  sim::loadPeripheralDemo(sim);
  const QByteArray image = sim.memory(0x0D70, 49);
  ASSERT_EQ(power::getFromPanel(link, nullptr), TransferResult::Completed);
  const auto row = power::loadCurrent();
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->lossInterval[0], 30);
  EXPECT_FALSE(row->powerLoss[1]);
  EXPECT_EQ(row->lossInterval[3], 99);
  EXPECT_EQ(row->maxCurrent[2][0], 1500);
  EXPECT_EQ(row->chargeCurrent[1], str::PowerCharge800);
  EXPECT_EQ(row->tamper, (std::array<bool, 4>{true, true, false, true}));
  EXPECT_EQ(shellRec.progress, (QList<int>{90, 100, 0}));
  EXPECT_TRUE(shellRec.statusTexts.contains(str::PowerGetting));

  sim.setMemory(0x0D70, QByteArray(49, '\0'));
  ASSERT_EQ(power::sendToPanel(link, nullptr), TransferResult::Completed);
  QByteArray expected = image;
  expected[1] = 0;  // a check switched off goes as 0; its stored delay stays 30
  EXPECT_EQ(sim.memory(0x0D70, 49).toHex(), expected.toHex());
  const QList<Request> reqs = requests();
  ASSERT_EQ(reqs.size(), 2);
  EXPECT_EQ(reqs[0].body.toHex(), QByteArray("660d7031"));
  EXPECT_EQ(reqs[1].body.left(4).toHex(), QByteArray("670d7031"));
}

// failAfter(0) makes the first Get fail, and the stored row must equal the one before. Clearing
// the faults lets the next Get succeed. Overwriting memory with 0x07 then checks that the Send
// restores the full 20-byte image.
TEST_F(PowerCardTransferTest, CardReadersGetAndSendAndAFailedReadChangesNothing) {
  sim::loadPeripheralDemo(sim);
  const auto before = cards::loadCurrent();
  failAfter(0);
  EXPECT_EQ(cards::getFromPanel(link, nullptr), TransferResult::Failed);
  EXPECT_EQ(cards::loadCurrent(), before);

  sim.setFaults({});
  const QByteArray image = sim.memory(0x0090, 20);
  ASSERT_EQ(cards::getFromPanel(link, nullptr), TransferResult::Completed);
  const auto row = cards::loadCurrent();
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->pgm[0], 5);
  EXPECT_EQ(row->zone[0], 12);
  EXPECT_EQ(row->part[0], 3);
  EXPECT_EQ(row->pgm[2], 18);
  EXPECT_EQ(row->buzzer[1], cards::BuzzerModeNames().at(3));
  EXPECT_EQ(row->led[1], cards::LedModeNames().at(1));
  sim.setMemory(0x0090, QByteArray(20, '\x07'));
  ASSERT_EQ(cards::sendToPanel(link, nullptr), TransferResult::Completed);
  EXPECT_EQ(sim.memory(0x0090, 20).toHex(), image.toHex());
}

// Rows stored with out-of-range values go out as shown and are stored that way. With 32 zones,
// zone 70 becomes 0 and PGM 40 becomes 0. An interval of 150 is sent and stored as 99, and 2000 mA
// as 1500. The commit callback runs once.
TEST_F(PowerCardTransferTest, SendStoresAndSendsWhatThePageShows) {
  cards::CardReaderRow cardsBefore = *cards::loadCurrent();
  cards::CardReaderRow cardsRow = cardsBefore;
  cardsRow.zone[0] = 70;
  cardsRow.pgm[1] = 40;
  ASSERT_TRUE(cards::store(cardsBefore, cardsRow));
  ASSERT_EQ(cards::sendToPanel(link, nullptr, 32), TransferResult::Completed);
  EXPECT_EQ(sim.memory(0x0090, 4).toHex(), QByteArray("00000100"));
  EXPECT_EQ(cards::loadCurrent()->zone[0], 0);
  EXPECT_EQ(cards::loadCurrent()->pgm[1], 0);

  power::PowerSupplyRow powerBefore = *power::loadCurrent();
  power::PowerSupplyRow powerRow = powerBefore;
  powerRow.lossInterval[0] = 150;
  powerRow.maxCurrent[0][0] = 2000;
  ASSERT_TRUE(power::store(powerBefore, powerRow));
  int committed = 0;
  ASSERT_EQ(power::sendToPanel(link, nullptr, [&] { ++committed; }), TransferResult::Completed);
  EXPECT_EQ(committed, 1);
  EXPECT_EQ(sim.memory(0x0D70, 6).toHex(), QByteArray("631e1e1e05dc"));
  EXPECT_EQ(power::loadCurrent()->lossInterval[0], 99);
  EXPECT_EQ(power::loadCurrent()->maxCurrent[0][0], 1500);
}

// A trigger that aborts every update makes storing the shown row fail. The Send must then fail
// with no frames and one message starting with the store-failed text, and the earlier out-of-range
// row must stay. The trigger is dropped after each case so the next table starts clean.
TEST_F(PowerCardTransferTest, SendStopsWhenTheShownRowCannotBeStored) {
  struct Case {
    const char* table;
    std::function<bool()> storeOutOfRange;  // a row the page shows otherwise
    std::function<TransferResult()> send;
    std::function<bool()> rowKept;
  };
  const auto cardsBefore = cards::loadCurrent();
  const auto powerBefore = power::loadCurrent();
  ASSERT_TRUE(cardsBefore && powerBefore);
  cards::CardReaderRow cardsRow = *cardsBefore;
  cardsRow.zone[0] = 70;
  power::PowerSupplyRow powerRow = *powerBefore;
  powerRow.maxCurrent[0][0] = 2000;
  const QList<Case> cases{
      {"CardReaders", [&] { return cards::store(*cardsBefore, cardsRow); },
       [&] { return cards::sendToPanel(link, nullptr, 32); }, [&] { return cards::loadCurrent() == cardsRow; }},
      {"PowerSupplies", [&] { return power::store(*powerBefore, powerRow); },
       [&] { return power::sendToPanel(link, nullptr); }, [&] { return power::loadCurrent() == powerRow; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    ASSERT_TRUE(c.storeOutOfRange());
    ASSERT_TRUE(dm.ostrale().exec(QStringLiteral("CREATE TRIGGER \"refuse\" BEFORE UPDATE ON \"%1\" "
                                                 "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                                      .arg(QLatin1String(c.table))));
    boxes.clear();
    const int framesBefore = medium.frames().size();
    EXPECT_EQ(c.send(), TransferResult::Failed);
    EXPECT_EQ(medium.frames().size(), framesBefore) << "nothing goes to the panel";
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.shown().first().text.startsWith(str::PageStoreFailed));
    EXPECT_TRUE(c.rowKept());
    ASSERT_TRUE(dm.ostrale().exec(QStringLiteral("DROP TRIGGER \"refuse\"")));
  }
}

// For each table, the bound columns must equal the table's columns minus the auto-increment key,
// CUSTOMER_ID and the listed unbound columns. Both lists are sorted so order does not matter, and
// no binding may report a type mismatch.
TEST(PeripheralRows, EachRowBindsTheColumnsOfItsTableWithATypeThatHoldsThem) {
  struct Case {
    QString table;
    QStringList bound;
    QStringList mismatches;
    QStringList unbound;  // columns no page uses
  } cases[] = {
      {QStringLiteral("PowerSupplies"), power::rowColumns().columnNames(), power::rowColumns().mismatches(), {}},
      {QStringLiteral("CardReaders"), cards::rowColumns().columnNames(), cards::rowColumns().mismatches(), {}},
      {QStringLiteral("WirelessPeripherals1"), wireless::slotColumns().columnNames(),
       wireless::slotColumns().mismatches(), {"CORRESPONDENCE", "PGM1", "PGM2"}},
      {QStringLiteral("WirelessReceiver1"), wireless::receiverColumns().columnNames(),
       wireless::receiverColumns().mismatches(), {"DATA_TRANSFER"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.table.toStdString());
    QStringList columns;
    for (const ColumnDef& d : findTable(c.table)->columns)
      if (d.type != ColType::AutoInc && d.name != QLatin1String("CUSTOMER_ID") && !c.unbound.contains(d.name))
        columns << d.name;
    c.bound.sort();
    columns.sort();
    EXPECT_EQ(c.bound, columns);
    EXPECT_EQ(c.mismatches, QStringList());
  }
}
