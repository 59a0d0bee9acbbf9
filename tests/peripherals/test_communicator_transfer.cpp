// Get and Send of the communicator's three blocks against the simulated panel.
#include <gtest/gtest.h>

#include <QFile>

#include "support/PageFixture.h"
#include "peripherals/CommunicatorBlocks.h"
#include "peripherals/CommunicatorSettings.h"
#include "peripherals/CommunicatorTransfer.h"
#include "domain/PeripheralNames.h"
#include "peripherals/TextCipher.h"
#include "platform/strings/StringsCommunicator.h"

using namespace orvane;
using namespace orvane::gprs;

namespace {

// The helpers read the current customer's row of a block's table and update that row by its key.
// They also filter the simulator log by command prefix and write the program key into the settings
// file that the transfers read.
class CommunicatorTransferTest : public test::PageTest {
 protected:
  PagePin pin() const { return PagePin::current(); }
  // Takes the first of the customer's rows, so the fixture must already hold a row for each block
  // table.
  QSqlRecord row(gprs::Block block) { return readCustomerRows(blockTable(block), pin().customerId)->first(); }
  void store(gprs::Block block, const QVariantMap& values) {
    // The key value comes from the existing row. A failed write ends only this helper, as gtest's
    // fatal assertions do in a void function, and the calling test then goes on.
    ASSERT_TRUE(writeTableRow(blockTable(block), row(block).value(tableKey(blockTable(block))), values));
  }
  // "ReadMemory 1580 70"-style lines of the simulator's log, by command.
  QStringList logOf(const char* command) const {
    QStringList out;
    for (const auto& e : sim.log())
      if (e.text.startsWith(QLatin1String(command))) out << e.text;
    return out;
  }
  void writeProgramKey(const QString& key) {
    QFile f(paths::iniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Replaces the whole settings file with just this section and key.
    f.write("[Communicator Settings]\nProgramKey=" + key.toLatin1() + "\n");
  }
};

// Spaces are removed before decoding, so byte groups can be written apart for reading.
QByteArray hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

}  // namespace

TEST_F(CommunicatorTransferTest, GetParametersStoresThePanelsBlock) {
  QByteArray block(ParamsBytes, '\0');
  block.replace(0, 19, hex("0a000005 000000000000000000000000 2328 07"));
  block.replace(0x4C, 8, "internet");
  block.replace(0x92, 4, hex("0300 000a"));
  const QString stationKey = QStringLiteral("00112233445566778899AABBCCDDEEFF");
  block.replace(0x96, 16, cipher::EnCrypt(QByteArray::fromHex(stationKey.toLatin1()), DefaultProgramKey).bytes);
  sim.setMemory(ParamsAddress, block);

  EXPECT_EQ(getBlock(link, nullptr, gprs::Block::Parameters, pin()), TransferResult::Completed);
  const CommunicatorParams p = paramsFromRecord(row(gprs::Block::Parameters));
  EXPECT_EQ(p.addresses[0].at.octets[0], QStringLiteral("10"));
  EXPECT_EQ(p.addresses[0].at.port, QStringLiteral("9000"));
  EXPECT_EQ(p.addresses[0].protocol, ProtocolTcp);
  EXPECT_TRUE(p.addresses[0].encryption && p.addresses[0].channelGprs && !p.addresses[0].channelTcpip);
  EXPECT_EQ(p.addresses[1].protocol, ProtocolUdp);
  EXPECT_TRUE(p.addresses[1].at.octets[0].isEmpty());
  EXPECT_EQ(p.apn, QStringLiteral("internet"));
  EXPECT_EQ(p.testHours[0], 3);
  EXPECT_EQ(p.testMinutes[1], 10);
  EXPECT_EQ(p.keys[0], stationKey);
  // The block is read in three frames of 70, 70 and 42 bytes. 0x15C6 is 0x1580 + 70 and 0x160C is
  // 0x15C6 + 70, so 182 bytes are read in all.
  EXPECT_EQ(logOf("ReadMemory"), (QStringList{QStringLiteral("ReadMemory 0x1580, 70 bytes"), QStringLiteral("ReadMemory 0x15C6, 70 bytes"),
                                               QStringLiteral("ReadMemory 0x160C, 42 bytes")}));
  EXPECT_TRUE(shellRec.progress.contains(30) && shellRec.progress.contains(60) && shellRec.progress.contains(90));
  EXPECT_TRUE(shellRec.statusTexts.contains(str::GprsGettingParameters));
  // After a Get, the row is changed but left in an open transaction, not committed.
  EXPECT_TRUE(dm.ostrale().inTransaction()) << "a Get never saves";
  EXPECT_EQ(boxes.count(), 0);
}

// Each case stores values, sends the block, scrambles the same columns and gets the block back.
// The row read back must equal what was sent. writes is the expected count of WriteMemory frames
// per block: 3, 4 and 1.
TEST_F(CommunicatorTransferTest, SendThenGetGivesTheSameRows) {
  struct Case {
    gprs::Block block;
    QVariantMap values;
    int writes;
  } cases[] = {
      {gprs::Block::Parameters,
       {{QStringLiteral("STATION2_IP2_3"), QStringLiteral("192")}, {QStringLiteral("STATION2_IP2_0"), QStringLiteral("7")},
        {QStringLiteral("STATION2_IP2_PORT"), QStringLiteral("65535")}, {QStringLiteral("SIM_PASSWORD"), QStringLiteral("pw")},
        {QStringLiteral("STATION1_ENCRYPTION_KEY"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF")}},
       3},
      {gprs::Block::Callback,
       {{QStringLiteral("IP_B_3"), QStringLiteral("192")}, {QStringLiteral("IP_B_2"), QStringLiteral("168")},
        {QStringLiteral("IP_B_1"), QStringLiteral("1")}, {QStringLiteral("IP_B_0"), QStringLiteral("10")},
        {QStringLiteral("IP_B_PORT"), QStringLiteral("5000")}, {QStringLiteral("IP_B_PHONE_5"), QStringLiteral("2101234567,,9")}},
       4},
      {gprs::Block::PgmPhones,
       {{QStringLiteral("PHONE_PGM_6"), PgmItemNames()[18]}, {QStringLiteral("PHONE_CONFIRM_6"), 1},
        {QStringLiteral("ANY_PHONE"), true}, {QStringLiteral("SMS_LANGUAGE"), SmsLanguageNames()[1]}},
       1},
  };
  for (const Case& c : cases) {
    store(c.block, c.values);
    const QSqlRecord sent = row(c.block);
    sim.clearLog();
    EXPECT_EQ(sendBlock(link, nullptr, c.block, pin()), TransferResult::Completed);
    EXPECT_EQ(logOf("WriteMemory").size(), c.writes);
    // Change the row, then read the panel back over it.
    QVariantMap scrambled;
    for (auto it = c.values.cbegin(); it != c.values.cend(); ++it)
      scrambled.insert(it.key(), it.value().typeId() == QMetaType::QString ? QVariant(QString()) : QVariant(0));
    store(c.block, scrambled);
    EXPECT_EQ(getBlock(link, nullptr, c.block, pin()), TransferResult::Completed);
    const QSqlRecord back = row(c.block);
    for (auto it = c.values.cbegin(); it != c.values.cend(); ++it) {
      // A call-back number goes out with its commas and comes back up to the first.
      const QString expected = it.key() == QLatin1String("IP_B_PHONE_5") ? QStringLiteral("2101234567")
                                                                         : sent.value(it.key()).toString();
      EXPECT_EQ(back.value(it.key()).toString(), expected) << it.key().toStdString();
    }
  }
  EXPECT_EQ(boxes.count(), 0);
  // Exact bytes in the panel for the PGM block and the call-back record B.
  EXPECT_EQ(sim.memory(PgmPhonesAddress, 8).toHex(), QByteArray("0000000000920101"));
  EXPECT_EQ(sim.memory(CallbackAddress + 118, 18).toHex(), QByteArray("c0a8010a0000000000000000000000001388"));
  // The call-back phone lies 80 bytes after that 18-byte record and is stored with its commas and
  // a closing zero byte.
  EXPECT_EQ(sim.memory(CallbackAddress + 118 + 18 + 80, 14), QByteArray("2101234567,,9") + '\0');
}

// Each case stores one value the encoder refuses: a three-digit key, an APN containing '#', or a
// call-back phone "+30210". The second case also sets a full 32-digit key for station 2, because
// stored values persist between cases and the first case's key error would otherwise come first
// again.
TEST_F(CommunicatorTransferTest, RefusedSendLocksAndSendsNothing) {
  struct Case {
    gprs::Block block;
    QVariantMap values;
    QString text;
  } cases[] = {
      {gprs::Block::Parameters, {{QStringLiteral("STATION2_ENCRYPTION_KEY"), QStringLiteral("ABC")}}, str::GprsKeyDigits},
      {gprs::Block::Parameters, {{QStringLiteral("STATION2_ENCRYPTION_KEY"), QStringLiteral("E25C07F4B19D3E86A0C4F71B5D92E3C8")},
                           {QStringLiteral("SIM_APN"), QStringLiteral("net#1")}},
       str::GprsSimTextBad.arg(str::GprsApn).arg(29)},
      {gprs::Block::Callback, {{QStringLiteral("IP_A_PHONE_1"), QStringLiteral("+30210")}},
       str::GprsPhoneBad.arg(QStringLiteral("+30210"), str::GprsCallbackIP1)},
  };
  for (const Case& c : cases) {
    store(c.block, c.values);
    // Messages are cleared per case, so each case counts only its own refusal.
    boxes.clear();
    EXPECT_EQ(sendBlock(link, nullptr, c.block, pin()), TransferResult::Failed);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text, c.text);
  }
  // A refused Send takes no lock, writes no frame and leaves the link free.
  EXPECT_TRUE(sim.log().isEmpty());
  EXPECT_TRUE(shellRec.locks.isEmpty());
  EXPECT_FALSE(link.busy());
}

// A five-digit program key in the settings file makes both the Get and the Send of the Parameters
// block fail before any frame, with one message each.
TEST_F(CommunicatorTransferTest, UnusableProgramKeyRefusesTheParametersBothWays) {
  writeProgramKey(QStringLiteral("12345"));
  EXPECT_EQ(getBlock(link, nullptr, gprs::Block::Parameters, pin()), TransferResult::Failed);
  EXPECT_EQ(sendBlock(link, nullptr, gprs::Block::Parameters, pin()), TransferResult::Failed);
  ASSERT_EQ(boxes.count(), 2);
  EXPECT_EQ(boxes.shown()[0].text, str::GprsProgramKeyBad);
  EXPECT_TRUE(sim.log().isEmpty());
  // The other two blocks do not use it.
  EXPECT_EQ(getBlock(link, nullptr, gprs::Block::PgmPhones, pin()), TransferResult::Completed);
}

// The station key at 0x96 is expected as its single AES block under the program key taken from the
// settings file.
TEST_F(CommunicatorTransferTest, ProgramKeyFromTheSettingsFileIsUsed) {
  const QString programKeyText = QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C");
  writeProgramKey(programKeyText);
  store(gprs::Block::Parameters, {{QStringLiteral("STATION1_ENCRYPTION_KEY"), QStringLiteral("6BC1BEE22E409F96E93D7E117393172A")}});
  EXPECT_EQ(sendBlock(link, nullptr, gprs::Block::Parameters, pin()), TransferResult::Completed);
  // SP 800-38A's first ECB block: one block under a zero IV.
  EXPECT_EQ(sim.memory(ParamsAddress + 0x96, 16).toHex(), QByteArray("3ad77bb40d7a3660a89ecaf32466ef97"));
}

// The call-back memory is filled with '7' bytes, and the fourth of its four read frames is dropped
// with one retry allowed. The Get fails, IP_A_PHONE_1 keeps its earlier value, and the log holds
// four reads, so no partly read data is stored.
TEST_F(CommunicatorTransferTest, FailedGetChangesNoRow) {
  sim.setMemory(CallbackAddress, QByteArray(CallbackBytes, '7'));
  sim::Faults f;
  f.drop = {4};  // the last of the four frames never answers
  f.dropAll = false;
  sim.setFaults(f);
  link.setMaxRetries(1);
  const QSqlRecord before = row(gprs::Block::Callback);
  EXPECT_EQ(getBlock(link, nullptr, gprs::Block::Callback, pin()), TransferResult::Failed);
  EXPECT_EQ(row(gprs::Block::Callback).value(QStringLiteral("IP_A_PHONE_1")), before.value(QStringLiteral("IP_A_PHONE_1")));
  EXPECT_EQ(logOf("ReadMemory").size(), 4);
  EXPECT_FALSE(link.busy());
}

// Key "1" would be refused by the encoder. Because no message appears, a busy link is checked
// before encoding, for all three blocks in both directions.
TEST_F(CommunicatorTransferTest, BusyLinkDoesNothingAtAll) {
  store(gprs::Block::Parameters, {{QStringLiteral("STATION1_ENCRYPTION_KEY"), QStringLiteral("1")}});
  link.holdBusy();
  for (gprs::Block b : {gprs::Block::Parameters, gprs::Block::Callback, gprs::Block::PgmPhones}) {
    EXPECT_EQ(getBlock(link, nullptr, b, pin()), TransferResult::Busy);
    EXPECT_EQ(sendBlock(link, nullptr, b, pin()), TransferResult::Busy);
  }
  EXPECT_EQ(boxes.count(), 0) << "a busy Send does not even run the encoder";
  EXPECT_TRUE(sim.log().isEmpty());
  EXPECT_TRUE(shellRec.locks.isEmpty());
}
