/*
 * Holds the digit check and the clamp rule for the address-octet and port edits.
 */
#include "platform/NumericText.h"

namespace orvane {

bool IsNumericText(const QString& text, bool allowHex) {
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') continue;
    if (allowHex && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'))) continue;
    return false;
  }
  return true;
}

}  // namespace orvane

namespace orvane {

NumberEditState applyNumberLimit(const QString& text, const QString& lastValid, int limit) {
  if (text.isEmpty()) return {text, lastValid};
  if (!IsNumericText(text, false)) return {lastValid, lastValid};
  // Any number of digits: compare without overflowing.
  QString digits = text;
  while (digits.size() > 1 && digits.front() == QLatin1Char('0')) digits.remove(0, 1);
  bool ok = false;
  // More than 12 digits is far above any int limit, so that text counts as over the limit without
  // being parsed. For example, with limit 255 the text "256" gives "255" as both text and
  // lastValid.
  const qint64 value = digits.size() > 12 ? -1 : digits.toLongLong(&ok);
  if (!ok || value > limit) {
    const QString clamped = QString::number(limit);
    return {clamped, clamped};
  }
  return {text, lastValid};
}

bool numberPasteAllowed(const QString& clipboardText) {
  bool ok = false;
  // toInt accepts a leading sign, so "-5" passes here, and the change rule then sends it back to
  // lastValid.
  clipboardText.toInt(&ok);
  return ok;
}

}  // namespace orvane
