// The PSTN modem dialogue against the modem peer, whose dial reaches a
// simulated panel, and, where the panel's own timing matters, against a
// modem on the timed in-memory line.
#include <gtest/gtest.h>

#include <QTimer>

#include "AtLine.h"
#include "MediaFixture.h"
#include "PanelSimulator.h"
#include "PstnModemSim.h"
#include "link/CallBackLine.h"
#include "link/TimedLineFixture.h"
#include "support/ModemOnLine.h"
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
    modemMedium.setSetup([this] { return setup; });
  }

  ModemMedium modemMedium;
  PstnModemSim modem{sim};
  SerialTransport serial;
  ModemSetup setup = [] {
    ModemSetup s;
    s.phone = QStringLiteral("2101234567,,9");
    s.ringsToAnswer = 3;
    return s;
  }();
};

// A modem connection to the test panel through the modem peer on the
// in-memory line, on the manual clock: a wait that nothing ends runs out
// without waiting for time, and the clock, moved on by a tenth of a second
// at each turn, tells how long the link would have waited.
struct ModemOnMemoryLine {
  ModemOnMemoryLine() {
    useTestPanel(sim);
    useTestCustomer(link);
    auto clock = std::make_unique<ManualClock>();
    clock->setStep(100);
    link.setClock(std::move(clock));
    link.setTransport(&medium);
    link.setMedium(&modemMedium);
    modemMedium.setSetup([] {
      ModemSetup s;
      s.phone = QStringLiteral("2101234567");
      return s;
    });
    QObject::connect(&link, &Link::lineStatusChanged,
                     [this](bool online, const QString& text) { lines << qMakePair(online, text); });
  }
  ~ModemOnMemoryLine() { link.setTransport(nullptr); }
  // Reads of `count` blocks, one request each.
  TransferResult readBlocks(int count) {
    TransferRunner run(link, nullptr);
    run.setFinalDelay(0);
    for (int i = 0; i < count; ++i)
      run.add(TransferStep::readMemory(quint16(0x1500 + 16 * i), 16, 10 * i, QStringLiteral("r"),
                                       [](const QByteArray&) { return true; }));
    return run.run();
  }
  // The line's off-line texts since the call.
  QStringList offLineTexts() const {
    QStringList texts;
    for (const auto& [online, text] : lines)
      if (!online) texts << text;
    return texts;
  }

  RecordingShell shellRec;
  ScriptedMessages boxes;
  PanelSimulator sim;
  MemoryTransport medium;
  ModemOnLine line{medium, sim};
  ModemMedium modemMedium;
  Link link;
  QList<QPair<bool, QString>> lines;
};

}  // namespace

// A dial the modem answers with a failure ends at once with the box, not
// after the dial's 180 s.
TEST(PstnMemoryLineTest, EveryFailedDialEndsAtOnceWithItsBox) {
  const struct {
    PstnModemSim::Dial dial;
    const char* name;
  } cases[] = {{PstnModemSim::Dial::Busy, "BUSY"},
               {PstnModemSim::Dial::NoCarrier, "NO CARRIER"},
               {PstnModemSim::Dial::NoDialtone, "NO DIALTONE"},
               {PstnModemSim::Dial::NoAnswer, "NO ANSWER"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModemOnMemoryLine m;
    PstnModemSim::Script s;
    s.dial = c.dial;
    m.line.setScript(s);
    m.link.Connect();
    EXPECT_FALSE(m.link.connected());
    EXPECT_TRUE(m.line.modem.commands().contains("ATDT2101234567"));
    EXPECT_LT(m.link.clock().nowMs(), 60000);
    ASSERT_EQ(m.boxes.count(), 1);
    EXPECT_EQ(m.boxes.shown()[0].text, str::ModemConnectFailed);
    EXPECT_TRUE(m.offLineTexts().contains(str::ModemConnectionFailed));
  }
}

// The carrier lost in the middle of a call ends the connection at once, as
// a lost line does on the other media: off line with "NO CARRIER", no box,
// nothing more sent, the abort raised for whatever runs in several steps.
TEST(PstnMemoryLineTest, ACarrierLostDuringAReadEndsTheConnection) {
  for (const int answered : {0, 2}) {
    SCOPED_TRACE(answered);
    ModemOnMemoryLine m;
    m.link.Connect();
    ASSERT_TRUE(m.link.connected()) << (m.boxes.count() ? m.boxes.shown()[0].text.toStdString() : "");
    m.lines.clear();
    m.line.dropCarrierAfterNext(answered);
    const qsizetype framesBefore = m.medium.frames().size();
    EXPECT_EQ(m.readBlocks(5), TransferResult::Failed);
    EXPECT_EQ(m.line.modem.carrierDrops(), 1);
    EXPECT_FALSE(m.link.connected());
    EXPECT_TRUE(m.link.aborted());
    EXPECT_FALSE(m.medium.isOpen());
    EXPECT_EQ(m.boxes.count(), 0);
    // The request the carrier was lost at was the last one written.
    EXPECT_EQ(m.medium.frames().size() - framesBefore, answered + 1);
    EXPECT_EQ(m.offLineTexts(), QStringList{str::NoCarrier});
    EXPECT_EQ(m.link.errorTotal(), 0);
  }
}

// Lost before the login is answered: the attempt ends the same way, and
// says why when it closes.
TEST(PstnMemoryLineTest, ACarrierLostDuringTheLoginEndsTheAttempt) {
  ModemOnMemoryLine m;
  PstnModemSim::Script s;
  s.dropCarrierAfter = 0;
  m.line.setScript(s);
  m.link.Connect();
  EXPECT_FALSE(m.link.connected());
  EXPECT_FALSE(m.link.busy());
  EXPECT_FALSE(m.medium.isOpen());
  EXPECT_EQ(m.line.modem.carrierDrops(), 1);
  EXPECT_EQ(m.boxes.count(), 0);
  ASSERT_FALSE(m.offLineTexts().isEmpty());
  EXPECT_EQ(m.offLineTexts().last(), str::NoCarrier);
  EXPECT_EQ(m.shellRec.statusTexts.last(), str::NoCarrier);
}

// Between two requests, or split over two reads, the modem's NO CARRIER
// still ends the connection; the words run into other text do not, and the
// next read goes on as usual.
TEST(PstnMemoryLineTest, TheCarrierIsLostOnlyByTheModemsOwnLine) {
  const struct {
    const char* name;
    QList<QByteArray> arrivals;  // between two reads
    bool lost;
  } cases[] = {
      {"its own line", {"\r\nNO CARRIER\r\n"}, true},
      {"split over two reads", {"\r\nNO CAR", "RIER\r\n"}, true},
      {"after a frame", {"(1234)\r\nNO CARRIER\r\n"}, true},
      {"run into a frame", {"(1234)NO CARRIER\r\n"}, false},
      {"inside other text", {"\r\nSAID NO CARRIER TODAY\r\n"}, false},
      {"its line never ended", {"\r\nNO CARRIER"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModemOnMemoryLine m;
    m.link.Connect();
    ASSERT_TRUE(m.link.connected());
    m.lines.clear();
    for (const QByteArray& bytes : c.arrivals) {
      m.medium.inject(bytes);
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(m.link.connected(), !c.lost);
    EXPECT_EQ(m.offLineTexts(), c.lost ? QStringList{str::NoCarrier} : QStringList{});
    if (!c.lost) {
      EXPECT_EQ(m.readBlocks(2), TransferResult::Completed);
    }
    EXPECT_EQ(m.boxes.count(), 0);
  }
}

// The modem's NO CARRIER after a hang-up the link made itself (the goodbye
// frames) says nothing more: the disconnect's own text stands.
TEST(PstnMemoryLineTest, TheNoCarrierAfterTheGoodbyeIsTheDisconnectsOwn) {
  ModemOnMemoryLine m;
  m.link.Connect();
  ASSERT_TRUE(m.link.connected());
  m.lines.clear();
  m.link.DisconnectClick();
  EXPECT_FALSE(m.link.connected());
  EXPECT_EQ(m.offLineTexts(), QStringList{str::PanelDisconnected});
  EXPECT_EQ(m.boxes.count(), 0);
}

// The modem's six commands take about two seconds after the panel hangs up;
// a call that rings meanwhile is heard, and its rings count.
TEST(PstnLineTest, RingsWhileTheModemIsArmedAgainCount) {
  const struct {
    const char* name;
    int ringsToAnswer;
    QList<int> ringsAtMs;
  } cases[] = {
      {"no ring before the modem is armed", 3, {4000, 8000, 12000, 16000}},
      {"the first ring while it is armed again", 3, {1000, 5000, 9000, 13000}},
      {"two rings while it is armed again", 2, {500, 1500, 5500, 9500}},
      {"enough rings before the wait for the call", 1, {1000, 5000, 9000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModemLine line;
    line.modem.ringsAtMs = c.ringsAtMs;
    line.setup.ringsToAnswer = c.ringsToAnswer;
    line.link.Connect();
    EXPECT_EQ(line.modem.ringsBeforeAnswer(), c.ringsToAnswer);
    EXPECT_TRUE(line.link.connected());
    EXPECT_EQ(line.link.replyMode(), rmFrame);
    EXPECT_EQ(line.boxes.count(), 0);
  }
}

// A call-back answered and then lost: the second login goes out on the dead
// line, finds no panel and ends with the exchange's box and the disconnect.
TEST(PstnLineTest, ACallBackLostAfterItsAnswerGetsTheSecondLoginAndItsBox) {
  ModemLine line;
  line.modem.ringsAtMs = {3000, 6000, 9000};
  line.modem.answerToAta = "NO CARRIER";
  line.setup.ringsToAnswer = 2;
  line.link.Connect();
  EXPECT_EQ(line.modem.ringsBeforeAnswer(), 2);
  const QList<QByteArray> after = line.modem.framesAfterAnswer();
  ASSERT_EQ(after.size(), 12);
  const auto body = Link::loginBody(AccessCodes{QStringLiteral("1A2B"), {}, {}}, line.modemMedium);
  ASSERT_TRUE(body);
  EXPECT_EQ(after.mid(0, 10), QList<QByteArray>(10, FrameText(*body)));  // every try of the login
  EXPECT_EQ(after.mid(10), (QList<QByteArray>{DisconnectFrame, DisconnectFrame}));
  ASSERT_EQ(line.boxes.count(), 1);
  EXPECT_EQ(line.boxes.shown()[0].text, str::CommErrors);
  EXPECT_FALSE(line.link.connected());
  EXPECT_FALSE(line.medium.isOpen());
}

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
               {PstnModemSim::Dial::NoDialtone, "NO DIALTONE"},
               {PstnModemSim::Dial::NoAnswer, "NO ANSWER"}};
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
  // What the program said and the modem heard, should the wait never come.
  ASSERT_GE(commandsBefore, 0) << "the call-back was never awaited; status: "
                               << shellRec.statusTexts.join(QStringLiteral(" | ")).toStdString()
                               << "; box: " << (boxes.count() ? boxes.shown()[0].text.toStdString() : "none")
                               << "; commands: " << QByteArrayList(modem.commands()).join(' ').toStdString();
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

// Abort ends the attempt: the box says so, the port is closed and the
// modem is not left waiting for the call; a disconnect pressed after the
// Abort arms nothing again (no box then: the press has said it).
TEST_F(PstnTest, AbortDuringTheCallBackWaitEndsTheAttempt) {
  Identity id = sim.identity();
  id.callbackEnabled = true;
  sim.setIdentity(id);
  PstnModemSim::Script s;
  s.callBackDelayMs = 60000;  // the panel takes its time
  modem.setScript(s);
  for (const bool thenDisconnect : {false, true}) {
    SCOPED_TRACE(thenDisconnect ? "abort, then disconnect" : "abort");
    boxes.clear();
    qsizetype commandsAtPress = -1;
    // The operator aborts once the call-back is awaited.
    DoWhen abort(
        [this] {
          return link.waiting() && link.replyMode() == rmRing && shellRec.statusTexts.contains(str::AwaitingCallback);
        },
        [&] {
          commandsAtPress = modem.commands().size();
          link.Abort();
          if (thenDisconnect) link.DisconnectClick();
        });
    shellRec.statusTexts.clear();
    link.Connect();
    ASSERT_TRUE(abort.done());
    EXPECT_FALSE(link.connected());
    EXPECT_FALSE(serial.isOpen());
    EXPECT_EQ(link.replyMode(), rmFrame);
    EXPECT_EQ(modem.commands().mid(commandsAtPress), QList<QByteArray>{}) << "the modem was armed again";
    if (thenDisconnect) {
      EXPECT_EQ(boxes.count(), 0);
    } else {
      ASSERT_EQ(boxes.count(), 1);
      EXPECT_EQ(boxes.shown()[0].text, str::UserAbortBox);
    }
  }
}
