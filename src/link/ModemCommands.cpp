/*
 * Sends AT commands through the link's current transport and checks numbers and SMS text before
 * they go into a command line; the checks keep no state.
 */
#include "link/ModemCommands.h"

namespace orvane {

WaitResult SendAT(Link& link, int timeoutMs, const QByteArray& cmd, const ReplyBounds& bounds) {
  link.Delay(300);
  Transport* medium = link.transport();
  if (!medium || !medium->isOpen() || !medium->write(cmd + QByteArrayLiteral("\r\n"))) {
    link.clearReply();  // no answer, not the previous command's
    return wrCancelled;
  }
  return link.WaitReply(timeoutMs, bounds);
}

bool replyIsOk(const QByteArray& reply) { return reply.trimmed() == QByteArrayLiteral("OK"); }

bool isDialNumber(const QString& number) {
  if (number.isEmpty() || number.size() > 40) return false;
  bool digit = false;
  for (qsizetype i = 0; i < number.size(); ++i) {
    const QChar c = number.at(i);
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
      digit = true;
    else if (c == QLatin1Char(','))
      continue;
    else if (!(c == QLatin1Char('+') && i == 0))
      return false;
  }
  return digit;
}

QString dialNumber(const QString& typed) {
  static const QString separators = QStringLiteral(" -()./");
  QString number;
  number.reserve(typed.size());
  for (const QChar c : typed)
    if (!separators.contains(c)) number.append(c);
  // "(0) 12-34" becomes "01234"; a letter left after stripping makes the whole result empty.
  return isDialNumber(number) ? number : QString();
}

bool isSmsText(const QString& text) {
  if (text.size() > 160) return false;
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control) return false;
  return true;
}

}  // namespace orvane
