// Text read from the panel is written back as it came.
#include <gtest/gtest.h>

#include "platform/Keypad.h"

using namespace orvane;

TEST(CodePage, EveryPanelByteComesBackUnlessTheKeypadTablesMapIt) {
  // A Get then an unchanged Send: display bytes decoded into a text, the text
  // encoded again. Code-page Greek letters become their keypad codes (the
  // panel shows them so); every other byte, unassigned positions of the code
  // page and blank memory (0xFF) included, comes back as it was.
  int unchanged = 0;
  for (int b = 0; b < 256; ++b) {
    const QByteArray in(1, char(b));
    const QString text = keypad::decode(in);
    // The keypad tables alone, byte for byte, as the panel's text is mapped.
    const QByteArray expected = keypad::encodeBytes(keypad::decodeBytes(in));
    EXPECT_EQ(keypad::encode(text).toHex(), expected.toHex()) << "byte " << b;
    EXPECT_NE(text, QString(QChar(0xFFFD))) << "byte " << b;
    unchanged += expected == in ? 1 : 0;
  }
  // Only the 24 capitals and 23 small letters of the code page (φ, 0xF6, is
  // Σ's keypad code and so is read as Σ) change.
  EXPECT_EQ(unchanged, 256 - 24 - 23);
  // The code page alone round-trips all 256 bytes.
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  EXPECT_EQ(cp1253::fromUnicode(cp1253::toUnicode(all)).toHex(), all.toHex());
  // The final sigma reads back as Theta (its byte is Theta's keypad code).
  EXPECT_EQ(keypad::decode(keypad::encode(QStringLiteral("ς"))), QStringLiteral("Θ"));
}

