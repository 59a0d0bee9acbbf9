// Where a GSM modem's answer ends, and its message store as its answers show it.
#include <gtest/gtest.h>

#include "link/ReplyScan.h"
#include "link/SmsStore.h"

using namespace orvane;

namespace {

const QByteArray kHeader = "+CMGR: \"REC UNREAD\",\"+306912345678\",,\"26/12/13,22:00:00+08\"";

// How much of the answer the scan has seen when it finds the end, the
// answer arriving a byte at a time (-1: never).
qsizetype endByteByByte(const QByteArray& answer) {
  AtResultScan scan;
  QByteArray text;
  for (const char c : answer) {
    text.append(c);
    if (scan.found(text)) return text.size();
  }
  return -1;
}

}  // namespace

TEST(AtResultScanTest, AnAnswerEndsAtItsFinalResultOnALineOfItsOwn) {
  // The answer is head + tail: it is complete once head has come (the line
  // end after its final result code), or never when complete is false.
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
      {"call refused", "\r\nNO CARRIER\r", "\n", true},
      {"lines ended by LF alone", "\nOK\n", "", true},
      {"OK still without its line end", "\r\nOK", "", false},
      {"OK inside a word", "\r\nBOOKING\r\n", "", false},
      {"an operator named OKNET", "\r\n+COPS: 0,0,\"OKNET\"\r\n\r\nOK\r", "\n", true},
      {"a message whose text is OK", "\r\n" + kHeader + "\r\nOK\r\n\r\nOK\r", "\n", true},
      {"a message whose text is ERROR", "\r\n" + kHeader + "\r\nERROR\r\n\r\nOK\r", "\n", true},
      {"an empty message", "\r\n" + kHeader + "\r\n\r\n\r\nOK\r", "\n", true},
      {"listed texts OK and APN:OKNET",
       "\r\n+CMGL: 1,\"REC READ\",\"+30\",,\"x\"\r\nOK\r\n+CMGL: 2,\"REC READ\",\"+30\",,\"x\"\r\nAPN:OKNET\r\n\r\nOK\r",
       "\n", true},
      {"a message announced before the OK", "\r\n+CMTI: \"SM\",3\r\n\r\nOK\r", "\n", true},
      {"more after the OK", "\r\nOK\r", "\n\r\nRING\r\n", true},
  };
  for (const auto& c : cases) {
    const QByteArray answer = c.head + c.tail;
    AtResultScan whole;
    EXPECT_EQ(whole.found(answer), c.complete) << c.name;
    EXPECT_EQ(endByteByByte(answer), c.complete ? c.head.size() : -1) << c.name;
  }
}

TEST(AtResultScanTest, TheFinalResultIsTheFirstOutsideAMessagesText) {
  EXPECT_EQ(finalResult("\r\n" + kHeader + "\r\nOK\r\n\r\n+CMS ERROR: 500\r\n"), "+CMS ERROR: 500");
  EXPECT_EQ(finalResult("\r\nOK\r\n\r\nRING\r\n"), "OK");
  EXPECT_EQ(finalResult("\r\n+COPS: 0,0,\"OKNET\"\r\n"), QByteArray());
  EXPECT_EQ(finalResult(QByteArray()), QByteArray());
  const QList<AtLine> lines = atLines("AT\r\r\n" + kHeader + "\r\nERROR\r\n\r\nOK\r\n");
  ASSERT_EQ(lines.size(), 6);  // "AT", "", the header, its text, "", "OK"
  EXPECT_FALSE(lines[2].messageText);
  EXPECT_TRUE(lines[3].messageText);
  EXPECT_EQ(lines[3].text, "ERROR");
  EXPECT_FALSE(lines[5].messageText);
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
  EXPECT_EQ(announcedIndexes(listing), QList<int>{3});
  EXPECT_TRUE(listedMessages("\r\nOK\r\n").isEmpty());
  EXPECT_TRUE(announcedIndexes("+CMTI: \"SM\",\r\n").isEmpty());
  EXPECT_TRUE(announcedIndexes("\r\n" + kHeader + "\r\n+CMTI: \"SM\",4\r\n\r\nOK\r\n").isEmpty()) << "a text";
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
}
