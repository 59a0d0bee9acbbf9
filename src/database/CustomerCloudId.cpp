/*
 * Filters typed cloud-ID text down to hexadecimal digits and characters below 0x21, normalises an
 * ID by dropping characters below 0x21 and lower-casing it, and accepts an ID that is empty or 16
 * characters passing IsNumericText once normalised.
 */
#include "database/CustomerCloudId.h"

#include "platform/NumericText.h"

namespace orvane {

bool cloudIdCharAllowed(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x21 || (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

QString filterCloudIdText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text)
    if (cloudIdCharAllowed(c)) out.append(c);
  return out.toLower();
}

QString normalizeCloudId(const QString& text) {
  QString out;
  for (const QChar c : text)
    if (c.unicode() >= 0x21) out.append(c);
  return out.toLower();
}

bool isValidCloudId(const QString& text) {
  const QString id = normalizeCloudId(text);
  return id.isEmpty() || (id.size() == 16 && IsNumericText(id, true));
}

}  // namespace orvane
