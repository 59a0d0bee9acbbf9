#include <gtest/gtest.h>

#include "platform/Keypad.h"
#include "support/TestSupport.h"

using namespace orvane;

using test::bytes;

TEST(Keypad, EncodesTextTable) {
  struct Case {
    QString text;
    QByteArray expected;
  };
  const Case cases[] = {
      {QStringLiteral("αθηνα 1"), bytes({'A', 0xF2, 'H', 'N', 'A', ' ', '1'})},
      {QStringLiteral("ΓΔ"), bytes({0x00, 0x01})},
      {QStringLiteral("ΣΩΨ"), bytes({0xF6, 0x02, 0x07})},
      // As Greek capitals are written: an accent or a diaeresis is dropped,
      // the final sigma is Σ (its own byte, 0xF2, is Θ's display code).
      {QStringLiteral("ς"), bytes({0xF6})},
      {QStringLiteral("άέΆ"), bytes({'A', 'E', 'A'})},
      {QStringLiteral("γραφείο κυρίως"), bytes({0x00, 'P', 'A', 0x06, 'E', 'I', 'O', ' ', 'K', 'Y', 'P', 'I', 0x02, 0xF6})},
      {QStringLiteral("Ά Έ Ή Ί Ό Ύ Ώ"), bytes({'A', ' ', 'E', ' ', 'H', ' ', 'I', ' ', 'O', ' ', 'Y', ' ', 0x02})},
      {QStringLiteral("1ος οροφος"), bytes({'1', 'O', 0xF6, ' ', 'O', 'P', 'O', 0x06, 'O', 0xF6})},
      {QStringLiteral("ϊϋΐΰ ΪΫ ήόύώ"), bytes({'I', 'Y', 'I', 'Y', ' ', 'I', 'Y', ' ', 'H', 'O', 'Y', 0x02})},
      // Latin letters as capitals, digits and signs as they are; characters
      // outside the code page as '?'.
      {QStringLiteral("Zone 7"), QByteArray("ZONE 7")},
      {QStringLiteral("µ €.-/"), QByteArray("M \x80.-/")},
      {QStringLiteral("Ж"), QByteArray("?")},
  };
  for (const Case& c : cases) EXPECT_EQ(keypad::encode(c.text), c.expected) << c.text.toStdString();
}

TEST(Keypad, AllLettersRoundTripAsCapitals) {
  const QString capitals = QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ");
  const QString smalls = QStringLiteral("αβγδεζηθικλμνξοπρστυφχψω");
  ASSERT_EQ(capitals.size(), keypad::LetterCount);
  for (int i = 0; i < keypad::LetterCount; ++i) {
    const QByteArray up = keypad::encode(capitals.mid(i, 1));
    const QByteArray low = keypad::encode(smalls.mid(i, 1));
    ASSERT_EQ(up.size(), 1);
    EXPECT_EQ(quint8(up[0]), keypad::FKeypadChars[i]) << i;
    EXPECT_EQ(up, low) << i;
    EXPECT_EQ(keypad::decode(up), capitals.mid(i, 1)) << i;
  }
  // Code-page positions of the tables agree with the Unicode letters.
  for (int i = 0; i < keypad::LetterCount; ++i) {
    EXPECT_EQ(cp1253::fromUnicode(capitals.mid(i, 1)), bytes({keypad::FGreekUpper[i]}));
    EXPECT_EQ(cp1253::fromUnicode(smalls.mid(i, 1)), bytes({keypad::FGreekLower[i]}));
  }
}

TEST(Keypad, DecodeTurnsLookAlikesIntoGreekCapitals) {
  // What the panel sends back: Latin look-alikes come back Greek, other
  // bytes pass through the code page.
  EXPECT_EQ(keypad::decode(QByteArray("AB 12")), QStringLiteral("ΑΒ 12"));
  EXPECT_EQ(keypad::decode(bytes({0x00, 0x01, 0xF2, 0xF6})), QStringLiteral("ΓΔΘΣ"));
  // Whatever the panel holds reads as the capitals a Send gives it again.
  EXPECT_EQ(keypad::decode(QByteArray("c")), QStringLiteral("C"));
  EXPECT_EQ(keypad::decode(bytes({0xDC, 0xBA, 0xC0, 0xFB, 0xF3})), QStringLiteral("ΑΙΙΥΣ"));
}

TEST(Keypad, WhatIsSentReadsBackAsTheCapitalsItShows) {
  struct Case {
    QString text;
    QString read;
  };
  const Case cases[] = {
      {QStringLiteral("γραφείο κυρίως"), QStringLiteral("ΓΡΑΦΕΙΟ ΚΥΡΙΩΣ")},
      {QStringLiteral("Ά Έ Ώ"), QStringLiteral("Α Ε Ω")},
      {QStringLiteral("1ος οροφος"), QStringLiteral("1ΟΣ ΟΡΟΦΟΣ")},
      {QStringLiteral("Ϊ Ϋ ϊϋΐΰ"), QStringLiteral("Ι Υ ΙΥΙΥ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(keypad::decode(keypad::encode(c.text)), c.read);
    EXPECT_EQ(keypad::capitals(c.text), c.read);
    // Typed into a field of capitals, the text is the one read back.
    EXPECT_EQ(keypad::admit(c.text, keypad::Letters::Capitals), c.read);
  }
}

TEST(Keypad, CodePageCoversEveryByte) {
  for (int b = 0x20; b <= 0xFF; ++b) {
    const QString u = cp1253::toUnicode(bytes({b}));
    EXPECT_EQ(cp1253::fromUnicode(u), bytes({b})) << b;
  }
  // An unassigned position is a stand-in character, never U+FFFD.
  EXPECT_NE(cp1253::toUnicode(bytes({0xD2})), QString(QChar(0xFFFD)));
}

TEST(Keypad, InputKeepsOnlyWhatTheKeypadShows) {
  using keypad::Letters;
  struct Case {
    QString input;
    Letters letters;
    std::optional<QString> kept;  // nullopt: refused whole
  };
  const Case cases[] = {
      // Control characters never get in: C0 (0x01 would show as Δ), a tab,
      // line ends, DEL, a C1 code, a soft hyphen, a line separator.
      {QStringLiteral("AB\u0001C"), Letters::Capitals, QStringLiteral("ABC")},
      {QStringLiteral("\tA\r\n\u007F\u0085\u00AD\u2028B\u0007"), Letters::AsTyped, QStringLiteral("AB")},
      // A character outside the code page refuses the whole input.
      {QStringLiteral("ÄB"), Letters::Capitals, std::nullopt},
      {QStringLiteral("AÖ"), Letters::AsTyped, std::nullopt},
      {QStringLiteral("Ж"), Letters::AsTyped, std::nullopt},
      {QStringLiteral("A\U0001F600"), Letters::AsTyped, std::nullopt},
      {QStringLiteral("ß"), Letters::AsTyped, std::nullopt},
      // Greek and Latin letters, small and capital, accented, digits, signs.
      // Capitals as Greek capitals are written: no accent, no diaeresis.
      {QStringLiteral("αβγ ΔΕΖ ς ά z"), Letters::Capitals, QStringLiteral("ΑΒΓ ΔΕΖ Σ Α Z")},
      {QStringLiteral("αβγ ΔΕΖ ς ά z"), Letters::AsTyped, QStringLiteral("αβγ ΔΕΖ ς ά z")},
      {QStringLiteral("ΆΈΉΊΪΌΎΫΏ ΐΰ"), Letters::Capitals, QStringLiteral("ΑΕΗΙΙΟΥΥΩ ΙΥ")},
      {QStringLiteral("ΆΈΉΊΪΌΎΫΏ ΐΰ"), Letters::AsTyped, QStringLiteral("ΆΈΉΊΪΌΎΫΏ ΐΰ")},
      {QStringLiteral("0123456789 €.-/"), Letters::Capitals, QStringLiteral("0123456789 €.-/")},
      {QString(), Letters::Capitals, QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keypad::admit(c.input, c.letters), c.kept) << c.input.toStdString();
    for (const QChar ch : c.kept.value_or(QString())) EXPECT_TRUE(keypad::shows(ch)) << c.input.toStdString();
  }
  // What the code page lacks goes to the keypad as '?', so it shows so.
  EXPECT_EQ(keypad::asSent(QStringLiteral("ÄB ΓΔ"), Letters::AsTyped), QStringLiteral("?B ΓΔ"));
  // A stored text of capitals (an older file) shows the capitals it goes as.
  EXPECT_EQ(keypad::asSent(QStringLiteral("ÄB ΓΡΑΦΕΊΟ ς"), Letters::Capitals), QStringLiteral("?B ΓΡΑΦΕΙΟ Σ"));
  EXPECT_EQ(keypad::asSent(QStringLiteral("γραφείο"), Letters::AsTyped), QStringLiteral("γραφείο"));
}
