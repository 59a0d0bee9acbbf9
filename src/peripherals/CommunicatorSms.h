#pragma once
// The texts of programming the communicator by SMS, without widgets: the
// programming and query messages, and reading the communicator's answer.
//
//   programming  <access code>#CS1A#IP:10.0.0.5#PORT:5000#APN:0#USER:0#PASS:0
//   query        <access code>#CS1A#
//   answer       <modem header>\r\n<label>#IP:..#PORT:..#APN:..#USER:..#PASS:..\r\n...
//                ("-" in the answer stands for an empty value)
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "peripherals/CommunicatorBlocks.h"

namespace orvane::gprs {

// Station addresses in the SMS: 0 CS1A (station 1 main), 1 CS1B (station 1
// alternate), 2 CS2A, 3 CS2B.
QString stationLabel(int station);

// One piece of a message as the dialog shows it: the access code and the
// station label (Code), each '#' (Separator), the five settings (Setting).
struct SmsSegment {
  enum Kind { Code, Separator, Setting };
  Kind kind = Code;
  QString text;
  bool secret = false;  // the access code and the password field
};

// The message's pieces; joined they are the SMS text.
QList<SmsSegment> programmingSegments(const QString& accessCode, int station, const CommunicatorParams& p);
QList<SmsSegment> querySegments(const QString& accessCode, int station);
QString joined(const QList<SmsSegment>& segments);
// What the preview shows: secret pieces as bullets unless codes are shown.
QString previewText(const SmsSegment& segment, bool codesShown);

QString SmsProgrammingText(const QString& accessCode, int station, const CommunicatorParams& p);
QString SmsQueryText(const QString& accessCode, int station);

// Rows of the comparison: IP, port, user name, password, APN.
inline constexpr int VerifyRows = 5;
enum VerifyRow { RowIP = 0, RowPort = 1, RowUser = 2, RowPassword = 3, RowApn = 4 };
struct VerifyValues {
  std::array<QString, VerifyRows> expected;  // the page's values
  std::array<QString, VerifyRows> received;  // the communicator's answer
  bool matches(int row) const { return expected[row] == received[row]; }
};

// The page's values of one station address as the communicator writes them
// back: octets and port as plain numbers (an empty text counts as 0).
std::array<QString, VerifyRows> expectedValues(int station, const CommunicatorParams& p);

// Takes the answer apart. nullopt when a part is missing or out of order (a
// field without its tag "IP:", "PORT:", "APN:", "USER:", "PASS:"). A field's
// value is the field without as many leading characters as its tag has.
std::optional<VerifyValues> ParseVerifyReply(const QString& reply, int station, const CommunicatorParams& p);

}  // namespace orvane::gprs
