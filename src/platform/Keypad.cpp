#include "platform/Keypad.h"

namespace orvane {

namespace {
// Code page 1253, positions 0x80 to 0xBF; 0 marks an unassigned position.
// 0xC0 to 0xFE follow Unicode's Greek block (U+0390 + offset) except 0xD2.
constexpr char16_t kHigh[64] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0,      0x2030, 0,      0x2039, 0,      0,      0,      0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0,      0x203A, 0,      0,      0,      0,       // 98
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0,      0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F,  // B8
};

// Positions the code page leaves unassigned still have to come back as the
// same byte (blank panel memory is 0xFF): 0x81 to 0x9F stand for the C1
// control of the same value, 0xAA, 0xD2 and 0xFF for three private-use
// characters, as Windows reads them.
char16_t unassignedStandIn(quint8 b) {
  switch (b) {
    case 0xAA: return 0xF8F9;
    case 0xD2: return 0xF8FA;
    case 0xFF: return 0xF8FB;
    default: return b >= 0x80 && b < 0xA0 ? char16_t(b) : 0;
  }
}

char16_t assigned(quint8 b) {
  if (b < 0x80) return b;
  if (b < 0xC0) return kHigh[b - 0x80];
  if (b == 0xD2 || b == 0xFF) return 0;
  return char16_t(0x0390 + (b - 0xC0));
}

char16_t unicodeOf(quint8 b) {
  const char16_t u = assigned(b);
  return u != 0 || b == 0 ? u : unassignedStandIn(b);
}
}  // namespace

namespace cp1253 {

bool encodeChar(QChar c, quint8* out) {
  const char16_t u = c.unicode();
  if (u < 0x80) {
    *out = quint8(u);
    return true;
  }
  if (u >= 0x0390 && u <= 0x03CE && u != 0x03A2) {
    *out = quint8(0xC0 + (u - 0x0390));
    return true;
  }
  for (int i = 0; i < 64; ++i) {
    if (kHigh[i] != 0 && kHigh[i] == u) {
      *out = quint8(0x80 + i);
      return true;
    }
  }
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (assigned(quint8(b)) == 0 && unassignedStandIn(quint8(b)) == u) {
      *out = quint8(b);
      return true;
    }
  }
  return false;
}

QByteArray fromUnicode(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar c : text) {
    quint8 b = 0;
    out.append(encodeChar(c, &b) ? char(b) : '?');
  }
  return out;
}

QString toUnicode(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    out.append(QChar(unicodeOf(quint8(ch))));
  }
  return out;
}

}  // namespace cp1253

namespace keypad {

QByteArray encodeBytes(const QByteArray& cp1253Text) {
  QByteArray out = cp1253Text;
  for (char& ch : out) {
    const quint8 b = quint8(ch);
    for (int i = 0; i < LetterCount; ++i) {
      if (b == FGreekUpper[i] || b == FGreekLower[i]) {
        ch = char(FKeypadChars[i]);
        break;
      }
    }
  }
  return out;
}

QByteArray decodeBytes(const QByteArray& displayBytes) {
  QByteArray out = displayBytes;
  for (char& ch : out) {
    const quint8 b = quint8(ch);
    for (int i = 0; i < LetterCount; ++i) {
      if (b == FKeypadChars[i]) {
        ch = char(FGreekUpper[i]);
        break;
      }
    }
  }
  return out;
}

QChar capital(QChar c) {
  // Ά is Α with a tonos, ΐ is ϊ with one and ϊ is ι with a diaeresis: the
  // canonical decomposition leads to the plain letter.
  if (c.unicode() >= 0x0386 && c.unicode() <= 0x03CE && c.isLetter()) {
    while (c.decompositionTag() == QChar::Canonical) c = c.decomposition().at(0);
  }
  const QChar upper = c.toUpper();
  quint8 byte = 0;
  return upper != c && cp1253::encodeChar(upper, &byte) ? upper : c;
}

QString capitals(const QString& text) {
  QString out = text;
  for (QChar& c : out) c = capital(c);
  return out;
}

QByteArray encode(const QString& text) { return encodeBytes(cp1253::fromUnicode(capitals(text))); }

QString decode(const QByteArray& displayBytes) {
  // Read as what a Send gives the panel again, so that a second Get reads
  // the same: a small Latin a goes as A, the display code of Greek Α.
  const QByteArray asSent = encode(cp1253::toUnicode(decodeBytes(displayBytes)));
  return cp1253::toUnicode(decodeBytes(asSent));
}

bool isControl(QChar c) {
  switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
  }
}

bool shows(QChar c) {
  quint8 byte = 0;
  return !isControl(c) && cp1253::encodeChar(c, &byte) && cp1253::encodeChar(c.toUpper(), &byte);
}

std::optional<QString> admit(const QString& input, Letters letters) {
  QString out;
  out.reserve(input.size());
  for (QChar c : input) {
    if (isControl(c)) continue;
    if (!shows(c)) return std::nullopt;
    out.append(letters == Letters::Capitals ? capital(c) : c);
  }
  return out;
}

QString asSent(const QString& text, Letters letters) {
  const QString sent = cp1253::toUnicode(cp1253::fromUnicode(text));
  return letters == Letters::Capitals ? capitals(sent) : sent;
}

}  // namespace keypad
}  // namespace orvane
