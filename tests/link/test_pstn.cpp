// The PSTN modem dialogue against the modem peer, whose dial reaches a
// simulated panel.
#include <gtest/gtest.h>

#include <QTimer>

#include "MediaFixture.h"
#include "PanelSimulator.h"
#include "PstnModemSim.h"
#include "link/SerialMedia.h"
#include "link/SerialTransport.h"
#include "link/TransferRunner.h"
#include "platform/Messages.h"
#include "platform/strings/StringsLink.h"
#include "platform/strings/StringsMedia.h"
#include "support/TestSupport.h"
#include "support/TestMedia.h"

using namespace orvane;
using namespace orvane::sim;
using namespace orvane::test;

namespace {

class PstnTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    QString error;
    ASSERT_TRUE(modem.start(&error)) << error.toStdString();
    serial.setPortName(modem.devicePath());
    serial.setHardwareFlowControl(true);
    link.setTransport(&serial);
    link.setMedium(&modemMedium);
    link.setRingsToAnswer(3);
    modemMedium.setSetup([this] { return setup; });
  }

  ModemMedium modemMedium;
  PstnModemSim modem{sim};
  SerialTransport serial;
  ModemSetup setup = [] {
    ModemSetup s;
    s.phone = QStringLiteral("2101234567,,9");
    return s;
  }();
};

}  // namespace

TEST_F(PstnTest, DialsLogsInTransfersAndHangsUp) {
  link.Connect();
  ASSERT_TRUE(link.connected()) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  EXPECT_EQ(modem.dialled(), "2101234567,,9");
  const QList<QByteArray> init = modem.commands().mid(0, 7);
  EXPECT_EQ(init, (QList<QByteArray>{"ATE0", "AT", "ATE0V1X0&K3", "ATL2", "ATM1", "ATS7=250S10=255",
                                     "ATDT2101234567,,9"}));
  QByteArray got;
  TransferRunner run(link, nullptr);
  run.setFinalDelay(0);
  run.add(TransferStep::writeMemory(0x2000, QByteArray::fromHex("A1A2A3"), 10, QStringLiteral("w")));
  run.add(TransferStep::readMemory(0x1500, 70, 20, QStringLiteral("r"), [&got](const QByteArray& b) {
    got = b;
    return true;
  }));
  EXPECT_EQ(run.run(), TransferResult::Completed);
  EXPECT_EQ(got.size(), 70);
  EXPECT_EQ(sim.memory(0x2000, 3), QByteArray::fromHex("A1A2A3"));
  link.DisconnectClick();
  EXPECT_FALSE(link.connected());
  EXPECT_FALSE(serial.isOpen());
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PstnTest, CustomTemplateAndOptionsShapeTheInitialisation) {
  setup.defaultInitialization = false;
  setup.customInit = " E0K1M1 ";
  setup.customRegisters = "";
  setup.vNode = true;
  setup.speakerVolume = -1;
  setup.speaker = ModemSetup::Speaker::Muted;
  link.Connect();
  EXPECT_TRUE(link.connected());
  EXPECT_EQ(modem.commands().mid(0, 7),
            (QList<QByteArray>{"ATE0", "AT", "ATE0K1M1", "AT+MS=V21", "AT", "ATM0", "AT"}));
}

TEST_F(PstnTest, FailedDialsEndAtOnceWithTheirBox) {
  const struct {
    PstnModemSim::Dial dial;
    const char* name;
  } cases[] = {{PstnModemSim::Dial::Busy, "BUSY"},
               {PstnModemSim::Dial::NoCarrier, "NO CARRIER"},
               {PstnModemSim::Dial::NoDialtone, "NO DIALTONE"}};
  for (const auto& c : cases) {
    PstnModemSim::Script s;
    s.dial = c.dial;
    modem.setScript(s);
    boxes.clear();
    QElapsedTimer t;
    t.start();
    link.Connect();
    EXPECT_FALSE(link.connected()) << c.name;
    EXPECT_LT(t.elapsed(), 10000) << c.name;  // not the 180 s dial wait (18 s here)
    ASSERT_EQ(boxes.count(), 1) << c.name;
    EXPECT_EQ(boxes.shown()[0].text, str::ModemConnectFailed) << c.name;
  }
}

TEST_F(PstnTest, SilentModemAndMissingOrUnsafeNumbers) {
  const struct {
    const char* name;
    bool silent;
    QString phone;
    QString box;
  } cases[] = {
      {"silent modem", true, QStringLiteral("2101234567"), str::ModemInitErrorBox},
      {"no number", false, QStringLiteral("   "), str::NoPhoneToCall},
      {"command in the number", false, QStringLiteral("210;ATH"), str::NoPhoneToCall},
      {"command after a written-out number", false, QStringLiteral("(210) 123-4567\rATH"), str::NoPhoneToCall},
  };
  for (const auto& c : cases) {
    PstnModemSim::Script s;
    s.silent = c.silent;
    modem.setScript(s);
    setup.phone = c.phone;
    boxes.clear();
    const int before = int(modem.commands().size());
    link.Connect();
    EXPECT_FALSE(link.connected()) << c.name;
    ASSERT_EQ(boxes.count(), 1) << c.name;
    EXPECT_EQ(boxes.shown()[0].text, c.box) << c.name;
    for (const QByteArray& cmd : modem.commands().mid(before)) EXPECT_FALSE(cmd.startsWith("ATD")) << c.name;
  }
}

TEST_F(PstnTest, APhoneWrittenWithSeparatorsIsDialledAsItsDigits) {
  setup.phone = QStringLiteral(" (210) 123-4567 ");
  link.Connect();
  ASSERT_TRUE(link.connected()) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  EXPECT_EQ(modem.dialled(), "2101234567");
  EXPECT_TRUE(modem.commands().contains("ATDT2101234567"));
  link.DisconnectClick();
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PstnTest, PanelCallsBackAndTheModemAnswersOnTheThirdRing) {
  Identity id = sim.identity();
  id.callbackEnabled = true;
  sim.setIdentity(id);
  PstnModemSim::Script s;
  s.ringIntervalMs = 150;
  s.callBackDelayMs = 300;
  modem.setScript(s);
  link.Connect();
  ASSERT_TRUE(link.connected()) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  EXPECT_TRUE(modem.commands().contains("ATA"));
  EXPECT_GE(modem.ringsSent(), 1);
  EXPECT_EQ(link.replyMode(), rmFrame);
  QByteArray got;
  TransferRunner run(link, nullptr);
  run.setFinalDelay(0);
  run.add(TransferStep::readMemory(0x1500, 16, 20, QStringLiteral("r"), [&got](const QByteArray& b) {
    got = b;
    return true;
  }));
  EXPECT_EQ(run.run(), TransferResult::Completed);
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PstnTest, DisconnectDuringTheCallBackWaitArmsTheModemAgainAndKeepsWaiting) {
  Identity id = sim.identity();
  id.callbackEnabled = true;
  sim.setIdentity(id);
  PstnModemSim::Script s;
  s.callBackDelayMs = 600000;  // no call until the modem is armed again
  s.ringIntervalMs = 150;
  modem.setScript(s);
  // The disconnect button, once the call-back is awaited.
  qsizetype commandsBefore = -1;
  qsizetype textsBefore = -1;
  QTimer press;
  press.setInterval(10);
  QObject::connect(&press, &QTimer::timeout, [&] {
    if (!link.waiting() || link.replyMode() != rmRing || !shellRec.statusTexts.contains(str::AwaitingCallback))
      return;
    press.stop();
    s.callBackDelayMs = 300;  // from the modem's next command on
    modem.setScript(s);
    commandsBefore = modem.commands().size();
    textsBefore = shellRec.statusTexts.size();
    link.DisconnectClick();
  });
  press.start();
  link.Connect();
  ASSERT_GE(commandsBefore, 0) << "the call-back was never awaited";
  // The port opened again and the initialisation went out again; the
  // panel's call was then answered and the login made on it.
  const QList<QByteArray> after = modem.commands().mid(commandsBefore);
  EXPECT_EQ(after, (QList<QByteArray>{"ATE0", "AT", "ATE0V1X0&K3", "ATL2", "ATM1", "ATS7=250S10=255", "ATA"}));
  EXPECT_TRUE(link.connected()) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  EXPECT_EQ(link.replyMode(), rmFrame);
  EXPECT_EQ(boxes.count(), 0);
  // The disconnect said so once the modem was armed again.
  const QStringList texts = shellRec.statusTexts.mid(textsBefore);
  const qsizetype said = texts.indexOf(str::PanelDisconnected);
  ASSERT_GE(said, 0);
  EXPECT_GT(texts.indexOf(str::IncomingCall, said), said);
}

TEST_F(PstnTest, AbortDuringTheCallBackWaitSaysSo) {
  Identity id = sim.identity();
  id.callbackEnabled = true;
  sim.setIdentity(id);
  PstnModemSim::Script s;
  s.callBackDelayMs = 60000;  // the panel takes its time
  modem.setScript(s);
  QTimer::singleShot(4000, [this] { link.Abort(); });
  link.Connect();
  EXPECT_FALSE(link.connected());
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::UserAbortBox);
}
