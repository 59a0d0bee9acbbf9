// Edit rules of the customers page: address octets, port, cloud ID.
#include <gtest/gtest.h>

#include "database/CustomerCloudId.h"
#include "platform/NumericText.h"

using namespace orvane;

// True only for non-empty ASCII digits, or hex digits when hex is set; a sign, space, decimal
// point or non-ASCII digit is refused.
TEST(CustomerRules, DigitCheck) {
  const struct {
    const char* text;
    bool hex;
    bool expected;
  } cases[] = {{"", false, false},   {"0", false, true},     {"0123456789", false, true}, {"12a", false, false},
               {"12a", true, true},  {"FFff", true, true},   {"g", true, false},          {" 1", false, false},
               {"-5", false, false}, {"1.0", false, false},  {"+1", false, false},        {"١", false, false}};
  for (const auto& c : cases) EXPECT_EQ(IsNumericText(QString::fromUtf8(c.text), c.hex), c.expected) << c.text;
}

// From the typed text and the last valid text, applyNumberLimit gives the text to show and the new
// last valid text. Over the limit, "300" becomes "255", which also becomes the last valid text; a
// 20-digit port overflows to the limit the same way, while a leading-zero value within the limit
// stays as typed.
TEST(CustomerRules, OctetAndPortEditRule) {
  const struct {
    const char* typed;
    const char* lastValid;
    int limit;
    const char* text;
    const char* newLastValid;
  } cases[] = {
      {"192", "19", kOctetLimit, "192", "19"},         // a number within the limit stays
      {"192a", "19", kOctetLimit, "19", "19"},         // letters revert to the text on entry
      {"300", "30", kOctetLimit, "255", "255"},        // above the limit: the limit
      {"255", "", kOctetLimit, "255", ""},
      {"", "19", kOctetLimit, "", "19"},               // an empty text is never replaced
      {"80123", "8012", kPortLimit, "65535", "65535"},
      {"65535", "", kPortLimit, "65535", ""},
      {"-5", "12", kPortLimit, "12", "12"},            // a pasted sign is refused by the rule
      {"99999999999999999999", "1", kPortLimit, "65535", "65535"},
      {"000000000000000000001", "", kOctetLimit, "000000000000000000001", ""},
  };
  for (const auto& c : cases) {
    const NumberEditState s = applyNumberLimit(c.typed, c.lastValid, c.limit);
    EXPECT_EQ(s.text, QString(c.text)) << c.typed;
    EXPECT_EQ(s.lastValid, QString(c.newLastValid)) << c.typed;
  }
  // A pasted sign passes this check and is then reverted by applyNumberLimit, as the "-5" case
  // above shows.
  EXPECT_TRUE(numberPasteAllowed("12"));
  EXPECT_TRUE(numberPasteAllowed("-5"));
  EXPECT_FALSE(numberPasteAllowed("abc"));
  EXPECT_FALSE(numberPasteAllowed(""));
}

TEST(CustomerRules, CloudIdCharactersAndValidity) {
  EXPECT_FALSE(cloudIdCharAllowed('G'));
  EXPECT_FALSE(cloudIdCharAllowed('z'));
  EXPECT_FALSE(cloudIdCharAllowed('-'));
  EXPECT_TRUE(cloudIdCharAllowed('A'));
  EXPECT_TRUE(cloudIdCharAllowed(' '));
  // Characters outside the hex digits and space are dropped and letters are lowered, so "AB-cd:Gz
  // 12" keeps only "abcd 12".
  EXPECT_EQ(filterCloudIdText("AB-cd:Gz 12"), "abcd 12");
  // Validity counts exactly 16 hex digits, ignoring spaces; an empty text is accepted.
  EXPECT_TRUE(isValidCloudId(""));
  EXPECT_TRUE(isValidCloudId("0123456789ABCDEF"));
  EXPECT_TRUE(isValidCloudId("0123 4567 89ab cdef"));
  EXPECT_FALSE(isValidCloudId("0123456789abcde"));    // 15 digits
  EXPECT_FALSE(isValidCloudId("0123456789abcdef0"));  // 17 digits
  EXPECT_FALSE(isValidCloudId("0123456789abcdeg"));
  EXPECT_EQ(normalizeCloudId(" 0123 4567 89AB CDEF "), "0123456789abcdef");
}
