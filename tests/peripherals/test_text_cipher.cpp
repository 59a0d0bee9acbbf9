// The communicator's AES-128-CBC text cipher (zero IV, blank padding).
#include <gtest/gtest.h>

#include "peripherals/TextCipher.h"

using namespace orvane;
using namespace orvane::cipher;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

}  // namespace

// FIPS-197 appendix C.1, and a two-block chain built from the SP 800-38A
// ECB vectors (block 2 = P xor C1, so that its cipher is the known ECB output).
TEST(TextCipher, StandardVectors) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  } cases[] = {
      {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {"2b7e151628aed2a6abf7158809cf4f3c",
       "6bc1bee22e409f96e93d7e117393172a"
       "94faf1e313799afc3629a55f61c961c6",
       "3ad77bb40d7a3660a89ecaf32466ef97"
       "f5d3d58503b9699de785895a96fdbaaf"},
  };
  for (const Case& c : cases) {
    const CipherResult e = EnCrypt(hex(c.plain), QString::fromLatin1(c.key));
    ASSERT_TRUE(e.ok()) << e.error.toStdString();
    EXPECT_EQ(e.bytes.toHex(), QByteArray(c.cipher));
    const CipherResult d = DeCrypt(hex(c.cipher), QString::fromLatin1(c.key).toUpper());
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.bytes.toHex(), QByteArray(c.plain));
  }
}

TEST(TextCipher, LengthsAndPadding) {
  const QString key = QStringLiteral("E25C07F4B19D3E86A0C4F71B5D92E3C8");
  struct Case {
    int plainBytes;
    int cipherBytes;
  } cases[] = {{0, 0}, {1, 16}, {15, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 48}};
  for (const Case& c : cases) {
    const QByteArray text(c.plainBytes, 'x');
    const CipherResult e = EnCrypt(text, key);
    ASSERT_TRUE(e.ok()) << c.plainBytes;
    EXPECT_EQ(e.bytes.size(), c.cipherBytes) << c.plainBytes;
    if (c.cipherBytes == 0) continue;
    const CipherResult d = DeCrypt(e.bytes, key);
    ASSERT_TRUE(d.ok());
    // The padding blanks stay after deciphering.
    EXPECT_EQ(d.bytes, text + QByteArray(c.cipherBytes - c.plainBytes, ' ')) << c.plainBytes;
  }
}

TEST(TextCipher, PartialOrEmptyCipherTextIsRefused) {
  for (int n : {0, 1, 15, 17, 31}) {
    const CipherResult d = DeCrypt(QByteArray(n, '\x5A'), QStringLiteral("00"));
    EXPECT_FALSE(d.ok()) << n;
    EXPECT_EQ(d.error, LengthError) << n;
    EXPECT_TRUE(d.bytes.isEmpty());
  }
}

TEST(TextCipher, KeyTextNormalisation) {
  struct Case {
    const char* text;
    const char* key;
  } cases[] = {
      {"e25c07f4b19d3e86a0c4f71b5d92e3c8", "E25C07F4B19D3E86A0C4F71B5D92E3C8"},
      {"E25C07F4B19D3E86A0C4F71B5D92E3C8FFFF", "E25C07F4B19D3E86A0C4F71B5D92E3C8"},  // cut after 32 digits
      {"ABC", "ABC00000000000000000000000000000"},                                // odd: a '0' appended
      {"", "00000000000000000000000000000000"},
      {"1122ZZ3344", "11220000000000000000000000000000"},  // stops at the first non-hex pair
      {"11 2", "11000000000000000000000000000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NormalizeKeyText(QString::fromLatin1(c.text)), QString::fromLatin1(c.key)) << c.text;
  // Keys that normalise alike encipher alike.
  const QByteArray text("station key 0001");
  EXPECT_EQ(EnCrypt(text, QStringLiteral("abc")).bytes, EnCrypt(text, QStringLiteral("ABC0")).bytes);
}
