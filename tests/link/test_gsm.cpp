// The GSM modem sequences against the GSM modem peer on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QTimer>

#include "GsmModemSim.h"
#include "MediaFixture.h"
#include "link/GsmLineFixture.h"
#include "link/AtDialogue.h"
#include "link/GsmModem.h"
#include "link/ModemCommands.h"
#include "link/SmsStore.h"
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
  AtStep step;
  GsmModem gsm{link, step};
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

namespace {

// The modem peer on the timed in-memory line (GsmLineFixture.h).
class GsmLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = std::make_unique<TimedClock>();
    clock = c.get();
    link.setClock(std::move(c));
    link.setTransport(&medium);
    line = std::make_unique<GsmLine>(medium, *clock, modem);
    gsm.setReadLimitMs(120000);  // a read that misses its answer ends
  }
  void TearDown() override { link.setTransport(nullptr); }
  // The commands the modem heard from index `from` on.
  QList<QByteArray> heard(qsizetype from = 0) const { return modem.commands().mid(from); }

  RecordingShell shellRec;
  ScriptedMessages boxes;
  MemoryTransport medium;
  Link link;
  TimedClock* clock = nullptr;  // owned by the link
  GsmModemSim modem;
  std::unique_ptr<GsmLine> line;
  AtStep step;
  GsmModem gsm{link, step};
};

const QString kDialled = QStringLiteral("6912345678");

}  // namespace

TEST_F(GsmLineTest, AModemThatStartsInPduModeSendsAndIsReadInTextMode) {
  GsmModemSim::Script s;  // PDU mode until AT+CMGF=1, as the standard has it
  s.replyText = "CS1A#IP:10.0.0.5#PORT:5000#APN:OKNET#USER:-#PASS:pw";
  s.replyAfterMs = 15000;
  modem.setScript(s);
  QByteArray reply;
  qsizetype sentAt = -1;
  ASSERT_EQ(gsm.Query(kDialled, QStringLiteral("8152#CS1A#"), reply, [&] { sentAt = heard().size(); }),
            GsmModem::ReadResult::Read);
  EXPECT_TRUE(reply.startsWith("+CMGR: \"REC READ\",\"+306912345678\"")) << reply.constData();
  EXPECT_TRUE(reply.contains("\r\nCS1A#IP:10.0.0.5#PORT:5000#APN:OKNET#USER:-#PASS:pw\r\n")) << reply.constData();
  EXPECT_TRUE(reply.endsWith("\r\nOK\r\n"));
  // Text mode first; then what the store holds is known before the query
  // goes out: emptied, and listed.
  const QList<QByteArray> before = heard().mid(0, sentAt);
  const QList<QByteArray> stock{"AT+CMGF=1", "AT+CSDH=1", "AT+CMGD=1,4", "AT+CMGL=\"ALL\"", "AT+CMGS=\"6912345678\""};
  ASSERT_GE(before.size(), stock.size());
  EXPECT_EQ(before.mid(before.indexOf("AT+CMGF=1"), stock.size()), stock);
  // After it, the store is listed until the answer is there, which is read
  // where it is; nothing is deleted.
  const QList<QByteArray> after = heard(sentAt);
  ASSERT_GE(after.size(), 2);
  EXPECT_EQ(after.last(), "AT+CMGR=1");
  EXPECT_EQ(after.count("AT+CMGL=\"ALL\""), after.size() - 1);
  EXPECT_EQ(modem.storedTexts(), QList<QByteArray>{s.replyText}) << "the message read is not deleted";
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(GsmLineTest, AModemWithoutAListingIsReadAtPositionOneUntilAMessageIsThere) {
  GsmModemSim::Script s;
  s.listing = false;
  s.replyText = "ZONE 1 OK";
  s.replyAfterMs = 15000;
  s.lateText = "an earlier answer";  // comes in while the modem registers
  modem.setScript(s);
  QByteArray reply;
  qsizetype sentAt = -1;
  ASSERT_EQ(gsm.Query(kDialled, QStringLiteral("?STATUS"), reply, [&] { sentAt = heard().size(); }),
            GsmModem::ReadResult::Read);
  EXPECT_TRUE(reply.contains("\r\nZONE 1 OK\r\n")) << reply.constData();
  const QList<QByteArray> after = heard(sentAt);
  EXPECT_GT(after.count("AT+CMGR=1"), 5) << "polled while position 1 is empty";
  EXPECT_EQ(after.count("AT+CMGR=1"), after.size());
  EXPECT_EQ(modem.storedTexts(), QList<QByteArray>{"ZONE 1 OK"});
}

TEST_F(GsmLineTest, ReadingEndsOnCancelSilenceOrTheReadLimit) {
  // No reply ever lands: the operator cancels during the reading phase.
  QByteArray reply = "unchanged";
  EXPECT_EQ(gsm.Query(kDialled, QStringLiteral("?STATUS"), reply,
                      [this] { clock->at(clock->nowMs() + 20000, [this] { link.GSMCancel(); }); }),
            GsmModem::ReadResult::Cancelled);
  EXPECT_EQ(reply, "unchanged");

  // Or the limit passes.
  gsm.setReadLimitMs(30000);
  qint64 sentAt = -1;
  EXPECT_EQ(gsm.Query(kDialled, QStringLiteral("?STATUS"), reply, [&] { sentAt = clock->nowMs(); }),
            GsmModem::ReadResult::Unanswered);
  EXPECT_GE(clock->nowMs() - sentAt, 30000);
  EXPECT_LT(clock->nowMs() - sentAt, 40000);

  // A modem that falls silent while its store is emptied: nothing more is
  // asked of it once the deletion's bound has passed, and no query goes out.
  GsmModemSim::Script silent;
  silent.silent = true;
  QObject::connect(&modem, &GsmModemSim::commandReceived, &modem, [&](const QByteArray& cmd) {
    if (cmd == "AT+CMGD=1,4") modem.setScript(silent);
  });
  const qsizetype before = heard().size();
  const qint64 start = clock->nowMs();
  EXPECT_EQ(gsm.Query(kDialled, QStringLiteral("?STATUS"), reply), GsmModem::ReadResult::Unanswered);
  EXPECT_EQ(heard(before).last(), "AT+CMGD=1,4");
  EXPECT_EQ(heard(before).count("AT+CMGD=1,4"), 1);
  EXPECT_LT(clock->nowMs() - start, SmsStore::DeleteAllMs + 15000);
  EXPECT_EQ(reply, "unchanged");
}

TEST_F(GsmLineTest, AListingBeyondItsBoundEndsTheReadAndClosesThePort) {
  // A listing that never ends: line after line of messages, no OK.
  QObject::connect(&medium, &Transport::bytesWritten, &medium, [this](qint64) {
    if (!medium.written().endsWith("AT+CMGL=\"ALL\"\r\n")) return;
    const QByteArray entry = "+CMGL: 1,\"REC READ\",\"+306912345678\",,\"26/12/13,22:00:00+08\"\r\n" +
                             QByteArray(150, 'x') + "\r\n";
    for (qsizetype sent = 0; sent <= SmsStore::MaxListingBytes; sent += 64 * entry.size())
      medium.inject(entry.repeated(64));
  });
  QByteArray reply;
  EXPECT_EQ(gsm.Query(kDialled, QStringLiteral("?STATUS"), reply), GsmModem::ReadResult::Unanswered);
  EXPECT_FALSE(medium.isOpen());
}

TEST_F(GsmLineTest, AMessageIsSentOnItsResultHoweverLateItComes) {
  // The network's answer to Ctrl+Z may take seconds: a late "+CMGS:" is a
  // message sent, a late refusal is not, and nothing else is asked meanwhile.
  const struct {
    const char* name;
    int sendMs;
    bool refused;
  } cases[] = {{"at once", 0, false}, {"slow", 3300, false}, {"refused late", 2500, true}, {"refused", 0, true}};
  for (const auto& c : cases) {
    GsmModemSim::Script s;
    s.sendMs = c.sendMs;
    s.sendError = c.refused;
    modem.setScript(s);
    qint64 ctrlZAt = -1;
    const auto watch = QObject::connect(&medium, &Transport::bytesWritten, &medium, [&](qint64) {
      if (medium.written().endsWith("\x1A\n\r")) ctrlZAt = clock->nowMs();
    });
    const qsizetype before = heard().size();
    EXPECT_EQ(gsm.SendSMS(kDialled, QStringLiteral("IP:10.0.0.7:5000")), !c.refused) << c.name;
    QObject::disconnect(watch);
    EXPECT_GE(clock->nowMs() - ctrlZAt, c.sendMs) << c.name;
    EXPECT_EQ(heard(before).last(), "AT+CMGS=\"6912345678\"") << c.name;
  }
  EXPECT_EQ(modem.sent().size(), 2);
}

TEST_F(GsmLineTest, AnAnswerThatComesLateIsNeverTheNextCommands) {
  // A modem slow to answer a command (later than its bound): the answer
  // comes while the next command is awaited, and would end its wait; the
  // dialogue first asks a question whose answer names it, and every later
  // command gets its own answer.
  QObject::connect(&modem, &GsmModemSim::commandReceived, &modem, [this](const QByteArray& cmd) {
    if (cmd == "AT+CSDH=1") line->holdNextAnswer(3400);
  });
  GsmModemSim::Script s;
  s.replyText = "CS1A#IP:10.0.0.5#PORT:5000#APN:x#USER:-#PASS:pw";
  s.replyAfterMs = 5000;
  modem.setScript(s);
  modem.store("+306912345678", "CS1A#IP:1.1.1.1#PORT:1#APN:x#USER:-#PASS:pw", "REC READ");
  QByteArray reply;
  ASSERT_EQ(gsm.Query(kDialled, QStringLiteral("8152#CS1A#"), reply), GsmModem::ReadResult::Read);
  EXPECT_TRUE(reply.contains("IP:10.0.0.5")) << reply.constData();
  EXPECT_EQ(heard().mid(heard().indexOf("AT+CSDH=1"), 3),
            (QList<QByteArray>{"AT+CSDH=1", "AT+CMGF?", "AT+CMGD=1,4"}))
      << "brought back in step before the deletion";
  EXPECT_EQ(modem.sent().size(), 1);
}

// Modems send codes of their own at any time (Huawei's ^RSSI, ^BOOT,
// ^MODE, ^DSFLOWRPT; a registration or signal report; SIMCom's *PSUTTZ,
// DST, Call Ready, SMS Ready, RDY; Telit's #QSS; a status line of a shape
// no table knows): right after a final result, before an answer, or every
// few seconds wherever it falls. The verification reads the answer to its
// query whatever came around it, with the texts' lengths and without them,
// and a line of another shape after every result never puts the dialogue
// out of step.
TEST_F(GsmLineTest, TheVerificationReadsItsAnswerWhateverTheModemSendsOfItsOwnAccord) {
  const QByteArray answer = "CS1A#IP:10.0.0.5#PORT:5000#APN:OKNET#USER:-#PASS:pw";
  struct Case {
    std::string name;
    std::function<void(GsmModemSim::Script&)> setUp;
    int phaseMs = 0;  // how long after the script the query starts
  };
  QList<Case> cases;
  const QByteArray simcomTime = "*PSUTTZ: 2026,12,15,21,30,0,\"+8\",0";
  for (const QByteArray code : {"^RSSI:17", "+CREG: 1", "^BOOT:26513299,0,0,0,23", "+CSQ: 20,99", "^MODE:5,4",
                                "^DSFLOWRPT:0000001E,00000000,00000000", simcomTime.constData(), "DST: 0",
                                "Call Ready", "SMS Ready", "RDY", "#QSS: 1", "UNDER-VOLTAGE WARNNING"})
    cases.append({"after every result " + code.toStdString(), [code](GsmModemSim::Script& s) { s.afterResult = {code}; }});
  cases.append({"after every result SIMCom's time and readiness", [simcomTime](GsmModemSim::Script& s) {
                  s.afterResult = {simcomTime, "DST: 0", "+CIEV: 10,\"20201\",\"NET\",\"NET\",0,0", "Call Ready",
                                   "SMS Ready"};
                }});
  for (const QByteArray code : {"+CREG: 1", "^RSSI:17", "Call Ready", "#QSS: 1"})
    cases.append({"before every answer " + code.toStdString(), [code](GsmModemSim::Script& s) { s.beforeAnswer = {code}; }});
  for (int phase = 0; phase < 3000; phase += 430)
    cases.append({"^RSSI every 3 s, phase " + std::to_string(phase),
                  [](GsmModemSim::Script& s) {
                    s.unsolicited = "^RSSI:17";
                    s.unsolicitedEveryMs = 3000;
                  },
                  phase});
  for (const bool lengths : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + (lengths ? ", with lengths" : ", without lengths"));
      modem.clearStore();
      GsmModemSim::Script s;
      s.replyText = answer;
      s.replyAfterMs = 15000;
      s.lengths = lengths;
      c.setUp(s);
      modem.setScript(s);
      link.Pause(c.phaseMs);
      const qsizetype before = heard().size();
      QByteArray reply;
      ASSERT_EQ(gsm.Query(kDialled, QStringLiteral("8152#CS1A#"), reply), GsmModem::ReadResult::Read);
      EXPECT_TRUE(reply.startsWith("+CMGR: \"REC READ\",\"+306912345678\"")) << reply.constData();
      EXPECT_TRUE(reply.contains("\r\n" + answer + "\r\n")) << reply.constData();
      EXPECT_TRUE(reply.endsWith("\r\nOK\r\n")) << reply.constData();
      EXPECT_FALSE(reply.contains('^') || reply.contains("+C" "REG") || reply.contains("+CSQ")) << reply.constData();
      for (const QByteArray& own : s.afterResult + s.beforeAnswer)
        EXPECT_FALSE(reply.contains(own)) << reply.constData();
      // Every answer taken whole: nothing was owed, so no question was asked.
      if (lengths) {
        EXPECT_FALSE(heard(before).contains("AT+CMGF?")) << heard(before).join(' ').constData();
      }
    }
  }
  EXPECT_EQ(boxes.count(), 0);
}

// The registration's answer is +CREG: <n>,<stat>; a state the modem reports
// of its own accord just before it (+CREG: <stat>) is no answer.
TEST_F(GsmLineTest, RegistrationIsReadFromTheAnswerNotFromAReportBeforeIt) {
  const struct {
    const char* report;
    int unregistered;  // queries answered "not registered" first
  } cases[] = {{"+CREG: 1", 0}, {"+CREG: 5,\"00C3\",\"A7B2\"", 0}, {"+CREG: 2", 2}, {"+CREG: 1", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    GsmModemSim::Script s;
    s.beforeAnswer = {c.report};
    s.unregisteredQueries = c.unregistered;
    modem.setScript(s);
    const qsizetype before = heard().size();
    const qsizetype sentBefore = modem.sent().size();
    EXPECT_TRUE(gsm.SendSMS(kDialled, QStringLiteral("IP:10.0.0.7:5000")));
    EXPECT_EQ(modem.sent().size(), sentBefore + 1);
    EXPECT_EQ(heard(before).contains("AT*PSCPOF"), c.unregistered > 0);
    EXPECT_EQ(heard(before).count("AT+CREG?"), c.unregistered + 1);
  }
}

// A modem quiet for 12 to 31 s that then works through everything it was
// asked, answering in order. The questions asked meanwhile to get back in step are answered
// only by their own answers, and every command by its own: an answer taken
// is never another command's.
TEST_F(GsmLineTest, AfterALongSilenceEveryCommandGetsItsOwnAnswer) {
  ASSERT_TRUE(medium.open());
  const QByteArray commands[] = {"AT+CREG?", "AT+COPS?", "AT+CPMS?"};
  for (int silenceMs = 12000; silenceMs <= 31000; silenceMs += 500) {
    SCOPED_TRACE(silenceMs);
    GsmModemSim::Script s;
    s.textModeAtStart = true;
    s.quietAfter = 2;
    s.quietMs = silenceMs;
    s.quietPaceMs = 500;
    modem.setScript(s);
    AtDialogue at(link, step);
    const qint64 start = clock->nowMs();
    QList<bool> answered;
    for (int i = 0; i < 20; ++i) {
      const QByteArray& cmd = commands[i % 3];
      const AtAnswer a = at.command(cmd, 3000);
      answered << a.answered();
      if (!a.answered()) continue;
      EXPECT_TRUE(a.ok()) << cmd.constData() << " " << a.result.constData();
      ASSERT_EQ(a.lines.size(), 1) << cmd.constData() << " took " << a.lines.join(" | ").constData();
      EXPECT_TRUE(a.lines[0].startsWith(AtAnswerReader::answerPrefixOf(cmd)))
          << cmd.constData() << " took " << a.lines[0].constData();
    }
    EXPECT_GT(clock->nowMs() - start, silenceMs);
    EXPECT_FALSE(answered[1]) << "the silence began";
    EXPECT_EQ(answered.mid(answered.size() - 5), QList<bool>(5, true)) << "back in step";
    EXPECT_TRUE(step.inStep());
  }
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

  // Cancelled while it rings.
  modem.setScript({});
  DoWhen abortRinging([this] { return modem.callActive(); }, [this] { link.Abort(); });
  EXPECT_FALSE(gsm.MissedCall(QStringLiteral("6900000003")));
  EXPECT_TRUE(abortRinging.done());
  EXPECT_FALSE(modem.callActive());
  EXPECT_EQ(modem.commands().last(), "ATH");
  EXPECT_EQ(boxes.count(), 0);
}

// A modem that gives no text lengths, whose stored text has a line "OK"
// and, after a pause longer than the quiet that ends such an answer, its
// next line: the listing is taken as ended at that "OK", and the rest that
// comes later is never taken for the next command's answer.
TEST(AtDialogueTest, TheRestOfAnAnswerTakenAsEndedIsNeverTheNextCommands) {
  RecordingShell shellRec;
  MemoryTransport medium;
  Link link;
  auto c = std::make_unique<TimedClock>();
  TimedClock* clock = c.get();
  clock->setStep(10);
  link.setClock(std::move(c));
  ASSERT_TRUE(medium.open());
  link.setTransport(&medium);
  qint64 notBefore = 0;
  const auto answer = [&](int afterMs, const QByteArray& bytes) {
    // A modem answers in order.
    notBefore = std::max(clock->nowMs() + afterMs, notBefore);
    clock->at(notBefore, [&medium, bytes] { medium.inject(bytes); });
  };
  qsizetype heard = 0;
  QList<QByteArray> commands;
  QObject::connect(&medium, &Transport::bytesWritten, &medium, [&](qint64) {
    const QByteArray cmd = medium.written().mid(heard).trimmed();
    heard = medium.written().size();
    commands << cmd;
    if (cmd == "AT+CMGL=\"ALL\"") {
      answer(10, "\r\n+CMGL: 1,\"REC READ\",\"+306912345678\",,\"24/01/01,10:00:00+08\"\r\nCS1A#IP:1.1.1.1\r\nOK\r\n");
      answer(1400, "PORT:1\r\n\r\nOK\r\n");
    } else if (cmd == "AT+CPMS?") {
      answer(500, "\r\n+CPMS: \"SM\",1,30,\"SM\",1,30,\"SM\",1,30\r\n\r\nOK\r\n");
    } else if (cmd == "AT+CMGF?") {
      answer(10, "\r\n+CMGF: 1\r\n\r\nOK\r\n");
    }
  });
  AtStep step;
  AtDialogue at(link, step);
  const AtAnswer listing = at.command("AT+CMGL=\"ALL\"", 3000);
  ASSERT_TRUE(listing.ok());
  ASSERT_EQ(listing.messages.size(), 1);
  const AtAnswer store = at.command("AT+CPMS?", 3000);
  EXPECT_TRUE(store.ok());
  EXPECT_FALSE(store.line("+CPMS:").isEmpty()) << "the listing's rest was taken for the answer";
  EXPECT_EQ(commands, (QList<QByteArray>{"AT+CMGL=\"ALL\"", "AT+CMGF?", "AT+CPMS?"}));
  link.setTransport(nullptr);
}

namespace {

// A modem that keeps what it holds through AT+CMGD=1,4: the previous
// answer from the number dialled is still there when the query goes out.
const QByteArray kOldAnswer = "CS1A#IP:1.1.1.1#PORT:1#APN:old#USER:old#PASS:old";
const QByteArray kNewAnswer = "CS1A#IP:10.0.0.5#PORT:5000#APN:new#USER:-#PASS:pw";
// Another number's text with a line shaped as a listing header that names
// the number dialled at the old answer's position (1), with and without a
// length field.
const QByteArray kForgedHeader = "+CMGL: 1,\"REC UNREAD\",\"+306912345678\",,\"26/12/13,23:59:59+08\"";
const QByteArray kForgingText = "hello\r\n" + kForgedHeader + "\r\nbye";
const QByteArray kForgingTextWithLength = "hello\r\n" + kForgedHeader + ",145,120\r\nbye";

struct KeepingModem {
  const char* name;
  std::function<void(GsmModemSim::Script&)> setUp;
};

}  // namespace

// However the modem lets its store be known (a listing busy past the
// retries, refused, slow to begin, missing; a listed message that cannot be
// read at first), with and without text lengths, the answer is the message
// that came in after the query, never the one kept from before it.
TEST_F(GsmLineTest, AMessageKeptFromBeforeTheQueryIsNeverItsAnswer) {
  const KeepingModem kinds[] = {
      {"listing busy past the retries",
       [](GsmModemSim::Script& s) {
         s.busyListings = AtDialogue::MaxTransientRetries + 1;
         s.busyError = "+CME ERROR: 14";
       }},
      {"listing refused",
       [](GsmModemSim::Script& s) {
         s.listing = false;
         s.listingRefusal = "+CMS ERROR: 302";
       }},
      {"listing begins after 3.5 s", [](GsmModemSim::Script& s) { s.listingMs = 3500; }},
      {"listing begins after 6 s", [](GsmModemSim::Script& s) { s.listingMs = 6000; }},
      {"listing begins after 10 s", [](GsmModemSim::Script& s) { s.listingMs = 10000; }},
      {"no listing", [](GsmModemSim::Script& s) { s.listing = false; }},
      {"no listing, the answer at once",
       [](GsmModemSim::Script& s) {
         s.listing = false;
         s.replyAfterMs = 1000;
       }},
      {"no listing, no store use, single deletions refused",
       [](GsmModemSim::Script& s) {
         s.listing = false;
         s.storeUse = false;
         s.deleteOne = GsmModemSim::Deletion::Refused;
       }},
      {"no listing, a read busy past the retries",
       [](GsmModemSim::Script& s) {
         s.listing = false;
         s.busyReads = AtDialogue::MaxTransientRetries + 2;
         s.busyError = "+CME ERROR: 14";
       }},
      {"a listed message unreadable once",
       [](GsmModemSim::Script& s) {
         s.busyReads = 1;
         s.busyError = "+CMS ERROR: 321";
       }},
      // Without a listing only a position read empty is known to be: a
      // store count one short leaves the old answer where no count reaches.
      {"no listing, a store count one short",
       [](GsmModemSim::Script& s) {
         s.listing = false;
         s.storeUseShort = 1;
       }},
      {"no listing, a store count one short, single deletions refused",
       [](GsmModemSim::Script& s) {
         s.listing = false;
         s.storeUseShort = 1;
         s.deleteOne = GsmModemSim::Deletion::Refused;
       }},
      {"no listing, no store count, single deletions refused",
       [](GsmModemSim::Script& s) {
         s.listing = false;
         s.storeUse = false;
         s.deleteOne = GsmModemSim::Deletion::Refused;
         s.announce = true;
       }},
      // A listing that gets no answer at all is a missing one.
      {"a listing never answered", [](GsmModemSim::Script& s) { s.listingUnanswered = true; }},
      {"a listing never answered, single deletions refused",
       [](GsmModemSim::Script& s) {
         s.listingUnanswered = true;
         s.deleteOne = GsmModemSim::Deletion::Refused;
       }},
      // A header inside another number's text never places a message.
      {"another number's text holds a header at the old answer's position",
       [](GsmModemSim::Script& s) {
         s.deleteOne = GsmModemSim::Deletion::Refused;
         s.otherText = kForgingText;
       }},
      {"another number's text holds a header with a length",
       [](GsmModemSim::Script& s) {
         s.deleteOne = GsmModemSim::Deletion::Refused;
         s.otherText = kForgingTextWithLength;
       }},
      {"another number's forging text, its deletion allowed",
       [](GsmModemSim::Script& s) { s.otherText = kForgingTextWithLength; }},
  };
  for (const bool lengths : {true, false}) {
    for (const KeepingModem& kind : kinds) {
      SCOPED_TRACE(std::string(kind.name) + (lengths ? "" : ", no lengths"));
      GsmModemSim::Script s;
      s.deleteAll = GsmModemSim::Deletion::Ignored;
      s.lengths = lengths;
      s.replyText = kNewAnswer;
      s.replyAfterMs = 15000;
      kind.setUp(s);
      modem.setScript(s);
      modem.clearStore();
      ASSERT_GT(modem.store("+306912345678", kOldAnswer, "REC READ"), 0);
      QByteArray reply;
      qint64 sentAt = -1;
      EXPECT_EQ(gsm.Query(kDialled, QStringLiteral("8152#CS1A#"), reply, [&] { sentAt = clock->nowMs(); }),
                GsmModem::ReadResult::Read);
      EXPECT_TRUE(reply.contains(kNewAnswer)) << reply.constData();
      EXPECT_LT(clock->nowMs() - sentAt, 60000) << "read once it came, not at the end of the limit";
    }
  }
  EXPECT_EQ(boxes.count(), 0);
}

// Where what the store holds cannot be known, no query goes out and the
// verification fails plainly; a SIM still busy is first waited for as long
// as a loading SIM takes.
TEST_F(GsmLineTest, AStoreThatCannotBeKnownSendsNoQuery) {
  const struct {
    const char* name;
    std::function<void(GsmModemSim::Script&)> setUp;
    GsmModem::ReadResult result;
    qint64 atLeastMs;  // how long the store was waited for
  } cases[] = {
      {"listing busy for good",
       [](GsmModemSim::Script& s) {
         s.busyListings = 1000;
         s.busyError = "+CME ERROR: 14";
       },
       GsmModem::ReadResult::StoreBusy, SmsStore::SimLoadingMs},
      {"no listing, the message there busy for good",
       [](GsmModemSim::Script& s) {
         s.listing = false;
         s.busyReads = 1000;
         s.busyError = "+CMS ERROR: 314";
       },
       GsmModem::ReadResult::StoreBusy, SmsStore::SimLoadingMs},
      {"no listing, the message there refused",
       [](GsmModemSim::Script& s) {
         s.listing = false;
         s.busyReads = 1000;
         s.busyError = "+CMS ERROR: 302";
       },
       GsmModem::ReadResult::StoreUnknown, 0},
      {"a listing that never begins",
       [](GsmModemSim::Script& s) { s.listingMs = SmsStore::ListingStartMs + 10000; },
       GsmModem::ReadResult::StoreUnknown, SmsStore::ListingStartMs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GsmModemSim::Script s;
    s.deleteAll = GsmModemSim::Deletion::Ignored;
    s.replyText = kNewAnswer;
    s.replyAfterMs = 1000;
    c.setUp(s);
    modem.setScript(s);
    modem.clearStore();
    ASSERT_GT(modem.store("+306912345678", kOldAnswer, "REC READ"), 0);
    qint64 deletedAt = -1;
    const auto watch = QObject::connect(&modem, &GsmModemSim::commandReceived, &modem, [&](const QByteArray& cmd) {
      if (cmd == "AT+CMGD=1,4") deletedAt = clock->nowMs();
    });
    QByteArray reply = "unchanged";
    const qsizetype sentBefore = modem.sent().size();
    EXPECT_EQ(gsm.Query(kDialled, QStringLiteral("8152#CS1A#"), reply), c.result);
    QObject::disconnect(watch);
    EXPECT_EQ(modem.sent().size(), sentBefore) << "no query whose answer could not be told";
    EXPECT_EQ(reply, "unchanged");
    EXPECT_GE(clock->nowMs() - deletedAt, c.atLeastMs);
    EXPECT_LT(clock->nowMs() - deletedAt, c.atLeastMs + 30000);
  }
  EXPECT_EQ(boxes.count(), 0);
}

namespace {

// A modem played by hand on the in-memory line, on the manual clock: each
// command gets what respond() gives it.
class HandModemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = std::make_unique<TimedClock>();
    clock = c.get();
    clock->setStep(10);
    link.setClock(std::move(c));
    ASSERT_TRUE(medium.open());
    link.setTransport(&medium);
    QObject::connect(&medium, &Transport::bytesWritten, &medium, [this](qint64) {
      const QByteArray cmd = medium.written().mid(m_heard).trimmed();
      m_heard = medium.written().size();
      commands << cmd;
      if (respond) respond(cmd);
    });
  }
  void TearDown() override { link.setTransport(nullptr); }
  // The modem's answer, afterMs from now: a modem answers in order.
  void answer(int afterMs, const QByteArray& bytes) {
    m_notBefore = std::max(clock->nowMs() + afterMs, m_notBefore);
    sendAt(m_notBefore, bytes);
  }
  // What the modem sends of its own accord at atMs.
  void sendAt(qint64 atMs, const QByteArray& bytes) {
    clock->at(atMs, [this, bytes] { medium.inject(bytes); });
  }

  RecordingShell shellRec;
  MemoryTransport medium;
  Link link;
  TimedClock* clock = nullptr;  // owned by the link
  AtStep step;
  QList<QByteArray> commands;
  std::function<void(const QByteArray&)> respond;

 private:
  qsizetype m_heard = 0;
  qint64 m_notBefore = 0;
};

const QByteArray kStoreUse = "\r\n+CPMS: \"SM\",1,30,\"SM\",1,30,\"SM\",1,30\r\n\r\nOK\r\n";
const QByteArray kOperator = "\r\n+COPS: 0,0,\"NET\"\r\n\r\nOK\r\n";

}  // namespace

// What comes in the pause before a command is read: an announcement goes
// with the next answer, and a line begun then ends in it.
TEST_F(HandModemTest, NothingThatComesBetweenAnswersIsDroppedUnread) {
  respond = [this](const QByteArray& cmd) {
    if (cmd == "AT+CPMS?") answer(10, kStoreUse);
    if (cmd == "AT+COPS?") answer(10, "I:17\r\n" + kOperator);
  };
  AtDialogue at(link, step);
  ASSERT_TRUE(at.command("AT+CPMS?", 3000).ok());
  sendAt(clock->nowMs() + 100, "\r\n+CMTI: \"SM\",3\r\n\r\n^RSS");
  const AtAnswer a = at.command("AT+COPS?", 3000);
  EXPECT_TRUE(a.ok());
  EXPECT_EQ(a.lines, QList<QByteArray>{"+COPS: 0,0,\"NET\""});
  EXPECT_EQ(a.announced, QList<int>{3});
  EXPECT_EQ(commands, (QList<QByteArray>{"AT+CPMS?", "AT+COPS?"}));
  EXPECT_TRUE(step.inStep());
}

// A command's answer and a question's answer that both come late, each in
// the pause before the next write: the question's answer, counted against
// what is owed, brings the dialogue back in step without another question.
TEST_F(HandModemTest, ALateAnswerInThePauseIsCountedAgainstWhatIsOwed) {
  respond = [this](const QByteArray& cmd) {
    if (cmd == "AT+CPMS?") answer(3100, kStoreUse);
    if (cmd == "AT+CMGF?") answer(3200, "\r\n+CMGF: 1\r\n\r\nOK\r\n");
    if (cmd == "AT+COPS?") answer(10, kOperator);
  };
  AtDialogue at(link, step);
  EXPECT_EQ(at.command("AT+CPMS?", 3000).end, AtAnswer::End::NoResult);
  const AtAnswer a = at.command("AT+COPS?", 3000);
  EXPECT_TRUE(a.ok());
  EXPECT_EQ(a.lines, QList<QByteArray>{"+COPS: 0,0,\"NET\""});
  EXPECT_EQ(commands, (QList<QByteArray>{"AT+CPMS?", "AT+CMGF?", "AT+COPS?"}));
}

// Without lengths a final result below a text settles for a second: codes
// the modem sends meanwhile, however often, neither make it text nor hold
// it from settling.
TEST_F(HandModemTest, ReportsAfterASettlingResultNeitherUndoNorHoldIt) {
  qint64 okAt = -1;
  respond = [this, &okAt](const QByteArray& cmd) {
    if (cmd != "AT+CMGL=\"ALL\"") return;
    answer(10, "\r\n+CMGL: 1,\"REC READ\",\"+306912345678\",,\"24/01/01,10:00:00+08\"\r\nCS1A#IP:1.1.1.1\r\n\r\nOK\r\n");
    okAt = clock->nowMs() + 10;
    for (int ms = 200; ms <= 5000; ms += 400) sendAt(okAt + ms, "\r\n^RSSI:17\r\n");
  };
  AtDialogue at(link, step);
  const AtAnswer listing = at.command("AT+CMGL=\"ALL\"", 3000);
  ASSERT_TRUE(listing.ok());
  ASSERT_EQ(listing.messages.size(), 1);
  EXPECT_EQ(listing.messages[0].body, "CS1A#IP:1.1.1.1");
  EXPECT_LT(clock->nowMs() - okAt, AtAnswerReader::SettleMs + 200);
}

// A modem that follows every final result with a line of a shape no table
// knows: where nothing is owed such a line is no answer, so every command
// goes out at once and gets its own answer, and the line is never taken
// for a line of a later answer or of a text (a listing without lengths
// settles on its OK).
TEST_F(HandModemTest, ALineOfNoAnswersShapeWhereNoneIsOwedIsTheModemsOwn) {
  const QByteArray own = "\r\nUNDER-VOLTAGE WARNNING\r\n";
  respond = [this, &own](const QByteArray& cmd) {
    if (cmd == "AT+CPMS?") answer(10, kStoreUse + own);
    if (cmd == "AT+COPS?") answer(10, kOperator + own);
    if (cmd == "AT+CMGF?") answer(10, "\r\n+CMGF: 1\r\n\r\nOK\r\n" + own);
    if (cmd == "AT+CMGL=\"ALL\"")
      answer(10, "\r\n+CMGL: 1,\"REC READ\",\"+306912345678\",,\"24/01/01,10:00:00+08\"\r\n"
                 "CS1A#IP:1.1.1.1\r\n\r\nOK\r\n" + own);
  };
  AtDialogue at(link, step);
  for (const QByteArray cmd : {"AT+CPMS?", "AT+COPS?", "AT+CPMS?"}) {
    const AtAnswer a = at.command(cmd, 3000);
    EXPECT_TRUE(a.ok()) << cmd.constData();
    EXPECT_EQ(a.lines.size(), 1) << cmd.constData() << " took " << a.lines.join(" | ").constData();
  }
  EXPECT_EQ(commands, (QList<QByteArray>{"AT+CPMS?", "AT+COPS?", "AT+CPMS?"})) << "no question asked";
  const AtAnswer listing = at.command("AT+CMGL=\"ALL\"", 3000);
  ASSERT_TRUE(listing.ok());
  ASSERT_EQ(listing.messages.size(), 1);
  EXPECT_EQ(listing.messages[0].body, "CS1A#IP:1.1.1.1");
  // The listing settled on a pause: the next command waits for a question's answer first.
  EXPECT_TRUE(at.command("AT+COPS?", 3000).ok());
  EXPECT_EQ(commands.mid(3), (QList<QByteArray>{"AT+CMGL=\"ALL\"", "AT+CMGF?", "AT+COPS?"}));
  EXPECT_TRUE(step.inStep());
}

// Where nothing is owed, a line with which an answer ends or begins (a
// final result, a command's echo, the text prompt) still says the dialogue
// lost count: the next command waits for a question's answer. A line of
// another shape, or one the modem sends of its own accord, does not.
TEST_F(HandModemTest, WhereNothingIsOwedOnlyAnAnswersEdgeSaysTheCountWasLost) {
  respond = [this](const QByteArray& cmd) {
    if (cmd == "AT+CPMS?") answer(10, kStoreUse);
    if (cmd == "AT+COPS?") answer(10, kOperator);
    if (cmd == "AT+CMGF?") answer(10, "\r\n+CMGF: 1\r\n\r\nOK\r\n");
  };
  const struct {
    QByteArray line;
    bool lost;
  } cases[] = {{"OK", true},         {"ERROR", true},          {"+CMS ERROR: 500", true}, {"AT+CPMS?", true},
               {">", true},          {"Call Ready", false},    {"RDY", false},            {"DST: 1", false},
               {"#QSS: 2", false},   {"+CPMS: 1,30", false},   {"^RSSI:9", false},        {"Ready for it", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.constData());
    AtDialogue at(link, step);
    ASSERT_TRUE(at.command("AT+CPMS?", 3000).ok());
    ASSERT_TRUE(step.inStep());
    sendAt(clock->nowMs() + 100, "\r\n" + c.line + "\r\n");
    const qsizetype before = commands.size();
    const AtAnswer a = at.command("AT+COPS?", 3000);
    EXPECT_TRUE(a.ok());
    EXPECT_EQ(a.lines, QList<QByteArray>{"+COPS: 0,0,\"NET\""});
    EXPECT_EQ(commands.mid(before).contains("AT+CMGF?"), c.lost) << commands.mid(before).join(' ').constData();
    EXPECT_TRUE(step.inStep());
  }
}

// SIMCom's and Telit's status lines are the modem's own wherever they come,
// as Huawei's ^ codes are; a vendor command's own answer line is its
// answer's, and a text's line that only begins like a code ("#IP:...") is
// text.
TEST(AtAnswerReaderTest, VendorStatusLinesAreNoLineOfAnAnswerNorOfAText) {
  const QByteArray listed = "\r\n+CMGL: 1,\"REC READ\",\"+306912345678\",,\"24/01/01,10:00:00+08\"\r\n";
  const struct {
    const char* name;
    QByteArray command;
    QByteArray answer;
    QList<QByteArray> ownLines;  // seen where nothing was owed
    QList<QByteArray> lines;
    QByteArray body;  // the message's text, when it has one
  } cases[] = {
      {"SIMCom's time after a text's OK", "AT+CMGL=\"ALL\"",
       listed + "first\r\n\r\nOK\r\n\r\n*PSUTTZ: 2026,12,15,21,30,0,\"+8\",0\r\n\r\nDST: 0\r\n", {}, {}, "first"},
      {"readiness after it", "AT+CMGL=\"ALL\"", listed + "first\r\nOK\r\nCall Ready\r\nSMS Ready\r\nRDY\r\n", {}, {},
       "first"},
      {"Telit's after it", "AT+CMGL=\"ALL\"", listed + "first\r\nOK\r\n#QSS: 1\r\n", {}, {}, "first"},
      {"among a text's lines", "AT+CMGR=1",
       "\r\n+CMGR: \"REC READ\",\"+306912345678\",,\"24/01/01,10:00:00+08\"\r\n"
       "first\r\nPB DONE\r\n#QSS: 1\r\nlast\r\nOK\r\n",
       {}, {}, "first\r\nlast"},
      {"a text's lines that begin like codes", "AT+CMGL=\"ALL\"",
       listed + "CS1A\r\n#IP:10.0.0.5#PORT:5000\r\n*STAR:ON\r\nDST: summer\r\nOK\r\n", {}, {},
       "CS1A\r\n#IP:10.0.0.5#PORT:5000\r\n*STAR:ON\r\nDST: summer"},
      {"a line the modem was seen to send after a text's OK", "AT+CMGL=\"ALL\"",
       listed + "first\r\nOK\r\nUNDER-VOLTAGE WARNNING\r\n", {"UNDER-VOLTAGE WARNNING"}, {}, "first"},
      {"a vendor command's own line", "AT*PSCPOF", "\r\n*PSCPOF: 1\r\n\r\nOK\r\n\r\nRDY\r\n", {}, {"*PSCPOF: 1"}, {}},
      {"Telit's own question", "AT#QSS?", "\r\n#QSS: 0,1\r\n\r\nOK\r\n\r\n#QSS: 2\r\n", {}, {"#QSS: 0,1"}, {}},
      {"a name without a code is the answer's", "AT+CGMI", "\r\nCall Ready\r\nSIMCOM_Ltd\r\n\r\nOK\r\n", {},
       {"SIMCOM_Ltd"}, {}},
      {"digits are the answer's", "AT+CGSN", "\r\n#QSS: 1\r\n861234567890123\r\n\r\nOK\r\n", {}, {"861234567890123"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AtAnswerRules rules;
    rules.echo = c.command;
    rules.ownLines = c.ownLines;
    AtAnswerReader r(rules);
    r.read(c.answer);
    r.finish(c.answer);
    ASSERT_TRUE(r.complete());
    EXPECT_EQ(r.result(), "OK");
    EXPECT_EQ(r.lines(), c.lines);
    if (!c.body.isEmpty()) {
      ASSERT_EQ(r.messages().size(), 1);
      EXPECT_EQ(r.messages()[0].body, c.body);
    }
  }
  EXPECT_EQ(AtAnswerReader::answerPrefixOf("AT*PSCPOF"), "*PSCPOF:");
  EXPECT_EQ(AtAnswerReader::answerPrefixOf("at#qss?"), "#QSS:");
  EXPECT_EQ(AtAnswerReader::answerPrefixOf("AT&F"), QByteArray());
}

// A modem answers in order: an answer that names a question settles the
// oldest asking of it still owed and everything asked before; the dialogue
// is in step once the newest question has its own answer.
TEST(AtStepTest, AnAnswerSettlesTheOldestAskingOfItsQuestion) {
  AtStep step;
  step.owe();
  for (int p = 0; p < 3; ++p) step.asked(p);
  EXPECT_EQ(step.owed(), (QList<int>{-1, 0, 1, 2}));
  // Every question is owed: the one whose answer settles the most is asked again.
  EXPECT_EQ(step.nextProbe(), 2);
  step.asked(2);
  step.answered(0);
  step.answered(1);
  step.answered(2);
  EXPECT_FALSE(step.inStep()) << "the first answer to the question is the first asking's";
  step.answered(2);
  EXPECT_TRUE(step.inStep());

  // Answers lost (the port was closed meanwhile): the next answer to a
  // question asked again is counted against its lost one, and a question
  // not owed brings the dialogue in step.
  for (int p = 0; p < 3; ++p) step.asked(p);
  step.asked(step.nextProbe());
  step.answered(2);
  EXPECT_EQ(step.owed(), QList<int>{2});
  EXPECT_EQ(step.nextProbe(), 0);
  step.asked(0);
  step.answered(0);
  EXPECT_TRUE(step.inStep());
}
