// The programming and query texts and reading the communicator's answer.
#include <gtest/gtest.h>

#include "peripherals/CommunicatorSms.h"

using namespace orvane;
using namespace orvane::gprs;

namespace {

// Builds an Endpoint from four octet texts and a port text. Each part is converted from Latin-1
// exactly as given, so empty parts and leading zeros reach the code under test unchanged.
Endpoint endpoint(const char* a, const char* b, const char* c, const char* d, const char* port) {
  return {{QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c), QString::fromLatin1(d)},
          QString::fromLatin1(port)};
}

// The shared page covers three address cases. Station 0 is fully typed, station 1 has only its
// first octet, and station 3 has a leading zero and no port. Station 2 is left at its default, and
// the SIM texts are set for every station.
CommunicatorParams page() {
  CommunicatorParams p;
  p.addresses[0].at = endpoint("10", "0", "0", "5", "5000");
  p.addresses[1].at = endpoint("192", "", "", "", "");
  p.addresses[3].at = endpoint("010", "1", "2", "3", "");
  p.apn = QStringLiteral("internet");
  p.userName = QStringLiteral("user");
  p.password = QStringLiteral("Secret12");
  return p;
}

// ParseVerifyReply expects the modem's header line before the answer, so each verify case below is
// prefixed with this header.
const QString kHeader = QStringLiteral("\r\n+CMGR: \"REC UNREAD\",\"+306912345678\",,\"24/05/01,10:00:00+12\"\r\n");

}  // namespace

// From the cases, an empty setting goes out as 0, and station indices 0 to 3 give the labels CS1A,
// CS1B, CS2A and CS2B. A partly typed address keeps its blank octets, so 192 with three blanks
// becomes 192.... A query stops after the label and its separator.
TEST(CommunicatorSms, ProgrammingAndQueryTexts) {
  CommunicatorParams blank;
  struct Case {
    const char* name;
    QString text;
    const char* expected;
  } cases[] = {
      {"station 0, empty SIM texts", SmsProgrammingText(QStringLiteral("8152"), 0, blank), "8152#CS1A#IP:0#PORT:0#APN:0#USER:0#PASS:0"},
      {"station 0", SmsProgrammingText(QStringLiteral("8152"), 0, page()),
       "8152#CS1A#IP:10.0.0.5#PORT:5000#APN:internet#USER:user#PASS:Secret12"},
      {"partly filled address as typed", SmsProgrammingText(QStringLiteral("8152"), 1, page()),
       "8152#CS1B#IP:192...#PORT:0#APN:internet#USER:user#PASS:Secret12"},
      {"leading zeros as typed", SmsProgrammingText(QStringLiteral("8152"), 3, page()),
       "8152#CS2B#IP:010.1.2.3#PORT:0#APN:internet#USER:user#PASS:Secret12"},
      {"empty access code", SmsProgrammingText(QString(), 2, blank), "#CS2A#IP:0#PORT:0#APN:0#USER:0#PASS:0"},
      {"query", SmsQueryText(QStringLiteral("8152"), 3), "8152#CS2B#"},
  };
  // The case name is streamed into the failure message, so a failing row of the table can be told
  // apart inside the single loop.
  for (const Case& c : cases) EXPECT_EQ(c.text, QString::fromLatin1(c.expected)) << c.name;
}

TEST(CommunicatorSms, PreviewMasksTheAccessCodeAndPassword) {
  // The segments must concatenate back to the exact programming text, as the clear preview below
  // shows, while also carrying a kind for each piece.
  const QList<SmsSegment> s = programmingSegments(QStringLiteral("8152"), 0, page());
  QString masked;
  QString clear;
  for (const SmsSegment& seg : s) {
    // With false, the access code and password are each replaced by one ● per character: 8152
    // gives four, and the eight-character password gives eight.
    masked += previewText(seg, false);
    clear += previewText(seg, true);
  }
  EXPECT_EQ(clear, SmsProgrammingText(QStringLiteral("8152"), 0, page()));
  EXPECT_EQ(masked, QStringLiteral("●●●●#CS1A#IP:10.0.0.5#PORT:5000#APN:internet#USER:user#PASS:●●●●●●●●"));
  // Colours go by kind: code and label, separators, the five settings.
  EXPECT_EQ(s[0].kind, SmsSegment::Code);
  EXPECT_EQ(s[1].kind, SmsSegment::Separator);
  EXPECT_EQ(s[2].kind, SmsSegment::Code);
  EXPECT_EQ(s.last().kind, SmsSegment::Setting);
  // Station 0 yields 13 segments. Only the kinds of the first three and of the last one are pinned
  // here.
  EXPECT_EQ(s.size(), 13);
}

TEST(CommunicatorSms, ParseVerifyReply) {
  struct Case {
    const char* name;
    int station;
    QString body;  // after the modem's header
    bool ok;
    std::array<QString, VerifyRows> received = {};
    std::array<bool, VerifyRows> match = {};
  } cases[] = {
      {"all equal", 0, QStringLiteral("CS1A#IP:10.0.0.5#PORT:5000#APN:internet#USER:user#PASS:Secret12\r\n\r\nOK\r\n"),
       true, {QStringLiteral("10.0.0.5"), QStringLiteral("5000"), QStringLiteral("user"), QStringLiteral("Secret12"),
              QStringLiteral("internet")}, {true, true, true, true, true}},
      {"dash is empty; empty address expected as 0.0.0.0", 2,
       QStringLiteral("CS2A#IP:-#PORT:0#APN:-#USER:-#PASS:-\r\nOK\r\n"), true,
       {QString(), QStringLiteral("0"), QString(), QString(), QString()}, {false, true, false, false, false}},
      {"leading zero typed is expected as 10, received 010 differs", 3,
       QStringLiteral("X#IP:010.1.2.3#PORT:0#APN:internet#USER:user#PASS:secret12\r\n"), true,
       {QStringLiteral("010.1.2.3"), QStringLiteral("0"), QStringLiteral("user"), QStringLiteral("secret12"),
        QStringLiteral("internet")}, {false, true, true, false, true}},
      {"station label where IP belongs", 0, QStringLiteral("CS1A#CS1A#IP:1.2.3.4#PORT:1#APN:a#USER:b#PASS:c\r\n"), false},
      {"no line break after the password", 0, QStringLiteral("CS1A#IP:1.2.3.4#PORT:1#APN:a#USER:b#PASS:c"), false},
      {"fields out of order", 0, QStringLiteral("CS1A#PORT:1#IP:1.2.3.4#APN:a#USER:b#PASS:c\r\n"), false},
      {"tag inside, not at the start: the value is cut by the tag's length", 0,
       QStringLiteral("CS1A#xIP:10.0.0.5#PORT:5000#APN:internet#USER:user#x PASS:Secret12\r\n"), true,
       {QStringLiteral(":10.0.0.5"), QStringLiteral("5000"), QStringLiteral("user"), QStringLiteral("S:Secret12"),
        QStringLiteral("internet")}, {false, true, true, false, true}},
      {"missing field", 0, QStringLiteral("CS1A#IP:1.2.3.4#PORT:1#USER:b#PASS:c\r\n"), false},
  };
  for (const Case& c : cases) {
    const auto v = ParseVerifyReply(kHeader + c.body, c.station, page());
    ASSERT_EQ(v.has_value(), c.ok) << c.name;
    // Received values and match flags only exist for a parsed reply, so refused cases stop after
    // the has_value check.
    if (!v) continue;
    EXPECT_EQ(v->received, c.received) << c.name;
    for (int row = 0; row < VerifyRows; ++row) EXPECT_EQ(v->matches(row), c.match[row]) << c.name << " row " << row;
  }
  // The answer must come after the modem's header line.
  EXPECT_FALSE(ParseVerifyReply(QStringLiteral("CS1A#IP:1#PORT:1#APN:a#USER:b#PASS:c\r\n"), 0, page()));
  // An empty reply, like one missing the header, gives no value.
  EXPECT_FALSE(ParseVerifyReply(QString(), 0, page()));
}

TEST(CommunicatorSms, ExpectedValues) {
  CommunicatorParams p = page();
  p.addresses[2].at = endpoint("", "7", "", "", "");
  const auto v = expectedValues(2, p);
  EXPECT_EQ(v[RowIP], QStringLiteral("0.7.0.0"));
  EXPECT_EQ(v[RowPort], QStringLiteral("0"));
  EXPECT_EQ(v[RowPassword], QStringLiteral("Secret12"));
}
