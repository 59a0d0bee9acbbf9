#pragma once
// The cloud relay's envelope: every panel frame travels inside an HTTP POST
// whose multipart body is an RC4-enciphered JSON text naming the panel by
// its cloud ID; the relay answers with one chunk of RC4-enciphered text.
// RC4 is the relay's format, not a choice of ours.
//
// Request on the wire (CR LF line ends, no line end after the last line):
//   POST /update HTTP/1.1            (a poll: POST /data HTTP/1.1)
//   Host: <relay host>
//   Connection: close
//   Content-Length: <JSON length + 194>
//   Content-Type: multipart/form-data; boundary=----WebKitFormBoundaryAsdytrEjuyfDiyQA
//   <empty line>
//   <part header, 150 bytes><RC4(JSON)>CR LF ------WebKitFormBoundaryAsdytrEjuyfDiyQA--
// JSON: {"serial_number": "<id>","user": "dummy","data": "<frame>"}  or
//       {"serial_number": "<id>"}   (poll)
#include <QByteArray>
#include <QString>
#include <optional>

namespace orvane::cloud {

enum class Kind { Frame = 0, Poll = 1 };

inline constexpr quint16 DefaultPort = 3002;

// The JSON text of a request (the frame text is not used by a poll).
QByteArray json(Kind kind, const QByteArray& cloudId, const QByteArray& frameText);
// The whole request.
QByteArray request(Kind kind, const QByteArray& host, const QByteArray& cloudId, const QByteArray& frameText,
                   const QByteArray& key);
// The deciphered text of a raw reply: the chunk after the headers, as far as
// it has arrived. Empty when the blank line or the size line's end is
// missing; nullopt when the size line is not hexadecimal (a bad reply).
std::optional<QByteArray> reply(const QByteArray& raw, const QByteArray& key);
// From the first "(" up to and including the first ")" after it; empty when
// either is missing.
QByteArray frameText(const QByteArray& text);

// 16 hexadecimal digits; the relay gets it lower-cased.
bool isCloudId(const QString& id);
QByteArray normalisedId(const QString& id);
// 16 upper-case hexadecimal characters (used as 16 key bytes, not decoded).
bool isEnvelopeKey(const QByteArray& key);

// Markers looked for in deciphered replies.
bool hasInvalidId(const QByteArray& text);
bool hasMustDisconnect(const QByteArray& text);
bool hasRefusal(const QByteArray& text);
bool hasData(const QByteArray& text);

}  // namespace orvane::cloud
