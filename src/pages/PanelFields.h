#pragma once
// Field helpers shared by every settings page's codecs: the 4-bit digit
// codec, four hexadecimal digits <-> two bytes, locale-free time and date
// texts, bounded copies into fixed fields and Boolean columns. Pure
// functions, no widgets, no link.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace orvane::fields {

// --- digits one per nibble ---------------------------------------------------
// Packs nibbles (values 0 to 15) high nibble first into `byteCount` bytes;
// positions past the list hold `filler`. Nibbles beyond the field are
// dropped: nothing is ever written past byteCount bytes.
QByteArray packNibbles(const QList<quint8>& nibbles, int byteCount, quint8 filler = 0xF);
// The nibbles of bytes, high nibble first.
QList<quint8> unpackNibbles(const QByteArray& bytes);

// --- hexadecimal codes -------------------------------------------------------
// A code text of 1 to `maxDigits` hexadecimal digits as a number; nullopt for
// an empty text, a longer one, or any other character.
std::optional<quint16> hexValue(const QString& text, int maxDigits = 4);
// Two bytes as four upper-case hexadecimal digits, high byte first ("00AB").
QString hex4Text(quint8 high, quint8 low);
// One byte as two upper-case hexadecimal digits ("0A").
QString hex2Text(quint8 value);
// True when every character is a hexadecimal digit (and there is one).
bool isHexText(const QString& text);
// True when every character is a decimal digit (and there is one).
bool isDigitText(const QString& text);

// --- time and date (fixed formats, never the workstation's locale) -----------
// "H:mm", "HH:mm" or "HH:mm:ss" (blanks around are ignored); nullopt for
// anything else or a time outside 00:00:00..23:59:59.
std::optional<QTime> parseTime(const QString& text);
// The stored form of a decoded time: "HH:mm:ss".
QString storedTimeText(int hour, int minute);
// The shown form: "HH:mm".
QString shownTimeText(const QTime& time);
// The date that stands for "no date" in a DATE column (the zero of the scale).
QDate noDate();
// A valid date from day, month, year; nullopt when it is not one.
std::optional<QDate> makeDate(int day, int month, int year);

// --- bounded copies ----------------------------------------------------------
// `text` cut to at most `width` characters.
QString bounded(const QString& text, int width);
// `bytes` cut or padded with `pad` to exactly `width` bytes.
QByteArray fitBytes(const QByteArray& bytes, int width, char pad);

// --- control ranges ----------------------------------------------------------
// The range of a number control. What the control shows, what its row holds
// and what the page sends are one value: a number outside the range is
// brought to its nearer end, as the control itself would show it.
struct Span {
  int lo = 0;
  int hi = 0;
  constexpr int clamp(int v) const { return v < lo ? lo : v > hi ? hi : v; }
};

// --- columns -----------------------------------------------------------------
// A Boolean column as stored (0/1, "True"/"False", null = false).
bool boolOf(const QVariant& value);
inline QVariant boolValue(bool b) { return b ? 1 : 0; }
// The columns of `after` whose values differ from `before` (types folded:
// 1 and "1" are the same value).
QVariantMap changedValues(const QVariantMap& before, const QVariantMap& after);
// The code of a text in a name table (whole, case-sensitive), or nullopt.
std::optional<int> codeOf(const QStringList& table, const QString& text);
// The text of a code, or nullopt when the code has no name (never indexes
// outside the table).
std::optional<QString> nameOf(const QStringList& table, int code);

}  // namespace orvane::fields
