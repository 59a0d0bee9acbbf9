// The GSM modem sequences against the GSM modem peer on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QTimer>

#include "GsmModemSim.h"
#include "MediaFixture.h"
#include "link/GsmModem.h"
#include "link/ModemCommands.h"
#include "link/SerialTransport.h"
#include "platform/Messages.h"
#include "platform/strings/StringsMedia.h"
#include "support/TestSupport.h"

using namespace orvane;
using namespace orvane::sim;
using namespace orvane::test;

namespace {

class GsmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QString error;
    ASSERT_TRUE(modem.start(&error)) << error.toStdString();
    serial.setPortName(modem.devicePath());
    link.setTransport(&serial);
    useScaledClock(link);
  }
  void TearDown() override { link.setTransport(nullptr); }

  RecordingShell shellRec;
  ScriptedMessages boxes;
  GsmModemSim modem;
  SerialTransport serial;
  Link link;
  GsmModem gsm{link};
};

}  // namespace

TEST(ModemCommandsTest, OnlyPlainNumbersAndTextReachACommandLine) {
  const struct {
    const char* number;
    bool ok;
  } numbers[] = {
      {"6912345678", true}, {"+306912345678", true}, {"210,,5551234", true}, {"", false},
      {"+", false}, {"69123\";ATH", false}, {"6912 345", false}, {"69123\r\nAT+CMGD=1,4", false},
      {"6912+345", false}, {"++30691", false}, {"abc", false},
  };
  for (const auto& c : numbers) EXPECT_EQ(isDialNumber(QString::fromUtf8(c.number)), c.ok) << c.number;

  EXPECT_TRUE(isSmsText(QStringLiteral("IP:10.1.2.3:5000")));
  EXPECT_TRUE(isSmsText(QString(160, QLatin1Char('x'))));
  EXPECT_FALSE(isSmsText(QString(161, QLatin1Char('x'))));
  for (const char16_t bad : {u'\r', u'\n', u'\x1A', u'\x1B', u'\x7F', u'\0'})
    EXPECT_FALSE(isSmsText(QStringLiteral("ok") + QChar(bad) + QStringLiteral("AT+CMGD=1,4"))) << int(bad);
}

TEST(ModemCommandsTest, PhonesWrittenWithSeparatorsDialTheirDigitsAndNothingElse) {
  const struct {
    const char* typed;
    const char* dialled;  // empty: refused
  } cases[] = {
      {"210 1234567", "2101234567"},
      {"210-1234567", "2101234567"},
      {"(210) 1234567", "2101234567"},
      {"210.123.4567", "2101234567"},
      {"210/1234567", "2101234567"},
      {"+30 (210) 123-4567", "+302101234567"},
      {"210 123,,9", "210123,,9"},
      {"2101234567", "2101234567"},
      {"210 1234567;ATH", ""},
      {"210-123\r\nATH", ""},
      {"210 12a4567", ""},
      {"210\t1234567", ""},
      {"30 +210", ""},
      {"( ) - /", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dialNumber(QString::fromUtf8(c.typed)), QString::fromUtf8(c.dialled)) << c.typed;
}

TEST_F(GsmTest, SendsTheMessageThroughTheAtDialogue) {
  const struct {
    int registration;
    int unregistered;
  } cases[] = {{1, 0}, {5, 0}, {1, 2}};
  for (const auto& c : cases) {
    GsmModemSim::Script s;
    s.registration = c.registration;
    s.unregisteredQueries = c.unregistered;
    modem.setScript(s);
    const int before = int(modem.sent().size());
    const int cmdsBefore = int(modem.commands().size());
    link.setReplyMode(rmFrame);  // left so by a page transfer
    EXPECT_TRUE(gsm.SendSMS(QStringLiteral("+306900000001"), QStringLiteral("IP:10.0.0.7:5000")))
        << c.registration << " " << c.unregistered;
    ASSERT_EQ(modem.sent().size(), before + 1);
    EXPECT_EQ(modem.sent().last().number, "+306900000001");
    EXPECT_EQ(modem.sent().last().text, "IP:10.0.0.7:5000");
    const QList<QByteArray> cmds = modem.commands().mid(cmdsBefore);
    EXPECT_EQ(cmds.contains("AT*PSCPOF"), c.unregistered > 0);
    EXPECT_TRUE(cmds.contains("AT+CMGF=1"));
    EXPECT_EQ(link.replyMode(), rmFrame);  // as the sequence found it
  }
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(GsmTest, RefusalsAndMissingAnswersEndTheSendWithFalse) {
  struct Case {
    const char* name;
    GsmModemSim::Script script;
    int boxes;
  };
  GsmModemSim::Script silent, refused, noPrompt;
  silent.silent = true;
  refused.sendError = true;
  noPrompt.promptAfterText = false;
  const Case cases[] = {{"silent modem", silent, 1}, {"ERROR after Ctrl+Z", refused, 0}, {"no prompt after text", noPrompt, 0}};
  for (const auto& c : cases) {
    modem.setScript(c.script);
    boxes.clear();
    EXPECT_FALSE(gsm.SendSMS(QStringLiteral("6900000001"), QStringLiteral("HELLO"))) << c.name;
    EXPECT_EQ(boxes.count(), c.boxes) << c.name;
    if (c.boxes) {
      EXPECT_EQ(boxes.shown()[0].text, str::NoGsmModem);
    }
  }
  EXPECT_TRUE(modem.sent().isEmpty());
  // A send that stopped at the text prompt left it: the modem takes the
  // next message as a message, not as more text of the last one.
  modem.setScript({});
  EXPECT_TRUE(gsm.SendSMS(QStringLiteral("6900000001"), QStringLiteral("HELLO")));
  ASSERT_EQ(modem.sent().size(), 1);
  EXPECT_EQ(modem.sent()[0].text, "HELLO");
}

TEST_F(GsmTest, InjectionAttemptsNeverReachTheModem) {
  EXPECT_FALSE(gsm.SendSMS(QStringLiteral("69\";AT+CMGD=1,4"), QStringLiteral("x")));
  EXPECT_FALSE(gsm.SendSMS(QStringLiteral("6900000001"), QStringLiteral("a\x1A" "AT+CMGD=1,4")));
  EXPECT_FALSE(gsm.MissedCall(QStringLiteral("69;H")));
  EXPECT_TRUE(modem.commands().isEmpty());
  EXPECT_FALSE(serial.isOpen());
}

TEST_F(GsmTest, ReadsTheReplySmsAfterDeletingTheStoredOnes) {
  GsmModemSim::Script s;
  s.replyText = "ZONE 1 OK";
  s.replyAfterPolls = 3;
  modem.setScript(s);
  ASSERT_TRUE(gsm.SendSMS(QStringLiteral("6900000001"), QStringLiteral("?STATUS")));
  QByteArray reply;
  ASSERT_TRUE(gsm.ReadSMS(reply));
  EXPECT_TRUE(reply.contains("ZONE 1 OK")) << reply.constData();
  EXPECT_TRUE(reply.contains("+CMGR:"));
  EXPECT_EQ(modem.commands().count("AT+CMGD=1,4"), 1);
  EXPECT_EQ(modem.commands().count("AT+CMGR=1"), 3);
  EXPECT_EQ(modem.storedMessages(), 1);  // the message read is not deleted
  EXPECT_EQ(link.replyMode(), rmATCommand);
}

TEST_F(GsmTest, ReadingEndsOnCancelOrSilence) {
  ASSERT_TRUE(gsm.SendSMS(QStringLiteral("6900000001"), QStringLiteral("?STATUS")));  // opens the port
  // No reply ever lands: the operator cancels during the reading phase.
  QTimer::singleShot(1500, [this] { link.GSMCancel(); });
  QByteArray reply = "unchanged";
  EXPECT_FALSE(gsm.ReadSMS(reply));
  EXPECT_EQ(reply, "unchanged");

  // A modem gone silent: the deletion gives up after its bounded tries.
  GsmModemSim::Script silent;
  silent.silent = true;
  modem.setScript(silent);
  link.setGsmCancelled(false);
  EXPECT_FALSE(gsm.ReadSMS(reply));
  EXPECT_EQ(modem.commands().count("AT+CMGD=1,4"), 1 + GsmModem::MaxDeleteTries);
}

TEST_F(GsmTest, MissedCallRingsAndAlwaysHangsUp) {
  link.setReplyMode(rmDial);
  EXPECT_TRUE(gsm.MissedCall(QStringLiteral("  6900000002 ").trimmed()));
  EXPECT_EQ(link.replyMode(), rmDial);  // as the sequence found it
  EXPECT_EQ(modem.calls(), QList<QByteArray>{"6900000002"});
  EXPECT_FALSE(modem.callActive());
  EXPECT_EQ(modem.commands().last(), "ATH");

  GsmModemSim::Script refused;
  refused.dialRefused = true;
  modem.setScript(refused);
  EXPECT_FALSE(gsm.MissedCall(QStringLiteral("6900000002")));
  EXPECT_EQ(modem.commands().last(), "ATH");
  EXPECT_EQ(link.replyMode(), rmDial);

  modem.setScript({});
  QTimer::singleShot(500, [this] { link.Abort(); });
  EXPECT_FALSE(gsm.MissedCall(QStringLiteral("6900000003")));
  EXPECT_FALSE(modem.callActive());
  EXPECT_EQ(modem.commands().last(), "ATH");
  EXPECT_EQ(boxes.count(), 0);
}
