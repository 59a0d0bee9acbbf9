/*
 * Input rules for the communicator page's edits with no widgets involved: per-character filters
 * and whole-text checks for station keys, SIM texts and call-back phones, plus two small state
 * transitions for the test-period spins and the channel boxes. Each function takes the current
 * text or state and returns the result for the page to apply.
 */
#include "peripherals/CommunicatorRules.h"

#include "peripherals/CommunicatorBlocks.h"
#include "platform/NumericText.h"
#include "platform/strings/StringsCommunicator.h"

namespace orvane::gprs {

QString keyAfterChange(const QString& text, const QString& lastValid) {
  if (text.isEmpty()) return text;
  // Any non-hex character reverts the whole text, so typing "1G" brings back the previous value;
  // an empty text is kept so the edit can be cleared.
  if (!IsNumericText(text, true)) return lastValid;
  return text.toUpper();
}

bool isKeyChar(QChar c) { return IsNumericText(QString(c), true); }

std::optional<QString> keyLeaveProblem(const QString& text) {
  if (text.isEmpty()) return str::GprsKeyEmpty;
  // A wrong length and a wrong character give the same message: 31 digits, or 32 with a 'G', both
  // get GprsKeyDigits.
  if (text.size() != KeyDigits || !IsNumericText(text, true)) return str::GprsKeyDigits;
  return std::nullopt;
}

bool isSimChar(QChar c) {
  const char16_t u = c.unicode();
  // Space (0x20) through '~' (0x7E) pass, except '#', the field separator of the programming SMS.
  return u >= 0x20 && u <= 0x7E && u != u'#';
}

bool isSimText(const QString& text, int maxChars) {
  if (text.size() > maxChars) return false;
  for (const QChar c : text)
    if (!isSimChar(c)) return false;
  return true;
}

bool isPhoneChar(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(','); }

bool isCallbackPhone(const QString& text) {
  if (text.size() > PhoneChars) return false;
  for (const QChar c : text)
    if (!isPhoneChar(c)) return false;
  return true;
}

TestPeriodState testPeriodAfterChange(TestPeriodState now, TestSpin changed, int value) {
  if (value != 0) return now;
  // Hours reaching 0 enables only the minutes spin; minutes reaching 0 enables only the hours
  // spin.
  if (changed == TestSpin::Hours) return {true, false};
  return {false, true};
}

Channels channelsAfterClick(Channels now, ChannelBox clicked) {
  // A click that leaves either box checked stands, so at least one channel is always selected:
  // clearing GPRS while TCP/IP is clear checks TCP/IP.
  if (now.gprs || now.tcpip) return now;
  if (clicked == ChannelBox::Gprs) now.tcpip = true;
  else now.gprs = true;
  return now;
}

}  // namespace orvane::gprs
