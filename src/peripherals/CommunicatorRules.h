#pragma once
// The input rules of the communicator page, without widgets. The octet and
// port edits use the shared number rule (platform/NumericText.h).
#include <QChar>
#include <QString>
#include <optional>

namespace orvane::gprs {

// ---- station keys ----------------------------------------------------------
// A change to a key edit: a non-empty text that is not all hexadecimal digits
// goes back to `lastValid`; the edit shows letters in upper case.
QString keyAfterChange(const QString& text, const QString& lastValid);
// A character typed into a key edit: digits and A to F (either case) pass.
bool isKeyChar(QChar c);
// Leaving a key edit (and the encoder's check): the message when the text is
// not exactly 32 hexadecimal digits (an empty key has its own message).
std::optional<QString> keyLeaveProblem(const QString& text);

// ---- SIM texts -------------------------------------------------------------
// APN, user name and password travel as single bytes and as fields of the
// programming SMS (separated by '#'): printable ASCII without '#', at most
// maxChars characters.
bool isSimText(const QString& text, int maxChars);
bool isSimChar(QChar c);

// ---- call-back phones ------------------------------------------------------
bool isPhoneChar(QChar c);                   // digits and commas
bool isCallbackPhone(const QString& text);   // digits and commas, at most 20

// ---- test period -----------------------------------------------------------
// Which of a station's two test spins (and labels) is enabled.
struct TestPeriodState {
  bool minutesEnabled = true;
  bool hoursEnabled = false;
  bool operator==(const TestPeriodState&) const = default;
};
enum class TestSpin { Minutes, Hours };
// A spin changed to `value`: 0 hands over to the other spin; other values
// change nothing.
TestPeriodState testPeriodAfterChange(TestPeriodState now, TestSpin changed, int value);

// ---- channels --------------------------------------------------------------
struct Channels {
  bool gprs = false;
  bool tcpip = true;
  bool operator==(const Channels&) const = default;
};
enum class ChannelBox { Gprs, Tcpip };
// After a click on one box: when both are clear, the other box is checked.
Channels channelsAfterClick(Channels now, ChannelBox clicked);

}  // namespace orvane::gprs
