/*
 * Builds and reads the panel's bracketed hex frames. BuildFrame appends two placeholder bytes to
 * the body, has AddChecksum fill them with the body's sum8 and xor8, and wraps the hex lines from
 * BytesToHexLines in brackets; FrameText joins the result into one text. ParseReply works the
 * other way: it checks the brackets and digits, decodes the bytes, then recomputes both check
 * bytes and compares them.
 */
#include "link/FrameCodec.h"

namespace orvane {

namespace {

// Gives -1 for any non-hex character, which ParseReply uses to reject a reply before decoding.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Both values wrap at 8 bits: for the body F0 20 the sum is 0x10 (0x110 truncated) and the XOR is
// 0xD0.
void checkBytes(const QByteArray& data, qsizetype bodyLength, std::uint8_t& sum, std::uint8_t& x) {
  sum = 0;
  x = 0;
  for (qsizetype i = 0; i < bodyLength; ++i) {
    const auto b = static_cast<std::uint8_t>(data[i]);
    sum = static_cast<std::uint8_t>(sum + b);
    x = static_cast<std::uint8_t>(x ^ b);
  }
}

}  // namespace

void AddChecksum(QByteArray& data) {
  if (data.size() < 2) return;
  std::uint8_t sum, x;
  checkBytes(data, data.size() - 2, sum, x);
  data[data.size() - 2] = static_cast<char>(sum);
  data[data.size() - 1] = static_cast<char>(x);
}

void BytesToHexLines(const QByteArray& data, FrameLines& lines) {
  static const char digits[] = "0123456789ABCDEF";
  for (const char c : data) {
    const auto b = static_cast<std::uint8_t>(c);
    QByteArray line(2, '0');
    line[0] = digits[b >> 4];
    line[1] = digits[b & 0x0F];
    lines.append(line);
  }
}

bool ParseReply(QByteArray& data, const QByteArray& reply) {
  // Each bracket must appear exactly once, so indexOf finds the only one; ")(" is rejected by the
  // next test.
  if (reply.count('(') != 1 || reply.count(')') != 1) return false;
  const qsizetype open = reply.indexOf('(');
  const qsizetype close = reply.indexOf(')');
  if (close < open) return false;
  const qsizetype digits = close - open - 1;
  if (digits % 2 != 0) return false;
  for (qsizetype i = open + 1; i < close; ++i)
    if (hexValue(reply[i]) < 0) return false;
  data.resize(digits / 2);
  for (qsizetype i = 0; i < data.size(); ++i) {
    const int hi = hexValue(reply[open + 1 + 2 * i]);
    const int lo = hexValue(reply[open + 2 + 2 * i]);
    data[i] = static_cast<char>((hi << 4) | lo);
  }
  // "()" or a single byte pair decodes to fewer than two bytes, so there are no check bytes to
  // compare.
  if (data.size() < 2) return false;
  std::uint8_t sum, x;
  checkBytes(data, data.size() - 2, sum, x);
  return static_cast<std::uint8_t>(data[data.size() - 2]) == sum &&
         static_cast<std::uint8_t>(data[data.size() - 1]) == x;
}

FrameLines BuildFrame(const QByteArray& body) {
  QByteArray data = body;
  // Placeholders that AddChecksum overwrites; the body itself is left unchanged.
  data.append(2, '\0');
  AddChecksum(data);
  FrameLines lines;
  // One line per byte plus the two bracket lines.
  lines.reserve(data.size() + 2);
  lines.append(QByteArrayLiteral("("));
  BytesToHexLines(data, lines);
  lines.append(QByteArrayLiteral(")"));
  return lines;
}

QByteArray JoinLines(const FrameLines& lines) {
  QByteArray text;
  for (const auto& l : lines) text += l;
  return text;
}

QByteArray FrameText(const QByteArray& body) { return JoinLines(BuildFrame(body)); }

}  // namespace orvane
