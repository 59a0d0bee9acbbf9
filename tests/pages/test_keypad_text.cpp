// Text for the panel keypad: the LCD message and the zone descriptions go to
// the keypad by one rule, as the capitals it shows, and read back so.
#include <gtest/gtest.h>

#include "pages/Parameters.h"
#include "pages/ZoneCodec.h"
#include "support/TestSupport.h"

using namespace orvane;
using test::bytes;

namespace {

struct KeypadTextCase {
  QString text;     // as typed or stored by an older build
  QByteArray sent;  // the keypad's bytes, before the padding
  QString read;     // what a Get stores, before the padding
};

const KeypadTextCase kCases[] = {
    {QStringLiteral("γραφείο κυρίως"),
     bytes({0x00, 'P', 'A', 0x06, 'E', 'I', 'O', ' ', 'K', 'Y', 'P', 'I', 0x02, 0xF6}),
     QStringLiteral("ΓΡΑΦΕΙΟ ΚΥΡΙΩΣ")},
    {QStringLiteral("ΓΡΑΦΕΊΟ ΚΥΡΊΩΣ"),
     bytes({0x00, 'P', 'A', 0x06, 'E', 'I', 'O', ' ', 'K', 'Y', 'P', 'I', 0x02, 0xF6}),
     QStringLiteral("ΓΡΑΦΕΙΟ ΚΥΡΙΩΣ")},
    {QStringLiteral("Ά Έ Ώ"), bytes({'A', ' ', 'E', ' ', 0x02}), QStringLiteral("Α Ε Ω")},
    {QStringLiteral("Ή Ί Ό Ύ"), bytes({'H', ' ', 'I', ' ', 'O', ' ', 'Y'}), QStringLiteral("Η Ι Ο Υ")},
    {QStringLiteral("1ος οροφος"), bytes({'1', 'O', 0xF6, ' ', 'O', 'P', 'O', 0x06, 'O', 0xF6}),
     QStringLiteral("1ΟΣ ΟΡΟΦΟΣ")},
    {QStringLiteral("Ϊ Ϋ ϊϋ ΐΰ"), bytes({'I', ' ', 'Y', ' ', 'I', 'Y', ' ', 'I', 'Y'}),
     QStringLiteral("Ι Υ ΙΥ ΙΥ")},
    {QStringLiteral("zone 7"), QByteArray("ZONE 7"), QStringLiteral("ΖΟΝΕ 7")},
};

QByteArray padded(const QByteArray& b) { return b + QByteArray(16 - b.size(), ' '); }
QString padded(const QString& t) { return t + QString(16 - t.size(), QLatin1Char(' ')); }

}  // namespace

TEST(KeypadText, ZoneDescriptionsGoAsTheCapitalsTheKeypadShows) {
  for (const KeypadTextCase& c : kCases) {
    SCOPED_TRACE(c.text.toStdString());
    ZoneBoardRows rows(16);
    rows[5].description = c.text;
    QByteArray image = EncodeDescriptions(rows);
    ASSERT_EQ(image.size(), zoneblock::DescriptionsImageSize);
    EXPECT_EQ(image.mid(16 * 5, 16), padded(c.sent));
    EXPECT_EQ(quint8(image[256 + 5]), 0);  // own text, not a preset
    ASSERT_TRUE(DecodeDescriptions(image, rows));
    EXPECT_EQ(rows[5].description, padded(c.read));
    // Sent again unchanged, the description goes as it went.
    EXPECT_EQ(EncodeDescriptions(rows).mid(16 * 5, 16), padded(c.sent));
  }
}

TEST(KeypadText, TheMessageGoesAsTheCapitalsTheKeypadShows) {
  for (const KeypadTextCase& c : kCases) {
    SCOPED_TRACE(c.text.toStdString());
    ParametersRow row;
    row.displayMessage = c.text;
    const QByteArray page = EncodeParametersPage(row, 0);
    ASSERT_EQ(page.size(), parameters::PageSize);
    EXPECT_EQ(page.mid(11, parameters::MessageLength), padded(c.sent));
    ParametersRow back;
    ASSERT_TRUE(DecodeParametersPage(page, back));
    EXPECT_EQ(back.displayMessage, padded(c.read));
    EXPECT_EQ(EncodeParametersPage(back, 0).mid(11, parameters::MessageLength), padded(c.sent));
  }
}
