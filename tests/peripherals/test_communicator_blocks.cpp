// The communicator's three blocks: bytes in, rows out; rows in, bytes out.
#include <gtest/gtest.h>

#include "peripherals/CommunicatorBlocks.h"

#include <QSqlField>

#include "database/Schema.h"
#include "domain/PeripheralNames.h"
#include "peripherals/TextCipher.h"
#include "platform/strings/StringsCommunicator.h"

using namespace orvane;
using namespace orvane::gprs;

namespace {

// This is the program key under which the station keys are enciphered inside the parameters block.
// It has 32 hex digits, like every key the encoder accepts.
const QString kProgramKey = QStringLiteral("000102030405060708090A0B0C0D0E0F");
const QString kStationKey = QStringLiteral("E25C07F4B19D3E86A0C4F71B5D92E3C8");

// Both station keys are set because the encoder refuses an empty or short key. Every other field
// keeps its default.
CommunicatorParams params() {
  CommunicatorParams p;
  p.keys = {kStationKey, kStationKey};
  return p;
}

// Builds an endpoint from four octet texts, leftmost first, and a port text.
Endpoint endpoint(const char* a, const char* b, const char* c, const char* d, const char* port) {
  return {{QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c), QString::fromLatin1(d)},
          QString::fromLatin1(port)};
}

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

}  // namespace

// Each station address takes a 19-byte record at offset 19 × index. The record holds four octet
// bytes, twelve zero bytes, the port as two big-endian bytes (9000 is 23 28) and one flag byte
// packing the protocol, encryption and both channel switches.
TEST(CommunicatorParamsBlock, AddressRecords) {
  struct Case {
    const char* name;
    int address;
    StationAddress value;
    const char* record;  // the 19 bytes
  } cases[] = {
      {"address and port", 0, {endpoint("10", "0", "0", "5", "9000"), false, ProtocolUdp, false, false},
       "0a000005 000000000000000000000000 2328 00"},
      {"empty address, flags only", 1, {Endpoint{}, false, ProtocolTcp, false, true},
       "00000000 000000000000000000000000 0000 09"},
      {"TCP, encrypted, GPRS only", 0, {endpoint("1", "2", "3", "4", "1"), true, ProtocolTcp, true, false},
       "01020304 000000000000000000000000 0001 07"},
      {"TCP, encrypted, both channels", 3, {endpoint("255", "255", "255", "255", "65535"), true, ProtocolTcp, true, true},
       "ffffffff 000000000000000000000000 ffff 0f"},
  };
  for (const Case& c : cases) {
    CommunicatorParams p = params();
    // Blanks all four addresses first, so the record under test is the only non-zero one and no
    // other record can mask it.
    for (StationAddress& a : p.addresses) a = {Endpoint{}, false, ProtocolUdp, false, false};
    p.addresses[c.address] = c.value;
    const Encoded e = EncodeParametersBlock(p, kProgramKey);
    ASSERT_TRUE(e.ok()) << c.name;
    ASSERT_EQ(e.bytes.size(), ParamsBytes);
    EXPECT_EQ(e.bytes.mid(19 * c.address, 19).toHex(), QByteArray(c.record).replace(' ', "")) << c.name;
    CommunicatorParams back = params();
    // Decoding starts from a fresh row and must give back exactly the address that was encoded.
    ASSERT_TRUE(DecodeParametersBlock(e.bytes, kProgramKey, back)) << c.name;
    EXPECT_EQ(back.addresses[c.address], c.value) << c.name;
  }
}

// An all-zero block decodes without error. Each address becomes empty, UDP, with every switch off,
// even where the row held values before.
TEST(CommunicatorParamsBlock, ZeroRecordDecodesAsNoAddressUdpAndAllOff) {
  CommunicatorParams p = params();
  p.addresses[2] = {endpoint("9", "9", "9", "9", "99"), true, ProtocolTcp, true, true};
  QByteArray block(ParamsBytes, '\0');
  ASSERT_TRUE(DecodeParametersBlock(block, kProgramKey, p));
  EXPECT_EQ(p.addresses[2], (StationAddress{Endpoint{}, false, ProtocolUdp, false, false}));
  // An all-zero key field is a key all the same: the decipherment of a zero block.
  const QByteArray plain = cipher::DeCrypt(QByteArray(16, '\0'), kProgramKey).bytes;
  EXPECT_EQ(p.keys[0], QString::fromLatin1(plain.toHex()).toUpper());
  EXPECT_EQ(p.keys[0].size(), KeyDigits);
}

// Fills the APN to its limit and sets unequal test periods and a lower-case key, to check both
// field placement and the round trip.
TEST(CommunicatorParamsBlock, SimTextsTestPeriodsAndKeys) {
  CommunicatorParams p = params();
  p.apn = QString(ApnChars, QLatin1Char('a'));
  p.userName = QStringLiteral("user");
  p.password = QStringLiteral("Pa$$ word");
  p.testHours = {1, 200};
  p.testMinutes = {5, 0};
  p.keys = {kStationKey.toLower(), QStringLiteral("00112233445566778899AABBCCDDEEFF")};
  const Encoded e = EncodeParametersBlock(p, kProgramKey);
  ASSERT_TRUE(e.ok());
  // The APN holds ApnChars bytes from 0x4C and is followed by a zero terminator at 0x69. The user
  // name starts at 0x6A and the password at 0x7E, each padded with zeros.
  EXPECT_EQ(e.bytes.mid(0x4C, ApnChars), QByteArray(ApnChars, 'a'));  // 0x4C to 0x68
  EXPECT_EQ(e.bytes.at(0x69), '\0');
  EXPECT_EQ(e.bytes.mid(0x6A, 5), QByteArray("user\0", 5));
  EXPECT_EQ(e.bytes.mid(0x7E, 9), QByteArray("Pa$$ word"));
  // The four period bytes interleave the two stations: hours[0]=1, minutes[0]=5, hours[1]=200
  // (0xC8), minutes[1]=0.
  EXPECT_EQ(e.bytes.mid(0x92, 4).toHex(), QByteArray("0105c800"));
  // The keys travel enciphered under the program key, one block each.
  EXPECT_EQ(e.bytes.mid(0xA6, 16).toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
  // Key 0 begins at 0x96 and must not appear there in plain form.
  EXPECT_NE(e.bytes.mid(0x96, 16), hex("E25C07F4B19D3E86A0C4F71B5D92E3C8"));

  CommunicatorParams back;
  ASSERT_TRUE(DecodeParametersBlock(e.bytes, kProgramKey, back));
  // Keys come back upper case, so the lower-case key that was entered is compared in its
  // upper-case form.
  p.keys[0] = kStationKey;  // read back in upper case
  EXPECT_EQ(back, p);
}

// Decoding reads a text only up to the first byte outside printable ASCII, or the whole field when
// there is no such byte.
TEST(CommunicatorParamsBlock, TextsEndAtTheFirstByteOutsidePrintableAscii) {
  struct Case {
    QByteArray field;
    const char* text;
  } cases[] = {
      {QByteArray(30, 'b'), "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},  // a full field reads back whole
      {QByteArray("in\x01ternet"), "in"},
      {QByteArray("web\xC1\xD0N"), "web"},  // a Greek letter ends it
      {QByteArray("~ !\x7F"), "~ !"},
  };
  for (const Case& c : cases) {
    QByteArray block(ParamsBytes, '\0');
    // Places each sample at the APN field's offset in an otherwise zero block.
    block.replace(0x4C, c.field.size(), c.field);
    CommunicatorParams p;
    ASSERT_TRUE(DecodeParametersBlock(block, kProgramKey, p));
    EXPECT_EQ(p.apn, QString::fromLatin1(c.text));
  }
}

// Each case breaks one rule. The encoder must then return no bytes and a refusal whose text names
// the field and its limit: 29 characters for the APN, 19 for the user name and password. A short
// key and a key with a non-hex digit share one text, and the program key is checked as well.
TEST(CommunicatorParamsBlock, EncoderRefusals) {
  struct Case {
    const char* name;
    std::function<void(CommunicatorParams&)> change;
    QString programKey;
    QString text;
  } cases[] = {
      {"key of 31 digits", [](CommunicatorParams& p) { p.keys[1].chop(1); }, kProgramKey, str::GprsKeyDigits},
      {"empty key", [](CommunicatorParams& p) { p.keys[0].clear(); }, kProgramKey, str::GprsKeyEmpty},
      {"key not hexadecimal", [](CommunicatorParams& p) { p.keys[0][5] = QLatin1Char('G'); }, kProgramKey,
       str::GprsKeyDigits},
      {"APN with #", [](CommunicatorParams& p) { p.apn = QStringLiteral("a#b"); }, kProgramKey,
       str::GprsSimTextBad.arg(str::GprsApn).arg(29)},
      {"APN of 30", [](CommunicatorParams& p) { p.apn = QString(30, QLatin1Char('a')); }, kProgramKey,
       str::GprsSimTextBad.arg(str::GprsApn).arg(29)},
      {"Greek user name", [](CommunicatorParams& p) { p.userName = QStringLiteral("χρήστης"); }, kProgramKey,
       str::GprsSimTextBad.arg(str::GprsUserName).arg(19)},
      {"password of 20", [](CommunicatorParams& p) { p.password = QString(20, QLatin1Char('x')); }, kProgramKey,
       str::GprsSimTextBad.arg(str::GprsPassword).arg(19)},
      {"program key too short", [](CommunicatorParams&) {}, QStringLiteral("0011"), str::GprsProgramKeyBad},
      {"program key not hexadecimal", [](CommunicatorParams&) {}, QString(32, QLatin1Char('Z')), str::GprsProgramKeyBad},
  };
  for (const Case& c : cases) {
    CommunicatorParams p = params();
    c.change(p);
    const Encoded e = EncodeParametersBlock(p, c.programKey);
    ASSERT_FALSE(e.ok()) << c.name;
    EXPECT_TRUE(e.bytes.isEmpty()) << c.name;
    EXPECT_EQ(e.refusal->text, c.text) << c.name;
  }
}

// A failed decode, whether from a block one byte short or a program key that is too short, must
// leave every field of the row as it was. The reason is reported through the optional last
// argument.
TEST(CommunicatorParamsBlock, ShortBlockOrBadProgramKeyLeavesTheRow) {
  CommunicatorParams p = params();
  p.apn = QStringLiteral("kept");
  const CommunicatorParams before = p;
  EXPECT_FALSE(DecodeParametersBlock(QByteArray(ParamsBytes - 1, '\0'), kProgramKey, p));
  Refusal why;
  EXPECT_FALSE(DecodeParametersBlock(QByteArray(ParamsBytes, '\0'), QStringLiteral("12"), p, &why));
  EXPECT_EQ(why.text, str::GprsProgramKeyBad);
  EXPECT_EQ(p, before);
}

// The callback block holds two records of 118 bytes each. Each record is an 18-byte address (four
// octets, twelve zeros, two port bytes) followed by five 20-byte phone fields of ASCII digits,
// zero-padded.
TEST(CallbackBlock, RecordsAndPhones) {
  CallbackSettings c;
  c.entries[0].at = endpoint("192", "168", "1", "10", "5000");
  c.entries[0].phones[0] = QStringLiteral("2101234567");
  c.entries[1].phones[4] = QStringLiteral("12345678901234567890");  // 20 digits: no terminator
  c.entries[1].phones[3] = QStringLiteral("210,,123");              // sent with its commas
  const Encoded e = EncodeCallbackBlock(c);
  ASSERT_TRUE(e.ok());
  ASSERT_EQ(e.bytes.size(), CallbackBytes);
  EXPECT_EQ(e.bytes.left(38).toHex(),
            QByteArray("c0a8010a" "000000000000000000000000" "1388" "32313031323334353637" "00000000000000000000"));
  // Record B's fifth phone sits at 118 + 18 + 4 × 20.
  EXPECT_EQ(e.bytes.mid(118 + 18 + 80, 20), QByteArray("12345678901234567890"));
  EXPECT_EQ(e.bytes.mid(118, 18), QByteArray(18, '\0'));  // record B has no address and no port
  // Record B's fourth phone carries its commas and a terminator.
  EXPECT_EQ(e.bytes.mid(118 + 18 + 60, 9), QByteArray("210,,123") + '\0');

  CallbackSettings back;
  // A non-empty address placed in record B must be overwritten by the empty one read from the
  // block.
  back.entries[1].at = endpoint("1", "1", "1", "1", "1");
  ASSERT_TRUE(DecodeCallbackBlock(e.bytes, back));
  CallbackSettings expected = c;
  expected.entries[1].phones[3] = QStringLiteral("210");  // read back up to the first comma
  EXPECT_EQ(back, expected);
}

// A phone field reads back only its leading digits and stops at the first byte that is not a
// digit, so a leading plus gives an empty number.
TEST(CallbackBlock, NumbersReadBackToTheFirstOtherByte) {
  struct Case {
    QByteArray field;
    const char* number;
  } cases[] = {
      {QByteArray("1234567890123456789") + '\0', "1234567890123456789"},
      {QByteArray("12345678901234567890"), "12345678901234567890"},
      {QByteArray("69,,1234"), "69"},
      {QByteArray("69 1234"), "69"},
      {QByteArray("+3069"), ""},
  };
  for (const Case& c : cases) {
    QByteArray block(CallbackBytes, '\0');
    // The offset 18 skips record A's address and 20 skips its first phone.
    block.replace(18 + 20, c.field.size(), c.field);  // record A, phone 2
    CallbackSettings s;
    ASSERT_TRUE(DecodeCallbackBlock(block, s));
    EXPECT_EQ(s.entries[0].phones[1], QString::fromLatin1(c.number));
  }
  CallbackSettings s;
  // A block one byte short is refused.
  EXPECT_FALSE(DecodeCallbackBlock(QByteArray(CallbackBytes - 1, '\0'), s));
}

// Letters, a plus sign, a space or 21 digits make the encoder refuse with the phone error caption.
TEST(CallbackBlock, PhonesOtherThanDigitsAndCommasAreRefused) {
  for (const char* phone : {"21012a", "+3021012", "123456789012345678901", "210 123"}) {
    CallbackSettings c;
    c.entries[1].phones[2] = QString::fromLatin1(phone);
    const Encoded e = EncodeCallbackBlock(c);
    ASSERT_FALSE(e.ok()) << phone;
    EXPECT_EQ(e.refusal->caption, str::GprsPhoneErrorCaption);
  }
}

// Each phone byte holds the output index, with 0x80 added when confirmation is on. Output 3
// confirmed gives 83, and an unlisted output with confirmation gives 80. Byte 6 is 1 for any
// phone, and byte 7 is the SMS language index, here 2.
TEST(PgmPhonesBlock, Encode) {
  PgmPhoneSettings p;
  p.pgm = {PgmItemNames()[3], PgmItemNames()[0], PgmItemNames()[18], QStringLiteral("no such output"),
           PgmItemNames()[11], QString()};
  p.confirm = {1, 1, 0, 1, 0, 0};
  p.anyPhone = true;
  p.smsLanguage = SmsLanguageNames()[2];
  // An output that is no entry of the list sends none (0), its confirmation kept.
  EXPECT_EQ(EncodePgmPhonesBlock(p).toHex(), QByteArray("838012800b000102"));
  p.smsLanguage = QStringLiteral("unknown");
  p.anyPhone = false;
  // An unknown language and anyPhone off both give zero bytes.
  EXPECT_EQ(EncodePgmPhonesBlock(p).mid(6).toHex(), QByteArray("0000"));
}

// Code 19 lies past the last output (18), so it decodes as no output even when the confirmation
// bit is set.
TEST(PgmPhonesBlock, Decode) {
  struct Case {
    const char* name;
    const char* bytes;
    int phone;
    QString pgm;
    int confirm;
    bool anyPhone;
    QString language;
  } cases[] = {
      {"output 3 by SMS", "8300000000000000", 0, PgmItemNames()[3], 1, false, SmsLanguageNames()[0]},
      {"code 19 is none", "0013000000000000", 1, PgmItemNames()[0], 0, false, SmsLanguageNames()[0]},
      {"code 19 with SMS bit is none", "0000930000000000", 2, PgmItemNames()[0], 0, false, SmsLanguageNames()[0]},
      {"output 18 missed call", "0000001200000101", 3, PgmItemNames()[18], 0, true, SmsLanguageNames()[1]},
      {"byte 6 above 18 is cleared", "0000000000002102", 4, PgmItemNames()[0], 0, false, SmsLanguageNames()[2]},
      {"language 5 leaves the row's", "0000000000000005", 5, PgmItemNames()[0], 0, false, QStringLiteral("kept")},
      {"language 0x20 is cleared to Greek", "0000000000000020", 5, PgmItemNames()[0], 0, false, SmsLanguageNames()[0]},
  };
  // The row starts with every confirmation set, any phone on and a language of its own. Each case
  // therefore shows which fields decoding overwrites and which it keeps: language 5 keeps the
  // row's value, while 0x20 resets it to the first language.
  for (const Case& c : cases) {
    PgmPhoneSettings p;
    p.smsLanguage = QStringLiteral("kept");
    p.anyPhone = true;
    p.confirm.fill(1);
    ASSERT_TRUE(DecodePgmPhonesBlock(hex(c.bytes), p)) << c.name;
    EXPECT_EQ(p.pgm[c.phone], c.pgm) << c.name;
    EXPECT_EQ(p.confirm[c.phone], c.confirm) << c.name;
    EXPECT_EQ(p.anyPhone, c.anyPhone) << c.name;
    EXPECT_EQ(p.smsLanguage, c.language) << c.name;
  }
}

// There are 19 names: index 0 is the entry that means no output, and indexes 1 to 18 are the
// outputs.
TEST(PgmPhonesBlock, ItemNames) {
  ASSERT_EQ(PgmItemNames().size(), 19);
  EXPECT_EQ(PgmItemNames()[0], QStringLiteral("Ανενεργό"));
  EXPECT_EQ(PgmItemNames()[1], QStringLiteral("1 (Κεντρική πλακέτα)"));
  EXPECT_EQ(PgmItemNames()[4], QStringLiteral("4 (Επέκταση ζωνών Νο 1)"));
  EXPECT_EQ(PgmItemNames()[10], QStringLiteral("10 (Επέκταση ζωνών Νο 4)"));
  EXPECT_EQ(PgmItemNames()[18], QStringLiteral("18 (Επέκταση PGM)"));
}

namespace {

// A stored record holding exactly the given values.
QSqlRecord recordOf(const QVariantMap& values) {
  // Builds a record with one field per map entry, typed from the stored value, as a query result
  // would give it.
  QSqlRecord r;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    QSqlField f(it.key(), it.value().metaType());
    f.setValue(it.value());
    r.append(f);
  }
  return r;
}

// Lists the table's columns from the schema, minus auto-increment columns and CUSTOMER_ID. The
// list is sorted so it compares with a QVariantMap's keys, which the map keeps in sorted order.
QStringList settingsColumns(const QString& table) {
  QStringList out;
  for (const ColumnDef& c : findTable(table)->columns)
    if (c.type != ColType::AutoInc && c.name != QLatin1String("CUSTOMER_ID")) out << c.name;
  out.sort();
  return out;
}

}  // namespace

// Each columns function must produce exactly the settings columns of its table, and reading a
// record of those columns must give back the original values.
TEST(CommunicatorRows, EachRowWritesEveryColumnOfItsTableAndReadsBackWhatItWrote) {
  CommunicatorParams p = params();
  p.addresses[1].at = endpoint("10", "1", "2", "3", "9000");
  p.addresses[2].protocol = ProtocolUdp;
  p.addresses[3].channelGprs = true;
  p.testMinutes = {7, 9};
  p.apn = QStringLiteral("internet");
  const QVariantMap pv = paramsColumns(p);
  EXPECT_EQ(pv.keys(), settingsColumns(QStringLiteral("GPRS")));
  // The leftmost octet is the column numbered 3.
  EXPECT_EQ(pv.value(QStringLiteral("STATION1_IP2_3")), QVariant(QStringLiteral("10")));
  EXPECT_EQ(pv.value(QStringLiteral("STATION1_IP2_0")), QVariant(QStringLiteral("3")));
  EXPECT_EQ(pv.value(QStringLiteral("STATION2_IP1_PROTOCOL")), QVariant(ProtocolUdp));
  EXPECT_EQ(pv.value(QStringLiteral("STATION2_TEST_MINUTES")), QVariant(9));
  EXPECT_EQ(paramsFromRecord(recordOf(pv)), p);

  CallbackSettings c;
  c.entries[1].at = endpoint("192", "168", "0", "1", "80");
  c.entries[1].phones[4] = QStringLiteral("6900000000");
  const QVariantMap cv = callbackColumns(c);
  EXPECT_EQ(cv.keys(), settingsColumns(QStringLiteral("GPRSCallback")));
  EXPECT_EQ(cv.value(QStringLiteral("IP_B_3")), QVariant(QStringLiteral("192")));
  // Phone and output indexes are zero-based in the structs and one-based in the column names:
  // phones[4] is PHONE_5, pgm[5] is PHONE_PGM_6 and confirm[2] is PHONE_CONFIRM_3.
  EXPECT_EQ(cv.value(QStringLiteral("IP_B_PHONE_5")), QVariant(QStringLiteral("6900000000")));
  EXPECT_EQ(callbackFromRecord(recordOf(cv)), c);

  PgmPhoneSettings g;
  g.pgm[5] = PgmItemNames()[3];
  g.confirm[2] = 1;
  g.anyPhone = true;
  const QVariantMap gv = pgmPhonesColumns(g);
  EXPECT_EQ(gv.keys(), settingsColumns(QStringLiteral("PGMPhones")));
  EXPECT_EQ(gv.value(QStringLiteral("PHONE_PGM_6")), QVariant(PgmItemNames()[3]));
  EXPECT_EQ(gv.value(QStringLiteral("PHONE_CONFIRM_3")), QVariant(1));
  EXPECT_EQ(pgmPhonesFromRecord(recordOf(gv)), g);
}
