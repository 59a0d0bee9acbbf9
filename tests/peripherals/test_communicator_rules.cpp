// The communicator page's input rules and its station presets.
#include <gtest/gtest.h>

#include <QFile>

#include "peripherals/CommunicatorRules.h"
#include "peripherals/CommunicatorSettings.h"
#include "platform/AppPaths.h"
#include "platform/NumericText.h"
#include "platform/strings/StringsCommunicator.h"
#include "support/TestSupport.h"

using namespace orvane;
using namespace orvane::gprs;

// With the second argument false, IsNumericText accepts only decimal digits; with true it accepts
// hex digits too. Empty text, signs, spaces and a decimal point fail either way.
TEST(CommunicatorRules, NumericText) {
  struct Case {
    const char* text;
    bool decimal;
    bool hex;
  } cases[] = {{"", false, false}, {"007", true, true}, {"1a", false, true}, {" 1", false, false},
               {"-5", false, false}, {"FF", false, true}, {"1.2", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsNumericText(QString::fromLatin1(c.text), false), c.decimal) << c.text;
    EXPECT_EQ(IsNumericText(QString::fromLatin1(c.text), true), c.hex) << c.text;
  }
}

// applyNumberLimit returns the text to show and the last valid text. A value above the limit shows
// as the limit and becomes the last valid text. A non-numeric or negative text reverts to the last
// valid one. An empty text is kept without changing the last valid text, and "08" stays as typed
// while the last valid text stays "0".
TEST(CommunicatorRules, OctetAndPortEdits) {
  struct Case {
    const char* typed;
    const char* lastValid;
    int limit;
    const char* text;
    const char* newLastValid;
  } cases[] = {
      {"300", "30", kOctetLimit, "255", "255"},
      {"65536", "6553", kPortLimit, "65535", "65535"},
      {"08", "0", kOctetLimit, "08", "0"},  // in range: kept as typed
      {"", "12", kOctetLimit, "", "12"},
      {"1a", "1", kOctetLimit, "1", "1"},
      {"-5", "7", kPortLimit, "7", "7"},
  };
  for (const Case& c : cases) {
    const NumberEditState s = applyNumberLimit(QString::fromLatin1(c.typed), QString::fromLatin1(c.lastValid), c.limit);
    EXPECT_EQ(s.text, QString::fromLatin1(c.text)) << c.typed;
    EXPECT_EQ(s.lastValid, QString::fromLatin1(c.newLastValid)) << c.typed;
  }
  // Pasting: only a text that converts to an integer goes in.
  EXPECT_FALSE(numberPasteAllowed(QStringLiteral("12a")));
  EXPECT_FALSE(numberPasteAllowed(QStringLiteral("10.0.0.1")));
  // A negative integer passes the paste check.
  EXPECT_TRUE(numberPasteAllowed(QStringLiteral("-5")));
}

// keyAfterChange upper-cases a hex text, returns the previous valid key once a non-hex character
// appears, and keeps an empty text. keyLeaveProblem accepts exactly 32 digits and no other length.
TEST(CommunicatorRules, StationKeys) {
  const QString valid = QStringLiteral("E25C07F4B19D3E86A0C4F71B5D92E3C8");
  EXPECT_EQ(keyAfterChange(QStringLiteral("ab12"), valid), QStringLiteral("AB12"));
  EXPECT_EQ(keyAfterChange(QStringLiteral("ab1g"), valid), valid);
  EXPECT_EQ(keyAfterChange(QString(), valid), QString());
  for (const char c : {'0', '9', 'a', 'F'}) EXPECT_TRUE(isKeyChar(QLatin1Char(c))) << c;
  for (const char c : {'g', 'Z', ' ', '-'}) EXPECT_FALSE(isKeyChar(QLatin1Char(c))) << c;

  EXPECT_FALSE(keyLeaveProblem(valid).has_value());
  EXPECT_EQ(keyLeaveProblem(QString()), str::GprsKeyEmpty);
  EXPECT_EQ(keyLeaveProblem(valid.left(31)), str::GprsKeyDigits);
  EXPECT_EQ(keyLeaveProblem(valid + QLatin1Char('0')), str::GprsKeyDigits);
}

// isSimText allows printable ASCII except '#', up to the given length. isCallbackPhone allows only
// digits and commas, up to 20 characters.
TEST(CommunicatorRules, SimTextsAndPhones) {
  struct Case {
    QString text;
    bool sim;
    bool phone;
  } cases[] = {
      {QStringLiteral("internet.gr"), true, false},
      {QStringLiteral("a b~!"), true, false},
      {QStringLiteral("a#b"), false, false},
      {QStringLiteral("χρήστης"), false, false},
      {QStringLiteral("tab\there"), false, false},
      {QStringLiteral("210,,1234"), true, true},
      {QStringLiteral(",,,"), true, true},
      {QStringLiteral("+30210"), true, false},
      {QString(20, QLatin1Char('9')), false, true},  // 20 is too long for a SIM name of 19
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isSimText(c.text, 19), c.sim) << c.text.toStdString();
    EXPECT_EQ(isCallbackPhone(c.text), c.phone) << c.text.toStdString();
  }
  EXPECT_FALSE(isCallbackPhone(QString(21, QLatin1Char('1'))));
}

// The two flags swap when the edited spin reaches 0, from minutes to hours and back. A non-zero
// change leaves them as they were.
TEST(CommunicatorRules, TestPeriodHandsOver) {
  const TestPeriodState minutes{true, false};
  const TestPeriodState hours{false, true};
  EXPECT_EQ(testPeriodAfterChange(minutes, TestSpin::Minutes, 0), hours);
  EXPECT_EQ(testPeriodAfterChange(hours, TestSpin::Hours, 0), minutes);
  EXPECT_EQ(testPeriodAfterChange(minutes, TestSpin::Minutes, 7), minutes);
  EXPECT_EQ(testPeriodAfterChange(hours, TestSpin::Minutes, 3), hours);
}

// When neither channel is set, a click selects the clicked one; clicking the only selected channel
// keeps it, so one always stays on. The second field is GPRS and the first is TCP/IP.
TEST(CommunicatorRules, OneChannelStaysSelected) {
  EXPECT_EQ(channelsAfterClick({false, false}, ChannelBox::Gprs), (Channels{false, true}));
  EXPECT_EQ(channelsAfterClick({false, false}, ChannelBox::Tcpip), (Channels{true, false}));
  EXPECT_EQ(channelsAfterClick({true, false}, ChannelBox::Tcpip), (Channels{true, false}));
  EXPECT_EQ(channelsAfterClick({true, true}, ChannelBox::Gprs), (Channels{true, true}));
}

// paths::reset makes the settings path follow the temporary home. With no file, the default
// program key and no presets come back. The final reset keeps this home from affecting later
// tests.
TEST(CommunicatorSettings, PresetsAndProgramKeyFromTheSettingsFile) {
  test::TempHome home;
  paths::reset();
  EXPECT_EQ(programKey(), DefaultProgramKey);
  EXPECT_TRUE(stationPresets().isEmpty());
  {
    QFile f(paths::iniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Communicator Settings]\n"
            "ProgramKey=00112233445566778899aabbccddeeff\n"
            "Preset1=Κέντρο Α|10.0.0.5:9000|10.0.0.6:9001\n"
            "Preset2=Κέντρο Β|192.168.001.2:80|\n"
            "Preset3=Χωρίς διεύθυνση||\n"
            "Preset4=Κακό|10.0.0.256:80|\n"
            "Preset5=Κέντρο Ε|1.2.3.4:65535|\n"
            "Preset7=after a gap\n");
  }
  // The program key is returned in upper case.
  EXPECT_EQ(programKey(), QStringLiteral("00112233445566778899AABBCCDDEEFF"));
  const QList<StationPreset> presets = stationPresets();
  // Four presets survive: 1, 2, 3 and 5. Preset4's octet 256 is rejected, and Preset7 is not among
  // them.
  ASSERT_EQ(presets.size(), 4);
  EXPECT_EQ(presets[0].name, QStringLiteral("Κέντρο Α"));
  EXPECT_EQ(presets[0].alternate->port, QStringLiteral("9001"));
  // Leading zeros are dropped from octets, so 001 reads as 1.
  EXPECT_EQ(presets[1].main->octets[2], QStringLiteral("1"));
  // An empty address field gives no address.
  EXPECT_FALSE(presets[1].alternate.has_value());
  EXPECT_FALSE(presets[2].main.has_value());
  EXPECT_EQ(presets[3].name, QStringLiteral("Κέντρο Ε"));
  paths::reset();
}

// A preset needs a name, exactly two | separators, and addresses of four numeric octets with a
// non-zero port. An alternate address without a main one is refused.
TEST(CommunicatorSettings, ParsePreset) {
  struct Case {
    const char* value;
    bool ok;
  } cases[] = {{"A|1.2.3.4:1|5.6.7.8:2", true}, {"A||", true},         {"|1.2.3.4:1|", false},
               {"A|1.2.3.4:0|", false},          {"A|1.2.3:1|", false},  {"A|1.2.3.4|", false},
               {"A||1.2.3.4:1", false},          {"A|1.2.3.4:1", false}, {"A|x.2.3.4:1|", false}};
  for (const Case& c : cases) EXPECT_EQ(parsePreset(QString::fromUtf8(c.value)).has_value(), c.ok) << c.value;
}

// Applying a preset replaces both endpoints. It uses empty ones for addresses the preset lacks, or
// for both when there is no preset, and changes nothing else.
TEST(CommunicatorSettings, ChoosingAPresetSetsOrClearsBothAddresses) {
  const Endpoint old{{QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("9")},
                     QStringLiteral("99")};
  const StationPreset both = *parsePreset(QStringLiteral("B|10.0.0.5:9000|10.0.0.6:9001"));
  const StationPreset mainOnly = *parsePreset(QStringLiteral("M|10.0.0.7:80|"));
  const StationPreset none = *parsePreset(QStringLiteral("N||"));
  struct Case {
    std::optional<StationPreset> preset;
    Endpoint main;
    Endpoint alternate;
  } cases[] = {
      {both, *both.main, *both.alternate},
      {mainOnly, *mainOnly.main, Endpoint{}},
      {none, Endpoint{}, Endpoint{}},
      {std::nullopt, Endpoint{}, Endpoint{}},
  };
  for (const Case& c : cases) {
    StationAddress main{old, true, ProtocolUdp, true, false};
    StationAddress alternate{old, true, ProtocolUdp, true, false};
    applyPreset(c.preset, main, alternate);
    EXPECT_EQ(main.at, c.main);
    EXPECT_EQ(alternate.at, c.alternate);
    // Encryption, protocol and channels are not the preset's business.
    EXPECT_TRUE(main.encryption && main.channelGprs && !main.channelTcpip && main.protocol == ProtocolUdp);
  }
}
