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
