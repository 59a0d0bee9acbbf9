// Text read from the panel is written back as it came, except letters the
// keypad shows as capitals.
#include <gtest/gtest.h>

#include "platform/Keypad.h"

using namespace orvane;

TEST(CodePage, EveryPanelByteComesBackUnlessItIsALetterTheKeypadShowsAsACapital) {
  // A Get then an unchanged Send: display bytes decoded into a text, the text
  // encoded again. Greek letters become their keypad codes and small or
  // accented letters their capitals' (the keypad shows those); every other
  // byte, unassigned positions of the code page and blank memory (0xFF)
  // included, comes back as it was. A second Get reads what the first did.
  int unchanged = 0;
  for (int b = 0; b < 256; ++b) {
    const QByteArray in(1, char(b));
    const QString text = keypad::decode(in);
    const QByteArray sent = keypad::encode(text);
    EXPECT_EQ(keypad::decode(sent), text) << "byte " << b;
    EXPECT_NE(text, QString(QChar(0xFFFD))) << "byte " << b;
    if (sent == in) {
      ++unchanged;
      continue;
    }
    EXPECT_TRUE(cp1253::toUnicode(in).at(0).isLetter()) << "byte " << b;
  }
  // What changes: the 24 Greek capitals and 23 small letters (φ, 0xF6, is
  // Σ's keypad code and so is read as Σ), the 26 Latin small letters, µ
  // (sent as Μ), the 7 accented capitals and 2 with a diaeresis, and the 11
  // accented or diaeresis small letters (ς, 0xF2, is Θ's keypad code).
  EXPECT_EQ(unchanged, 256 - 24 - 23 - 26 - 1 - 7 - 2 - 11);
  // The code page alone round-trips all 256 bytes.
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  EXPECT_EQ(cp1253::fromUnicode(cp1253::toUnicode(all)).toHex(), all.toHex());
  // The final sigma goes as Σ, not as its own byte (Θ's keypad code).
  EXPECT_EQ(keypad::decode(keypad::encode(QStringLiteral("ς"))), QStringLiteral("Σ"));
}
