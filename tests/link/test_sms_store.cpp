// Where a GSM modem's answer ends and what its texts are, and its message
// store as its answers show it.
#include <gtest/gtest.h>

#include "link/AtAnswer.h"
#include "link/SmsStore.h"

using namespace orvane;

namespace {

const QByteArray kHeader = "+CMGR: \"REC UNREAD\",\"+306912345678\",,\"26/12/13,22:00:00+08\"";
// The same header as a modem gives it after AT+CSDH=1, for a text of n characters.
QByteArray withLength(int n) { return kHeader + ",145,4,0,0,\"+306900000000\",145," + QByteArray::number(n); }
QByteArray listedHeader(int index, int n = -1) {
  QByteArray h = "+CMGL: " + QByteArray::number(index) + ",\"REC READ\",\"+306912345678\",,\"26/12/13,22:00:0" +
                 QByteArray::number(index % 10) + "+08\"";
  return n < 0 ? h : h + ",145," + QByteArray::number(n);
}

using Verdict = AnswerReader::Verdict;

// The reader's verdict once the answer has come a byte at a time, and how
// much of it had come when the reader first said it was whole (-1: never).
std::pair<Verdict, qsizetype> byteByByte(const QByteArray& answer, const AtAnswerRules& rules = {}) {
  AtAnswerReader reader(rules);
  QByteArray text;
  Verdict verdict = Verdict::More;
  qsizetype wholeAt = -1;
  for (const char c : answer) {
    text.append(c);
    verdict = reader.read(text);
    if (verdict == Verdict::Complete && wholeAt < 0) wholeAt = text.size();
  }
  return {verdict, wholeAt};
}

// The whole answer read at once, and the wait ended.
AtAnswerReader whole(const QByteArray& answer, const AtAnswerRules& rules = {}) {
  AtAnswerReader reader(rules);
  reader.read(answer);
  reader.finish(answer);
  return reader;
}

}  // namespace

TEST(AtAnswerReaderTest, AnAnswerEndsAtItsFinalResultOnALineOfItsOwn) {
  // The answer is head + tail: it is whole once head has come (the line end
  // after its final result code), or never when complete is false.
  const struct {
    const char* name;
    QByteArray head;
    QByteArray tail;
    bool complete;
  } cases[] = {
      {"plain OK", "\r\nOK\r", "\n", true},
      {"echo, then OK", "AT+CMGF=1\r\r\nOK\r", "\n", true},
      {"ERROR", "\r\nERROR\r", "\n", true},
      {"message service error", "\r\n+CMS ERROR: 302\r", "\n", true},
      {"equipment error", "\r\n+CME ERROR: 10\r", "\n", true},
      {"lines ended by LF alone", "\nOK\n", "", true},
      {"OK still without its line end", "\r\nOK", "", false},
      {"OK inside a word", "\r\nBOOKING\r\n", "", false},
      {"an operator named OKNET", "\r\n+COPS: 0,0,\"OKNET\"\r\n\r\nOK\r", "\n", true},
      {"a call's end is no result of a message command", "\r\nNO CARRIER\r\n", "", false},
      {"a message announced before the OK", "\r\n+CMTI: \"SM\",3\r\n\r\nOK\r", "\n", true},
      {"more after the OK", "\r\nOK\r", "\n\r\nRING\r\n", true},
      // Texts taken by the length the modem gives: nothing in them ends the answer.
      {"a text OK by its length", "\r\n" + withLength(2) + "\r\nOK\r\n\r\nOK\r", "\n", true},
      {"OK and ERROR lines below a text's first line",
       "\r\n" + withLength(22) + "\r\nfirst\r\nOK\r\nERROR\r\nlast\r\n\r\nOK\r", "\n", true},
      {"a listing whose texts hold OK and ERROR lines",
       "\r\n" + listedHeader(1, 10) + "\r\nA\nOK\nERROR\r\n" + listedHeader(2, 13) + "\r\nAPN:OKNET\r\nOK\r\n\r\nOK\r", "\n", true},
      {"an empty text by its length", "\r\n" + withLength(0) + "\r\n\r\n\r\nOK\r", "\n", true},
      {"a text in hex digits (UCS2)", "\r\n" + withLength(2) + "\r\n004F004B\r\n\r\nOK\r", "\n", true},
      {"a text in UTF-8", "\r\n" + withLength(6) + "\r\n\xce\x9f\xce\x9a\r\nOK\r\n\r\nOK\r", "\n", true},
      {"a PDU", "\r\n+CMGR: 1,,24\r\n0791A1B2C3D4E5F6040B916\r\n\r\nOK\r", "\n", true},
      {"a status report has no text", "\r\n+CMGL: 4,\"REC READ\",6,21,,,\"26/12/13,22:00:00+08\"\r\n\r\nOK\r", "\n", true},
  };
  for (const auto& c : cases) {
    const auto [verdict, wholeAt] = byteByByte(c.head + c.tail);
    EXPECT_EQ(verdict == Verdict::Complete, c.complete) << c.name;
    EXPECT_EQ(wholeAt, c.complete ? c.head.size() : -1) << c.name;
    const AtAnswerReader r = whole(c.head + c.tail);
    EXPECT_EQ(r.complete(), c.complete) << c.name;
  }
}

TEST(AtAnswerReaderTest, ATextTakenByItsLengthIsExactlyWhatTheModemSent) {
  const AtAnswerReader r =
      whole("\r\n" + listedHeader(1, 12) + "\r\nfirst\r\nOK\r\nx\r\n" + listedHeader(2, 5) + "\r\nERROR\r\n" + listedHeader(3, 4) +
            "\r\n\r\nOK\r\n\r\nOK\r\n");
  ASSERT_TRUE(r.complete());
  EXPECT_EQ(r.result(), "OK");
  ASSERT_EQ(r.messages().size(), 3);
  EXPECT_EQ(r.messages()[0].body, "first\r\nOK\r\nx");
  EXPECT_EQ(r.messages()[1].body, "ERROR");
  EXPECT_EQ(r.messages()[2].body, "\r\nOK");
  for (const AtMessage& m : r.messages()) EXPECT_TRUE(m.byLength);
  // A length the text does not fit (the modem counted otherwise): the text
  // is read by its lines.
  const AtAnswerReader odd = whole("\r\n" + withLength(3) + "\r\nCS1A#IP:1.2.3.4\r\n\r\nOK\r\n");
  ASSERT_TRUE(odd.complete());
  ASSERT_EQ(odd.messages().size(), 1);
  EXPECT_EQ(odd.messages()[0].body, "CS1A#IP:1.2.3.4");
  EXPECT_FALSE(odd.messages()[0].byLength);
}

TEST(AtAnswerReaderTest, WithoutLengthsAResultBelowATextsFirstLineMustSettle) {
  // The modem gives no lengths: a line OK or ERROR below a text's first
  // line may be the text's, so the answer is whole only once nothing more
  // has come; what comes after it shows it was the text's.
  const QByteArray answer = "\r\n" + listedHeader(1) + "\r\nfirst\r\nOK\r\nthird\r\n" + listedHeader(2) + "\r\nERROR\r\n" +
                            listedHeader(3) + "\r\nx\nERROR\ny\r\n\r\nOK\r\n";
  const auto [verdict, wholeAt] = byteByByte(answer);
  EXPECT_EQ(verdict, Verdict::Settling);
  EXPECT_EQ(wholeAt, -1);
  const AtAnswerReader r = whole(answer);
  ASSERT_TRUE(r.complete());
  EXPECT_EQ(r.result(), "OK");
  ASSERT_EQ(r.messages().size(), 3);
  EXPECT_EQ(r.messages()[0].body, "first\r\nOK\r\nthird");
  EXPECT_EQ(r.messages()[1].body, "ERROR") << "a text's first line is text whatever it says";
  EXPECT_EQ(r.messages()[2].body, "x\nERROR\ny");
  // A message announced after the final result does not undo it.
  AtAnswerReader announced;
  const QByteArray withCmti = "\r\n" + kHeader + "\r\nfirst\r\n\r\nOK\r\n\r\n+CMTI: \"SM\",2\r\n";
  EXPECT_EQ(announced.read(withCmti), Verdict::Settling);
  announced.finish(withCmti);
  EXPECT_EQ(announced.result(), "OK");
  EXPECT_EQ(announced.announced(), QList<int>{2});
  EXPECT_EQ(announced.messages()[0].body, "first");
}

// A text read by its lines may hold a line shaped as a header that gives a
// length: the modem gave no length for that text, so the line's length is
// no text's, and the answer is never held waiting for that many characters.
TEST(AtAnswerReaderTest, AHeaderShapedLineInATextReadByLinesGivesNoLength) {
  const QByteArray forgedListed = listedHeader(1, 200);
  const QByteArray forgedRead = withLength(200);
  const struct {
    const char* name;
    QByteArray answer;
    QList<QByteArray> bodies;
  } cases[] = {
      {"a listing without lengths, a listing header with one",
       "\r\n" + listedHeader(2) + "\r\nhello\r\n" + forgedListed + "\r\nbye\r\n" + listedHeader(3) + "\r\nlast\r\n\r\nOK\r\n",
       {"hello", "bye", "last"}},
      {"a listing without lengths, a read header with one",
       "\r\n" + listedHeader(2) + "\r\nhello\r\n" + forgedRead + "\r\nbye\r\n\r\nOK\r\n", {"hello", "bye"}},
      {"a read without lengths", "\r\n" + kHeader + "\r\nhello\r\n" + forgedRead + "\r\nbye\r\n\r\nOK\r\n",
       {"hello", "bye"}},
      {"a length the text does not fit, then a header with one",
       "\r\n" + listedHeader(2, 3) + "\r\nhello\r\n" + forgedListed + "\r\nbye\r\n\r\nOK\r\n", {"hello", "bye"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole but for the quiet that settles its final result: not waiting
    // for 200 characters that never come.
    EXPECT_EQ(byteByByte(c.answer).first, Verdict::Settling);
    const AtAnswerReader r = whole(c.answer);
    ASSERT_TRUE(r.complete());
    EXPECT_EQ(r.result(), "OK");
    QList<QByteArray> bodies;
    for (const AtMessage& m : r.messages()) bodies << m.body;
    EXPECT_EQ(bodies, c.bodies);
  }
}

TEST(AtAnswerReaderTest, WhatTheRulesAdd) {
  // An answer that names its command starts there: an earlier command's
  // late answer before it is dropped.
  AtAnswerRules probe;
  probe.mark = "+CMGF:";
  const QByteArray late = "\r\n+CMGS: 4\r\n\r\nOK\r\n\r\n+CMGF: 1\r\n\r\nOK\r\n";
  const auto [verdict, wholeAt] = byteByByte(late, probe);
  EXPECT_EQ(verdict, Verdict::Complete);
  EXPECT_EQ(wholeAt, late.size() - 1);
  EXPECT_EQ(whole(late, probe).lines(), QList<QByteArray>{"+CMGF: 1"});
  // The text prompt; a dial's call results; the command's own echo.
  AtAnswerRules prompt;
  prompt.prompt = true;
  EXPECT_EQ(byteByByte("AT+CMGS=\"69\"\r\r\n> ", prompt).first, Verdict::Complete);
  EXPECT_TRUE(whole("\r\n> ", prompt).atPrompt());
  EXPECT_EQ(byteByByte("\r\n> ").first, Verdict::More);
  AtAnswerRules dial;
  dial.callResults = true;
  EXPECT_EQ(whole("\r\nNO CARRIER\r\n", dial).result(), "NO CARRIER");
  AtAnswerRules echo;
  echo.echo = "AT+COPS?";
  EXPECT_EQ(whole("AT+COPS?\r\r\n+COPS: 0\r\n\r\nOK\r\n", echo).lines(), QList<QByteArray>{"+COPS: 0"});
}

TEST(AtAnswerReaderTest, UnsolicitedLinesAreToldByTheirShapeAndTheCommandInProgress) {
  // Modems send codes of their own at any time: after a final result, before
  // an answer, among a text's lines. None is a line of the answer or of a
  // text, and none keeps a result below a text from being the answer's end.
  const QByteArray listed = "\r\n" + listedHeader(1) + "\r\nCS1A#IP:1.2.3.4\r\nPORT:5\r\n\r\nOK\r\n";
  const struct {
    const char* name;
    QByteArray command;
    QByteArray answer;
    QList<QByteArray> lines;
    QByteArray body;  // the first message's text, when it has one
  } cases[] = {
      {"a signal report after a listing's OK", "AT+CMGL=\"ALL\"", listed + "\r\n^RSSI:17\r\n", {}, "CS1A#IP:1.2.3.4\r\nPORT:5"},
      {"a registration report after it", "AT+CMGL=\"ALL\"", listed + "\r\n+CREG: 1\r\n", {}, "CS1A#IP:1.2.3.4\r\nPORT:5"},
      {"a boot report after it", "AT+CMGL=\"ALL\"", listed + "\r\n^BOOT:26513299,0,0,0,23\r\n", {}, "CS1A#IP:1.2.3.4\r\nPORT:5"},
      {"a signal quality after it", "AT+CMGL=\"ALL\"", listed + "\r\n+CSQ: 20,99\r\n", {}, "CS1A#IP:1.2.3.4\r\nPORT:5"},
      {"reports among a text's lines", "AT+CMGL=\"ALL\"",
       "\r\n" + listedHeader(1) + "\r\nfirst\r\n^MODE:5,4\r\n\r\n^DSFLOWRPT:0000,0,0\r\nlast\r\n\r\nOK\r\n", {}, "first\r\n\r\nlast"},
      {"a registration report before the registration's answer", "AT+CREG?",
       "\r\n+CREG: 1\r\n\r\n+CREG: 0,1\r\n\r\nOK\r\n", {"+CREG: 0,1"}, {}},
      {"one with the cell before the answer that has it", "AT+CREG?",
       "\r\n+CREG: 1,\"00C3\",\"A7B2\"\r\n\r\n+CREG: 2,1,\"00C3\",\"A7B2\"\r\n\r\nOK\r\n",
       {"+CREG: 2,1,\"00C3\",\"A7B2\""}, {}},
      {"another command's code before the operator", "AT+COPS?",
       "\r\n^RSSI:17\r\n+CREG: 1\r\n\r\n+COPS: 0,0,\"NET\"\r\n\r\nOK\r\n", {"+COPS: 0,0,\"NET\""}, {}},
      {"a line without a code is the answer's", "ATI", "\r\nMODEM 1.0\r\n^RSSI:9\r\n\r\nOK\r\n", {"MODEM 1.0"}, {}},
  };
  for (const auto& c : cases) {
    AtAnswerRules rules;
    rules.echo = c.command;
    const auto [verdict, wholeAt] = byteByByte(c.answer, rules);
    EXPECT_NE(verdict, Verdict::More) << c.name;
    const AtAnswerReader r = whole(c.answer, rules);
    ASSERT_TRUE(r.complete()) << c.name;
    EXPECT_EQ(r.result(), "OK") << c.name;
    EXPECT_EQ(r.lines(), c.lines) << c.name;
    if (!c.body.isEmpty()) {
      ASSERT_EQ(r.messages().size(), 1) << c.name;
      EXPECT_EQ(r.messages()[0].body, c.body) << c.name;
    }
    // What the answer did not take is an unsolicited line after it, or its last line end.
    const QByteArray rest = c.answer.mid(r.taken()).trimmed();
    EXPECT_TRUE(rest.isEmpty() || AtAnswerReader::isUnsolicited(rest)) << c.name << ": " << rest.constData();
  }
  // The result a message's text is answered with names the command whose
  // prompt took it.
  AtAnswerRules sent;
  sent.answerPrefix = "+CMGS:";
  EXPECT_EQ(whole("\r\n+CMGS: 7\r\n\r\nOK\r\n", sent).lines(), QList<QByteArray>{"+CMGS: 7"});
  EXPECT_EQ(AtAnswerReader::answerPrefixOf("AT+CMGL=\"ALL\""), "+CMGL:");
  EXPECT_EQ(AtAnswerReader::answerPrefixOf("at+creg?"), "+CREG:");
  EXPECT_EQ(AtAnswerReader::answerPrefixOf("ATE0"), QByteArray());
}

TEST(SmsStoreTest, TheListingGivesEachMessageWithItsText) {
  const QByteArray listing =
      "AT+CMGL=\"ALL\"\r\r\n+CMGL: 1,\"REC READ\",\"+306912345678\",,\"26/12/13,22:00:00+08\"\r\nCS1A#IP:1.2.3.4#x\r\n"
      "\r\n+CMTI: \"SM\",3\r\n"
      "+CMGL: 3,\"REC UNREAD\",\"+306999999999\",\"Name, Surname\",\"26/12/13,22:00:05+08\"\r\n"
      "+CMGL: 9,\"REC READ\",\"6900000000\",,\"26/12/13,22:00:09+08\"\r\n"
      "+CMGL: 12,\"REC UNREAD\",\"6912345678\"\r\nOK\r\n"
      "+CMGL: 13,\"REC UNREAD\",\"6912345678\",,\"26/12/13,22:00:13+08\"\r\n\r\n\r\nOK\r\n";
  const QList<StoredSms> listed = listedMessages(listing);
  ASSERT_EQ(listed.size(), 4);
  EXPECT_EQ(listed[0].index, 1);
  EXPECT_EQ(listed[0].status, "REC READ");
  EXPECT_EQ(listed[0].sender, QStringLiteral("+306912345678"));
  EXPECT_EQ(listed[0].stamp, QStringLiteral("26/12/13,22:00:00+08"));
  EXPECT_EQ(listed[0].text, "CS1A#IP:1.2.3.4#x");
  // A text that looks like a header is a text.
  EXPECT_EQ(listed[1].index, 3);
  EXPECT_EQ(listed[1].sender, QStringLiteral("+306999999999"));
  EXPECT_EQ(listed[1].stamp, QStringLiteral("26/12/13,22:00:05+08"));
  EXPECT_EQ(listed[1].text, "+CMGL: 9,\"REC READ\",\"6900000000\",,\"26/12/13,22:00:09+08\"");
  EXPECT_EQ(listed[2].index, 12);
  EXPECT_EQ(listed[2].stamp, QString());
  EXPECT_EQ(listed[2].text, "OK");
  EXPECT_EQ(listed[3].index, 13);
  EXPECT_EQ(listed[3].text, QByteArray());
  EXPECT_EQ(whole(listing).announced(), QList<int>{3});
  EXPECT_TRUE(listedMessages("\r\nOK\r\n").isEmpty());
  EXPECT_TRUE(whole("+CMTI: \"SM\",\r\n").announced().isEmpty());
  EXPECT_TRUE(whole("\r\n" + kHeader + "\r\n+CMTI: \"SM\",4\r\n\r\nOK\r\n").announced().isEmpty()) << "a text";
  // With lengths the same texts hold anything.
  const QList<StoredSms> exact = listedMessages("\r\n" + listedHeader(1, 7) + "\r\nOK\r\nx\r\n\r\n" + listedHeader(2, 0) + "\r\n\r\nOK\r\n");
  ASSERT_EQ(exact.size(), 2);
  EXPECT_EQ(exact[0].text, "OK\r\nx\r\n");
  EXPECT_EQ(exact[0].stamp, QStringLiteral("26/12/13,22:00:01+08"));
  EXPECT_EQ(exact[1].index, 2);
  EXPECT_EQ(exact[1].text, QByteArray());
}

TEST(SmsStoreTest, AMessageIsTheSameByItsPositionSenderAndStamp) {
  const StoredSms a{1, "REC UNREAD", QStringLiteral("+30691"), QStringLiteral("26/12/13,22:00:00+08"), "x"};
  StoredSms read = a;
  read.status = "REC READ";
  StoredSms later = a;
  later.stamp = QStringLiteral("26/12/13,22:00:30+08");
  EXPECT_TRUE(a.sameMessage(read));
  EXPECT_FALSE(a.sameMessage(later));
}

TEST(SmsStoreTest, AReadMessageIsKnownByItsPositionSenderAndStamp) {
  // Where there is no listing, a message read before the query is told from
  // one read after it as a listed one is: with and without text lengths.
  for (const QByteArray& header : {kHeader, withLength(5)}) {
    const AtAnswerReader r = whole("\r\n" + header + "\r\nOK\r\nx\r\n\r\nOK\r\n");
    ASSERT_EQ(r.messages().size(), 1) << header.constData();
    const StoredSms read = readMessage(r.messages()[0], 7);
    EXPECT_EQ(read.index, 7);
    EXPECT_EQ(read.status, "REC UNREAD");
    EXPECT_EQ(read.sender, QStringLiteral("+306912345678"));
    EXPECT_EQ(read.stamp, QStringLiteral("26/12/13,22:00:00+08")) << "not the service centre's number";
    const std::optional<StoredSms> listed = listedMessage(
        {"+CMGL: 7,\"REC READ\",\"+306912345678\",,\"26/12/13,22:00:00+08\"", "other text", false});
    ASSERT_TRUE(listed);
    EXPECT_TRUE(read.sameMessage(*listed));
  }
}

TEST(SmsStoreTest, SenderOfAReadMessage) {
  EXPECT_EQ(readSender("\r\n" + kHeader + "\r\nx\r\n\r\nOK\r\n"), QStringLiteral("+306912345678"));
  EXPECT_EQ(readSender("\r\nOK\r\n"), QString());
  EXPECT_EQ(readSender("\r\n+CMGR: 0,,12\r\n0791\r\n\r\nOK\r\n"), QString());
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"6912345678", "+306912345678", true},
      {"00306912345678", "+306912345678", true},
      {"+30 691 234 5678", "6912345678", true},
      {"6912345679", "+306912345678", false},
      {"5678", "+306912345678", false},  // too short to tell
      {"", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sameNumber(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.same) << c.a << " / " << c.b;
}

TEST(SmsStoreTest, HowFullTheStoreIs) {
  const std::optional<StoreUse> full = storeUse("\r\n+CPMS: \"SM\",30,30,\"SM\",30,30,\"SM\",30,30\r\n\r\nOK\r\n");
  ASSERT_TRUE(full);
  EXPECT_TRUE(full->full());
  const std::optional<StoreUse> room = storeUse("\r\n+CPMS: \"ME\",3,255,\"ME\",3,255\r\n\r\nOK\r\n");
  ASSERT_TRUE(room);
  EXPECT_EQ(room->used, 3);
  EXPECT_EQ(room->total, 255);
  EXPECT_FALSE(room->full());
  EXPECT_FALSE(storeUse("\r\nERROR\r\n"));
  // Some modems name no store.
  const std::optional<StoreUse> bare = storeUse("+CPMS: 5,5,5,5,5,5");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->full());
}
