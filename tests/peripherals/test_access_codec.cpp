// Access settings page 8: encoder checks, byte layout and decoder.
#include <gtest/gtest.h>

#include "peripherals/AccessSettings.h"

using namespace orvane::access;

namespace {

QByteArray hex(const char* spaced) { return QByteArray::fromHex(QByteArray(spaced).replace(' ', "")); }

AccessValues values(const char* panel, const char* accessCode, const char* callback, bool bypass = false, int rings = 8) {
  return {QString::fromLatin1(panel), QString::fromLatin1(accessCode), QString::fromLatin1(callback), bypass, rings};
}

}  // namespace

TEST(AccessCodec, EncodesThePage) {
  struct Case {
    AccessValues in;
    const char* bytes;
  };
  const Case cases[] = {
      {values("4730", "8152", ""), "47 30 00 81 52 00 FF FF FF 00 08"},
      {values("4730", "8152", "12AB", true, 0), "47 30 00 81 52 00 12 AB 00 01 00"},
      // A code whose last two digits are F is still a code: only byte 8 marks "none".
      {values("0000", "FFFF", "12FF"), "00 00 00 FF FF 00 12 FF 00 00 08"},
      {values("abcd", "0a0B", "ffff", false, 99), "AB CD 00 0A 0B 00 FF FF 00 00 63"},
      // Rings above 99 (a row written elsewhere) go out as 99.
      {values("4730", "8152", "", false, 184), "47 30 00 81 52 00 FF FF FF 00 63"},
      // Only the low 16 bits of a longer text count.
      {values("12345", "8152", ""), "23 45 00 81 52 00 FF FF FF 00 08"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const Encoded e = EncodeAccessSettings(c.in);
    ASSERT_EQ(e.error, EncodeError::None);
    EXPECT_EQ(e.bytes.toHex(' ').toUpper(), QByteArray(c.bytes));
  }
}

TEST(AccessCodec, EncoderReportsTheFirstFailingCode) {
  struct Case {
    AccessValues in;
    EncodeError error;
  };
  const Case cases[] = {
      {values("473", "8152", ""), EncodeError::PanelCode},
      {values("", "8152", ""), EncodeError::PanelCode},
      {values("47", "81", "1"), EncodeError::PanelCode},
      {values("4730", "815", ""), EncodeError::AccessCode},
      {values("4730", "8152", "123"), EncodeError::CallbackCode},
      {values("47G0", "8152", ""), EncodeError::NotHex},
      {values("4730", "8152", "12 4"), EncodeError::NotHex},
  };
  for (const auto& c : cases) {
    const Encoded e = EncodeAccessSettings(c.in);
    EXPECT_EQ(e.error, c.error) << c.in.panelCode.toStdString() << "/" << c.in.accessCode.toStdString();
    EXPECT_TRUE(e.bytes.isEmpty());
    EXPECT_FALSE(encodeErrorText(e.error).isEmpty());
  }
}

TEST(AccessCodec, DecodesThePage) {
  struct Case {
    const char* bytes;
    AccessValues out;
  };
  const Case cases[] = {
      {"47 30 00 81 52 00 FF FF FF 00 08", values("4730", "8152", "")},
      // Byte 8 alone decides: FF means none whatever bytes 6 and 7 hold...
      {"47 30 00 81 52 00 12 34 FF 01 05", values("4730", "8152", "", true, 5)},
      // ...and any other value gives the code, even FF FF.
      {"47 30 00 81 52 00 FF FF 00 00 08", values("4730", "8152", "FFFF")},
      {"47 30 00 81 52 00 0A 0B 07 02 08", values("4730", "8152", "0A0B", true, 8)},
      // A rings byte above 99 is taken as 99, the most the page shows.
      {"00 01 00 AB CD 00 FF FF FF 00 C8", values("0001", "ABCD", "", false, 99)},
      {"00 01 00 AB CD 00 FF FF FF 00 64", values("0001", "ABCD", "", false, 99)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const auto v = DecodeAccessSettings(hex(c.bytes));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, c.out);
  }
  // Extra bytes are ignored; fewer than 11 are never read.
  EXPECT_TRUE(DecodeAccessSettings(hex("47 30 00 81 52 00 FF FF FF 00 08 99")).has_value());
  EXPECT_FALSE(DecodeAccessSettings(hex("47 30 00 81 52 00 FF FF FF 00")).has_value());
  EXPECT_FALSE(DecodeAccessSettings(QByteArray()).has_value());
}

TEST(AccessCodec, EmptyCallbackCodeRoundTrips) {
  for (const char* cb : {"", "FFFF", "12FF", "0000"}) {
    const AccessValues in = values("4730", "8152", cb);
    const auto out = DecodeAccessSettings(EncodeAccessSettings(in).bytes);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->callbackCode, QString::fromLatin1(cb));
  }
}

TEST(AccessCodec, EditRules) {
  EXPECT_TRUE(codeTextStays(CodeField::Panel, QStringLiteral("12AB")));
  EXPECT_FALSE(codeTextStays(CodeField::Panel, QStringLiteral("12")));
  EXPECT_FALSE(codeTextStays(CodeField::Access, QString()));
  EXPECT_TRUE(codeTextStays(CodeField::Callback, QString()));
  EXPECT_FALSE(codeTextStays(CodeField::Callback, QStringLiteral("12")));
  for (QChar c : QStringLiteral("0189AFaf")) EXPECT_TRUE(isCodeKey(c)) << c.toLatin1();
  for (QChar c : QStringLiteral("gG -xΑ")) EXPECT_FALSE(isCodeKey(c));
  EXPECT_EQ(codeValue(QStringLiteral("8152")), std::optional<quint16>(0x8152));
  EXPECT_FALSE(codeValue(QString()).has_value());
  EXPECT_FALSE(codeValue(QStringLiteral("0x12")).has_value());
}
