/*
 * Implements the pure field helpers the page codecs share: packing decimal or hexadecimal digits
 * one per nibble, hexadecimal code texts, fixed-format time and date texts, truncation and padding
 * to fixed widths, reading Boolean columns, finding the changed columns of a row, and looking up
 * name tables. The functions share no state and can be called in any order; each returns nullopt
 * or false on input it cannot use.
 */
#include "pages/PanelFields.h"

namespace orvane::fields {

// Walks 2*byteCount nibble positions, so the field size sets the output length. For example,
// nibbles {1,2,3} with byteCount 2 and filler 0xF give bytes 0x12 0x3F.
QByteArray packNibbles(const QList<quint8>& nibbles, int byteCount, quint8 filler) {
  QByteArray out(byteCount, '\0');
  for (int i = 0; i < 2 * byteCount; ++i) {
    const quint8 n = (i < nibbles.size() ? nibbles[i] : filler) & 0x0F;
    char& b = out[i / 2];
    // An even position overwrites the whole byte, which clears its low nibble before the odd
    // position ORs in its value.
    b = char(i % 2 == 0 ? (n << 4) : (quint8(b) | n));
  }
  return out;
}

QList<quint8> unpackNibbles(const QByteArray& bytes) {
  QList<quint8> out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    out << quint8((quint8(c) >> 4) & 0x0F) << quint8(quint8(c) & 0x0F);
  }
  return out;
}

std::optional<quint16> hexValue(const QString& text, int maxDigits) {
  if (text.isEmpty() || text.size() > maxDigits || !isHexText(text)) return std::nullopt;
  bool ok = false;
  // The length check runs first, so a longer text is refused before conversion. The check against
  // 0xFFFF matters only when maxDigits is above 4. For example, "1a" gives 26.
  const uint v = text.toUInt(&ok, 16);
  if (!ok || v > 0xFFFF) return std::nullopt;
  return quint16(v);
}

QString hex4Text(quint8 high, quint8 low) { return hex2Text(high) + hex2Text(low); }

// The base-16 argument yields lower-case digits, so the result is upper-cased: 10 becomes "0A".
QString hex2Text(quint8 value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

bool isHexText(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    const bool hex = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    if (!hex) return false;
  }
  return true;
}

bool isDigitText(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text) {
    if (c.unicode() < u'0' || c.unicode() > u'9') return false;
  }
  return true;
}

std::optional<QTime> parseTime(const QString& raw) {
  const QString text = raw.trimmed();
  const QStringList parts = text.split(QLatin1Char(':'));
  if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
  int values[3] = {0, 0, 0};
  for (int i = 0; i < parts.size(); ++i) {
    const QString& p = parts[i];
    if (p.isEmpty() || p.size() > 2 || !isDigitText(p)) return std::nullopt;
    // Only the hour may have one digit, so "7:05" parses but "7:5" does not. Seconds default to 0
    // when only two parts are given.
    if (i > 0 && p.size() != 2) return std::nullopt;
    values[i] = p.toInt();
  }
  const QTime t(values[0], values[1], values[2]);
  if (values[0] > 23 || values[1] > 59 || values[2] > 59 || !t.isValid()) return std::nullopt;
  return t;
}

QString storedTimeText(int hour, int minute) {
  return QStringLiteral("%1:%2:00").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

QString shownTimeText(const QTime& time) { return time.toString(QStringLiteral("HH:mm")); }

QDate noDate() { return QDate(1899, 12, 30); }

std::optional<QDate> makeDate(int day, int month, int year) {
  if (!QDate::isValid(year, month, day)) return std::nullopt;
  return QDate(year, month, day);
}

QString bounded(const QString& text, int width) { return text.left(qMax(0, width)); }

QByteArray fitBytes(const QByteArray& bytes, int width, char pad) {
  // Trims first, then pads, so "AB" with width 4 and pad ' ' gives "AB  ".
  return bytes.left(width).leftJustified(width, pad, true);
}

bool boolOf(const QVariant& v) {
  if (v.isNull()) return false;
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString().trimmed();
    // Any other string, such as "0" or "yes", reads as false.
    return s == QLatin1String("1") || s == QLatin1String("-1") ||
           s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  }
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  return v.toLongLong() != 0;
}

QVariantMap changedValues(const QVariantMap& before, const QVariantMap& after) {
  QVariantMap out;
  for (auto it = after.cbegin(); it != after.cend(); ++it) {
    const QVariant old = before.value(it.key());
    const QVariant& now = it.value();
    // Compares null-ness and text forms only. Keys present in before but absent from after are
    // never reported.
    const bool same = old.isNull() == now.isNull() && old.toString() == now.toString();
    if (!same) out.insert(it.key(), now);
  }
  return out;
}

std::optional<int> codeOf(const QStringList& table, const QString& text) {
  const int i = table.indexOf(text);
  if (i < 0) return std::nullopt;
  return i;
}

std::optional<QString> nameOf(const QStringList& table, int code) {
  if (code < 0 || code >= table.size()) return std::nullopt;
  return table.at(code);
}

}  // namespace orvane::fields
