/*
 * Builds the relay's HTTP requests and reads its replies. json gives the text, and request
 * enciphers it with rc4 between a multipart part header and a closing boundary, then prefixes the
 * headers. reply strips the headers and deciphers the first chunk. The other helpers check IDs and
 * keys and look for fixed markers in deciphered text.
 */
#include "link/CloudEnvelope.h"

#include "link/Rc4.h"

namespace orvane::cloud {

namespace {

const QByteArray kBoundary = QByteArrayLiteral("----WebKitFormBoundaryAsdytrEjuyfDiyQA");

QByteArray partHeader() {
  return "--" + kBoundary + "\r\n" +
         QByteArrayLiteral("Content-Disposition: form-data; name=\"file\"; filename=\"test.bin\"\r\n"
                           "Content-Type: application/octet-stream\r\n\r\n");
}

QByteArray closing() { return "\r\n--" + kBoundary + "--"; }

bool isHex(QChar c, bool upperOnly) {
  // upperOnly rejects a-f: envelope keys use it, cloud IDs do not.
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
         (!upperOnly && c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

}  // namespace

QByteArray json(Kind kind, const QByteArray& cloudId, const QByteArray& frame) {
  if (kind == Kind::Poll) return "{\"serial_number\": \"" + cloudId + "\"}";
  return "{\"serial_number\": \"" + cloudId + "\",\"user\": \"dummy\",\"data\": \"" + frame + "\"}";
}

QByteArray request(Kind kind, const QByteArray& host, const QByteArray& cloudId, const QByteArray& frame,
                   const QByteArray& key) {
  const QByteArray text = json(kind, cloudId, frame);
  const QByteArray body = partHeader() + rc4(key, text) + closing();
  QByteArray out = kind == Kind::Frame ? QByteArrayLiteral("POST /update HTTP/1.1\r\n") : QByteArrayLiteral("POST /data HTTP/1.1\r\n");
  // Content-Length counts the whole body, part header and closing included, not just the
  // enciphered JSON.
  out += "Host: " + host + "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size());
  out += "\r\nContent-Type: multipart/form-data; boundary=" + kBoundary + "\r\n\r\n";
  return out + body;
}

std::optional<QByteArray> reply(const QByteArray& raw, const QByteArray& key) {
  const qsizetype blank = raw.indexOf("\r\n\r\n");
  // An incomplete header block or size line gives an empty text, not nullopt; only a size that is
  // not hexadecimal counts as a bad reply.
  if (blank < 0) return QByteArray();
  const QByteArray rest = raw.mid(blank + 4);
  const qsizetype eol = rest.indexOf("\r\n");
  if (eol < 0) return QByteArray();
  bool ok = false;
  const QByteArray sizeText = rest.left(eol).trimmed();
  const qlonglong size = sizeText.toLongLong(&ok, 16);
  if (!ok || size < 0) return std::nullopt;
  // Takes at most size bytes after the size line, so a chunk still arriving is deciphered as far
  // as it has come; a size line "1a" reads up to 26 bytes.
  return rc4(key, rest.mid(eol + 2, qsizetype(qMin<qlonglong>(size, rest.size()))));
}

QByteArray frameText(const QByteArray& text) {
  const qsizetype open = text.indexOf('(');
  if (open < 0) return {};
  const qsizetype close = text.indexOf(')', open);
  if (close < 0) return {};
  // Both brackets are kept: "x(0A1B)y" gives "(0A1B)".
  return text.mid(open, close - open + 1);
}

bool isCloudId(const QString& id) {
  if (id.size() != 16) return false;
  for (const QChar c : id)
    if (!isHex(c, false)) return false;
  return true;
}

// Lower-cases the Latin-1 form, so IDs that differ only in case give the same text.
QByteArray normalisedId(const QString& id) { return id.toLatin1().toLower(); }

bool isEnvelopeKey(const QByteArray& key) {
  if (key.size() != 16) return false;
  for (const char c : key)
    if (!isHex(QLatin1Char(c), true)) return false;
  return true;
}

bool hasInvalidId(const QByteArray& text) { return text.contains("\"900001\""); }
bool hasMustDisconnect(const QByteArray& text) { return text.contains("\"MUST_DISCONNECT\""); }
bool hasRefusal(const QByteArray& text) { return text.contains("{\"error\":\"100101\",\"field\":\"serial_number\"}"); }
bool hasData(const QByteArray& text) { return text.contains("\"data\":"); }

}  // namespace orvane::cloud
